// Elapsed seconds of a run across midnights, and the counters beside them.
#include "focus/run_clock.h"

#include <cstdlib>

#include "common/numbers.h"
#include "common/text_format.h"

namespace focus {

namespace {

/// A pause longer than a hundred years is a start that cannot be read as one.
constexpr long kLongestHeldSeconds = 100L * 366 * 86400;

std::optional<int> twoDigits(std::string_view text, std::size_t at) {
    const char a = text[at];
    const char b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

}  // namespace

std::optional<long> timeOfDaySeconds(std::string_view text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    const auto h = twoDigits(text, 0);
    const auto m = twoDigits(text, 3);
    const auto s = twoDigits(text, 6);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
    return *h * 3600L + *m * 60L + *s;
}

void moveRunStart(form::World& world, long seconds) {
    const controls::DateTime stamp = world.ScenarioStamp;
    if (const auto start = timeOfDaySeconds(world.run.StartClock)) {
        // The start as a moment: the scenario's date at the start's time of day.
        controls::FakeClock c;
        c.set({stamp.year, stamp.month, stamp.day, static_cast<int>(*start / 3600),
               static_cast<int>(*start / 60 % 60), static_cast<int>(*start % 60)});
        c.advanceSeconds(seconds);
        world.run.StartClock = controls::timeText(c.now());
    }
    controls::FakeClock c;
    c.set(stamp);
    c.advanceSeconds(seconds);
    world.ScenarioStamp = c.now();
}

void runClockTick(form::World& world) {
    auto& run = world.run;
    auto& f = world.form;
    const controls::DateTime now = world.clock.now();
    const auto start = timeOfDaySeconds(run.StartClock);
    if (start) {
        // The time of day alone goes negative once midnight has passed since the
        // start; the midnights between the scenario's date and today make up for it.
        const long seconds = controls::secondsOfDay(now) - *start;
        const long days =
            std::labs(controls::dayNumber(now) - controls::dayNumber(world.ScenarioStamp));
        const long counted = seconds + days * 86400L;
        if (!world.pause.paused) {
            run.ElapsedSeconds = common::clampInt32(static_cast<double>(counted));
        } else if (const long held = counted - run.ElapsedSeconds;
                   held != 0 && std::labs(held) <= kLongestHeldSeconds) {
            // The clock holds: the run's start moves on with the time paused,
            // so the count goes on from here after the pause.
            moveRunStart(world, held);
        }
    }
    f.TXeye.setText(common::numToText(run.ElapsedSeconds));
    f.Labzi.setCaption(common::numToText(common::intFloor(run.OrbitPeriod)));
    f.Labzoo.setCaption(common::numToText(run.OrbitCount));
}

}  // namespace focus
