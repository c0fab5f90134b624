// A craft takes the lowest dead row from 21 up, starts at the station from the
// selected world and leaves with the world's velocity plus the pad's thrust.
#include "interventions/launch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "common/text_format.h"
#include "interventions/launch_pad.h"
#include "interventions/new_objects.h"
#include "sim/body_labels.h"
#include "sim/event_log.h"

namespace interventions {

namespace {

using common::intFloor;
using common::val;
using common::withLeadingBlank;

constexpr int kFirstCraftRow = 21;
/// Heaviest craft, in solar masses, and the same in the box's unit.
constexpr double kCraftMassLimit = 5e-12;
constexpr const char* kCraftMassLimitText = "5000000";

constexpr common::Rgb kRed{255, 0, 0};
constexpr common::Rgb kOrange{255, 96, 0};

/// Index Int(Rnd x n) of a fresh draw.
std::size_t drawIndex(form::World& world, int n) {
    const double r = world.rng.draw();
    return static_cast<std::size_t>(intFloor(r * n));
}

/// The first n characters of a name, never cutting a character in two.
std::string firstChars(std::string_view s, int n) {
    std::size_t end = 0;
    int seen = 0;
    while (end < s.size()) {
        if ((static_cast<unsigned char>(s[end]) & 0xC0) != 0x80) {
            if (seen == n) break;
            ++seen;
        }
        ++end;
    }
    return std::string(s.substr(0, end));
}

/// Letters A..Z and a..z change case; every other byte stays, whatever the locale.
std::string withCase(std::string s, bool upper) {
    for (char& c : s) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

/// The lowest dead row from 21 up that is not the selected one; 0 when none is.
int spareRow(const form::World& world, int focus) {
    const int top = std::min<int>(world.run.TopIndex, physics::kMaxRow);
    for (int i = kFirstCraftRow; i <= top; ++i)
        if (world.table.Dead[i] == 1 && i != focus) return i;
    return 0;
}

/// A name from the world's: 2 or 3 of its characters, a vowel and a
/// consonant; for q = 1 a capital letter and a vowel in front. The draws
/// happen in this order.
std::string nameFromWorld(form::World& world, const std::string& worldName, int q) {
    const int n = static_cast<int>(drawIndex(world, 2)) + 2;
    std::string name = firstChars(worldName, n);
    name += world.VowelSyllables[drawIndex(world, 10)];
    name += world.ConsonantSyllables[drawIndex(world, 26)];
    if (q == 1) {
        std::string front = withCase(world.LetterTable[drawIndex(world, 25) + 10], true);
        front += world.VowelSyllables[drawIndex(world, 10)];
        name = front + withCase(name, false);
    }
    if (sim::nameLength(name) > 12)
        name = firstChars(name, 12 - static_cast<int>(drawIndex(world, 3)));
    return name;
}

std::string sequencePrefix(const form::World& world, std::string name) {
    const auto& f = world.form;
    const bool fire1 = f.CHtee.checked();
    if (!fire1 && !f.ChF2.checked()) return name;
    if (sim::nameLength(name) > 7) name = firstChars(name, 7);
    const std::string number = withLeadingBlank(world.run.LaunchCount - 1.0);
    return fire1 ? "a-" + number + "-" + name : "b=" + number + "=" + name;
}

}  // namespace

void launchCraft(form::World& world) {
    auto& f = world.form;
    auto& t = world.table;
    auto& run = world.run;
    const auto& dir = world.launch;

    f.Command12.setBackColour(f.Command12.backColour() == kRed ? kOrange : kRed);

    const int F = physics::clampRow(run.Focus);
    if (F == 2) {
        sim::showMessage(world, "Cannot launch from the sun's orbit.");
        return;
    }
    const int R = spareRow(world, F);
    if (R == 0) {
        sim::showMessage(world, "Whew, Tobb, we have a problem. No spare craft.");
        return;
    }

    f.PicMoon.canvas.clear();
    f.PicSide.canvas.clear();

    double P = val(f.TXpower.text()) / 100 * std::sqrt(run.GravStrength / 31.0);
    if (f.ChTH.checked()) P = -P;
    const double a = f.ScrStation.value() / 100000.0;

    t.PosX[R] = t.PosX[F] + dir.LaunchDirX * a;
    t.PosY[R] = t.PosY[F] + dir.LaunchDirY * a;
    t.PosZ[R] = t.PosZ[F];
    t.VelX[R] = t.VelX[F] + P * dir.LaunchDirX / 100;
    t.VelY[R] = t.VelY[F] + P * dir.LaunchDirY / 100;
    t.VelZ[R] = t.VelZ[F] + P * val(f.Text10.text()) / 100;

    t.Dead[R] = 0;
    const int q = static_cast<int>(drawIndex(world, 2));

    std::string name = sim::nameLength(f.Text11.text()) >= 2
                           ? f.Text11.text()
                           : nameFromWorld(world, t.BodyName[F], q);
    t.BodyName[R] = sequencePrefix(world, std::move(name));

    t.WorldType[R] = 1;
    t.ColR[R] = 255;
    t.ColG[R] = 255;
    t.ColB[R] = 255;

    addNewObject(world, R);

    t.BodyKind[R] = 11;
    t.CraftClass[R] = 11;
    t.Mass[R] = val(f.txNewMass.text()) * kExaKg;
    if (t.Mass[R] > kCraftMassLimit) {
        t.Mass[R] = kCraftMassLimit;
        f.txNewMass.setText(kCraftMassLimitText);
    } else if (t.Mass[R] < 0) {
        // A negative mass would push the other bodies away.
        t.Mass[R] = 0;
        f.txNewMass.setText("0");
    }

    const std::string& craft = t.BodyName[R];
    sim::showMessage(
        world, "New " + withLeadingBlank(R) + "\r" + craft + "\rLaunched from " + t.BodyName[F]);
    f.LaCosmo.setCaption(craft);

    run.LastMessage = "New " + craft + withLeadingBlank(R) + ", launched from " + t.BodyName[F] +
                      " -> " + f.txNewMass.text() + " x10^18kg";
    sim::appendStampedLine(world, run.LastMessage);
    sim::noteEvent(world, {form::RunEventKind::Launch, R, F, craft, t.BodyName[F]});
    ++world.counts.launches;

    if (f.ChtracK.checked()) f.Hcelest.setValue(R);
}

}  // namespace interventions
