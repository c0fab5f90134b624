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

/// What one kind of control shows in the dump. A new kind of control is one
/// more row: its name and how to read its text, value and check state. The
/// first row that matches wins, so a kind derived from another goes first.
struct KindRow {
    std::string_view name;
    bool (*is)(const Control&);
    std::string (*text)(const Control&);
    std::optional<int> (*value)(const Control&);
    std::optional<int> (*checked)(const Control&);
};

template <typename T>
bool isA(const Control& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
}
template <typename T>
std::string captionOf(const Control& c) {
    return static_cast<const T&>(c).caption();
}
std::string noText(const Control&) {
    return {};
}
std::optional<int> none(const Control&) {
    return std::nullopt;
}

const KindRow kKinds[] = {
    {"textbox", isA<controls::TextBox>,
     [](const Control& c) { return static_cast<const controls::TextBox&>(c).text(); }, none, none},
    {"label", isA<controls::Label>, captionOf<controls::Label>, none, none},
    {"button", isA<controls::Button>, captionOf<controls::Button>, none, none},
    {"checkbox", isA<controls::CheckBox>, captionOf<controls::CheckBox>, none,
     [](const Control& c) -> std::optional<int> {
         return static_cast<const controls::CheckBox&>(c).value();
     }},
    {"option", isA<controls::OptionButton>, captionOf<controls::OptionButton>, none,
     [](const Control& c) -> std::optional<int> {
         return static_cast<const controls::OptionButton&>(c).selected() ? 1 : 0;
     }},
    {"scrollbar", isA<controls::ScrollBar>, noText,
     [](const Control& c) -> std::optional<int> {
         return static_cast<const controls::ScrollBar&>(c).value();
     },
     none},
    {"frame", isA<controls::Frame>, captionOf<controls::Frame>, none, none},
    {"picture", isA<controls::PictureBox>, noText, none, none},
    {"shape", isA<controls::Shape>, noText, none, none},
};

const KindRow* kindOf(const Control& c) {
    for (const KindRow& k : kKinds)
        if (k.is(c)) return &k;
    return nullptr;
}

std::string flag(bool b) {
    return b ? "1" : "0";
}

std::string optionalNumber(std::optional<int> v) {
    return v ? std::to_string(*v) : std::string();
}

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
    const KindRow* k = kindOf(c);
    return k ? k->name : "control";
}

std::string colourText(common::Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

std::string controlsCsv(form::Form& form) {
    std::string out(kControlsHeader);
    out += '\n';
    for (const Control* c : allControls(form)) {
        const KindRow* k = kindOf(*c);
        const std::string text = k ? k->text(*c) : std::string();
        addLine(out, {c->name(), controlKind(*c), text, optionalNumber(k ? k->value(*c) : none(*c)),
                      optionalNumber(k ? k->checked(*c) : none(*c)), flag(c->visible()),
                      flag(c->enabled()), colourText(c->foreColour()), colourText(c->backColour()),
                      c->toolTip()});
    }
    // Timers have no place, colour or tip: only their interval and whether they run.
    for (const controls::Timer* t : form.timers())
        addLine(out, {t->name(), "timer", "", std::to_string(t->intervalMs()), "", "0",
                      flag(t->enabled()), "", "", ""});
    return out;
}

std::string controlList(form::Form& form) {
    std::string out =
        "NAME           KIND       SCRIPT VERBS                        CAPTION OR TOOL TIP\n";
    for (Control* c : allControls(form)) {
        const KindRow* k = kindOf(*c);
        std::string shown = k ? k->text(*c) : std::string();
        if (shown.empty() || k->name == "textbox") shown = c->toolTip();
        for (char& ch : shown)
            if (ch == '\r' || ch == '\n') ch = ' ';
        const std::string taken = program::verbsTaken(*c);
        const std::string verbs = taken.empty() ? std::string("-") : taken;
        char head[128];
        std::snprintf(head, sizeof head, "%-14s %-10s %-35s", c->name().c_str(),
                      std::string(controlKind(*c)).c_str(), verbs.c_str());
        out += head;
        if (!shown.empty()) out += ' ' + shown;
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        out += '\n';
    }
    // A script's tick runs a timer's handler once.
    for (const controls::Timer* t : form.timers()) {
        char line[128];
        std::snprintf(line, sizeof line, "%-14s %-10s %-35s every %d ms\n", t->name().c_str(),
                      "timer", "tick", t->intervalMs());
        out += line;
    }
    return out;
}

}  // namespace batch
