// Comparing each --set's box with the text it was given.
#include "batch/batch_settings.h"

#include <optional>

#include "controls/widgets.h"
#include "form/control_registry.h"
#include "program/script.h"

namespace batch {

SettingsApplied applySettings(form::Form& form,
                              const std::vector<std::pair<std::string, std::string>>& settings,
                              bool stopAtChange) {
    SettingsApplied out;
    // What each setting's box showed when it was last named, by setting.
    std::vector<std::optional<std::string>> told(settings.size());
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const auto& [name, text] = settings[i];
        if (auto error = program::applySetting(form, name, text)) {
            out.error = std::move(error);
            return out;
        }
        // This setting's own box first, then the earlier ones it may have moved.
        for (std::size_t step = 0; step <= i; ++step) {
            const std::size_t j = step == 0 ? i : step - 1;
            const auto& [boxName, given] = settings[j];
            bool setAgain = false;
            for (std::size_t k = j + 1; k <= i; ++k)
                setAgain = setAgain || settings[k].first == boxName;
            if (setAgain) continue;
            // A check box either takes its 0 or 1 or refuses the setting.
            auto* box = dynamic_cast<controls::TextBox*>(form::findControl(form, boxName));
            if (!box) continue;
            const std::string& shown = box->text();
            if (shown == given || told[j] == shown) continue;
            told[j] = shown;
            std::string line = "--set " + boxName + "=" + given + ": " + boxName + " shows " +
                               (shown.empty() ? std::string("nothing") : shown);
            if (j != i) line += " after --set " + name + "=" + text;
            out.changed.push_back(std::move(line));
            if (stopAtChange) return out;
        }
    }
    return out;
}

}  // namespace batch
