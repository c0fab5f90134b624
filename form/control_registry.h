// Every control of the window in one list, looked up by its name ("TXdead",
// "Cdp(3)"): the view builds one widget per entry, batch mode finds the boxes
// that --set names.
#pragma once

#include <string_view>
#include <vector>

#include "form/form.h"

namespace form {

/// All controls of `form` in a fixed order: parents come before the controls
/// placed inside them.
std::vector<controls::Control*> allControls(form::Form& form);

/// The control called `name`, or null.
controls::Control* findControl(form::Form& form, std::string_view name);

}  // namespace form
