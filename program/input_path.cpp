// Recording, then performing.
#include "program/input_path.h"

#include "program/shortcuts.h"

namespace program {

void InputPath::perform(const ScriptAction& action) {
    // The recording's own key saves what was recorded before the key joins it.
    if (action.verb == ScriptVerb::Key && action.control == "Ctrl+Shift+S") {
        pressShortcut(world_, action.control, recorder_);
        return;
    }
    if (recorder_) recorder_->input(action);
    performAction(world_, action);
    if (recorder_) recorder_->inputDone();
}

void InputPath::tick(controls::Timer& timer) {
    if (recorder_) recorder_->tick(timer);
    timer.tick();
}

}  // namespace program
