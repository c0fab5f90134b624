// Number-to-text forms: general, with a leading blank, shortest, and pictures.
#include "common/text_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>

#include "common/numbers.h"

namespace {

using common::formatPicture;
using common::numToText;

// Each row pairs an input double with the exact text expected; the loops stream the input on
// failure so that a failing row names itself.
struct TextCase {
    double x;
    const char* expected;
};

// Whole values with magnitude under 10^15 print as bare digits with no point or exponent, up to
// fifteen of them as in 999999999999999. Negative zero prints as "0" with no sign.
TEST(NumToText, WholeValuesBelowTenToTheFifteenArePlainDigits) {
    const TextCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {-5, "-5"},
        {1, "1"},
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        {-999999999999999, "-999999999999999"},
        {1e14, "100000000000000"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(numToText(c.x), c.expected) << c.x;
}

// Rounding to fifteen significant digits is why 0.1 + 0.2 shows as "0.3" and -2/3 ends in 7.
// Exponent form uses a capital E, an explicit sign and at least two exponent digits, so 1.234e-5
// gives "1.234E-05". 999999999999999.5 rounds up to 1E+15 and so crosses into exponent form.
TEST(NumToText, OtherValuesHaveFifteenSignificantDigits) {
    const TextCase cases[] = {
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {0.1, "0.1"},
        {123.456, "123.456"},
        {12345678.9, "12345678.9"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.0 / 3.0, "-0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {0.0001, "0.0001"},
        // exponent form below 1E-04 and from 1E+15 on
        {1e-5, "1E-05"},
        {1.234e-5, "1.234E-05"},
        {-1.5e-7, "-1.5E-07"},
        {1.5e20, "1.5E+20"},
        {1e15, "1E+15"},
        {1234567890123456, "1.23456789012346E+15"},
        {9007199254740992, "9.00719925474099E+15"},
        {999999999999999.5, "1E+15"},
        {1e100, "1E+100"},
        {1e-300, "1E-300"},
        {DBL_MAX, "1.79769313486232E+308"},
        {5e-324, "4.94065645841247E-324"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(numToText(c.x), c.expected) << c.x;
}

// LC_NUMERIC is switched to a decimal-comma locale where the machine has one, so that formatting
// or parsing that followed the locale would show a comma. The old name is copied into a string
// first because the pointer setlocale returns may be overwritten by the next call. The saved
// locale is restored at the end.
TEST(NumToText, DoesNotDependOnTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    // Any decimal-comma locale the machine has; the test still runs without one.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    EXPECT_EQ(numToText(0.5), "0.5");
    EXPECT_EQ(numToText(1.5e20), "1.5E+20");
    EXPECT_EQ(formatPicture(384.4, "0000.000"), "0384.400");
    EXPECT_EQ(common::val("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Text printed, parsed back with val and printed again must come out the same. wholeTextAsNumber
// must agree with val on each of these texts, including the ends of the double range.
TEST(NumToText, ReadsBackWithVal) {
    const double values[] = {0.5, 1e-5, 1.5e20, -1.5e-7, 1e15, 123.456, DBL_MAX, -DBL_MAX};
    for (double v : values) {
        const std::string t = numToText(v);
        EXPECT_EQ(numToText(common::val(t)), t);
        EXPECT_EQ(common::wholeTextAsNumber(t), common::val(t));
    }
}

// A value that is not negative gets one blank where the minus sign would go, so signed and
// unsigned values line up. Negative zero counts as not negative and gets the blank.
TEST(WithLeadingBlank, PutsOneBlankBeforeANumberThatIsNotNegative) {
    const TextCase cases[] = {
        {3, " 3"}, {0, " 0"}, {-0.0, " 0"}, {-3, "-3"}, {0.25, " 0.25"}, {-1e-5, "-1E-05"},
        {1.5e20, " 1.5E+20"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(common::withLeadingBlank(c.x), c.expected) << c.x;
}

// shortestText uses lowercase e and no exponent padding, and prints as many digits as reading back
// exactly needs. So 1/3 gets sixteen 3s where numToText gives fifteen. The second loop checks the
// round trip on values such as 0.1 + 0.2, DBL_MAX and the smallest subnormal.
TEST(ShortestText, ReadsBackToTheSameDouble) {
    const TextCase cases[] = {
        {0, "0"}, {-0.0, "0"}, {100, "100"}, {-5, "-5"}, {0.1, "0.1"}, {1e20, "1e+20"},
        {1.0 / 3.0, "0.3333333333333333"}, {5e-324, "5e-324"}, {123456789012345680, "123456789012345680"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(common::shortestText(c.x), c.expected) << c.x;
    const double values[] = {0.1 + 0.2, 1.0 / 3.0, DBL_MAX, DBL_MIN, 5e-324, -2.0 / 3.0, 6.02214076e23};
    for (double v : values) EXPECT_EQ(common::val(common::shortestText(v)), v) << v;
}

// A value, a picture made of zeros with an optional point, and the exact text expected.
struct PictureCase {
    double x;
    const char* picture;
    const char* expected;
};

// Zeros before the point set a minimum count of integer digits, padded with leading zeros but
// never cut, so 12345.6789 keeps all five. Zeros after the point set the exact count of decimals.
// Rounding is half away from zero on the stored binary value, so 1.0005, held slightly below,
// gives 1.000. A carry can add a digit, turning 9999.9996 into 10000.000, and -0.0001 rounds to
// zero and shows no minus sign.
TEST(FormatPicture, PadsIntegerDigitsAndRoundsDecimals) {
    const PictureCase cases[] = {
        {0.3844, "0000.000", "0000.384"},
        {384.4, "0000.000", "0384.400"},
        {0, "0000.000", "0000.000"},
        {12345.6789, "0000.000", "12345.679"},
        {0.9999, "0000.000", "0001.000"},
        {9999.9996, "0000.000", "10000.000"},
        {-1.5, "0000.000", "-0001.500"},
        {-0.0001, "0000.000", "0000.000"},
        {1e20, "0000.000", "100000000000000000000.000"},
        // half away from zero on the exact value of the double
        {0.0005, "0.000", "0.001"},    // 0.0005 is 0.000500000000000000010... in binary
        {1.0005, "0.000", "1.000"},    // 1.0005 is 1.000499999999999989... in binary
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        // the pictures of the Parts
        {1e-6 + 2.5e-7, "0.000000000000000", "0.000001250000000"},
        {0.1 + 0.2 + 0.3, "0.000000000000000", "0.600000000000000"},
        {3.0e-6 + 1.6e-7 + 2.4e-9, "0.000000000000000", "0.000003162400000"},
        {1.0 / 3.0, "0.00000", "0.33333"},
        {2.0 / 3.0, "0.00000000", "0.66666667"},
        {2.0 / 3.0, "0.00000000000", "0.66666666667"},
        {2.0 / 3.0, "0.00000000000000", "0.66666666666667"},
        {1.0 / 3.0, "0.00000000000000000000", "0.33333333333333331483"},
        {123.456, "0.00000", "123.45600"},
        {5e-324, "0.00000000000000000000", "0.00000000000000000000"},
    };
    for (const PictureCase& c : cases)
        EXPECT_EQ(formatPicture(c.x, c.picture), c.expected) << c.x << " " << c.picture;
}

}  // namespace
