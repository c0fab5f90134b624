// The widget style of a window scaled down to fit a small screen: the check
// and option indicators shrink with everything else, so that their captions
// keep the room the layout gives them.
#pragma once

#include <QStyle>

namespace desktop {

/// The style for tick widgets at `factor`; the application's style at 1.
/// Lives as long as the program.
QStyle* styleForScale(double factor);

}  // namespace desktop
