// The start panel and the time-rate controls: what each box accepts when it is
// left, how the time step follows the scroll bar Hspac and the box TXspac.
#pragma once

#include <cstdint>

#include "form/world.h"

namespace scenario {

/// Time step from the Hspac scroll value; also colours and rewrites TXspac.
void Skald(form::World& world);
/// Time step from the text of TXspac (when that box is left); moves Hspac after it.
void Skill(form::World& world);
/// Checks TxTenner, TXdead and TXplanets together (when any of them is left).
void Totsi(form::World& world);

/// Hspac change: snaps the value to its grid and sets the steps, then Skald.
void hspacChanged(form::World& world);
/// TXspac change: keeps the text within 1..30000.
void txspacChanged(form::World& world);
/// Oplank(k) click: one of the five preset time rates.
void speedOptionClicked(form::World& world, int k);

void txplanetsLeft(form::World& world);
void txtennerLeft(form::World& world);
void txtennerDoubleClicked(form::World& world);
void txdeadLeft(form::World& world);
void text1Left(form::World& world);
void txxxLeft(form::World& world);
void txspreadLeft(form::World& world);
void txnewtonLeft(form::World& world);
/// TXTsword change and lost focus: size 8 for a whole number, 7 otherwise.
void txtswordFontRule(form::World& world);

}  // namespace scenario
