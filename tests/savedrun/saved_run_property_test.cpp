// Saved runs lose nothing: a run with every timer firing, multiple novas
// under way, the launch pad turning and firing, the auto clear and the planet
// strip running, saved at points a seeded generator picks and continued from
// each, ends bit for bit where the run never saved ends. What is compared is
// what the run shows and writes, never the saved file itself, so a value the
// save leaves out shows, whatever its name, once the run depends on it: the
// body table, every control and timer, the generator, the pictures drawn
// since the last auto clear, the event log after the save and the parameter
// file saved at the end.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch/control_dump.h"
#include "tests/savedrun/saved_run_program.h"
#include "tests/same_bits.h"

namespace {

using savedruntest::Program;
using testsupport::sameBits;

constexpr int kIterations = 360;
/// No save in the last stretch: an auto clear comes after every save.
constexpr int kLastSave = kIterations - 45;
constexpr int kMars = 21;

void enter(controls::TextBox& box, const std::string& text) {
    box.type(text);
    box.leave();
}

/// Scenario 1 with room for new worlds, Mars selected, the auto clear every
/// second, the strip four times a second, the focus view slower than the
/// novas (so their bursts wait in their slots), Explode novas of nine worlds
/// 100 ms apart and a craft launched every 30 iterations.
void begin(Program& p) {
    form::Form& f = p.world->form;
    enter(f.TXdead, "100");
    p.start(1, "200");
    f.Hcelest.setValue(kMars);
    enter(f.TXref, "1");
    enter(f.Text14, "250");
    enter(f.Text13, "300");
    f.OpExIm[0].click();
    f.TXbanana.type("9");
    f.TXgap.type("100");
    f.TXcodo.type("30");
    f.TXfieX.type("1000");
    f.CHtee.setChecked(true);
}

/// What the user does before iteration k: the same in every run, so a run
/// continued from a save meets the same actions after it. The last one
/// saves the parameters.
void act(Program& p, int k) {
    form::Form& f = p.world->form;
    if (k % 40 == 5 && !f.TimAfrica.enabled()) f.Command10.click();
    if (k % 5 == 2) f.ScrAngle.setValue(k * 457 % 6284);
    if (k == kIterations - 1) f.CDsave.click();
}

void run(Program& p, int from, int to) {
    for (int k = from; k < to; ++k) {
        act(p, k);
        p.iterate(1);
    }
}

/// Before the load, the program has been running another run with other
/// settings for whole seconds; its clock is set back by as much, so the time
/// of day goes on from the save's. A value the save leaves out keeps what
/// this run gave it.
void anotherRun(Program& p, const controls::DateTime& saved) {
    form::Form& f = p.world->form;
    enter(f.TxTenner, "31");
    enter(f.TXdead, "40");
    p.start(3, "120");
    f.Hcelest.setValue(30);
    f.Oplank[3].click();
    enter(f.TXref, "3");
    enter(f.Text14, "700");
    enter(f.Text13, "45");
    f.Text13.doubleClick();
    enter(f.TxMscale, "3");
    f.ScaleScroll.setValue(40);
    f.Hippo.setValue(250);
    enter(f.TXmo, "70");
    enter(f.TxTag, "9");
    f.OpExIm[2].click();
    f.TXbanana.type("2");
    f.TXgap.type("60");
    f.Command10.click();
    f.CHtee.setChecked(true);
    f.TXcodo.type("7");
    for (int k = 0; k < 60; ++k) {
        if (k % 9 == 4) f.ScrAngle.setValue(k * 211 % 6284);
        p.iterate(1);
    }
    constexpr int kSeconds = 3;
    p.scheduler.advance(kSeconds * 1000 - 60 * savedruntest::kMsPerIteration);
    controls::FakeClock back;
    back.set(saved);
    back.advanceSeconds(-kSeconds);
    p.clock.start = back.now();
}

/// The parameter file `file` with the values that only the file sets
/// (field 6, the seed, the force) changed: the program a save is loaded into
/// may have read another file.
std::string otherParameters(const std::string& file) {
    std::vector<std::string> fields;
    std::stringstream in(file);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    fields.at(5) = "7";
    fields.at(6) = "123";
    fields.at(10) = "40";
    std::string out;
    for (const std::string& field : fields)
        out += (out.empty() ? "" : ",") + field;
    return out;
}

bool sameTable(const physics::BodyTable& a, const physics::BodyTable& b) {
    return sameBits(a.PosX, b.PosX) && sameBits(a.PosY, b.PosY) && sameBits(a.PosZ, b.PosZ) &&
           sameBits(a.VelX, b.VelX) && sameBits(a.VelY, b.VelY) && sameBits(a.VelZ, b.VelZ) &&
           sameBits(a.Mass, b.Mass) && sameBits(a.BodyKind, b.BodyKind) &&
           sameBits(a.CraftClass, b.CraftClass) && sameBits(a.ScarLevel, b.ScarLevel) &&
           sameBits(a.ColR, b.ColR) && sameBits(a.ColG, b.ColG) && sameBits(a.ColB, b.ColB) &&
           sameBits(a.Dead, b.Dead) && sameBits(a.WorldType, b.WorldType) &&
           a.BodyName == b.BodyName && sameBits(a.Impacts, b.Impacts) &&
           sameBits(a.CollisionRadius, b.CollisionRadius) && sameBits(a.ViewRadius, b.ViewRadius) &&
           sameBits(a.CraterSize, b.CraterSize) && sameBits(a.CraterX, b.CraterX) &&
           sameBits(a.CraterY, b.CraterY);
}

/// The first line where two texts differ, both ways; empty when none does.
std::string firstDifference(const std::string& got, const std::string& want) {
    std::istringstream a(got);
    std::istringstream b(want);
    std::string x;
    std::string y;
    while (true) {
        const bool moreA = static_cast<bool>(std::getline(a, x));
        const bool moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB) return {};
        if (!moreA || !moreB || x != y) return "got " + x + "\nwant " + y;
    }
}

/// The pictures the auto clear wipes, and the strip, which every tick redraws.
std::vector<const controls::Canvas*> picturesRedrawn(form::Form& f) {
    return {&f.surface,        &f.PiZY.canvas, &f.PiZX.canvas, &f.PicSide.canvas,
            &f.PicMoon.canvas, &f.PiVo.canvas, &f.PiWo.canvas, &f.PicWorld.canvas};
}

std::string fileIn(const Program& p, const char* name) {
    return testsupport::readFile(p.dir / name);
}

TEST(SavedRunProperty, RunContinuedFromAnySaveEqualsTheRunNeverSaved) {
    Program whole;
    whole.load();
    begin(whole);
    run(whole, 0, kIterations);
    const form::World& want = *whole.world;
    ASSERT_GT(want.NewObjectCount, 20) << "novas and launches happened";

    std::mt19937 pick(27);
    std::set<int> saves;
    while (saves.size() < 6)
        saves.insert(1 + static_cast<int>(pick() % kLastSave));
    for (const int at : saves) {
        Program first;
        first.load();
        begin(first);
        run(first, 0, at);
        const std::string bytes = first.saved();
        const std::size_t logAtSave = fileIn(first, "events.txt").size();
        savedrun::SavedClock clock;
        ASSERT_EQ(savedrun::readSavedRunClock(bytes, clock), std::nullopt);

        // Into a program just started, and into one that was running another run.
        for (const bool busy : {false, true}) {
            SCOPED_TRACE("saved before iteration " + std::to_string(at) +
                         (busy ? ", loaded during another run" : ", loaded at the start"));
            Program later;
            if (busy)
                std::ofstream(later.dir / "tallyho.txt")
                    << otherParameters(fileIn(whole, "tallyho.txt"));
            later.load(clock.time, clock.ms);
            if (busy) anotherRun(later, clock.time);
            const std::size_t logAtLoad = fileIn(later, "events.txt").size();
            ASSERT_EQ(savedrun::readSavedRun(*later.world, bytes), std::nullopt);
            run(later, at, kIterations);

            const form::World& got = *later.world;
            EXPECT_TRUE(sameTable(got.table, want.table));
            EXPECT_EQ(firstDifference(batch::controlsCsv(later.world->form),
                                      batch::controlsCsv(whole.world->form)),
                      "");
            EXPECT_EQ(got.rng.state(), want.rng.state());
            const auto gotPictures = picturesRedrawn(later.world->form);
            const auto wantPictures = picturesRedrawn(whole.world->form);
            for (std::size_t k = 0; k < gotPictures.size(); ++k)
                EXPECT_TRUE(gotPictures[k]->pixels() == wantPictures[k]->pixels())
                    << "picture " << k;
            EXPECT_EQ(firstDifference(fileIn(later, "events.txt").substr(logAtLoad),
                                      fileIn(whole, "events.txt").substr(logAtSave)),
                      "");
            EXPECT_EQ(fileIn(later, "tallyho.txt"), fileIn(whole, "tallyho.txt"));
        }
    }
}

}  // namespace
