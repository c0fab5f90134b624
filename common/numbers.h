// Reading numbers out of texts, rounding, and the saturating conversions the
// program uses wherever a float becomes a 16- or 32-bit integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace common {

/// The leading number of a text: blanks are skipped anywhere ("1 2" reads 12),
/// an optional sign, digits, a "." fraction and an optional exponent. 0 when the
/// text does not start with a number. Never NaN or infinite; huge magnitudes
/// saturate at the largest double. Independent of the locale.
double val(std::string_view text);

/// The whole text as one number (blanks around it allowed); nothing when the
/// text is not one complete number.
std::optional<double> wholeNumber(std::string_view text);

/// Nearest integer, ties to even (as a double; NaN gives 0).
double roundHalfEven(double x);

/// The largest integer not above x (as a double; NaN gives 0).
double intFloor(double x);

/// Rounds half to even and saturates at the type's limits (NaN gives 0).
std::int16_t toInt16(double x);
std::int32_t toInt32(double x);

/// Saturating conversion of an already whole value (no rounding step).
std::int16_t clampInt16(double x);
std::int32_t clampInt32(double x);

}  // namespace common
