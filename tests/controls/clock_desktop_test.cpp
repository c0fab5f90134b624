// The fake clock's arithmetic, the time and date texts, and the fake desktop.
#include "controls/clock.h"
#include "controls/desktop.h"

#include <gtest/gtest.h>

namespace {

using namespace controls;

// Each row starts a fresh clock, moves it by a signed count of seconds and checks both texts. The
// rows cross midnight, month ends and a year end. They check the century rules, where 2100 is not
// a leap year and 2000 is, and include a zero step and negative steps that go back across a month
// or year.
TEST(FakeClock, AdvancesOverMidnightAndMonthEnds) {
    const struct {
        DateTime start;
        long seconds;
        const char* date;
        const char* time;
    } cases[] = {
        {{2024, 5, 17, 23, 59, 59}, 1, "2024-05-18", "00:00:00"},
        {{2024, 1, 31, 23, 59, 30}, 45, "2024-02-01", "00:00:15"},
        {{2024, 2, 28, 23, 0, 0}, 3600, "2024-02-29", "00:00:00"},  // leap year
        {{2023, 2, 28, 23, 0, 0}, 3600, "2023-03-01", "00:00:00"},
        {{2100, 2, 28, 12, 0, 0}, 86400, "2100-03-01", "12:00:00"},  // not a leap year
        {{2000, 2, 28, 12, 0, 0}, 86400, "2000-02-29", "12:00:00"},  // a leap year
        {{2023, 12, 31, 23, 59, 59}, 1, "2024-01-01", "00:00:00"},
        {{2024, 4, 30, 10, 20, 30}, 0, "2024-04-30", "10:20:30"},
        {{2024, 3, 1, 0, 0, 0}, -1, "2024-02-29", "23:59:59"},
        {{2024, 1, 1, 0, 0, 5}, -10, "2023-12-31", "23:59:55"},
        {{2024, 1, 1, 0, 0, 0}, 366L * 86400, "2025-01-01", "00:00:00"},
        {{2024, 6, 30, 8, 0, 0}, 90061, "2024-07-01", "09:01:01"},
    };
    for (const auto& c : cases) {
        FakeClock clock;
        clock.set(c.start);
        clock.advanceSeconds(c.seconds);
        EXPECT_EQ(dateText(clock.now()), c.date) << c.seconds;
        EXPECT_EQ(timeText(clock.now()), c.time) << c.seconds;
    }
}

// Two hundred thousand one-second steps must land where one step of 200000 seconds does. This
// checks that carrying over midnight and past 29 February 2024 does not drift when done one second
// at a time.
TEST(FakeClock, ManySmallStepsEqualOneBigStep) {
    FakeClock a;
    FakeClock b;
    a.set({2024, 2, 27, 22, 0, 0});
    b.set({2024, 2, 27, 22, 0, 0});
    for (int i = 0; i < 200000; ++i) a.advanceSeconds(1);
    b.advanceSeconds(200000);
    EXPECT_EQ(dateText(a.now()), dateText(b.now()));
    EXPECT_EQ(timeText(a.now()), timeText(b.now()));
    EXPECT_EQ(dateText(b.now()), "2024-03-01");
    EXPECT_EQ(timeText(b.now()), "05:33:20");  // 22:00 + 2 days 7:33:20
}

// Days are counted from 1970-01-01 as day 0 and the time fields are ignored, so differences give
// calendar days. 2000-01-01 is 10957: thirty years of 365 days plus the seven leap days 1972 to
// 1996.
TEST(Clock, DayNumberCountsMidnights) {
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(dayNumber({2024, 3, 1}) - dayNumber({2024, 2, 28}), 2);
    EXPECT_EQ(dayNumber({2023, 3, 1}) - dayNumber({2023, 2, 28}), 1);
    EXPECT_EQ(dayNumber({2025, 1, 1}) - dayNumber({2024, 1, 1}), 366);
    EXPECT_EQ(dayNumber({2024, 1, 1}) - dayNumber({2023, 12, 31}), 1);
    // the time of day does not count
    EXPECT_EQ(dayNumber({2024, 5, 5, 23, 59, 59}), dayNumber({2024, 5, 5, 0, 0, 0}));
    EXPECT_EQ(dayNumber({2000, 1, 1}), 10957);
}

// Seconds since midnight: 1:02:03 gives 3600 + 120 + 3 = 3723, and the last second of the day
// gives 86399.
TEST(Clock, SecondsOfDay) {
    EXPECT_EQ(secondsOfDay({2024, 1, 1, 0, 0, 0}), 0);
    EXPECT_EQ(secondsOfDay({2024, 1, 1, 23, 59, 59}), 86399);
    EXPECT_EQ(secondsOfDay({2024, 1, 1, 1, 2, 3}), 3723);
}

// Time fields, months and days get two digits and the year gets four, so year 987 prints as 0987.
TEST(Clock, TextsArePadded) {
    EXPECT_EQ(timeText({2024, 1, 1, 7, 5, 9}), "07:05:09");
    EXPECT_EQ(timeText({2024, 1, 1, 23, 59, 59}), "23:59:59");
    EXPECT_EQ(dateText({2024, 1, 5}), "2024-01-05");
    EXPECT_EQ(dateText({987, 12, 31}), "0987-12-31");
}

// Calls go through the Desktop interface and are read back from the fake. openUrl reports success
// until browserWorks is cleared, and the failed URL is still recorded, which is why two URLs are
// counted. endProgram shows up only through ended.
TEST(FakeDesktop, RecordsWhatTheProgramAsks) {
    FakeDesktop desktop;
    Desktop& d = desktop;
    d.messageBox("Tavlen", "No body selected", MessageIcon::Exclamation);
    EXPECT_TRUE(d.openUrl("http://example.invalid/tavlen/mars-and-ceres.htm"));
    desktop.browserWorks = false;
    EXPECT_FALSE(d.openUrl("http://example.invalid/"));
    EXPECT_FALSE(desktop.ended);
    d.endProgram();
    EXPECT_TRUE(desktop.ended);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, "Tavlen");
    EXPECT_EQ(desktop.messages[0].text, "No body selected");
    EXPECT_EQ(desktop.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(desktop.openedUrls.size(), 2u);
}

}  // namespace
