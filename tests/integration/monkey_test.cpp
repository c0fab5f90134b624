// Random user sessions on the wired program: after every action the World
// must hold together. A failure prints the shortest action list that still
// fails; each one found and fixed stays below as a case of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/integration/monkey.h"

namespace {

void expectSessionHolds(std::uint64_t seed, int count) {
    std::vector<monkey::Action> actions;
    {
        monkey::Session s;
        actions = monkey::randomActions(s.controls(), s.views().size(), seed, count);
    }
    const monkey::Outcome o = monkey::run(actions);
    if (o.failedAt < 0) return;
    actions.resize(static_cast<std::size_t>(o.failedAt) + 1);
    const auto shortest = monkey::shrink(actions);
    ADD_FAILURE() << "seed " << seed << ": after action " << o.failedAt << ": " << o.broken
                  << "\nshortest failing actions (" << shortest.size() << "):\n"
                  << monkey::describe(shortest);
}

class Monkey : public testing::TestWithParam<std::uint64_t> {};

TEST_P(Monkey, TwentyThousandActionsKeepTheWorldWhole) {
    expectSessionHolds(GetParam(), 20000);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::Values(1u, 2u, 3u));

// `make soak SEED=… ACTIONS=…` runs one long session.
TEST(MonkeySoak, LongSession) {
    const char* actions = std::getenv("TAVLEN_MONKEY_ACTIONS");
    if (actions == nullptr) GTEST_SKIP() << "set TAVLEN_MONKEY_ACTIONS (and TAVLEN_MONKEY_SEED)";
    const char* seed = std::getenv("TAVLEN_MONKEY_SEED");
    expectSessionHolds(seed ? std::strtoull(seed, nullptr, 10) : 1u, std::atoi(actions));
}

}  // namespace
