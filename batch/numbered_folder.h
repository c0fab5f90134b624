// A folder of a run's numbered files, frames or snapshots: made when it is
// missing and cleared of an earlier run's files of that kind, so that it
// holds one run's files numbered from 1 without a gap.
#pragma once

#include <string>
#include <string_view>

#include "common/reason.h"

namespace batch {

/// `head`, six digits or more, `tail`: "frame-000012.png" for "frame-", ".png".
bool isNumberedName(std::string_view name, std::string_view head, std::string_view tail);

/// Makes `folder` (and its parents) when it is not there and removes every
/// file of it named as isNumberedName() says; nothing else is touched, and a
/// folder of such a name is left (the file in its place will fail). The
/// reason, beginning with "OPTION FOLDER: ", when it cannot.
common::Reason prepareNumberedFolder(const std::string& option, const std::string& folder,
                                     std::string_view head, std::string_view tail);

}  // namespace batch
