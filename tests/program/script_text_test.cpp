// Texts on one line of a script or a recording: every escape both ways, each
// hexadecimal digit in both cases, the bytes at the edges of the escaped
// range, and the broken escapes a reader refuses.
#include "program/script_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using program::escapedText;
using program::unescapedText;

std::string byte(int b) {
    return std::string(1, static_cast<char>(b));
}

TEST(ScriptText, EachEscapeIsWrittenAndReadBack) {
    const struct {
        std::string raw;
        std::string line;
    } cases[] = {
        {"plain text", "plain text"},
        {"a\\b", "a\\\\b"},
        {"two\nlines", "two\\nlines"},
        {"cr\r", "cr\\r"},
        {"tab\there", "tab\\there"},
        {"ends in blanks  ", "ends in blanks\\s\\s"},
        {"  leading and inner  blanks x", "  leading and inner  blanks x"},
        {"   ", "\\s\\s\\s"},
        {"\\ ", "\\\\\\s"},
        {"\t ", "\\t\\s"},
        {"", ""},
        // The bytes at the edges of the escaped range: 0x1f and 0x7f are
        // control bytes, the blank, "~" and bytes from 0x80 are text.
        {byte(0x00), "\\x00"},
        {byte(0x01), "\\x01"},
        {byte(0x1b) + "[0m", "\\x1b[0m"},
        {byte(0x1f), "\\x1f"},
        {byte(0x20) + "x", " x"},
        {byte(0x7e), "~"},
        {byte(0x7f), "\\x7f"},
        {byte(0x80), byte(0x80)},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
        {byte(0xff), byte(0xff)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(escapedText(c.raw), c.line);
        EXPECT_EQ(unescapedText(c.line), c.raw);
    }
}

TEST(ScriptText, EveryByteComesBackAndEveryControlByteIsEscapedByItsDigits) {
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string raw = "<" + byte(b) + ">";
        const std::string line = escapedText(raw);
        EXPECT_EQ(line.find_first_of(std::string("\n\r\t") + byte(0) + byte(0x7f)),
                  std::string::npos);
        EXPECT_EQ(unescapedText(line), raw);
        const bool named = b == '\n' || b == '\r' || b == '\t';
        if ((b < 0x20 || b == 0x7f) && !named) {
            constexpr char kDigits[] = "0123456789abcdef";
            EXPECT_EQ(line, std::string("<\\x") + kDigits[b >> 4] + kDigits[b & 15] + ">");
        }
    }
}

TEST(ScriptText, HexadecimalEscapesReadEachDigitInBothCases) {
    // Every digit in the high and in the low place, with the other place
    // holding a digit of another value, so that a digit read as its neighbour
    // shows.
    const char* const lower = "0123456789abcdef";
    const char* const upper = "0123456789ABCDEF";
    for (int d = 0; d < 16; ++d) {
        for (const char* digits : {lower, upper}) {
            SCOPED_TRACE(std::string(1, digits[d]));
            const int other = 15 - d;
            const std::string high = std::string("\\x") + digits[d] + digits[other];
            const std::string low = std::string("\\x") + digits[other] + digits[d];
            EXPECT_EQ(unescapedText(high), byte(d * 16 + other));
            EXPECT_EQ(unescapedText(low), byte(other * 16 + d));
        }
    }
    // A hexadecimal escape takes two digits and no more.
    EXPECT_EQ(unescapedText("\\x414"), "A4");
    EXPECT_EQ(unescapedText("a\\x09b\\x0A"), "a\tb\n");
}

TEST(ScriptText, BrokenEscapesAreRefused) {
    // The characters next to the digit ranges ("/" ":" "@" "G" "`" "g") are
    // no digits; a backslash must start one of the escapes.
    for (const char* line : {"\\",    "text\\", "\\x",   "\\x4",  "\\x/0", "\\x0/",
                             "\\x:0", "\\x0:",  "\\x@0", "\\x0@", "\\xG0", "\\x0G",
                             "\\x`0", "\\x0`",  "\\xg0", "\\x0g", "\\x 1", "\\q",
                             "\\S",   "\\N",    "\\X41", "\\0",   "\\ ",   "ok\\nthen\\"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(unescapedText(line), std::nullopt);
    }
}

TEST(ScriptText, ClockTextsHoldDatesAndTimesInTheirRanges) {
    const controls::DateTime t{2026, 1, 9, 0, 5, 59};
    EXPECT_EQ(program::clockLineText(t), "2026-01-09 00:05:59");
    const auto read = program::readClockText("2026-01-09 00:05:59");
    ASSERT_TRUE(read);
    EXPECT_EQ(program::clockLineText(*read), "2026-01-09 00:05:59");

    // Each field at both ends of its range, and one beyond.
    for (const char* good : {"0000-01-01 00:00:00", "9999-12-31 23:59:59", "2026-02-31 12:00:00"})
        EXPECT_TRUE(program::readClockText(good)) << good;
    for (const char* bad :
         {"2026-00-10 12:00:00", "2026-13-10 12:00:00", "2026-05-00 12:00:00",
          "2026-05-32 12:00:00", "2026-05-10 24:00:00", "2026-05-10 12:60:00",
          "2026-05-10 12:00:60", "2026-05-10 12:00:0", "2026-05-10 12:00:000",
          "2026-05-10T12:00:00", "2026/05/10 12:00:00", "2026-05-10 12-00-00",
          "2026-05-1a 12:00:00", "2026-05-10 12:00:/0", "2026-05-10 12:00::0", ""})
        EXPECT_FALSE(program::readClockText(bad)) << bad;
}

}  // namespace
