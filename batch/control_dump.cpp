// The kinds of controls, their texts and the CSV of their state.
#include "batch/control_dump.h"

#include <cstdio>
#include <functional>
#include <optional>

#include "batch/batch_dump.h"
#include "controls/canvas.h"
#include "controls/widgets.h"
#include "form/control_registry.h"
#include "program/script.h"

namespace batch {

namespace {

using controls::Control;

/// What a control shows in the dump, by its kind.
struct Shown {
    // The kind's name, empty for a kind outside the switch.
    std::string_view kind;
    std::string text;
    // A scroll bar's value, and a check box's value or an option's 1 or 0 as `checked`; empty for
    // other kinds.
    std::optional<int> value;
    std::optional<int> checked;
};

// Each static_cast rests on kind() naming the control's real class.
Shown shown(const Control& c) {
    using namespace controls;
    switch (c.kind()) {
        case Kind::TextBox:
            return {"textbox", static_cast<const TextBox&>(c).text(), {}, {}};
        case Kind::Label:
            return {"label", static_cast<const Label&>(c).caption(), {}, {}};
        case Kind::Button:
            return {"button", static_cast<const Button&>(c).caption(), {}, {}};
        case Kind::CheckBox: {
            const auto& check = static_cast<const CheckBox&>(c);
            return {"checkbox", check.caption(), {}, check.value()};
        }
        case Kind::OptionButton: {
            const auto& option = static_cast<const OptionButton&>(c);
            return {"option", option.caption(), {}, option.selected() ? 1 : 0};
        }
        case Kind::ScrollBar:
            return {"scrollbar", {}, static_cast<const ScrollBar&>(c).value(), {}};
        case Kind::Frame:
            return {"frame", static_cast<const Frame&>(c).caption(), {}, {}};
        case Kind::PictureBox:
            return {"picture", {}, {}, {}};
        case Kind::Shape:
            return {"shape", {}, {}, {}};
        case Kind::Line:
            return {"line", {}, {}, {}};
        case Kind::Timer:
            return {"timer", {}, {}, {}};
    }
    return {};
}

std::string flag(bool b) {
    return b ? "1" : "0";
}

// A missing number becomes an empty CSV field.
std::string optionalNumber(std::optional<int> v) {
    return v ? std::to_string(*v) : std::string();
}

// Each field goes through csvField, with commas between and one line end after the last.
void addLine(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view f : fields) {
        if (!first) out += ',';
        first = false;
        out += csvField(f);
    }
    out += '\n';
}

}  // namespace

std::string_view controlKind(const Control& c) {
    return shown(c).kind;
}

// Eight bytes hold '#', six hex digits and the terminator for components 0..255; e.g. 255, 128, 0
// gives "#FF8000".
std::string colourText(common::Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

std::string controlsCsv(form::Form& form) {
    std::string out(kControlsHeader);
    out += '\n';
    for (const Control* c : allControls(form)) {
        const Shown s = shown(*c);
        addLine(out, {c->name(), s.kind, s.text, optionalNumber(s.value), optionalNumber(s.checked),
                      flag(c->visible()), flag(c->enabled()), colourText(c->foreColour()),
                      colourText(c->backColour()), c->toolTip()});
    }
    // Timers have no place, colour or tip: only their interval and whether they run.
    for (const controls::Timer* t : form.timers())
        addLine(out, {t->name(), "timer", "", std::to_string(t->intervalMs()), "", "0",
                      flag(t->enabled()), "", "", ""});
    return out;
}

std::string controlList(form::Form& form) {
    // The header's columns line up with the 14, 10 and 35 wide fields below.
    std::string out =
        "NAME           KIND       SCRIPT VERBS                        CAPTION OR TOOL TIP\n";
    for (Control* c : allControls(form)) {
        const Shown s = shown(*c);
        std::string text = s.text;
        // A text box's text is its content, so the list shows its tool tip instead; other controls
        // fall back to the tool tip when they have no caption.
        if (text.empty() || c->kind() == controls::Kind::TextBox) text = c->toolTip();
        // Line breaks become spaces, so each control stays on one line.
        for (char& ch : text)
            if (ch == '\r' || ch == '\n') ch = ' ';
        const std::string taken = program::verbsTaken(*c);
        const std::string verbs = taken.empty() ? std::string("-") : taken;
        // snprintf cuts the padded head at 127 characters, as for a very long name.
        char head[128];
        std::snprintf(head, sizeof head, "%-14s %-10s %-35s", c->name().c_str(),
                      std::string(s.kind).c_str(), verbs.c_str());
        out += head;
        if (!text.empty()) out += ' ' + text;
        // Trailing spaces go, which drops the padding when there is no text.
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        out += '\n';
    }
    // A script's tick runs a timer's handler once.
    for (const controls::Timer* t : form.timers()) {
        char line[128];
        // A timer's script verb is shown as "tick", with its interval.
        std::snprintf(line, sizeof line, "%-14s %-10s %-35s every %d ms\n", t->name().c_str(),
                      "timer", "tick", t->intervalMs());
        out += line;
    }
    return out;
}

}  // namespace batch
