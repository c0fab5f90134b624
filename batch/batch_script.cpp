// Reading a batch script line by line, and performing its actions on the
// controls between iterations.
#include "batch/batch_script.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <optional>

#include "controls/canvas.h"
#include "controls/widgets.h"
#include "form/control_registry.h"
#include "program/shortcuts.h"

namespace batch {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<std::string_view> fields(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i]))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && !isBlank(s[i]))
            ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::string_view trimmedEnd(std::string_view s) {
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

/// A whole number, all of the text: digits with an optional minus sign.
std::optional<long long> wholeNumber(std::string_view s) {
    long long v = 0;
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, v);
    if (s.empty() || r.ptr != end) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) return s.front() == '-' ? -1 : LLONG_MAX;
    if (r.ec != std::errc()) return std::nullopt;
    return v;
}

std::optional<ScriptVerb> verbCalled(std::string_view v) {
    if (v == "set") return ScriptVerb::Set;
    if (v == "click") return ScriptVerb::Click;
    if (v == "dblclick") return ScriptVerb::DoubleClick;
    if (v == "scroll") return ScriptVerb::Scroll;
    if (v == "key") return ScriptVerb::Key;
    return std::nullopt;
}

template <typename... Kinds>
bool isOneOf(controls::Control* c) {
    return ((dynamic_cast<Kinds*>(c) != nullptr) || ...);
}

bool takes(ScriptVerb verb, controls::Control* c) {
    using namespace controls;
    switch (verb) {
        case ScriptVerb::Set:
            return isOneOf<TextBox, CheckBox>(c);
        case ScriptVerb::Click:
            return isOneOf<Button, CheckBox, OptionButton, Label, PictureBox>(c);
        case ScriptVerb::DoubleClick:
            return isOneOf<TextBox, Label, PictureBox>(c);
        case ScriptVerb::Scroll:
            return isOneOf<ScrollBar>(c);
        case ScriptVerb::Key:
            return false;
    }
    return false;
}

/// Reads one action line; the reason when it is not one.
std::string readLine(std::string_view line, long long lastAt, form::Form& form, ScriptAction& a) {
    const std::size_t eq = line.find('=');
    const bool hasText = eq != std::string_view::npos;
    const auto head = fields(line.substr(0, eq));
    if (head.size() < 3) return "too few fields: AT VERB CONTROL[=TEXT]";
    if (head.size() > 3) return "too many fields before \"=\": AT VERB CONTROL[=TEXT]";
    if (hasText) a.text = std::string(trimmedEnd(line.substr(eq + 1)));

    const std::string atText(head[0]);
    const auto at = wholeNumber(head[0]);
    if (!at) return "AT must be a whole number, not " + atText;
    if (*at < 0) return "AT " + atText + " is negative";
    if (*at > lastAt) return "AT " + atText + " is above --iterations " + std::to_string(lastAt);
    a.at = *at;

    const auto verb = verbCalled(head[1]);
    if (!verb) return "unknown verb " + std::string(head[1]);
    a.verb = *verb;
    a.control = std::string(head[2]);
    const std::string verbName(head[1]);

    const bool wantsText = a.verb == ScriptVerb::Set || a.verb == ScriptVerb::Scroll;
    if (wantsText && !hasText) return verbName + " needs " + a.control + "=TEXT";
    if (!wantsText && hasText) return verbName + " takes no \"=TEXT\"";

    if (a.verb == ScriptVerb::Key) {
        if (std::none_of(form::kShortcutKeys.begin(), form::kShortcutKeys.end(),
                         [&](const form::ShortcutKey& k) { return k.name == a.control; }))
            return "unknown key " + a.control;
        return {};
    }
    controls::Control* c = findControl(form, a.control);
    if (!c) return "unknown control " + a.control;
    if (!takes(a.verb, c)) return a.control + " does not take " + verbName;
    if (dynamic_cast<controls::CheckBox*>(c) && a.text != "0" && a.text != "1")
        return "the check box " + a.control + " takes 0 or 1, not " + a.text;
    if (auto* bar = dynamic_cast<controls::ScrollBar*>(c)) {
        const auto v = wholeNumber(a.text);
        if (!v) return "scroll value " + a.text + " is not a whole number";
        if (*v < bar->min() || *v > bar->max())
            return "scroll value " + a.text + " is outside " + a.control + "'s range " +
                   std::to_string(bar->min()) + ".." + std::to_string(bar->max());
        a.scrollValue = static_cast<int>(*v);
    }
    return {};
}

}  // namespace

std::optional<std::string> applySetting(form::Form& form, const std::string& name,
                                        const std::string& text) {
    controls::Control* c = findControl(form, name);
    if (auto* box = dynamic_cast<controls::TextBox*>(c)) {
        // A locked box, which the user cannot type into, takes the text as
        // code would give it, so that every box can be set.
        if (box->locked())
            box->setText(text);
        else
            box->type(text);
        box->leave();
        return std::nullopt;
    }
    if (auto* check = dynamic_cast<controls::CheckBox*>(c)) {
        if (text != "0" && text != "1") return "--set: the check box " + name + " takes 0 or 1";
        const int wanted = text == "1" ? 1 : 0;
        if (check->value() != wanted) check->click();
        if (check->value() != wanted) return "--set: the check box " + name + " cannot be changed";
        return std::nullopt;
    }
    return "--set: no text box or check box is called " + name +
           "; tavlen --batch --list-controls names them";
}

ScriptRead readScript(std::string_view text, const std::string& fileName, long long lastAt,
                      form::Form& form) {
    ScriptRead out;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        ScriptAction a;
        a.line = lineNumber;
        const std::string reason = readLine(line, lastAt, form, a);
        if (!reason.empty()) {
            out.actions.clear();
            out.error = fileName + ":" + std::to_string(lineNumber) + ": " + reason;
            return out;
        }
        out.actions.push_back(std::move(a));
    }
    std::stable_sort(out.actions.begin(), out.actions.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.at < y.at; });
    return out;
}

ScriptRead readScriptFile(const std::string& fileName, long long lastAt, form::Form& form) {
    // C files report a failed read (a folder, say) as an error, not an exception.
    std::string text;
    std::FILE* in = std::fopen(fileName.c_str(), "rb");
    bool ok = in != nullptr;
    if (ok) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            text.append(buffer, n);
        ok = std::ferror(in) == 0;
        std::fclose(in);
    }
    if (!ok) return {{}, fileName + ":0: cannot read the file"};
    return readScript(text, fileName, lastAt, form);
}

ScriptRunner::ScriptRunner(form::World& world, std::vector<ScriptAction> actions)
    : world_(world), actions_(std::move(actions)) {}

void ScriptRunner::runDue(long long iterations) {
    while (next_ < actions_.size() && actions_[next_].at <= iterations)
        perform(actions_[next_++]);
}

void ScriptRunner::perform(const ScriptAction& a) {
    using namespace controls;
    if (a.verb == ScriptVerb::Key) {
        program::pressShortcut(world_, a.control);
        return;
    }
    Control* c = findControl(world_.form, a.control);
    switch (a.verb) {
        case ScriptVerb::Set:
            // Exactly as --set; the reader has checked the text already.
            applySetting(world_.form, a.control, a.text);
            break;
        case ScriptVerb::Click:
            if (auto* b = dynamic_cast<Button*>(c)) b->click();
            if (auto* check = dynamic_cast<CheckBox*>(c)) check->click();
            if (auto* option = dynamic_cast<OptionButton*>(c)) option->click();
            if (auto* label = dynamic_cast<Label*>(c)) label->click();
            if (auto* picture = dynamic_cast<PictureBox*>(c)) picture->click();
            break;
        case ScriptVerb::DoubleClick:
            if (auto* box = dynamic_cast<TextBox*>(c)) box->doubleClick();
            if (auto* label = dynamic_cast<Label*>(c)) label->doubleClick();
            if (auto* picture = dynamic_cast<PictureBox*>(c)) fire(picture->onDoubleClick);
            break;
        case ScriptVerb::Scroll:
            if (auto* bar = dynamic_cast<ScrollBar*>(c)) bar->setValue(a.scrollValue);
            break;
        case ScriptVerb::Key:
            break;
    }
}

void runScripted(sim::MainLoop& loop, controls::VirtualScheduler& scheduler, ScriptRunner& script,
                 long long iterations, long long msPerIteration,
                 const std::function<void(long long)>& done) {
    script.runDue(0);
    for (long long n = 1; n <= iterations; ++n) {
        loop.iterate();
        scheduler.advance(msPerIteration);
        script.runDue(n);
        if (done) done(n);
    }
}

}  // namespace batch
