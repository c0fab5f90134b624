// The number of a text, the whole-text conversion, rounding and saturation.
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

/// `before`, 2^20 times `c`, then `after`: texts far longer than any box holds.
std::string megabyteRun(std::string_view before, char c, std::string_view after) {
    std::string s(before);
    // Adds 1,048,576 copies of c between the two parts.
    s.append(std::size_t{1} << 20, c);
    s.append(after);
    return s;
}

using common::val;
using common::wholeTextAsNumber;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Pairs an input text with the double val should return for it.
struct ValCase {
    const char* text;
    double expected;
};

// val takes the longest leading number, skips blanks and tabs even inside it, and stops at the
// first character that cannot continue it. "1e" stops before the e, giving 1, and "0x1A" stops at
// the x, giving 0. Text with no number gives 0. Overflow saturates to ±DBL_MAX, and anything below
// the smallest subnormal becomes 0.
TEST(Val, ReadsTheLeadingNumber) {
    const ValCase cases[] = {
        // blank and garbage
        {"", 0},
        {" ", 0},
        {"\t \t", 0},
        {"abc", 0},
        {"x12", 0},
        {".", 0},
        {"-", 0},
        {"+", 0},
        {"-.", 0},
        {"e5", 0},
        {"E", 0},
        {"--5", 0},
        {"$5", 0},
        // plain numbers
        {"0", 0},
        {"7", 7},
        {"  42  ", 42},
        {"+3", 3},
        {"-17", -17},
        {"3.25", 3.25},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"007", 7},
        // blanks anywhere
        {"1 2", 12},
        {" - 3", -3},
        {"1 2 . 5", 12.5},
        {"\t1\t0", 10},
        {"1 e 3", 1000},
        {"- . 5 E - 1", -0.05},
        // first character that does not fit ends the number
        {"12abc", 12},
        {"1.2.3", 1.2},
        {"1,5", 1},
        {"3-4", 3},
        {"1+1", 1},
        {"1x5", 1},
        {"0x1A", 0},
        // exponents
        {"1e3", 1000},
        {"1E3", 1000},
        {"1e+3", 1000},
        {"1E-05", 1e-05},
        {"1.5E+20", 1.5e20},
        {"-.5e1", -5},
        {"2.5e-3", 0.0025},
        {"1.23456789012346E+15", 1.23456789012346e15},
        {"1e", 1},
        {"1e+", 1},
        {"1e-", 1},
        {"1E+x", 1},
        {"1ee5", 1},
        {"1e5e5", 1e5},
        {"1e0", 1},
        {"1e-0", 1},
        {"0e999999", 0},
        // huge and tiny
        {"1e308", 1e308},
        {"1.7976931348623157e308", DBL_MAX},
        {"1e309", DBL_MAX},
        {"1e400", DBL_MAX},
        {"-1e999", -DBL_MAX},
        {"1e99999999999999999999999999", DBL_MAX},
        {"-1e-99999999999999999999999999", 0},
        {"1e-400", 0},
        {"-1e-400", 0},
        {"1e-320", 1e-320},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"2.2250738585072014e-308", DBL_MIN},
        {"0.1", 0.1},
        {"0.3", 0.3},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const ValCase& c : cases)
        EXPECT_EQ(val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Val, NeverNaNOrInfinite) {
    // Words such as nan and inf are not digits, so they read as 0. Huge exponents saturate, so
    // every result is finite.
    const char* texts[] = {"nan", "NaN", "inf", "-inf", "infinity", "1e999", "-1e999", "1e-999"};
    for (const char* t : texts) {
        const double v = val(t);
        EXPECT_TRUE(std::isfinite(v)) << t;
    }
    EXPECT_EQ(val("nan"), 0);
    EXPECT_EQ(val("inf"), 0);
}

TEST(Val, StopsAtNulByte) {
    // The length 5 keeps the NUL and the "34" after it in the string; val stops at the NUL.
    const std::string text(
        "12\0"
        "34",
        5);
    EXPECT_EQ(val(text), 12);
    EXPECT_EQ(val(std::string(1, '\0')), 0);
}

TEST(Val, HandlesMegabyteTexts) {
    std::string digits(1 << 20, '9');
    // A megabyte of nines saturates rather than failing.
    EXPECT_EQ(val(digits), DBL_MAX);
    const std::string zeros = megabyteRun("0.", '0', "1");
    // "0." followed by 2^20 zeros and then 1 is about 10^-1048577, far below the smallest double,
    // so it reads as 0.
    EXPECT_EQ(val(zeros), 0);
    const std::string longOne = megabyteRun("1.", '0', "1");
    // "1." followed by 2^20 zeros and then 1 exceeds 1 by far less than a double can hold, so it
    // reads as exactly 1.
    EXPECT_EQ(val(longOne), 1);
    EXPECT_EQ(val(megabyteRun("", ' ', "5")), 5);
    EXPECT_EQ(val(megabyteRun("", '0', "25")), 25);
    // Many digits then a compensating exponent: 1000...0 (2^20 zeros) E-1048576 is 1.
    EXPECT_EQ(val(megabyteRun("1", '0', "e-1048576")), 1);
    std::string garbage(1 << 20, '\0');
    EXPECT_EQ(val(garbage), 0);
}

TEST(Val, ReadsBackEveryDoubleWrittenWithSeventeenDigits) {
    const double values[] = {0.1,        1.0 / 3.0, 2.0 / 3.0, 1e-5,   6.02214076e23,
                             299792.458, DBL_MAX,   DBL_MIN,   5e-324, 123456789.123456789};
    for (double v : values) {
        char buf[64];
        // %.17g prints enough digits for any double to be read back exactly, so the checks use
        // exact equality for both signs.
        std::snprintf(buf, sizeof buf, "%.17g", v);
        EXPECT_EQ(val(buf), v) << buf;
        std::snprintf(buf, sizeof buf, "%.17g", -v);
        EXPECT_EQ(val(buf), -v) << buf;
    }
}

struct WholeCase {
    const char* text;
    // nullopt means the text must be rejected.
    std::optional<double> expected;
};

TEST(WholeTextAsNumber, AcceptsOnlyOneCompleteNumber) {
    // Unlike val, blanks are allowed only around the number, and the whole text must be one
    // complete number, so "1 2", "- 3" and "1e" are rejected. Out-of-range values saturate the
    // same way.
    const WholeCase cases[] = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"- 3", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,5", std::nullopt},
        {"e5", std::nullopt},
        {"5", 5},
        {"  5  ", 5},
        {"\t-2.5\t", -2.5},
        {"+7", 7},
        {".5", 0.5},
        {"5.", 5},
        {"1E-05", 1e-05},
        {"1.5E+20", 1.5e20},
        {"-.5e1", -5},
        {"1e400", DBL_MAX},
        {"-1e400", -DBL_MAX},
        {"1e-400", 0},
    };
    for (const WholeCase& c : cases)
        EXPECT_EQ(wholeTextAsNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(WholeTextAsNumber, RejectsEmbeddedNulAndCopesWithMegabytes) {
    // The explicit length 2 keeps the NUL, and a NUL after the number makes the text invalid.
    EXPECT_EQ(wholeTextAsNumber(std::string_view("5\0", 2)), std::nullopt);
    EXPECT_EQ(wholeTextAsNumber(std::string(1 << 20, '7')), DBL_MAX);
    // An overflowing run of sevens followed by x is still rejected: trailing junk counts even
    // after the value has saturated.
    EXPECT_EQ(wholeTextAsNumber(megabyteRun("", '7', "x")), std::nullopt);
    EXPECT_EQ(wholeTextAsNumber(std::string(1 << 20, ' ')), std::nullopt);
}

TEST(IntegerClamped, TakesOnlyDigitsAfterAMinusAndClampsWhatLiesBeyond) {
    constexpr long long kMax = std::numeric_limits<long long>::max();
    constexpr long long kMin = std::numeric_limits<long long>::min();
    // Only an optional minus followed by digits is accepted, with no plus sign, blanks, point or
    // exponent. Values past either end of long long clamp to that end, but junk after any length
    // of digits gives nullopt.
    const std::pair<std::string_view, std::optional<long long>> cases[] = {
        {"0", 0},
        {"-12", -12},
        {"007", 7},
        {"9223372036854775807", kMax},
        {"-9223372036854775808", kMin},
        // Beyond the range: its nearest end, with the sign kept.
        {"9223372036854775808", kMax},
        {"-9223372036854775809", kMin},
        {"-99999999999999999999999", kMin},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"5.0", std::nullopt},
        {"1e3", std::nullopt},
        {"12x", std::nullopt},
        {"99999999999999999999x", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(common::integerClamped(text), expected) << '"' << text << '"';
}

struct RoundCase {
    // Also used by the intFloor cases.
    double x;
    double expected;
};

TEST(RoundHalfEven, TiesGoToEven) {
    // 0.49999999999999994, the largest double below 0.5, gives 0. 4503599627370495.5 is 2^52 −
    // 0.5, an exact tie that goes to the even 2^52. NaN gives 0 and infinities pass through
    // unchanged.
    const RoundCase cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {0.49999999999999994, 0},
        {0.5000000000000001, 1},
        {1.4, 1},
        {1.6, 2},
        {-1.4, -1},
        {-1.6, -2},
        {0, 0},
        {4503599627370495.5, 4503599627370496.0},
        {1e300, 1e300},
        {-7, -7},
        {kNaN, 0},
        {kInf, kInf},
        {-kInf, -kInf},
    };
    for (const RoundCase& c : cases)
        EXPECT_EQ(common::roundHalfEven(c.x), c.expected) << c.x;
    // Rounding 0.4 gives +0, not −0.
    EXPECT_FALSE(std::signbit(common::roundHalfEven(0.4)));
}

TEST(IntFloor, IsTheLargestIntegerNotAbove) {
    // NaN floors to 0.
    const RoundCase cases[] = {{2.7, 2}, {-2.3, -3}, {-2, -2}, {0.999, 0}, {-0.001, -1}, {kNaN, 0}};
    for (const RoundCase& c : cases)
        EXPECT_EQ(common::intFloor(c.x), c.expected) << c.x;
}

TEST(ToInt16, RoundsHalfEvenThenSaturates) {
    const struct {
        double x;
        std::int16_t expected;
    } cases[] = {
        {0.5, 0},           {1.5, 2},           {2.5, 2},         {-0.5, 0},
        {-1.5, -2},         {32767, 32767},     {32767.4, 32767}, {32767.5, 32767},
        {40000, 32767},     {1e300, 32767},     {-32768, -32768}, {-32768.6, -32768},
        {-1e300, -32768},   {kNaN, 0},          {kInf, 32767},    {-kInf, -32768},
        {12.5, 12},         {13.5, 14},         {32766.5, 32766}, {32766.6, 32767},
        {-32766.5, -32766}, {-32767.5, -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::toInt16(c.x), c.expected) << c.x;
}

TEST(ToInt32, RoundsHalfEvenThenSaturates) {
    const struct {
        double x;
        std::int32_t expected;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {3e9, INT32_MAX},
        {-3e9, INT32_MIN},
        {2147483647.4, INT32_MAX},
        {2147483646.5, 2147483646},
        {-2147483648.0, INT32_MIN},
        {kNaN, 0},
        {kInf, INT32_MAX},
        {1e300, INT32_MAX},
        {40000, 40000},
        {-2147483646.5, -2147483646},
        {2147483646.6, INT32_MAX},
        {-2147483647.5, INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::toInt32(c.x), c.expected) << c.x;
}

TEST(FloorInt16, FloorsThenSaturates) {
    const struct {
        double x;
        std::int16_t expected;
    } cases[] = {
        {2.7, 2},           {-2.3, -3},       {5, 5},           {-5, -5},       {-0.0, 0},
        {-1e-300, -1},      {32766.9, 32766}, {32767.9, 32767}, {40000, 32767}, {-32767.5, -32768},
        {-32768.5, -32768}, {kNaN, 0},        {-kInf, -32768},
    };
    for (const auto& c : cases)
        EXPECT_EQ(common::floorInt16(c.x), c.expected) << c.x;
}

TEST(ClampInt, SaturatesWithoutRounding) {
    // Only saturation and NaN are checked here; every in-range input is already a whole number.
    EXPECT_EQ(common::clampInt16(40000), 32767);
    EXPECT_EQ(common::clampInt16(-1e300), -32768);
    EXPECT_EQ(common::clampInt16(kNaN), 0);
    EXPECT_EQ(common::clampInt16(123), 123);
    EXPECT_EQ(common::clampInt16(-5), -5);
    EXPECT_EQ(common::clampInt32(3e9), INT32_MAX);
    EXPECT_EQ(common::clampInt32(-3e9), INT32_MIN);
    EXPECT_EQ(common::clampInt32(kNaN), 0);
    EXPECT_EQ(common::clampInt32(-kInf), INT32_MIN);
    EXPECT_EQ(common::clampInt32(9999), 9999);
}

}  // namespace
