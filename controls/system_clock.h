// The computer's own time of day and date, in local time.
#pragma once

#include "controls/clock.h"

namespace controls {

class SystemClock : public controls::Clock {
  public:
    controls::DateTime now() const override;
};

}  // namespace controls
