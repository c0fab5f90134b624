// Help texts, web pages and the splash window's actions.
#include "interventions/help.h"

#include <initializer_list>

#include "form/shortcut_list.h"

namespace interventions {

namespace {

// Every help text here breaks its lines with a lone carriage return, never followed by a line
// feed.
constexpr char kCr = '\r';

// Tries the desktop's URL opener first; only when it reports failure does an error box appear,
// naming the URL that could not be opened.
void openOrComplain(form::World& world, const std::string& url) {
    if (world.desktop.openUrl(url)) return;
    world.desktop.messageBox("Cannot find Browser:", browserFailureText(url),
                             controls::MessageIcon::Error);
}

/// The general help as the "help" button has always shown it, up to its
/// last line, which says how the help goes away where it is shown.
std::string generalHelpCore(std::string_view lastLine) {
    // Both the label help and the help window build on this text, so the two differ only in the
    // last line passed in; two carriage returns in a row make a blank line.
    std::string s = "don't panic";
    s += kCr;
    s += kCr;
    s += "Scenario 1: Ceres ";
    s += kCr;
    s += "Scenario 2: Psyche ";
    s += kCr;
    s += "Scenario 3: Lutetia ";
    s += kCr;
    s += "Scenario 4: uses a more accurate orbit for Mars that includes a z-axis factor and "
         "eccentricity.";
    s += " Also see the option: [Retain] at the top center of the screen. This allows any "
         "scenario to 'Retain'";
    s += " the the currently selected world at its start. Especially for the more tricky real "
         "Martian orbit using Scenario [4].";
    s += " But its harder like that.";
    s += kCr;
    s += "Scenario 5: Lutetia with pre-programmed A.I. to put it in Martian orbit.";
    s += kCr;
    s += "Scenario 6: Psyche with a near-Mars approach, but the last A.I. needs to be programmed "
         "by the user.";
    s += kCr;
    s += "Scenario 7: Kalliope + rogues.";
    s += kCr;
    s += kCr;
    s += "Also note Martian Precession (red, lower, left) ... click [?] ";
    s += kCr;
    s += kCr;
    s += lastLine;
    return s;
}

/// Lines joined by carriage returns, one after the other.
std::string joined(std::initializer_list<std::string_view> lines) {
    // Puts a separator only between lines: {"Mouse:", "A click"} gives "Mouse:\rA click", and an
    // empty list gives "". An empty first line leaves `s` empty, so the second line gets no
    // separator before it.
    std::string s;
    for (std::string_view line : lines) {
        if (!s.empty()) s += kCr;
        s += line;
    }
    return s;
}

std::string filesLine(const std::string& folder) {
    return "Files: " + folder;
}

}  // namespace

std::string browserFailureText(const std::string& url) {
    return "No web browser could be opened for " + url + ".";
}

// The page and home URLs share the host constant and differ only in their path.
std::string webPageUrl() {
    return "https://" + std::string(kWebSiteHost) + "/tavlen/mars-and-ceres.htm";
}

std::string homePageUrl() {
    return "https://" + std::string(kWebSiteHost) + "/";
}

std::string mouseHelpText() {
    return joined({
        "Mouse:",
        "A click on a body in the main view, the edge view or the side view selects it (the "
        "nearest one within a few pixels).",
        "A click on a world of the planet strip selects it.",
        "A double click on a body in the focus view or the picture below it selects it (a single "
        "click there clears the picture).",
        "Hovering over a body names it and its row.",
        "A ring marks the selected body in the main view, the edge view and the side view.",
        "The wheel zooms the view under it, in when turned away from you: over the main, edge "
        "and side views their scale (\"main scale\", a quarter a notch), over the focus view "
        "\"Zoom in\"; with Ctrl by the large step.",
        "Ctrl+F finds a body by its name.",
    });
}

// Adds a short mouse line and a pointer to F1 after the core text. The folder is shown exactly as
// the caller passes it.
std::string generalHelpText(const std::string& folder) {
    std::string s = generalHelpCore("Click this message to vanish it.");
    s += kCr;
    s += kCr;
    s += "Mouse: a click on a body selects it (a double click in the focus view), hovering "
         "names it, the wheel zooms.";
    s += kCr;
    s += "F1: the keys, the mouse and batch mode in a window.";
    s += kCr;
    s += filesLine(folder);
    return s;
}

// Lists the key lines in table order and skips entries whose help is empty, such as "Right", which
// the "N" line covers. Then come the mouse lines, the files folder and, last, the general help,
// which ends with the window's own closing line.
std::string helpWindowText(const std::string& folder) {
    std::string s = "Tavlen help (Escape or F1 closes it)";
    s += kCr;
    s += kCr;
    s += form::kShortcutHelpTitle;
    for (const form::ShortcutKey& k : form::kShortcutKeys) {
        if (k.help.empty()) continue;
        s += kCr;
        s += k.help;
    }
    s += kCr;
    s += kCr;
    s += mouseHelpText();
    s += kCr;
    s += kCr;
    s += filesLine(folder);
    s += kCr;
    s += "(events.txt, tallyho.txt and the screenshots; the file dialogs of saved runs start "
         "there)";
    s += kCr;
    s += kCr;
    s += "General help:";
    s += kCr;
    s += generalHelpCore("F1 or Escape closes this window.");
    return s;
}

// The angle unit is Pi*2000 per orbit, so 6284 is about one full turn.
std::string startingAngleHelpText() {
    std::string s = "Move the starting position of Mars to intersect your new asteroid orbit. ";
    s += "This variable is measured as a proportion of Pi*2000 as an orbital angle. ";
    s += "(This does not effect Scenario 4.) ";
    s += kCr;
    s += kCr;
    s += "6284 = 1 full orbit of Mars.";
    s += kCr;
    s += "At 0000 Mars starts on the horizontal axis.";
    s += kCr;
    s += kCr;
    s += "Click this message to vanish it.";
    return s;
}

// Hides the title picture and empties the status caption so that only the help label shows over
// the main view. The folder goes through the desktop's display form before it enters the text.
void showGeneralHelp(form::World& world) {
    auto& f = world.form;
    f.Image1.setVisible(false);
    f.Label13.setVisible(true);
    f.Labill.setCaption("");
    f.Label13.setCaption(generalHelpText(world.desktop.filesFolderShown(world.folder)));
}

// Unlike the general help, this leaves the status caption as it is.
void showStartingAngleHelp(form::World& world) {
    auto& f = world.form;
    f.Image1.setVisible(false);
    f.Label13.setCaption(startingAngleHelpText());
    f.Label13.setVisible(true);
}

// Only the label is hidden; the title picture stays hidden once either help has been shown.
void hideHelp(form::World& world) {
    world.form.Label13.setVisible(false);
}

void openWebPage(form::World& world) {
    openOrComplain(world, webPageUrl());
}

void closeToSplash(form::World& world) {
    world.desktop.showSplash();
}

// Fails the same way as openWebPage: an error box names the home page URL.
void splashOpenHomePage(form::World& world) {
    openOrComplain(world, homePageUrl());
}

void splashEndProgram(form::World& world) {
    world.desktop.endProgram();
}

}  // namespace interventions
