// Escaping texts for script lines.
#include "program/script_text.h"

namespace program {

namespace {

// Gives the value 0 to 15 of a hex digit in either case, and -1 for any other character, which
// unescapedText() takes as a broken "\x" escape.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string escapedText(std::string_view raw) {
    // kept marks where the run of trailing blanks starts: "ab  " gives kept 2 and comes out as
    // "ab\s\s". Only spaces count here, since a trailing tab is escaped as "\t" anyway.
    std::size_t kept = raw.size();
    while (kept > 0 && raw[kept - 1] == ' ')
        --kept;
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Read as unsigned so that bytes of 0x80 and above, such as UTF-8, compare as large and
        // pass through unchanged instead of falling below 0x20.
        const auto c = static_cast<unsigned char>(raw[i]);
        if (i >= kept) {
            out += "\\s";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            // Two lowercase hex digits, high nibble first: byte 0x01 becomes "\x01".
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Characters other than a backslash are copied as they are, blanks included. Any broken escape
// makes the whole text fail rather than being kept literally.
std::optional<std::string> unescapedText(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
            out += line[i];
            continue;
        }
        // A backslash as the last character starts no escape.
        if (++i == line.size()) return std::nullopt;
        switch (line[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 's':
                out += ' ';
                break;
            case 'x': {
                // Each digit's place is checked against the end before it is read, so "\x4" at the
                // end of the line fails instead of reading past it.
                const int hi = i + 1 < line.size() ? hexDigit(line[i + 1]) : -1;
                const int lo = i + 2 < line.size() ? hexDigit(line[i + 2]) : -1;
                if (hi < 0 || lo < 0) return std::nullopt;
                // The high digit counts sixteen times: "\x7f" gives 7*16+15 = 127.
                out += static_cast<char>(hi * 16 + lo);
                // Skips the two digits; the loop's own ++i then moves past the second.
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

std::string clockLineText(const controls::DateTime& t) {
    return controls::dateText(t) + " " + controls::timeText(t);
}

std::optional<controls::DateTime> readClockText(std::string_view text) {
    // "YYYY-MM-DD hh:mm:ss": digits at fixed places.
    constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
    // The length is checked first, so the loop below may index text up to kShape's size.
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // Places marked 'd' need a digit, and every other place must hold exactly the same
        // separator as kShape.
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    controls::DateTime t{number(0, 4),  number(5, 2),  number(8, 2),
                         number(11, 2), number(14, 2), number(17, 2)};
    // Only ranges are checked: the day against 1 to 31 whatever the month. Hour, minute and second
    // cannot be negative, since they are made of digits.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 59)
        return std::nullopt;
    return t;
}

namespace {

// Days from 0000-03-01, with March first so that the leap day ends a year.
long long daysOf(long long y, int m, int d) {
    // January and February count in the year before, so each counted year runs from March to
    // February: a day of January in year y is counted in year y-1.
    y -= m <= 2;
    // Rounds the 400-year era down for negative years: y = -1 gives (-400)/400 = -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Day of the year from March: m=3 gives (0+2)/5 = 0, m=4 gives (153+2)/5 = 31, and January
    // (m+9 = 10) gives (1530+2)/5 = 306.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // 146097 is the number of days in 400 Gregorian years; yoe/4 - yoe/100 adds the era's leap
    // days so far.
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}

}  // namespace

// secondsOf() and timeOfSeconds() share the same day count, so that a time turned into seconds and
// back comes out unchanged.
long long secondsOf(const controls::DateTime& t) {
    return daysOf(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

controls::DateTime timeOfSeconds(long long seconds) {
    // Rounds down for negative seconds: -1 gives (-1-86399)/86400 = -1 day with rest 86399, which
    // is 23:59:59 of the day before.
    long long days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const long long rest = seconds - days * 86400;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    // Takes out the leap days before dividing by 365: doe 1460, the leap day that ends the fourth
    // year of an era, gives (1460-1)/365 = 3 and not 4.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // The month counted from March 0, the inverse of the sum in daysOf().
    const long long mp = (5 * doy + 2) / 153;
    controls::DateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the calendar year after the March-based year yoe.
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

}  // namespace program
