// The fingerprints a replay compares: the table hash covers every column of
// every row up to the highest one in use and nothing beyond it; the state hash
// covers the run and the controls but not the timers' phases.
#include "program/state_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/wired_world.h"

namespace {

// A started run of scenario 1 in its own folder. Each test builds fresh ones, so two of them can
// be compared hash for hash.
struct HashedRun : testsupport::WiredWorld {
    HashedRun() : WiredWorld("tavlen-state-hash") { world->form.Cdp[1].press(); }
};

// Builds a change for one column: through the member pointer, row `row` of that column gets one
// added. The cast back to T is needed because +1 promotes narrow integer types to int.
template <typename T>
std::function<void(physics::BodyTable&, int)> bumped(physics::Column<T> physics::BodyTable::*c) {
    return [c](physics::BodyTable& t, int row) { (t.*c)[row] = static_cast<T>((t.*c)[row] + 1); };
}

// For each column, one fresh run per row tried. A change in row 0 or in the top row must change
// tableHash; a change in the row just above the top must not.
TEST(StateHash, TheTableHashCoversEveryColumnUpToTheTopRow) {
    using physics::BodyTable;
    const struct {
        const char* column;
        std::function<void(BodyTable&, int)> change;
    } columns[] = {
        {"PosX", bumped(&BodyTable::PosX)},
        {"PosY", bumped(&BodyTable::PosY)},
        {"PosZ", bumped(&BodyTable::PosZ)},
        {"VelX", bumped(&BodyTable::VelX)},
        {"VelY", bumped(&BodyTable::VelY)},
        {"VelZ", bumped(&BodyTable::VelZ)},
        {"Mass", bumped(&BodyTable::Mass)},
        {"BodyKind", bumped(&BodyTable::BodyKind)},
        {"CollisionRadius", bumped(&BodyTable::CollisionRadius)},
        {"ViewRadius", bumped(&BodyTable::ViewRadius)},
        {"CraftClass", bumped(&BodyTable::CraftClass)},
        {"Dead", bumped(&BodyTable::Dead)},
        {"WorldType", bumped(&BodyTable::WorldType)},
        {"Impacts", bumped(&BodyTable::Impacts)},
        {"ScarLevel", bumped(&BodyTable::ScarLevel)},
        {"ColR", bumped(&BodyTable::ColR)},
        {"ColG", bumped(&BodyTable::ColG)},
        {"ColB", bumped(&BodyTable::ColB)},
        {"BodyName", [](BodyTable& t, int row) { t.BodyName[row] += "x"; }},
    };
    for (const auto& c : columns) {
        SCOPED_TRACE(c.column);
        // The top row is read from a throwaway run. The ASSERT below checks that every fresh run
        // has the same top, so the rows tried are the same in each.
        const int top = HashedRun().world->run.TopIndex;
        for (const int row : {0, top, top + 1}) {
            HashedRun run;
            form::World& w = *run.world;
            ASSERT_EQ(w.run.TopIndex, top);
            // Taken on an unchanged run, so the only difference afterwards is the bump in one
            // cell.
            const std::uint64_t before = program::tableHash(w);
            c.change(w.table, row);
            if (row <= top)
                EXPECT_NE(program::tableHash(w), before) << "row " << row;
            else
                EXPECT_EQ(program::tableHash(w), before) << "a row above the top one counts";
        }
    }
}

// Moves one character across the boundary between two names, so the two names joined together read
// the same. The hash must still tell the tables apart.
TEST(StateHash, EachNameEndsWhereItEnds) {
    // "Marsa" + "b" is another table than "Mars" + "ab".
    HashedRun run;
    physics::BodyTable& t = run.world->table;
    const std::uint64_t before = program::tableHash(*run.world);
    // The last character of name 21 goes to the front of name 22; the next line removes it from
    // name 21.
    t.BodyName[22] = t.BodyName[21].back() + t.BodyName[22];
    t.BodyName[21].pop_back();
    EXPECT_NE(program::tableHash(*run.world), before);
}

// Changing a crater cell leaves tableHash alone, but stateHash must then differ from that of an
// untouched fresh run.
TEST(StateHash, TheCratersAreNotInTheTableHash) {
    HashedRun run;
    form::World& w = *run.world;
    const std::uint64_t before = program::tableHash(w);
    w.table.CraterSize[0][5] = static_cast<std::int16_t>(w.table.CraterSize[0][5] + 3);
    w.table.CraterX[1][5] += 1;
    EXPECT_EQ(program::tableHash(w), before);
    EXPECT_NE(program::stateHash(w), program::stateHash(*HashedRun().world))
        << "the state hash has them";
}

TEST(StateHash, TheStateHashLeavesOutTheTimersPhasesAndNothingElse) {
    HashedRun run;
    form::World& w = *run.world;
    const std::uint64_t before = program::stateHash(w);
    w.form.Tiball.setRemainingMs(w.form.Tiball.remainingMs() - 100);
    EXPECT_EQ(program::stateHash(w), before) << "a timer's phase belongs to the clock";
    w.form.TXbanana.setText(w.form.TXbanana.text() + "1");
    EXPECT_NE(program::stateHash(w), before) << "a box's text is the run's";
    HashedRun other;
    other.world->run.Iteration += 1;
    EXPECT_NE(program::stateHash(*other.world), program::stateHash(*HashedRun().world));
    HashedRun interval;
    interval.world->form.Tiball.setInterval(interval.world->form.Tiball.intervalMs() + 1);
    EXPECT_NE(program::stateHash(*interval.world), program::stateHash(*HashedRun().world))
        << "a timer's interval is the run's";
}

}  // namespace
