// The launch direction that the launch pad's timer keeps up to date and that
// the launch and the focus view's station marker read.
#pragma once

namespace form {

struct LaunchState {
    double LaunchAngle = 0;  ///< radians: the number of TXangle / 1000
    double LaunchDirX = 0;   ///< 4 cos(LaunchAngle)
    double LaunchDirY = 0;   ///< 4 sin(LaunchAngle)
};

}  // namespace form
