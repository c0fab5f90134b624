// The help texts, the web page and the way out through the splash window.
#include "panel_fixture.h"

namespace interventions {
namespace {

// The lambdas capture this, so each wired control runs its handler on the fixture's own world w.
class Help : public PanelTest {
  protected:
    Help() {
        auto& f = w.form;
        f.Command14.onClick = [this] { showGeneralHelp(w); };
        f.cdQuest.onClick = [this] { showStartingAngleHelp(w); };
        f.Label13.onClick = [this] { hideHelp(w); };
        f.Command3.onClick = [this] { openWebPage(w); };
        f.Command1.onClick = [this] { closeToSplash(w); };
    }
};

TEST_F(Help, GeneralHelpReplacesThePictureAndTheStatusLine) {
    w.form.Labill.setCaption("Ceres impacts Mars");
    // General help shows Label13, hides Image1 and empties the status line. Its lines are
    // separated by carriage returns only.
    w.form.Command14.click();
    const std::string& text = w.form.Label13.caption();
    EXPECT_TRUE(w.form.Label13.visible());
    EXPECT_FALSE(w.form.Image1.visible());
    EXPECT_EQ(w.form.Labill.caption(), "");
    EXPECT_EQ(text.rfind("don't panic\r\rScenario 1: Ceres \rScenario 2: Psyche \r", 0), 0u);
    EXPECT_NE(text.find("eccentricity. Also see the option: [Retain] at the top center of the "
                        "screen. This allows any scenario to 'Retain' the the currently"),
              std::string::npos);
    EXPECT_NE(text.find("Scenario [4]. But its harder like that.\rScenario 5: Lutetia"),
              std::string::npos);
    EXPECT_NE(text.find("\rScenario 7: Kalliope + rogues.\r\rAlso note Martian Precession (red, "
                        "lower, left) ... click [?] \r\rClick this message to vanish it.\r"),
              std::string::npos);
    // The text after the last carriage return is the files line, naming the fixture's folder.
    EXPECT_EQ(text.substr(text.rfind('\r') + 1), "Files: /tmp/tavlen-panel");
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(Help, GeneralHelpSaysWhatTheMouseDoes) {
    w.form.Command14.click();
    const std::string& text = w.form.Label13.caption();
    for (const char* word : {"\rMouse: a click on a body selects it", "double click", "hovering",
                             "wheel", "\rF1: the keys, the mouse and batch mode in a window."})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

TEST_F(Help, HelpWindowHasTheKeysTheMouseTheFolderAndTheGeneralHelp) {
    // Each search starts just past the previous match, so the parts must appear in this order.
    // Ending exactly at text.size() means nothing follows the last part.
    const std::string text = helpWindowText("/data/tavlen");
    std::size_t at = 0;
    // In this order, each once.
    for (const std::string& part :
         {std::string("Keys (outside the boxes; Escape leaves a box):\rSpace: pause"),
          std::string("\rCtrl+Q: close\r\r"), mouseHelpText(), std::string("Files: /data/tavlen"),
          std::string("General help:\rdon't panic\r\rScenario 1: Ceres "),
          std::string("F1 or Escape closes this window.")}) {
        const std::size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part;
        at = found + part.size();
    }
    EXPECT_EQ(at, text.size()) << "the general help ends it";
    // The window text leaves out the "Click this message" line that the label form of the help
    // carries.
    EXPECT_EQ(text.find("Click this message"), std::string::npos)
        << "the help window is no message";
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(Help, StartingAngleHelp) {
    w.form.cdQuest.click();
    EXPECT_EQ(w.form.Label13.caption(),
              "Move the starting position of Mars to intersect your new asteroid orbit. This "
              "variable is measured as a proportion of Pi*2000 as an orbital angle. (This does not "
              "effect Scenario 4.) \r\r6284 = 1 full orbit of Mars.\rAt 0000 Mars starts on the "
              "horizontal axis.\r\rClick this message to vanish it.");
    EXPECT_TRUE(w.form.Label13.visible());
    EXPECT_FALSE(w.form.Image1.visible());
}

// Hiding the help text leaves Image1 hidden as well.
TEST_F(Help, ClickingTheTextHidesItButNotThePictureBack) {
    w.form.Command14.click();
    w.form.Label13.click();
    EXPECT_FALSE(w.form.Label13.visible());
    EXPECT_FALSE(w.form.Image1.visible());
}

TEST_F(Help, WebPageOpensOrComplains) {
    w.form.Command3.click();
    ASSERT_EQ(desktop.openedUrls.size(), 1u);
    EXPECT_EQ(desktop.openedUrls[0], "https://www.tavlen.example/tavlen/mars-and-ceres.htm");
    EXPECT_TRUE(desktop.messages.empty());

    // With browserWorks false, opening the page fails with an error message titled "Cannot find
    // Browser:", and the program does not end. The splash's home-page button reports the same
    // failure with its own address.
    desktop.browserWorks = false;
    w.form.Command3.click();
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0].title, "Cannot find Browser:");
    EXPECT_EQ(desktop.messages[0].text,
              "No web browser could be opened for "
              "https://www.tavlen.example/tavlen/mars-and-ceres.htm.");
    EXPECT_EQ(desktop.messages[0].icon, controls::MessageIcon::Error);
    EXPECT_FALSE(desktop.ended);

    splashOpenHomePage(w);
    ASSERT_EQ(desktop.messages.size(), 2u);
    EXPECT_EQ(desktop.messages[1].title, "Cannot find Browser:");
    EXPECT_EQ(desktop.messages[1].text,
              "No web browser could be opened for https://www.tavlen.example/.");
}

TEST_F(Help, CloseButtonGoesThroughTheSplashWindow) {
    // Command1 only shows the splash. Opening the home page from it does not end the program
    // either; only splashEndProgram sets ended.
    w.form.Command1.click();
    EXPECT_TRUE(desktop.splashShown);
    EXPECT_FALSE(desktop.ended);

    splashOpenHomePage(w);
    ASSERT_EQ(desktop.openedUrls.size(), 1u);
    EXPECT_EQ(desktop.openedUrls[0], "https://www.tavlen.example/");
    EXPECT_FALSE(desktop.ended);

    splashEndProgram(w);
    EXPECT_TRUE(desktop.ended);
}

}  // namespace
}  // namespace interventions
