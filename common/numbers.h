// Reading numbers out of texts, rounding, and the saturating conversions the
// program uses wherever a float becomes a 16- or 32-bit integer.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace common {

/// The leading number of a text: blanks are skipped anywhere ("1 2" reads 12),
/// an optional sign, digits, a "." fraction and an optional exponent. 0 when the
/// text does not start with a number. Never NaN or infinite; huge magnitudes
/// saturate at the largest double. Independent of the locale.
double val(std::string_view text);

/// The whole text as one number as val() reads it (blanks around it allowed,
/// none inside); nothing when the text is not one complete number.
std::optional<double> wholeTextAsNumber(std::string_view text);

/// An integer that is all of the text: digits after an optional minus sign,
/// nothing else (no blank, no plus sign). One beyond the range of long long
/// comes back as the nearest end of that range, so that a range check refuses
/// it as it would any other number too large or too small.
std::optional<long long> integerClamped(std::string_view text);

/// Nearest integer, ties to even (as a double; NaN gives 0).
inline double roundHalfEven(double x) {
    constexpr double k2p52 = 4503599627370496.0;
    if (!(std::fabs(x) < k2p52)) return std::isnan(x) ? 0.0 : x;  // from 2^52 on all are whole
    // Adding and taking away 2^52 rounds to a whole number with ties to even in
    // the default rounding mode, which the program never changes. The final
    // + 0.0 turns a rounded -0 into 0.
    return x >= 0 ? (x + k2p52) - k2p52 : ((x - k2p52) + k2p52) + 0.0;
}

/// The largest integer not above x (as a double; NaN gives 0).
inline double intFloor(double x) {
    return std::isnan(x) ? 0.0 : std::floor(x);
}

namespace detail {
template <typename Int>
inline Int saturate(double x) {
    if (std::isnan(x)) return 0;
    constexpr auto lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr auto hi = static_cast<double>(std::numeric_limits<Int>::max());
    if (x <= lo) return std::numeric_limits<Int>::min();
    if (x >= hi) return std::numeric_limits<Int>::max();
    return static_cast<Int>(x);
}

/// Nearest integer, ties to even, of a value known to lie strictly inside
/// the 32-bit range. The processor's conversion rounds that way in the
/// default rounding mode, and it costs one instruction where the general
/// path costs a dozen; every plotted point takes three of these.
inline std::int32_t nearestInRange(double x) {
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(x));
#else
    return static_cast<std::int32_t>(roundHalfEven(x));
#endif
}
}  // namespace detail

/// Rounds half to even and saturates at the type's limits (NaN gives 0).
inline std::int16_t toInt16(double x) {
    if (std::fabs(x) < 32767.0) return static_cast<std::int16_t>(detail::nearestInRange(x));
    return detail::saturate<std::int16_t>(roundHalfEven(x));
}

inline std::int32_t toInt32(double x) {
    if (std::fabs(x) < 2147483647.0) return detail::nearestInRange(x);
    return detail::saturate<std::int32_t>(roundHalfEven(x));
}

/// The largest integer not above x, saturated into 16 bits (NaN gives 0):
/// clampInt16(std::floor(x)) without the library's floor.
inline std::int16_t floorInt16(double x) {
    if (!(std::fabs(x) < 32767.0)) return detail::saturate<std::int16_t>(std::floor(x));
    const int whole = static_cast<int>(x);  // toward zero
    return static_cast<std::int16_t>(static_cast<double>(whole) > x ? whole - 1 : whole);
}

/// Saturating conversion of an already whole value (no rounding step).
inline std::int16_t clampInt16(double x) {
    return detail::saturate<std::int16_t>(x);
}
inline std::int32_t clampInt32(double x) {
    return detail::saturate<std::int32_t>(x);
}

}  // namespace common
