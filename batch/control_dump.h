// Every control of the window as text: the CSV of --dump-controls (the
// state after a batch run) and the list of --list-controls (the names that
// --set and --script take).
#pragma once

#include <string>
#include <string_view>

#include "controls/control.h"
#include "controls/timer.h"
#include "form/form.h"

namespace batch {

/// The header line of --dump-controls, without its line end.
inline constexpr std::string_view kControlsHeader =
    "name,kind,text,value,checked,visible,enabled,forecolour,backcolour,tooltip";

/// "textbox", "label", "button", "checkbox", "option", "scrollbar", "frame",
/// "picture", "shape" (and whatever kinds are added to the table).
std::string_view controlKind(const controls::Control& control);

/// "#RRGGBB".
std::string colourText(common::Rgb colour);

/// Header and one line per control in the form's order, then the timers.
std::string controlsCsv(form::Form& form);

/// A header, then one line per control: name, kind, the script verbs it
/// takes ("-" for none; set is also what --set does) and caption (or,
/// without one, tool tip), in columns.
std::string controlList(form::Form& form);

}  // namespace batch
