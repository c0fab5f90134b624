// Formatting of times and dates, and the fake clock's arithmetic.
#include "controls/clock.h"

#include <cstdio>

namespace controls {

namespace {
// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar).
long daysFromCivil(long y, unsigned m, unsigned d) {
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls at that year's end. For 2000-01-01, y becomes 1999, era 4, yoe 399, doy 306 and doe
    // 146037, and 4 * 146097 + 146037 - 719468 gives 10957.
    y -= m <= 2;
    // Floor division, so a year before 0 still lands in the era below it.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// Inverse of daysFromCivil: splits the day count into 400-year eras and then finds the year, the
// March-based day of year and the month.
void civilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the year after the March-based one.
    y = static_cast<int>(static_cast<long>(yoe) + era * 400 + (m <= 2));
}
}  // namespace

std::string timeText(const DateTime& t) {
    char buf[16];
    // Each field is taken modulo 100, so it fits two digits and the buffer.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return buf;
}

std::string dateText(const DateTime& t) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year % 10000, t.month % 100, t.day % 100);
    return buf;
}

long dayNumber(const DateTime& t) {
    return daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
}

long secondsOfDay(const DateTime& t) {
    return t.hour * 3600L + t.minute * 60L + t.second;
}

void FakeClock::advanceSeconds(long seconds) {
    // One count of seconds since the epoch, so that any carry, or a negative step, passes through
    // days in a single division.
    long total = dayNumber(now_) * 86400L + secondsOfDay(now_) + seconds;
    long days = total / 86400;
    long rest = total % 86400;
    // Division truncates toward zero, so a negative total leaves a negative remainder: -1 becomes
    // 86399 of the day before.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    civilFromDays(days, now_.year, now_.month, now_.day);
    now_.hour = static_cast<int>(rest / 3600);
    now_.minute = static_cast<int>(rest / 60 % 60);
    now_.second = static_cast<int>(rest % 60);
}

}  // namespace controls
