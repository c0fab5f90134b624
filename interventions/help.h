// The help texts over the main view, the web page buttons and the way out
// through the splash window.
#pragma once

#include <string>
#include <string_view>

#include "form/world.h"

namespace interventions {

/// The host of the program's web site.
inline constexpr std::string_view kWebSiteHost = "www.tavlen.example";

/// Address of the page that "www" opens, and of the site's home page.
std::string webPageUrl();
std::string homePageUrl();

/// The text of the "Cannot find Browser:" message for `url`.
std::string browserFailureText(const std::string& url);

/// The general help, then a word on the mouse and on F1's help window,
/// ending with a line that names the folder of the files.
std::string generalHelpText(const std::string& folder);
/// What the mouse does on the views, one action a line under "Mouse:".
std::string mouseHelpText();
/// The help window's text: the keys, the mouse, the folder of the files and
/// the general help. (The window adds batch mode from the option table.)
std::string helpWindowText(const std::string& folder);
/// The help on the starting angle of Mars.
std::string startingAngleHelpText();

/// "help": shows the general help and clears the status line.
void showGeneralHelp(form::World& world);
/// "?": shows the help on the starting angle.
void showStartingAngleHelp(form::World& world);
/// A click on the help text hides it (the title picture stays hidden).
void hideHelp(form::World& world);

/// "www": opens the page; a browser that cannot be started gets a message box.
void openWebPage(form::World& world);
/// "x": the main window gives way to the splash window.
void closeToSplash(form::World& world);

/// The splash window's wide button: opens the site's home page.
void splashOpenHomePage(form::World& world);
/// Any other click on the splash window ends the program at once.
void splashEndProgram(form::World& world);

}  // namespace interventions
