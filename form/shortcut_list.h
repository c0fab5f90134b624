// The window's keyboard shortcuts by name, with the line the general help
// shows for each. The view presses them; batch scripts name them.
#pragma once

#include <array>
#include <string_view>

namespace form {

struct ShortcutKey {
    std::string_view name;  ///< "Space", "N", "Right", "F1", "Escape", "F12", "Ctrl+S", ...
    std::string_view help;  ///< empty when another key's line covers it
};

inline constexpr std::array kShortcutKeys{
    ShortcutKey{"Space", "Space: pause / resume the run"},
    ShortcutKey{"N", "N or Right: one iteration while paused"},
    ShortcutKey{"Right", ""},
    ShortcutKey{"F1", "F1: the help window (F1 or Escape closes it)"},
    ShortcutKey{"Escape",
                "Escape: closes the help window, leaves the wide view; on the farewell window "
                "ends the program"},
    ShortcutKey{"F12", "F12: screenshot into the files folder"},
    ShortcutKey{"G",
                "G: the graphs window beside this one (bodies and events, the energy's change, "
                "the selected world's distance and orbit); G or Escape there closes it"},
    ShortcutKey{"Ctrl+S", "Ctrl+S: save the run"},
    ShortcutKey{"Ctrl+O", "Ctrl+O: open a saved run"},
    ShortcutKey{"Ctrl+Shift+S",
                "Ctrl+Shift+S: save the recording of the run into the files folder, to replay "
                "it with tavlen --replay FILE"},
    ShortcutKey{"Ctrl+F",
                "Ctrl+F: find a body by its name: the live bodies whose names hold the text, "
                "with their rows; Enter or a click selects one, Escape closes the field"},
    ShortcutKey{"Ctrl+Q", "Ctrl+Q: close"},
};

/// The title of the help's list of keys.
inline constexpr std::string_view kShortcutHelpTitle =
    "Keys (outside the boxes; Escape leaves a box):";

}  // namespace form
