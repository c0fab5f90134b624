// The planet strip along the bottom of the window: up to 13 live bodies side
// by side from the selected one on, each a ring sized by the radius model with
// its craters, centre dot, name and density figure, redrawn on every tick.
#pragma once

#include <optional>

#include "common/colour.h"
#include "form/world.h"

namespace interventions {

/// Slots drawn per tick, 1..13.
inline constexpr int kStripSlots = 13;
/// Limits of the strip period in milliseconds.
inline constexpr int kStripPeriodMin = 15;
inline constexpr int kStripPeriodMax = 15000;

/// Slot k (1..13) is centred at slotCentreX(k) twips, one slot width from the next.
inline constexpr double kSlotWidthTwips = 1100;
double slotCentreX(int k);

/// The row of the live body in the slot under (x, y) twips of PicWorld, as the
/// strip last filled its slots; nothing for an empty slot, for a place beside
/// the slots, or for a body that died since.
std::optional<int> stripBodyAt(const form::World& world, double x, double y);

/// The shades the strip draws a body with, from its colour components.
struct StripColours {
    common::Rgb body;   ///< the components rounded
    common::Rgb pale;   ///< Int((C + 191) / 3) of the unrounded components
    common::Rgb half;   ///< the rounded components / 2, rounded
    common::Rgb third;  ///< the rounded components / 3, rounded
    common::Rgb light;  ///< ((R + 255) * 2 / 3, 255, (2 * B + 255) / 3), rounded
};
StripColours stripColours(const physics::BodyTable& t, int i);

/// The tick of TimWo: takes the strip period as the timer's interval, then
/// (with ChWorld ticked) empties the slots and, with a body selected, fills
/// and draws them. Every crater drawn costs two draws of the generator, and
/// two more the first time, when its place on the disc is chosen and kept.
void stripTick(form::World& world);

/// TXbzOO changed: a zoom value below 0.01 becomes "100".
void stripZoomChanged(form::World& world);
/// TXbzOO double-clicked: the zoom value divided by 4.
void stripZoomDoubleClicked(form::World& world);
/// Text14 left: limits the text to 15..15000 and takes it as the strip period.
void stripPeriodLeft(form::World& world);

}  // namespace interventions
