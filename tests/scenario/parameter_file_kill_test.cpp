// "Save" killed at any moment: a child process saves two records by turns
// until it is killed; the file must then hold one of them whole, and what the
// killed save left behind must not disturb the next start.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "scenario_world.h"

namespace {

using scenariotest::readFile;
using scenariotest::ScenarioWorld;

[[noreturn]] void saveByTurns(form::World& w) {
    for (long n = 0;; ++n) {
        w.form.TXplanets.setText(n % 2 == 0 ? "41" : "43");
        scenario::Outfile(w);
    }
}

TEST(ParameterFileKill, AKilledSaveLeavesOneWholeRecord) {
    ScenarioWorld s;
    form::World& w = *s.world;
    w.form.TXplanets.setText("41");
    ASSERT_TRUE(scenario::Outfile(w));
    const std::string first = readFile(s.parameterFile());
    w.form.TXplanets.setText("43");
    ASSERT_TRUE(scenario::Outfile(w));
    const std::string second = readFile(s.parameterFile());
    ASSERT_NE(first, second);

    std::mt19937 random(12345);
    int kills = 0;
    for (int k = 0; k < 1000; ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveByTurns(w);
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        kills += WIFSIGNALED(status) ? 1 : 0;
        const std::string now = readFile(s.parameterFile());
        ASSERT_TRUE(now == first || now == second) << "after kill " << k << ": \"" << now << "\"";
    }
    EXPECT_EQ(kills, 1000);

    // The next start reads the record, whatever temporary file lies beside it.
    const std::string kept = readFile(s.parameterFile());
    auto next = std::make_unique<form::World>(s.dir.string(), s.clock, s.desktop);
    program::wireScenario(*next);
    scenario::windowLoad(*next);
    const std::string planets = next->form.TXplanets.text();
    EXPECT_TRUE(planets == "41" || planets == "43") << planets;
    EXPECT_EQ(readFile(s.parameterFile()), kept);
}

}  // namespace
