// The window's keys with real key events: shortcuts fire outside the boxes,
// a box keeps every key while it has the focus, and Escape leaves it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "desktop/desktop_program.h"
#include "desktop/shortcut_keys.h"
#include "program_fixture.h"
#include "tests/qt_test_support.h"

namespace {

class ShortcutKeysTest : public apptest::ActiveWindowTest {
  protected:
    /// Starts scenario 1 and lets the loop run a little.
    void startRun() {
        QTest::mouseClick(widgetOf(world().form.Cdp[1]), Qt::LeftButton);
        program->step(21, 5);
    }
};

TEST_F(ShortcutKeysTest, SpacePausesOutsideABoxAndStepKeysRunOneIteration) {
    startRun();
    // The focus on a button: Space pauses rather than pressing the button.
    QWidget* button = widgetOf(world().form.Command4);
    button->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(world().pause.paused);
    EXPECT_TRUE(program->window().windowTitle().contains("paused")) << "the title says so at once";
    const std::int32_t at = world().run.Iteration;
    program->step(30, 5);
    EXPECT_EQ(world().run.Iteration, at);

    // One step each, and no more while the window goes on with its timers.
    QTest::keyClick(&program->window(), Qt::Key_N);
    program->step(30, 5);
    EXPECT_EQ(world().run.Iteration, at + 1);
    QTest::keyClick(&program->window(), Qt::Key_Right);
    program->step(30, 5);
    EXPECT_EQ(world().run.Iteration, at + 2);

    QTest::keyClick(&program->window(), Qt::Key_Space);
    EXPECT_FALSE(world().pause.paused);
    EXPECT_FALSE(program->window().windowTitle().contains("paused"));
    program->step(10, 5);
    EXPECT_EQ(world().run.Iteration, at + 12);
}

TEST_F(ShortcutKeysTest, ABoxKeepsItsKeysAndEscapeLeavesIt) {
    startRun();
    auto* edit = dynamic_cast<QLineEdit*>(widgetOf(world().form.TXdead));
    ASSERT_NE(edit, nullptr);
    int left = 0;
    world().form.TXdead.onLostFocus = [&left] { ++left; };
    edit->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->selectAll();
    QTest::keyClicks(edit, "1 2");
    QTest::keyClick(edit, Qt::Key_N);
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_FALSE(world().pause.paused);
    EXPECT_EQ(world().form.TXdead.text(), "1 2n");
    EXPECT_FALSE(program->helpWindow().isVisible()) << "F1 inside a box shows no help";

    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_NE(QApplication::focusWidget(), edit);
    EXPECT_EQ(left, 1);
    QTest::keyClick(&program->window(), Qt::Key_Space);
    EXPECT_TRUE(world().pause.paused);
    QTest::keyClick(&program->window(), Qt::Key_F1);
    EXPECT_TRUE(program->helpWindow().isVisible());
}

TEST_F(ShortcutKeysTest, F12WritesThePictureIntoTheFilesFolder) {
    startRun();
    QTest::keyClick(&program->window(), Qt::Key_F12);
    const std::string status = world().form.Labill.caption();
    ASSERT_EQ(status.rfind("Screenshot saved: ", 0), 0u) << status;
    // The status line names the file; the file is in the files folder.
    const std::filesystem::path file = folder.path() / status.substr(18);
    EXPECT_EQ(file.extension(), ".png");
    const std::string png = testsupport::readFile(file);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(ShortcutKeyNames, KeysWithTheirModifiers) {
    EXPECT_EQ(desktop::shortcutName(Qt::Key_Space, Qt::NoModifier), "Space");
    EXPECT_EQ(desktop::shortcutName(Qt::Key_Right, Qt::KeypadModifier), "Right");
    EXPECT_EQ(desktop::shortcutName(Qt::Key_Escape, Qt::NoModifier), "Escape");
    EXPECT_EQ(desktop::shortcutName(Qt::Key_S, Qt::ControlModifier), "Ctrl+S");
    EXPECT_EQ(desktop::shortcutName(Qt::Key_S, Qt::NoModifier), "");
    EXPECT_EQ(desktop::shortcutName(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier), "");
    EXPECT_EQ(desktop::shortcutName(Qt::Key_A, Qt::NoModifier), "");
}

}  // namespace
