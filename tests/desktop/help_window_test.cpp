// F1's help window, and Escape: it closes the help window, leaves the wide
// view and, on the farewell window, ends the program.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "desktop/desktop_program.h"
#include "program/shortcuts.h"
#include "program_fixture.h"
#include "tests/qt_test_support.h"

namespace {

// Adds a helper that sends a single key click to any widget, either the main window or a widget
// inside the help.
class HelpWindowTest : public apptest::ActiveWindowTest {
  protected:
    void key(QWidget& w, Qt::Key k) { QTest::keyClick(&w, k); }
};

TEST_F(HelpWindowTest, F1OpensAWindowOfItsOwnThatEscapeOrF1Closes) {
    desktop::HelpWindow& help = program->helpWindow();
    // The entry point adds batch mode, from its option table, below the help.
    program->desktop().setHelpAppendix("Batch mode:\rtavlen --batch --scenario K");
    key(program->window(), Qt::Key_F1);
    ASSERT_TRUE(help.isVisible());
    EXPECT_TRUE(help.isWindow());
    EXPECT_EQ(help.parentWidget(), &program->window()) << "a tool window of the main window";
    EXPECT_TRUE(help.windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(form().Label13.visible()) << "the help text over the main view stays hidden";
    const QString text = help.text();
    // Each shortcut listed by program::shortcuts() must appear by name in the help text.
    for (const form::ShortcutKey& k : program::shortcuts())
        EXPECT_TRUE(text.contains(QString::fromUtf8(k.name.data(), k.name.size()))) << k.name;
    EXPECT_TRUE(text.contains("Files: " + QString::fromStdString(folder.str())));
    EXPECT_TRUE(text.contains("Scenario 7: Kalliope + rogues."));
    EXPECT_TRUE(text.endsWith("\n\nBatch mode:\ntavlen --batch --scenario K"));

    // Escape in the help window, F1 there, and Escape in the main window all close it.
    QWidget* inside = help.findChild<QPlainTextEdit*>();
    ASSERT_NE(inside, nullptr);
    key(*inside, Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
    key(program->window(), Qt::Key_F1);
    // F1 pressed inside the open help window closes it rather than opening it again.
    key(*inside, Qt::Key_F1);
    EXPECT_FALSE(help.isVisible());
    key(program->window(), Qt::Key_F1);
    key(program->window(), Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
}

TEST_F(HelpWindowTest, TheHelpButtonStillShowsItsTextOverTheMainView) {
    click(form().Command14);
    EXPECT_TRUE(form().Label13.visible());
    EXPECT_FALSE(program->helpWindow().isVisible());
}

// Escape closes one layer at a time: the first press closes the help window and leaves FrameB
// shown, and only the second press hides the wide view.
TEST_F(HelpWindowTest, EscapeLeavesTheWideViewAfterTheHelpAbove) {
    click(form().Command16);
    ASSERT_TRUE(form().FrameB.visible());
    key(program->window(), Qt::Key_F1);
    ASSERT_TRUE(program->helpWindow().isVisible()) << "opened above the wide view";
    key(program->window(), Qt::Key_Escape);
    EXPECT_FALSE(program->helpWindow().isVisible());
    EXPECT_TRUE(form().FrameB.visible());
    key(program->window(), Qt::Key_Escape);
    EXPECT_FALSE(form().FrameB.visible());
}

TEST_F(HelpWindowTest, EscapeOnTheFarewellWindowEndsTheProgram) {
    key(program->window(), Qt::Key_F1);
    // Command1 leaves the main window for the farewell window, and the help window must close
    // along with the main window.
    click(form().Command1);
    EXPECT_FALSE(program->helpWindow().isVisible()) << "the help goes with the main window";
    ASSERT_TRUE(program->splash().isVisible());
    EXPECT_FALSE(program->desktop().ended());
    key(program->splash(), Qt::Key_Escape);
    EXPECT_TRUE(program->desktop().ended());
}

}  // namespace
