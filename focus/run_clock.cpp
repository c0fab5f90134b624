// Elapsed seconds of a run across midnights, and the counters beside them.
#include "focus/run_clock.h"

#include <cstdlib>

#include "common/numbers.h"
#include "common/text_format.h"

namespace focus {

namespace {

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
        run.ElapsedSeconds = common::clampInt32(static_cast<double>(seconds) + days * 86400.0);
    }
    f.TXeye.setText(common::numToText(run.ElapsedSeconds));
    f.Labzi.setCaption(common::numToText(common::intFloor(run.OrbitPeriod)));
    f.Labzoo.setCaption(common::numToText(run.OrbitCount));
}

}  // namespace focus
