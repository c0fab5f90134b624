// Numbers written as text: the general form used in boxes, labels and files,
// the form with a leading blank used in messages, and fixed format pictures.
#pragma once

#include <string>
#include <string_view>

namespace common {

/// A whole value below 10^15 in plain digits; otherwise 15 significant digits,
/// trailing zeros dropped, exponent form ("1E-05", "1.5E+20") when the decimal
/// exponent is below -4 or at least 15. No leading blank. "-0" is written "0".
std::string numToText(double x);

/// The same text preceded by one blank when the number is not negative.
std::string withLeadingBlank(double x);

/// The shortest text that reads back (with val) to the same double: digits,
/// "." and an exponent "e+NN" where shorter. "-0" is written "0".
std::string shortestText(double x);

/// Formats with a picture of the form "0000.000" or "0.00000": the number of
/// zeros before the point is the least count of integer digits, the zeros after
/// it the exact count of decimals (rounded half away from zero on the decimal
/// value). A minus sign precedes negative values that do not round to zero;
/// a value too large for the picture keeps all its integer digits.
std::string formatPicture(double x, std::string_view picture);

}  // namespace common
