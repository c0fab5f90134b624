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
#include "sim/pause.h"

namespace batch {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Runs of spaces and tabs count as one separator and leading or trailing blanks give no empty
// field, e.g. "  10 click  GO " gives "10", "click", "GO"; the views point into `s`.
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

// Only trailing blanks go; leading blanks of the text after '=' stay part of it.
std::string_view trimmedEnd(std::string_view s) {
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

/// A whole number, all of the text: digits with an optional minus sign.
std::optional<long long> wholeNumber(std::string_view s) {
    long long v = 0;
    const char* end = s.data() + s.size();
    // from_chars takes a leading minus but no plus or blank, and a ptr short of the end refuses
    // trailing characters such as "12x".
    const auto r = std::from_chars(s.data(), end, v);
    if (s.empty() || r.ptr != end) return std::nullopt;
    // A number too large for long long still becomes a number with its sign, so the caller reports
    // "is negative" or "is above --iterations" (or outside a scroll range) rather than "not a
    // whole number".
    if (r.ec == std::errc::result_out_of_range) return s.front() == '-' ? -1 : LLONG_MAX;
    if (r.ec != std::errc()) return std::nullopt;
    return v;
}

// The script's spelling of each verb; this order is also the order verbsTaken lists them in.
constexpr std::pair<ScriptVerb, std::string_view> kVerbNames[] = {
    {ScriptVerb::Set, "set"},
    {ScriptVerb::Click, "click"},
    {ScriptVerb::DoubleClick, "dblclick"},
    {ScriptVerb::Scroll, "scroll"},
    {ScriptVerb::Key, "key"},
};

std::optional<ScriptVerb> verbCalled(std::string_view v) {
    for (const auto& [verb, name] : kVerbNames)
        if (v == name) return verb;
    return std::nullopt;
}

// ASCII letters compare without case, so "ctrl+s" matches "Ctrl+S"; different lengths never match.
bool sameLetters(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

/// The window's keys that open a dialog or end the window, which no one
/// answers in batch mode, and the option that does their work instead.
struct RefusedKey {
    std::string_view name;
    std::string_view instead;
};
constexpr RefusedKey kRefusedKeys[] = {
    {"Ctrl+S", "opens the window's save dialog; --save-state FILE saves the run at its end"},
    {"Ctrl+O", "opens the window's open dialog; --load-state FILE continues a saved run"},
    {"Ctrl+Q", "closes the window; --iterations N says when the run ends"},
};

bool refused(std::string_view key) {
    return std::any_of(std::begin(kRefusedKeys), std::end(kRefusedKeys),
                       [&](const RefusedKey& r) { return r.name == key; });
}

/// Reads a key's name in any case into the shortcut's own spelling; the reason
/// when a script cannot press it.
std::string readKey(ScriptAction& a) {
    // Refused keys are checked before the shortcut table, so they are turned down with the option
    // to use instead, even though the table lists them.
    for (const RefusedKey& r : kRefusedKeys)
        if (sameLetters(a.control, r.name))
            return "key " + std::string(r.name) + " " + std::string(r.instead);
    for (const form::ShortcutKey& k : form::kShortcutKeys) {
        if (!sameLetters(a.control, k.name)) continue;
        // The key is rewritten to the table's spelling, so later code can compare exact names, as
        // perform does with "Space".
        a.control = std::string(k.name);
        return {};
    }
    // The message lists every shortcut except the refused ones, in the table's order.
    std::string known;
    for (const form::ShortcutKey& k : form::kShortcutKeys) {
        if (refused(k.name)) continue;
        if (!known.empty()) known += ", ";
        known += k.name;
    }
    return "unknown key " + a.control + "; the keys are " + known;
}

template <typename... Kinds>
bool isOneOf(controls::Control* c) {
    // True when `c` is any of the kinds; a null control matches none, since dynamic_cast of a null
    // pointer gives null.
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
            // A key names a shortcut, not a control, so no control takes it and verbsTaken never
            // lists key.
            return false;
    }
    return false;
}

/// Reads one action line; the reason when it is not one.
std::string readLine(std::string_view line, long long lastAt, form::Form& form, ScriptAction& a) {
    // Only the first '=' splits the line, so the text may hold blanks and further '='; with no
    // '=', substr(0, npos) keeps the whole line as the head.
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
    // No action may lie beyond the last iteration, since runScripted would never reach it.
    if (*at > lastAt) return "AT " + atText + " is above --iterations " + std::to_string(lastAt);
    a.at = *at;

    const auto verb = verbCalled(head[1]);
    if (!verb) return "unknown verb " + std::string(head[1]);
    a.verb = *verb;
    a.control = std::string(head[2]);
    const std::string verbName(head[1]);

    // set and scroll need a text; click, dblclick and key must have none.
    const bool wantsText = a.verb == ScriptVerb::Set || a.verb == ScriptVerb::Scroll;
    if (wantsText && !hasText) return verbName + " needs " + a.control + "=TEXT";
    if (!wantsText && hasText) return verbName + " takes no \"=TEXT\"";

    // Key lines skip the control lookup; readKey gives an empty string when the key is known.
    if (a.verb == ScriptVerb::Key) return readKey(a);
    controls::Control* c = findControl(form, a.control);
    if (!c) return "unknown control " + a.control;
    if (!takes(a.verb, c)) return a.control + " does not take " + verbName;
    // A click toggles a check box as the user's does; set names the value.
    if (a.verb == ScriptVerb::Set && dynamic_cast<controls::CheckBox*>(c) && a.text != "0" &&
        a.text != "1")
        return "the check box " + a.control + " takes 0 or 1, not " + a.text;
    if (auto* bar = dynamic_cast<controls::ScrollBar*>(c)) {
        // A scroll value must lie within the bar's range when the script is read, e.g. "150" is
        // refused for a bar of 0..100.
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

// Space-separated in kVerbNames order; a check box, for one, gives "set click".
std::string verbsTaken(controls::Control& control) {
    std::string out;
    for (const auto& [verb, name] : kVerbNames)
        if (takes(verb, &control)) {
            if (!out.empty()) out += ' ';
            out += name;
        }
    return out;
}

std::optional<std::string> applySetting(form::Form& form, const std::string& name,
                                        const std::string& text) {
    controls::Control* c = findControl(form, name);
    // An unknown name gives a null control, which matches neither cast and reaches the final
    // message.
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
        // A click only when the value differs, then a second check, since the click may leave the
        // value as it was.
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
    // Line numbers count blank and comment lines too, so each message points at the file's own
    // line; a trailing '\r' of CRLF ends is dropped.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const std::size_t first = line.find_first_not_of(" \t");
        // Lines that are empty, all blanks or start with '#' after blanks are skipped.
        if (first == std::string_view::npos || line[first] == '#') continue;
        ScriptAction a;
        a.line = lineNumber;
        const std::string reason = readLine(line, lastAt, form, a);
        if (!reason.empty()) {
            // One bad line discards every action read so far and gives "FILE:N: reason".
            out.actions.clear();
            out.error = fileName + ":" + std::to_string(lineNumber) + ": " + reason;
            return out;
        }
        out.actions.push_back(std::move(a));
    }
    // A stable sort by AT keeps the file's order among actions with the same AT.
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
    // Each action runs once: next_ moves past it before it is performed, so an action never
    // repeats.
    while (next_ < actions_.size() && actions_[next_].at <= iterations)
        perform(actions_[next_++]);
}

bool ScriptRunner::heldByPause() const {
    // Held when the run is on but the pause lets no iteration be due.
    return world_.running && !sim::iterationDue(world_);
}

void ScriptRunner::perform(const ScriptAction& a) {
    using namespace controls;
    if (a.verb == ScriptVerb::Key) {
        program::pressShortcut(world_, a.control);
        // Records the script line whose Space left the world paused.
        if (a.control == "Space" && world_.pause.paused) pausedByLine_ = a.line;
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
            // A picture's double click fires its handler directly.
            if (auto* picture = dynamic_cast<PictureBox*>(c)) fire(picture->onDoubleClick);
            break;
        case ScriptVerb::Scroll:
            if (auto* bar = dynamic_cast<ScrollBar*>(c)) bar->setValue(a.scrollValue);
            break;
        case ScriptVerb::Key:
            break;
    }
}

// Actions at AT 0 run before the first iteration and those at AT n after iteration n; returns the
// iterations run, e.g. 40 of 100 when "40 key Space" pauses the run, since no later action can
// lift the pause.
long long runScripted(sim::MainLoop& loop, controls::VirtualScheduler& scheduler,
                      ScriptRunner& script, long long iterations, long long msPerIteration,
                      const std::function<void(long long)>& done) {
    script.runDue(0);
    for (long long n = 1; n <= iterations; ++n) {
        // The actions of this AT have all run: nothing is left that could lift the pause.
        if (script.heldByPause()) return n - 1;
        loop.iterate();
        // Virtual time moves msPerIteration after each iteration, before that iteration's actions
        // run.
        scheduler.advance(msPerIteration);
        script.runDue(n);
        if (done) done(n);
    }
    return iterations;
}

}  // namespace batch
