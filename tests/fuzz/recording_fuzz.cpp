// Fuzz target: the recording reader. Any bytes give either one error line
// "FILE:LINE: reason", or a journal in the order it happened that ends with
// its end line after the recording's iterations; each of its lines written
// again reads back as the same line.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "form/form.h"
#include "program/recording.h"
#include "program/script.h"

namespace {

/// The same line; the numbers of scroll, point and wheel are compared as read,
/// not as spelt.
bool same(const program::ScriptAction& a, const program::ScriptAction& b) {
    using program::ScriptVerb;
    const bool numbers = a.verb == ScriptVerb::Scroll || a.verb == ScriptVerb::Point ||
                         a.verb == ScriptVerb::DoublePoint || a.verb == ScriptVerb::Wheel;
    return a.at == b.at && a.verb == b.verb && a.control == b.control &&
           (numbers || a.text == b.text) && a.scrollValue == b.scrollValue && a.x == b.x &&
           a.y == b.y && a.large == b.large;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static form::Form form;  // the controls the journal may name
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    program::Recording r;
    if (const auto error = program::readRecording(bytes, "fuzz.rec", form, r)) {
        if (error->rfind("fuzz.rec:", 0) != 0 || error->find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    if (r.journal.empty() || r.journal.back().verb != program::ScriptVerb::End ||
        r.journal.back().at != r.iterations)
        std::abort();
    if (!std::is_sorted(r.journal.begin(), r.journal.end(),
                        [](const auto& a, const auto& b) { return a.at < b.at; }))
        std::abort();
    for (const program::ScriptAction& a : r.journal) {
        const program::ScriptRead again =
            program::readScript(program::scriptLine(a) + "\n", "again", r.iterations, form,
                                program::ScriptKind::Journal);
        if (!again.error.empty() || again.actions.size() != 1 || !same(again.actions[0], a))
            std::abort();
    }
    return 0;
}
