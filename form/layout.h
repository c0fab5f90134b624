// Places of the controls on the window, in twips.
#pragma once

namespace form {

struct Form;

/// Gives every control its place, parent frame and font.
void applyLayout(Form& form);

}  // namespace form
