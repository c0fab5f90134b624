// Applying the --set options of a batch run and saying what they changed: a
// box may clamp or read a text otherwise than it was given, and a later box
// may move an earlier one. A sweep must not run another scenario unnoticed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/reason.h"
#include "form/form.h"

namespace batch {

struct SettingsApplied {
    /// One line per box that shows another text than its --set gave, without
    /// "tavlen: " and line end: "--set TXplanets=5000: TXplanets shows 3333".
    std::vector<std::string> changed;
    /// Why a --set could not be applied at all (an unknown box, a check box
    /// given another text than 0 or 1).
    common::Reason error;
};

/// Applies the settings in order. After each, every box set so far (by its
/// latest --set) is compared with the text it was given; a box is named
/// again only when what it shows changes once more. With `stopAtChange` the
/// settings stop at the first change.
SettingsApplied applySettings(form::Form& form,
                              const std::vector<std::pair<std::string, std::string>>& settings,
                              bool stopAtChange);

}  // namespace batch
