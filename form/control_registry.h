// Every control of the window, looked up by its name ("TXdead", "Cdp(3)"):
// the view builds one widget per entry, batch mode finds the boxes that
// --set names. The list is the form's own, made as its members are.
#pragma once

#include <string_view>
#include <vector>

#include "form/form.h"

namespace form {

/// All controls of `form` in the window's order: parents come before the
/// controls placed inside them.
const std::vector<controls::Control*>& allControls(form::Form& form);

/// The control called `name`, or null.
controls::Control* findControl(form::Form& form, std::string_view name);

}  // namespace form
