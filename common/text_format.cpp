// Writing numbers as text: the general 15-digit form, the form with a leading
// blank, the shortest round-trip form and the fixed format pictures.
#include "common/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace common {

namespace {

/// printf's only locale dependence is the decimal sign; the program's is ".".
void pointAsDecimalSign(std::string& s) { std::replace(s.begin(), s.end(), ',', '.'); }

/// The exact decimal expansion of a finite x without sign: the integer digits
/// and every fraction digit a double can have (x = m * 2^(e - 53), so 53 - e
/// fraction digits are exact, and never more than 1074).
void exactDecimal(double x, std::string& intDigits, std::string& fracDigits) {
    int e = 0;
    std::frexp(x, &e);
    const int fracCount = std::clamp(53 - e, 0, 1074);
    std::vector<char> buf(static_cast<std::size_t>(fracCount) + 330);
    const int n = std::snprintf(buf.data(), buf.size(), "%.*f", fracCount, std::fabs(x));
    std::string s(buf.data(), static_cast<std::size_t>(std::max(n, 0)));
    pointAsDecimalSign(s);
    const std::size_t point = s.find('.');
    intDigits = s.substr(0, point);
    fracDigits = point == std::string::npos ? std::string() : s.substr(point + 1);
}

}  // namespace

std::string numToText(double x) {
    if (x == 0.0) return "0";  // also -0
    char buf[64];
    if (std::fabs(x) < 1e15 && x == std::floor(x)) {
        std::snprintf(buf, sizeof buf, "%.0f", x);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.15G", x);
    std::string s(buf);
    pointAsDecimalSign(s);
    return s;
}

std::string withLeadingBlank(double x) {
    std::string s = numToText(x);
    return x < 0 ? s : " " + s;
}

std::string shortestText(double x) {
    if (x == 0.0) return "0";
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
    if (ec != std::errc()) return numToText(x);
    return std::string(buf, end);
}

std::string formatPicture(double x, std::string_view picture) {
    const std::size_t point = picture.find('.');
    const std::size_t minInt = point == std::string_view::npos ? picture.size() : point;
    const std::size_t decimals = point == std::string_view::npos ? 0 : picture.size() - point - 1;
    if (!std::isfinite(x)) return numToText(x);

    std::string intDigits;
    std::string frac;
    exactDecimal(x, intDigits, frac);
    frac.resize(std::max(frac.size(), decimals + 1), '0');

    // Half away from zero on the exact decimal value: digit d+1 of 5 or more rounds up.
    std::string digits = intDigits + frac.substr(0, decimals);
    if (frac[decimals] >= '5') {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0) digits.insert(digits.begin(), '1');
        }
    }
    std::string intPart = digits.substr(0, digits.size() - decimals);
    const std::string fracPart = digits.substr(digits.size() - decimals);
    const std::size_t nonZero = intPart.find_first_not_of('0');
    intPart = nonZero == std::string::npos ? std::string() : intPart.substr(nonZero);
    if (intPart.size() < minInt) intPart.insert(0, minInt - intPart.size(), '0');

    const bool isZero = intPart.find_first_not_of('0') == std::string::npos &&
                        fracPart.find_first_not_of('0') == std::string::npos;
    std::string out = (x < 0 && !isZero) ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + fracPart;
    return out;
}

}  // namespace common
