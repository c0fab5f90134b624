// The launch pad: its timer, which keeps the launch direction and the pad's
// drawing up to date, and the handlers of the station's and pad's controls.
#pragma once

#include "form/world.h"

namespace interventions {

/// The pad's mass boxes count in 10^18 kg; times this, a box's number is a body's mass.
inline constexpr double kExaKg = 1e-18;

/// The tick of TimWheel: marks the selected body as kind 11, readies the pad,
/// takes the launch angle from TXangle and draws the needle and thrust shade.
void padTick(form::World& world);

/// ScrAngle change: TXangle shows the bar's value.
void scrAngleChanged(form::World& world);
/// ScrStation change: steps by range and Text12 shows the value rounded down
/// to the step; the bar's own value stays.
void scrStationChanged(form::World& world);
/// Text12 left: the altitude is kept within the bar's 1..30000 and given to ScrStation.
void text12Left(form::World& world);
/// SCRpowER change: steps by range, the value is snapped down to the step
/// (written back into the bar) and shown in TXpower.
void scrPowerChanged(form::World& world);
/// TXpower changed or left: the power is kept within 1..3000 and given to SCRpowER.
void txPowerChanged(form::World& world);
/// ScrVert change: Text10 shows the bar's value - 500.
void scrVertChanged(form::World& world);
/// Text10 left: the Z thrust is kept within -500..500 and given to ScrVert.
void text10Left(form::World& world);
/// ChTH click: "Inward" when ticked, "Outward" when not.
void thrustDirectionClicked(form::World& world);
/// CHtee click: ticking "Fire 1" clears ChtracK.
void fire1Clicked(form::World& world);
/// ChtracK click: ticking it clears "Fire 1".
void trackClicked(form::World& world);
/// txNewMass left: above 5e-8 solar masses the box is reset to "5"; a
/// negative mass becomes "0".
void newMassLeft(form::World& world);
/// txNewMass double click: ten times the mass, then the same check.
void newMassDoubleClicked(form::World& world);
/// TXfieX double click: twice the number of launches; above 1600 it is "4".
void launchesDoubleClicked(form::World& world);
/// TXtrigger or TXtrig3 left: the slow-down comes at least 2 iterations after the speed-up.
void triggersLeft(form::World& world);

}  // namespace interventions
