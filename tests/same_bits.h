// Whether two columns of a body table hold the same bits: -0 and 0 differ,
// and a NaN equals the same NaN.
#pragma once

#include <cstring>

namespace testsupport {

template <typename Column>
bool sameBits(const Column& a, const Column& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

}  // namespace testsupport
