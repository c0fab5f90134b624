// The mouse on the views, beyond the controls' own clicks: a click on a drawn
// body (in the focus view a double click) selects it through the selection
// bar, hovering names it, and the wheel zooms through the zoom bars, so their
// handlers run as if the bars had been moved. Places are twips of the view's
// own surface; the main view is the window's surface.
#pragma once

#include <optional>
#include <string>

#include "controls/canvas.h"
#include "form/world.h"

namespace program {

/// The body a click (or in PicMoon and PicSide a double click) at (x, y) of
/// `view` takes: in the main, edge and side views the live body drawn nearest
/// within a few pixels, on the planet strip the body of the slot; nothing in
/// any other view, near no body, or for a row the selection bar cannot take.
std::optional<int> bodyUnder(const form::World& world, const controls::Canvas& view, double x,
                             double y);

/// A click at (x, y) of `view`: selects the body under it in the main, edge
/// and side views and on the strip. True when it selected one.
bool clickView(form::World& world, const controls::Canvas& view, double x, double y);
/// A double click: selects the body under it in PicMoon and PicSide.
bool doubleClickView(form::World& world, const controls::Canvas& view, double x, double y);

/// The tool tip at (x, y) of `view`: the name and row of the body under it
/// ("Mars, row 21"), or empty.
std::string bodyTip(const form::World& world, const controls::Canvas& view, double x, double y);

/// The wheel turned `notches` over `view` (away from the user positive, which
/// zooms in): over the main, edge and side views their scale `MainScale`
/// grows by a quarter a notch (doubles with `large`), to three digits and
/// within 0.1..20, as a value typed into `TxMscale` and left does, views
/// cleared; over the focus view and the wide view `Hippo` moves by its small
/// step a notch, by its large step with `large`. False over any other view,
/// and over the main views when their scale is at the end of its range.
bool wheelOver(form::World& world, const controls::Canvas& view, int notches, bool large);

}  // namespace program
