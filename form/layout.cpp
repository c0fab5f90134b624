// Places of the controls on the window, in twips, panel by panel.
#include "form/layout.h"

#include "form/form.h"

namespace form {

void applyLayout(Form& form) { (void)form; }

}  // namespace form
