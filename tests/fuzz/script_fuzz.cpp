// Fuzz target: the batch script reader. Any text gives either actions in the
// order they run, each key a shortcut a script may press, or one error line
// "FILE:LINE: reason".
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "form/form.h"
#include "form/shortcut_list.h"
#include "program/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static form::Form form;  // the controls the script may name
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const program::ScriptRead read = program::readScript(text, "fuzz.script", 1000, form);
    if (!read.error.empty()) {
        if (read.error.rfind("fuzz.script:", 0) != 0 || read.error.find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    const bool ordered = std::is_sorted(read.actions.begin(), read.actions.end(),
                                        [](const auto& a, const auto& b) { return a.at < b.at; });
    for (const program::ScriptAction& a : read.actions) {
        if (a.at < 0 || a.at > 1000) std::abort();
        // A key is read into the shortcut's own spelling, and never one that opens a dialog
        // or ends the window.
        if (a.verb != program::ScriptVerb::Key) continue;
        if (std::none_of(form::kShortcutKeys.begin(), form::kShortcutKeys.end(),
                         [&](const form::ShortcutKey& k) { return k.name == a.control; }) ||
            a.control.rfind("Ctrl+", 0) == 0)
            std::abort();
    }
    if (!ordered) std::abort();
    return 0;
}
