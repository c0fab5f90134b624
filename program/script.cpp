// Reading a batch script line by line, and performing its actions on the
// controls between iterations.
#include "program/script.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>

#include "common/file_read.h"
#include "common/numbers.h"
#include "controls/canvas.h"
#include "controls/widgets.h"
#include "form/control_registry.h"
#include "program/input_path.h"
#include "program/pointer.h"
#include "program/script_text.h"
#include "program/shortcuts.h"
#include "sim/pause.h"

namespace program {

namespace {

// Only space and tab separate fields; any other byte, even other whitespace, belongs to a field.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Splits on runs of blanks and drops empty pieces, so "  12  set  Ab " gives exactly "12", "set"
// and "Ab".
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

// Only the end is trimmed; blanks right after "=" stay in the text.
std::string_view trimmedEnd(std::string_view s) {
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The single spelling of every verb, used both to read lines (verbCalled) and to write them
// (verbName, scriptLine); verbsTaken lists verbs in this table's order.
constexpr std::pair<ScriptVerb, std::string_view> kVerbNames[] = {
    {ScriptVerb::Set, "set"},
    {ScriptVerb::Click, "click"},
    {ScriptVerb::DoubleClick, "dblclick"},
    {ScriptVerb::Scroll, "scroll"},
    {ScriptVerb::Key, "key"},
    {ScriptVerb::Type, "type"},
    {ScriptVerb::Leave, "leave"},
    {ScriptVerb::Point, "point"},
    {ScriptVerb::DoublePoint, "dblpoint"},
    {ScriptVerb::Wheel, "wheel"},
    {ScriptVerb::Tick, "tick"},
    {ScriptVerb::Read, "read"},
    {ScriptVerb::Check, "check"},
    {ScriptVerb::End, "end"},
    {ScriptVerb::Edit, "edit"},
    {ScriptVerb::Ticks, "ticks"},
};

// Gives an empty name for a verb that is not in the table.
std::string_view verbName(ScriptVerb verb) {
    for (const auto& [v, name] : kVerbNames)
        if (v == verb) return name;
    return {};
}

// These verbs may appear only in a journal; readLine reports them as unknown verbs in a script.
bool journalOnly(ScriptVerb verb) {
    return verb == ScriptVerb::Read || verb == ScriptVerb::Check || verb == ScriptVerb::End ||
           verb == ScriptVerb::Edit || verb == ScriptVerb::Ticks;
}

std::optional<ScriptVerb> verbCalled(std::string_view v) {
    for (const auto& [verb, name] : kVerbNames)
        if (v == name) return verb;
    return std::nullopt;
}

// Folds only the ASCII letters A to Z, and strings of different lengths never match;
// "ctrl+shift+s" matches "Ctrl+Shift+S".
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
// Checked only for scripts, in readKey; the same names are also left out of the list of known keys
// in readKey's error message.
constexpr RefusedKey kRefusedKeys[] = {
    {"Ctrl+S", "opens the window's save dialog; --save-state FILE saves the run at its end"},
    {"Ctrl+O", "opens the window's open dialog; --load-state FILE continues a saved run"},
    {"Ctrl+Q", "closes the window; --iterations N says when the run ends"},
    {"Ctrl+Shift+S", "saves the window's recording; a batch run is none"},
    {"Ctrl+F", "opens the window's find field; scroll Hcelest=ROW selects a body"},
    {"G", "opens the window's graphs; --series FILE.csv writes the same series"},
};

// An exact, case-sensitive match, applied to names already in the shortcut table's spelling.
bool refused(std::string_view key) {
    return std::any_of(std::begin(kRefusedKeys), std::end(kRefusedKeys),
                       [&](const RefusedKey& r) { return r.name == key; });
}

/// Reads a key's name in any case into the shortcut's own spelling; the reason
/// when a script cannot press it.
std::string readKey(ScriptAction& a, ScriptKind kind) {
    // A journal skips this refusal, so a journal line can still press these keys by their shortcut
    // spelling.
    if (kind == ScriptKind::Script)
        for (const RefusedKey& r : kRefusedKeys)
            if (sameLetters(a.control, r.name))
                return "key " + std::string(r.name) + " " + std::string(r.instead);
    // On a match the line's control is rewritten in the table's own spelling, so a line's "ctrl+f"
    // is performed and written back as the table spells it.
    for (const form::ShortcutKey& k : form::kShortcutKeys) {
        if (!sameLetters(a.control, k.name)) continue;
        a.control = std::string(k.name);
        return {};
    }
    // The error message lists every shortcut except the refused ones, separated by commas.
    std::string known;
    for (const form::ShortcutKey& k : form::kShortcutKeys) {
        if (refused(k.name)) continue;
        if (!known.empty()) known += ", ";
        known += k.name;
    }
    return "unknown key " + a.control + "; the keys are " + known;
}

bool isOneOf(ScriptVerb verb, std::initializer_list<ScriptVerb> verbs) {
    return std::find(verbs.begin(), verbs.end(), verb) != verbs.end();
}

/// Whether a control of `kind` takes `verb`; key, tick and the journal's own
/// verbs name no control.
bool takes(ScriptVerb verb, controls::Kind kind) {
    using controls::Kind;
    using V = ScriptVerb;
    // Every kind returns from its case; the return after the switch covers a value that is none of
    // the listed kinds.
    switch (kind) {
        case Kind::TextBox:
            return isOneOf(verb, {V::Set, V::DoubleClick, V::Type, V::Edit, V::Leave});
        case Kind::CheckBox:
            return isOneOf(verb, {V::Set, V::Click});
        case Kind::Button:
        case Kind::OptionButton:
            return verb == V::Click;
        case Kind::Label:
            return isOneOf(verb, {V::Click, V::DoubleClick});
        case Kind::PictureBox:
            return isOneOf(verb, {V::Click, V::DoubleClick, V::Point, V::DoublePoint, V::Wheel});
        case Kind::ScrollBar:
            return verb == V::Scroll;
        case Kind::Frame:
        case Kind::Shape:
        case Kind::Line:
        case Kind::Timer:
            return false;
    }
    return false;
}

/// The user's click on a control of a kind that takes one.
void clickOn(controls::Control& c) {
    using namespace controls;
    // Kinds that take no click do nothing here; readLine has already refused a click on them by
    // checking takes.
    switch (c.kind()) {
        case Kind::Button:
            static_cast<Button&>(c).click();
            return;
        case Kind::CheckBox:
            static_cast<CheckBox&>(c).click();
            return;
        case Kind::OptionButton:
            static_cast<OptionButton&>(c).click();
            return;
        case Kind::Label:
            static_cast<Label&>(c).click();
            return;
        case Kind::PictureBox:
            static_cast<PictureBox&>(c).click();
            return;
        case Kind::TextBox:
        case Kind::ScrollBar:
        case Kind::Frame:
        case Kind::Shape:
        case Kind::Line:
        case Kind::Timer:
            return;
    }
}

/// The user's double click on a control of a kind that takes one.
void doubleClickOn(controls::Control& c) {
    using namespace controls;
    switch (c.kind()) {
        case Kind::TextBox:
            static_cast<TextBox&>(c).doubleClick();
            return;
        case Kind::Label:
            static_cast<Label&>(c).doubleClick();
            return;
        case Kind::PictureBox:
            // A picture's double click calls its handler through fire, instead of a doubleClick
            // method like the other kinds.
            fire(static_cast<PictureBox&>(c).onDoubleClick);
            return;
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::OptionButton:
        case Kind::ScrollBar:
        case Kind::Frame:
        case Kind::Shape:
        case Kind::Line:
        case Kind::Timer:
            return;
    }
}

// Verbs whose line must carry "=TEXT"; readLine refuses "=TEXT" on all other verbs except read,
// which it checks before this rule because a missing file is written with no "=".
bool wantsText(ScriptVerb verb) {
    switch (verb) {
        case ScriptVerb::Set:
        case ScriptVerb::Scroll:
        case ScriptVerb::Type:
        case ScriptVerb::Point:
        case ScriptVerb::DoublePoint:
        case ScriptVerb::Wheel:
        case ScriptVerb::Check:
        case ScriptVerb::End:
        case ScriptVerb::Edit:
        case ScriptVerb::Ticks:
            return true;
        default:
            return false;
    }
}

// from_chars also accepts inf and nan, and isfinite refuses them; empty text and trailing bytes
// are refused too, so "12.5" passes and "12.5px" does not.
std::optional<double> placeNumber(std::string_view s) {
    double v = 0;
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, v);
    if (s.empty() || r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

/// point's and dblpoint's "X,Y", wheel's "N" or "N,large".
std::string readPlace(ScriptAction& a) {
    // Splits at the first comma; "12.5,300" gives "12.5" and "300", and text without a comma
    // leaves the second part empty.
    const std::size_t comma = a.text.find(',');
    const std::string_view first = std::string_view(a.text).substr(0, comma);
    const std::string_view second = comma == std::string::npos
                                        ? std::string_view()
                                        : std::string_view(a.text).substr(comma + 1);
    // "3" is three small notches and "-2,large" is two large ones against the wheel's direction;
    // "3,5" is refused because only the word large may follow the comma, and a count outside -1000
    // to 1000 is refused.
    if (a.verb == ScriptVerb::Wheel) {
        const auto n = common::integerClamped(first);
        if (!n || *n < -1000 || *n > 1000 || (comma != std::string::npos && second != "large"))
            return "wheel takes NOTCHES or NOTCHES,large with NOTCHES from -1000 to 1000, not " +
                   a.text;
        a.scrollValue = static_cast<int>(*n);
        a.large = comma != std::string::npos;
        return {};
    }
    const auto x = placeNumber(first);
    const auto y = comma == std::string::npos ? std::nullopt : placeNumber(second);
    // Both coordinates must be given, so "100" alone is refused.
    if (!x || !y) return std::string(verbName(a.verb)) + " takes X,Y in twips, not " + a.text;
    a.x = *x;
    a.y = *y;
    return {};
}

/// A script's click lies on its picture, as the user's does; a journal's
/// places are those the window saw.
std::string checkPlaceOn(const ScriptAction& a, const controls::Canvas& view) {
    // Both ranges are half-open: X from 0 up to but not including the width, and likewise Y.
    if (a.x >= 0 && a.y >= 0 && a.x < view.widthTwips() && a.y < view.heightTwips()) return {};
    return std::string(verbName(a.verb)) + " " + a.control + "=" + a.text + " lies outside " +
           a.control + ": X runs from 0 to below " + std::to_string(view.widthTwips()) +
           " and Y from 0 to below " + std::to_string(view.heightTwips()) + " twips";
}

/// The first byte of `line` that has no place in a text line (a NUL, a
/// carriage return inside it, any control but the tab), from 0.
std::size_t controlByteAt(std::string_view line) {
    // The tab is the only control byte allowed, and DEL counts as one; bytes from 0x80 up pass, so
    // UTF-8 text is kept.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7f) return i;
    }
    return std::string_view::npos;
}

/// A read line's kind and text: the clock as "YYYY-MM-DD hh:mm:ss", help and
/// url as 0 or 1, the others any text; a file without "=" was missing.
std::string readRead(ScriptAction& a) {
    // The kind must be one of kReadKinds, compared exactly.
    if (std::find(std::begin(kReadKinds), std::end(kReadKinds), a.control) == std::end(kReadKinds))
        return "unknown read " + a.control;
    // Only a file may come without "=", which records that the file was missing.
    if (!a.hasText && a.control != "file") return "read " + a.control + " needs =TEXT";
    // The text is unescaped before the clock and 0/1 checks, so those checks see the value the
    // program read.
    const auto text = unescapedText(a.text);
    if (!text) return "a backslash in the text starts no escape";
    a.text = *text;
    if (a.control == "clock" && !readClockText(a.text))
        return "read clock takes YYYY-MM-DD hh:mm:ss, not " + a.text;
    if ((a.control == "help" || a.control == "url") && a.text != "0" && a.text != "1")
        return "read " + a.control + " takes 0 or 1, not " + a.text;
    return {};
}

/// A whole number from 0 up, all of the text.
std::optional<long long> countOf(std::string_view s) {
    // Used for edit's counts and for each part of a tick; a negative value or LLONG_MAX reads as
    // no count.
    const auto v = common::integerClamped(s);
    if (!v || *v < 0 || *v == LLONG_MAX) return std::nullopt;
    return v;
}

/// edit's "KEEP,DROP,TEXT".
std::string readEdit(ScriptAction& a) {
    // "3,2,ab" gives keep 3, drop 2 and text "ab"; only the first two commas are sought, so the
    // text itself may contain commas, and "4,0," gives an empty text.
    const std::size_t first = a.text.find(',');
    const std::size_t second = first == std::string::npos ? first : a.text.find(',', first + 1);
    const auto keep = countOf(std::string_view(a.text).substr(0, first));
    const auto drop = second == std::string::npos
                          ? std::nullopt
                          : countOf(std::string_view(a.text).substr(first + 1, second - first - 1));
    // Without a second comma, drop stays empty and the line is refused here, before the substr
    // below could use npos.
    if (!keep || !drop) return "edit takes KEEP,DROP,TEXT with two whole numbers, not " + a.text;
    const auto text = unescapedText(std::string_view(a.text).substr(second + 1));
    if (!text) return "a backslash in the text starts no escape";
    a.keep = *keep;
    a.drop = *drop;
    a.text = *text;
    return {};
}

/// ticks' "MS=TIMER.ITERATIONS.MS,...": the session's milliseconds of its
/// first tick, then each tick's timer and what passed since the one before.
std::string readTicks(ScriptAction& a, long long lastAt) {
    // The field before "=" holds the session's milliseconds of the first tick, as in "5 ticks
    // 1200=0.0.0,1.3.40c2".
    const auto ms = countOf(a.control);
    if (!ms) return "ticks takes the session's milliseconds before \"=\", not " + a.control;
    a.sessionMs = *ms;
    std::string_view rest = a.text;
    long long at = a.at;
    while (!rest.empty()) {
        // Entries are split at commas; a trailing comma adds no entry, while an empty entry
        // between two commas fails the parse.
        const std::size_t end = std::min(rest.find(','), rest.size());
        const std::string_view entry = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // TIMER.ITERATIONS.MS, then c and the clock's seconds when it read the clock.
        const std::size_t dot1 = entry.find('.');
        // "1.3.40c2" parses to timer 1, 3 iterations, 40 ms, a clock read and 2 seconds; "1.3.40c"
        // reads the clock with 0 seconds, and "0.0.0" reads no clock.
        const std::size_t dot2 = dot1 == std::string_view::npos ? dot1 : entry.find('.', dot1 + 1);
        std::string_view msText = dot2 == std::string_view::npos ? "" : entry.substr(dot2 + 1);
        const std::size_t c = msText.find('c');
        const std::string_view clockText =
            c == std::string_view::npos ? "0"
                                        : (c + 1 < msText.size() ? msText.substr(c + 1) : "0");
        if (c != std::string_view::npos) msText = msText.substr(0, c);
        const std::optional<long long> parts[] = {
            countOf(entry.substr(0, dot1)),
            dot2 == std::string_view::npos ? std::nullopt
                                           : countOf(entry.substr(dot1 + 1, dot2 - dot1 - 1)),
            countOf(msText), countOf(clockText)};
        const bool whole =
            std::all_of(std::begin(parts), std::end(parts),
                        [](const std::optional<long long>& p) { return p.has_value(); });
        TickEntry tick;
        if (whole)
            tick = {static_cast<int>(std::min<long long>(*parts[0], INT_MAX)), *parts[1], *parts[2],
                    c != std::string_view::npos, *parts[3]};
        if (!whole || tick.timer >= static_cast<int>(std::size(kTickTimers)))
            return "a tick is TIMER.ITERATIONS.MS[cSECONDS] with a timer from 0 to " +
                   std::to_string(std::size(kTickTimers) - 1) + ", not " + std::string(entry);
        // Each tick's iterations count from the tick before, starting at the line's AT; comparing
        // against lastAt minus the sum so far keeps the addition from overflowing, even when
        // lastAt is the largest long long.
        if (tick.iterations > lastAt - at) return "a tick comes after the end of the journal";
        at += tick.iterations;
        a.ticks.push_back(tick);
    }
    if (a.ticks.empty()) return "ticks needs at least one tick";
    // The text is rewritten in ticksText's form, so "1.3.40c0" is kept as "1.3.40c".
    a.text = ticksText(a.ticks);
    return {};
}

/// Reads back with from_chars to the same double.
std::string shortestNumber(double v) {
    // to_chars with no format gives the shortest text that from_chars reads back to the same
    // double.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Exactly 16 lowercase hexadecimal digits; uppercase digits are refused.
bool isHexState(std::string_view s) {
    return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

/// A timer of the window by its name.
controls::Timer* findTimer(form::Form& form, std::string_view name) {
    for (controls::Timer* t : form.timers())
        if (t->name() == name) return t;
    return nullptr;
}

/// The view called `name`: a picture's or, for kSurfaceName, the window's own.
const controls::Canvas* findView(form::Form& form, std::string_view name) {
    // kSurfaceName picks the window's own surface; any other name must be a picture box, and a
    // control of another kind gives null.
    if (name == kSurfaceName) return &form.surface;
    auto* picture = controls::as<controls::PictureBox>(findControl(form, name));
    return picture ? &picture->canvas : nullptr;
}

/// Reads one action line; the reason when it is not one.
std::string readLine(std::string_view line, long long lastAt, form::Form& form, ScriptKind kind,
                     ScriptAction& a) {
    // Only the first "=" splits the line, so the text may itself contain "=".
    const std::size_t eq = line.find('=');
    a.hasText = eq != std::string_view::npos;
    const auto head = fields(line.substr(0, eq));
    // Exactly three fields must come before "=": AT, VERB and CONTROL.
    if (head.size() < 3) return "too few fields: AT VERB CONTROL[=TEXT]";
    if (head.size() > 3) return "too many fields before \"=\": AT VERB CONTROL[=TEXT]";
    if (a.hasText) a.text = std::string(trimmedEnd(line.substr(eq + 1)));

    const std::string atText(head[0]);
    const auto at = common::integerClamped(head[0]);
    if (!at) return "AT must be a whole number, not " + atText;
    if (*at < 0) return "AT " + atText + " is negative";
    // For a script, lastAt is the --iterations count; a journal is read with the largest long
    // long, so this check never refuses one of its lines.
    if (*at > lastAt) return "AT " + atText + " is above --iterations " + std::to_string(lastAt);
    a.at = *at;

    const auto verb = verbCalled(head[1]);
    // A journal-only verb in a script gets the same message as a misspelt verb.
    if (!verb || (journalOnly(*verb) && kind == ScriptKind::Script))
        return "unknown verb " + std::string(head[1]);
    a.verb = *verb;
    a.control = std::string(head[2]);
    const std::string verbName(head[1]);

    // read returns before the =TEXT rule, because its file kind may come without "=".
    if (a.verb == ScriptVerb::Read) return readRead(a);
    if (wantsText(a.verb) && !a.hasText) return verbName + " needs " + a.control + "=TEXT";
    if (!wantsText(a.verb) && a.hasText) return verbName + " takes no \"=TEXT\"";

    if (a.verb == ScriptVerb::Key) return readKey(a, kind);
    // check and end accept only the control name state with a 16-digit lowercase hash.
    if (a.verb == ScriptVerb::Check || a.verb == ScriptVerb::End) {
        if (a.control != "state" || !isHexState(a.text))
            return verbName + " takes state=HASH, 16 hexadecimal digits";
        return {};
    }
    // tick names its timer; a ticks entry instead gives the timer's index into kTickTimers.
    if (a.verb == ScriptVerb::Tick)
        return findTimer(form, a.control) ? "" : "unknown timer " + a.control;
    if (a.verb == ScriptVerb::Ticks) return readTicks(a, lastAt);
    if (a.verb == ScriptVerb::Point || a.verb == ScriptVerb::DoublePoint ||
        a.verb == ScriptVerb::Wheel) {
        const controls::Canvas* view = findView(form, a.control);
        if (!view) return a.control + " is no view";
        std::string reason = readPlace(a);
        // Only a script's point or dblpoint must lie on its view; a journal keeps the places the
        // window saw, and wheel has no place.
        if (reason.empty() && a.verb != ScriptVerb::Wheel && kind == ScriptKind::Script)
            reason = checkPlaceOn(a, *view);
        return reason;
    }
    controls::Control* c = findControl(form, a.control);
    if (!c) return "unknown control " + a.control;
    // The verb must suit the control's kind, so "click" on a text box is refused here.
    if (!takes(a.verb, c->kind())) return a.control + " does not take " + verbName;
    if (a.verb == ScriptVerb::Edit) return readEdit(a);
    // Only type and edit texts are unescaped; a set's text is kept as written.
    if (a.verb == ScriptVerb::Type) {
        const auto text = unescapedText(a.text);
        if (!text) return "a backslash in the text starts no escape";
        a.text = *text;
    }
    // A click toggles a check box as the user's does; set names the value.
    if (a.verb == ScriptVerb::Set && c->kind() == controls::Kind::CheckBox && a.text != "0" &&
        a.text != "1")
        return "the check box " + a.control + " takes 0 or 1, not " + a.text;
    // Only scroll reaches a scroll bar here, since takes allows no other verb on one; other kinds
    // skip this step.
    if (auto* bar = controls::as<controls::ScrollBar>(c)) {
        const auto v = common::integerClamped(a.text);
        if (!v || *v < INT_MIN || *v > INT_MAX)
            return "scroll value " + a.text + " is not a whole number";
        // Code may widen a bar's range while the run goes on (TxTenner raises
        // the highest row): a journal's value is checked when it is moved.
        if (kind == ScriptKind::Script && (*v < bar->min() || *v > bar->max()))
            return "scroll value " + a.text + " is outside " + a.control + "'s range " +
                   std::to_string(bar->min()) + ".." + std::to_string(bar->max());
        a.scrollValue = static_cast<int>(*v);
    }
    return {};
}

}  // namespace

// The last iteration a line reaches is its AT plus every tick's delta; "10 ticks 0=0.2.5,1.3.7"
// reaches 15.
long long lastAtOf(const ScriptAction& a) {
    long long at = a.at;
    for (const TickEntry& t : a.ticks)
        at += t.iterations;
    return at;
}

// keep and drop are capped by the old text's length; on "hello", keep 2 and drop 10 give "he" plus
// the new text, and keep 10 appends to the whole word.
std::string editedText(std::string_view before, const ScriptAction& edit) {
    const std::size_t keep = std::min(before.size(), static_cast<std::size_t>(edit.keep));
    const std::size_t drop = std::min(before.size() - keep, static_cast<std::size_t>(edit.drop));
    std::string out(before.substr(0, keep));
    out += edit.text;
    out += before.substr(keep + drop);
    return out;
}

// The edit keeps the common prefix and suffix and replaces the middle; "abcd" to "abXd" gives keep
// 2, drop 1 and text "X", which editedText turns back into "abXd".
ScriptAction editBetween(std::string_view before, std::string_view after) {
    // A UTF-8 character's later bytes are 10xxxxxx: the cut is moved off them.
    auto inside = [](std::string_view s, std::size_t i) {
        return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
    };
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    // The cut moves back until it sits on a character's first byte in both texts, so an edit never
    // splits a multi-byte UTF-8 character.
    while (head > 0 && (inside(before, head) || inside(after, head)))
        --head;
    std::size_t tail = 0;
    // The suffix is searched only in what the prefix left, so prefix and suffix never overlap;
    // "aa" to "aaa" gives head 2, tail 0, drop 0 and text "a".
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    while (tail > 0 && (inside(before, before.size() - tail) || inside(after, after.size() - tail)))
        --tail;
    ScriptAction e;
    e.verb = ScriptVerb::Edit;
    e.hasText = true;
    e.keep = static_cast<long long>(head);
    e.drop = static_cast<long long>(before.size() - head - tail);
    e.text = std::string(after.substr(head, after.size() - head - tail));
    return e;
}

// Writes the form readTicks reads; a clock read with 0 seconds is written as a bare "c".
std::string ticksText(const std::vector<TickEntry>& ticks) {
    std::string out;
    for (const TickEntry& t : ticks) {
        if (!out.empty()) out += ',';
        out += std::to_string(t.timer);
        out += '.';
        out += std::to_string(t.iterations);
        out += '.';
        out += std::to_string(t.ms);
        if (t.readsClock) out += 'c';
        if (t.readsClock && t.clockSeconds != 0) out += std::to_string(t.clockSeconds);
    }
    return out;
}

// Lists, separated by spaces, the verbs a control of this kind takes, leaving out the journal-only
// verbs.
std::string verbsTaken(controls::Control& control) {
    std::string out;
    for (const auto& [verb, name] : kVerbNames)
        if (!journalOnly(verb) && takes(verb, control.kind())) {
            if (!out.empty()) out += ' ';
            out += name;
        }
    return out;
}

// Used by --set and by a set line; the control is looked up by name, and anything but a text box
// or check box is refused.
common::Reason applySetting(form::Form& form, const std::string& name, const std::string& text) {
    controls::Control* c = findControl(form, name);
    if (auto* box = controls::as<controls::TextBox>(c)) {
        // A locked box, which the user cannot type into, takes the text as
        // code would give it, so that every box can be set.
        if (box->locked())
            box->setText(text);
        else
            box->type(text);
        // The box is left after its text changes, whichever way the text was given, so what the
        // box does on losing focus runs as it does for the user.
        box->leave();
        return std::nullopt;
    }
    if (auto* check = controls::as<controls::CheckBox>(c)) {
        if (text != "0" && text != "1") return "--set: the check box " + name + " takes 0 or 1";
        const int wanted = text == "1" ? 1 : 0;
        // The box is clicked only when its value differs; reading the value again catches a box
        // whose click does not leave the wanted value.
        if (check->value() != wanted) check->click();
        if (check->value() != wanted) return "--set: the check box " + name + " cannot be changed";
        return std::nullopt;
    }
    return "--set: no text box or check box is called " + name +
           "; tavlen --batch --list-controls names them";
}

namespace {

/// Walks the action lines of `text`, reading each into an action for `take`
/// (which gets it with the offset of its line); the error of the first line
/// that is no action, "FILE:LINE: reason", or empty.
template <typename Take>
std::string readLines(std::string_view text, const std::string& fileName, long long lastAt,
                      form::Form& form, ScriptKind kind, int firstLine, Take take) {
    // Counting starts at firstLine, so a journal's lines keep the line numbers of the whole
    // recording file.
    int lineNumber = firstLine - 1;
    std::size_t pos = 0;
    // A byte-order mark, which some editors put at the start of a UTF-8 file.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The byte-order mark is skipped only at the start of a file, when firstLine is 1, never in a
    // journal that begins later.
    if (firstLine == 1 && text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        pos = kByteOrderMark.size();
    long long reached = 0;
    while (pos < text.size()) {
        // The line's start within the text, which planScript keeps so ScriptPlan::action can find
        // the line again.
        const std::size_t offset = pos;
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // A last line without a newline ends the loop, because pos then passes the text's size.
        pos = end + 1;
        ++lineNumber;
        // A CRLF line ending is taken as a plain newline; a carriage return anywhere else is
        // refused by controlByteAt.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (const std::size_t at = controlByteAt(line); at != std::string_view::npos) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02x",
                          static_cast<unsigned>(static_cast<unsigned char>(line[at])));
            // The column in the message counts from 1.
            return fileName + ":" + std::to_string(lineNumber) + ":" + std::to_string(at + 1) +
                   ": the control byte " + code + " has no place in a script's text";
        }

        const std::size_t first = line.find_first_not_of(" \t");
        // Blank lines and lines whose first non-blank byte is '#' are skipped, but they are still
        // counted for line numbers.
        if (first == std::string_view::npos || line[first] == '#') continue;
        ScriptAction a;
        a.line = lineNumber;
        std::string reason = readLine(line, lastAt, form, kind, a);
        // A journal is in the order things happened; only a script is sorted.
        if (reason.empty() && kind == ScriptKind::Journal && a.at < reached)
            reason = "AT " + std::to_string(a.at) + " comes after AT " + std::to_string(reached);
        // reached includes the deltas of a ticks line, so a later journal line may not start
        // before that line's last tick.
        reached = std::max(reached, lastAtOf(a));
        if (!reason.empty()) return fileName + ":" + std::to_string(lineNumber) + ": " + reason;
        // take receives only lines that read cleanly; the first bad line stops the walk.
        take(std::move(a), offset);
    }
    return {};
}

}  // namespace

ScriptRead readScript(std::string_view text, const std::string& fileName, long long lastAt,
                      form::Form& form, ScriptKind kind, int firstLine) {
    ScriptRead out;
    out.error =
        readLines(text, fileName, lastAt, form, kind, firstLine,
                  [&out](ScriptAction&& a, std::size_t) { out.actions.push_back(std::move(a)); });
    // An error leaves no actions, so a caller never gets part of a script.
    if (!out.error.empty()) {
        out.actions.clear();
        return out;
    }
    // The stable sort keeps file order among lines with the same AT; a journal, already in order,
    // is left as it is.
    std::stable_sort(out.actions.begin(), out.actions.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.at < y.at; });
    return out;
}

ScriptPlan planScript(std::string text, const std::string& fileName, long long lastAt,
                      form::Form& form) {
    ScriptPlan out;
    // Line offsets are stored as 32-bit values, so a longer text is refused before any line is
    // read.
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        out.error = fileName + ":0: a script of more than 4 GiB cannot be run";
        return out;
    }
    out.error = readLines(text, fileName, lastAt, form, ScriptKind::Script, 1,
                          [&out](ScriptAction&& a, std::size_t offset) {
                              // Only the AT, offset and line number are kept for each action;
                              // ScriptPlan::action reads the line again from the text when it is
                              // due.
                              out.entries.push_back({a.at, static_cast<std::uint32_t>(offset),
                                                     static_cast<std::int32_t>(a.line)});
                          });
    if (!out.error.empty()) {
        out.entries = {};
        return out;
    }
    // Frees the vector's spare room, since the plan is kept for the whole run.
    out.entries.shrink_to_fit();
    std::stable_sort(
        out.entries.begin(), out.entries.end(),
        [](const ScriptPlan::Entry& x, const ScriptPlan::Entry& y) { return x.at < y.at; });
    // The text is moved into the plan only after every line has read cleanly.
    out.text = std::move(text);
    out.lastAt = lastAt;
    return out;
}

ScriptAction ScriptPlan::action(std::size_t k, form::Form& form) const {
    const Entry& e = entries[k];
    // The offset points at the line's first byte; the line ends at the next newline, or at the end
    // of the text, and a trailing CR is dropped.
    std::string_view line = std::string_view(text).substr(e.offset);
    line = line.substr(0, line.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ScriptAction a;
    a.line = e.line;
    // The line was checked when the script was planned, against the ranges
    // of that moment; read again as a journal's line, it takes no new check
    // from ranges the run has moved since.
    readLine(line, lastAt, form, ScriptKind::Journal, a);
    return a;
}

ScriptPlan readScriptFile(const std::string& fileName, long long lastAt, form::Form& form) {
    std::string text;
    if (const common::FileResult read = common::readWholeFile(fileName, kScriptFile, text); !read) {
        ScriptPlan failed;
        failed.error = fileName + ":0: cannot read the file: " + read.reason;
        return failed;
    }
    return planScript(std::move(text), fileName, lastAt, form);
}

ScriptRunner::ScriptRunner(form::World& world, std::vector<ScriptAction> actions)
    : world_(world), actions_(std::move(actions)) {}

ScriptRunner::ScriptRunner(form::World& world, ScriptPlan plan)
    : world_(world), plan_(std::move(plan)) {}

// Runs every action due by this iteration in order; the list of actions is drained before the
// plan, so at the same AT the list's actions run first.
void ScriptRunner::runDue(long long iterations) {
    while (next_ < actions_.size() && actions_[next_].at <= iterations)
        perform(actions_[next_++]);
    while (nextPlanned_ < plan_.entries.size() && plan_.entries[nextPlanned_].at <= iterations)
        perform(plan_.action(nextPlanned_++, world_.form));
}

bool ScriptRunner::heldByPause() const {
    // Held when the run is on but no iteration is due because of the pause.
    return world_.running && !sim::iterationDue(world_);
}

void ScriptRunner::perform(const ScriptAction& a) {
    InputPath(world_).perform(a);
    // Remembers the line of a Space key that left the run paused.
    if (a.verb == ScriptVerb::Key && a.control == "Space" && world_.pause.paused)
        pausedByLine_ = a.line;
}

void performAction(form::World& world, const ScriptAction& a) {
    using namespace controls;
    form::Form& f = world.form;
    // Verbs that name no control, or name a view, are handled first; the rest look up their
    // control.
    switch (a.verb) {
        case ScriptVerb::Key:
            program::pressShortcut(world, a.control);
            return;
        case ScriptVerb::Tick:
            if (Timer* t = findTimer(f, a.control)) t->tick();
            return;
        case ScriptVerb::Ticks:
            // The ticks run in the line's order, each finding its timer by its index into
            // kTickTimers.
            for (const TickEntry& e : a.ticks)
                if (Timer* t = findTimer(f, kTickTimers[e.timer])) t->tick();
            return;
        case ScriptVerb::Point:
            if (const Canvas* view = findView(f, a.control)) clickView(world, *view, a.x, a.y);
            return;
        case ScriptVerb::DoublePoint:
            if (const Canvas* view = findView(f, a.control))
                doubleClickView(world, *view, a.x, a.y);
            return;
        case ScriptVerb::Wheel:
            if (const Canvas* view = findView(f, a.control))
                wheelOver(world, *view, a.scrollValue, a.large);
            return;
        default:
            break;
    }
    Control* c = findControl(f, a.control);
    // A control that cannot be found does nothing.
    if (!c) return;
    switch (a.verb) {
        case ScriptVerb::Set:
            // Exactly as --set; the reader has checked the text already, so
            // there is no reason left to give.
            static_cast<void>(applySetting(world.form, a.control, a.text));
            break;
        case ScriptVerb::Click:
            clickOn(*c);
            break;
        case ScriptVerb::DoubleClick:
            doubleClickOn(*c);
            break;
        case ScriptVerb::Scroll:
            if (auto* bar = as<ScrollBar>(c)) bar->setValue(a.scrollValue);
            break;
        case ScriptVerb::Type:
            if (auto* box = as<TextBox>(c)) box->type(a.text);
            break;
        case ScriptVerb::Edit:
            // The edit is applied to the box's current text, and the whole result is typed into
            // the box.
            if (auto* box = as<TextBox>(c)) box->type(editedText(box->text(), a));
            break;
        case ScriptVerb::Leave:
            if (auto* box = as<TextBox>(c)) box->leave();
            break;
        default:
            break;
    }
}

// Writes a line that readLine reads back to the same action: type, read and edit texts are
// escaped, a scroll or wheel gets its number, and point coordinates get their shortest exact form.
std::string scriptLine(const ScriptAction& a) {
    std::string text;
    switch (a.verb) {
        case ScriptVerb::Type:
            text = escapedText(a.text);
            break;
        case ScriptVerb::Read:
            if (a.hasText) text = escapedText(a.text);
            break;
        case ScriptVerb::Edit:
            text =
                std::to_string(a.keep) + ',' + std::to_string(a.drop) + ',' + escapedText(a.text);
            break;
        case ScriptVerb::Ticks:
            text = ticksText(a.ticks);
            break;
        case ScriptVerb::Scroll:
            text = std::to_string(a.scrollValue);
            break;
        case ScriptVerb::Point:
        case ScriptVerb::DoublePoint:
            text = shortestNumber(a.x);
            text += ',';
            text += shortestNumber(a.y);
            break;
        case ScriptVerb::Wheel:
            text = std::to_string(a.scrollValue);
            if (a.large) text += ",large";
            break;
        default:
            text = a.text;
            break;
    }
    std::string out = std::to_string(a.at);
    out += ' ';
    out += verbName(a.verb);
    out += ' ';
    out += a.control;
    // A read line gets "=" only when it had text, so a missing file is written as "AT read file".
    if (wantsText(a.verb) || (a.verb == ScriptVerb::Read && a.hasText)) {
        out += '=';
        out += text;
    }
    return out;
}

long long runScripted(sim::MainLoop& loop, controls::VirtualScheduler& scheduler,
                      ScriptRunner& script, long long iterations, long long msPerIteration,
                      const std::function<void(long long)>& done) {
    // Actions at AT 0 run before the first iteration.
    script.runDue(0);
    for (long long n = 1; n <= iterations; ++n) {
        // The actions of this AT have all run: nothing is left that could lift the pause.
        if (script.heldByPause()) return n - 1;
        // Each pass runs one iteration, moves the virtual clock by msPerIteration, then runs the
        // actions for this AT and calls done; the return value counts the iterations that ran.
        loop.iterate();
        scheduler.advance(msPerIteration);
        script.runDue(n);
        if (done) done(n);
    }
    return iterations;
}

}  // namespace program
