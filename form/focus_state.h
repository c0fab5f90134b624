// Values the focus view keeps for itself from one tick to the next.
#pragma once

#include <cstdint>

namespace form {

struct FocusState {
    /// 0..23, one step per tick: the colours of the station marker.
    std::int16_t StationFade = 0;
    /// The "Zoom out" scale, from `TXmoonzoom` or `ScaleScroll`.
    std::int16_t ZoomScale = 0;
    /// The interval in ms `Text13` gives the view's timer at its next tick.
    std::int16_t ZoomRate = 0;
    /// The "Zoom in" factor, from `txZZ` or `Hippo`.
    double Magnification = 0;
    /// 1 when the next tick draws the focus labels (a cleared view), 2 after.
    std::int16_t FocusLabelPass = 0;
};

}  // namespace form
