// The window's controls by name, from the list the form makes of its members.
#include "form/control_registry.h"

namespace form {

const std::vector<controls::Control*>& allControls(form::Form& f) {
    return f.controls();
}

controls::Control* findControl(form::Form& form, std::string_view name) {
    for (controls::Control* c : form.controls())
        if (c->name() == name) return c;
    return nullptr;
}

}  // namespace form
