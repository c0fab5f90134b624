// The scale and speed controls of the views: the focus view's magnification
// and zoom-out with their grids, the focus view's rate, the main scale, and
// the reset of the launch pad's Z thrust on the side picture.
#pragma once

#include "form/world.h"

namespace focus {

/// `Hippo` change: snaps the bar to its grid (steps of 1, 5, 50, 100 from
/// 1, 10, 200, 2000 on), sets `Magnification`, shows it in `txZZ` and
/// clears the focus pictures.
void hippoChanged(form::World& world);
/// `txZZ` left: the typed magnification, kept within the bar's 1..10000,
/// goes to the bar and `Magnification`.
void txzzLeft(form::World& world);

/// `ScaleScroll` change: snaps the zoom-out value to its grid (steps of 1,
/// 10, 100, 500, 1000 from 1, 20, 200, 2000, 10000 on), sets `ZoomScale`,
/// shows it in `TXmoonzoom` and clears the focus pictures.
void scaleScrollChanged(form::World& world);
/// `TXmoonzoom` left: 1..30000, then to `ZoomScale` and the bar.
void txmoonzoomLeft(form::World& world);

/// `Text13` left: the whole part of the number, 1..10000 (below 1 it becomes
/// 960), as `ZoomRate`; the focus view takes it at its next tick.
void text13Left(form::World& world);
/// `Text13` double click: halves the rate, gives it to `MarkerPeriod` and to
/// the focus and read-out timers, and moves on to `TXmo` (leaving `Text13`).
void text13DoubleClicked(form::World& world);

/// `TxMscale` left: 0.1..20 as `MainScale`; clears the main views.
void txmscaleLeft(form::World& world);

/// `Label12` click: the Z thrust back to 0, its bar to the neutral middle.
void zThrustReset(form::World& world);

}  // namespace focus
