// Values the focus view keeps for itself from one tick to the next.
#pragma once

#include <cstdint>

namespace form {

struct FocusState {
    /// 0..23, one step per tick: the colours of the station marker.
    std::int16_t StationFade = 0;
};

}  // namespace form
