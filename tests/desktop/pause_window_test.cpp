// Pausing the window with Space: the "PAUSED" mark over the main view and the
// wide view, and a paused run that keeps its picture and its clocks while the
// window's timers run on virtual time.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include "desktop/desktop_program.h"
#include "program_fixture.h"
#include "tests/qt_test_support.h"

namespace {

class PauseWindow : public apptest::ActiveWindowTest {
  protected:
    void pressSpace() { QTest::keyClick(&program->window(), Qt::Key_Space); }
    QImage screen() { return program->window().grab().toImage(); }
    /// Pixels of the mark's colour where the mark stands, as the screen shows it.
    int markPixels() {
        const QImage shown = screen();
        const QRect r = program->window().pauseMark().geometry();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (shown.pixelColor(x, y) == QColor(255, 214, 90)) ++n;
        return n;
    }
};

TEST_F(PauseWindow, TheMarkShowsOverTheMainViewAndTheWideViewWhilePaused) {
    click(form().Cdp[1]);
    program->step(21, 5);
    EXPECT_EQ(markPixels(), 0);
    pressSpace();
    const QLabel& mark = program->window().pauseMark();
    EXPECT_TRUE(mark.isVisible());
    EXPECT_EQ(mark.text(), "PAUSED");
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(mark.geometry())) << "over the main view";
    EXPECT_GT(markPixels(), 100);

    click(form().Command16);  // the wide view covers the whole window
    ASSERT_TRUE(form().FrameB.visible());
    program->window().syncAll();
    EXPECT_GT(markPixels(), 100);

    pressSpace();
    EXPECT_FALSE(mark.isVisible());
    EXPECT_EQ(markPixels(), 0);
}

TEST_F(PauseWindow, APausedRunKeepsItsPictureAndItsClocksAcrossAnAutoClearPeriod) {
    click(form().Cdp[1]);
    program->step(40, 100);  // four of the auto clear's seven seconds
    ASSERT_EQ(form().Tiball.intervalMs(), 7000);
    pressSpace();
    const std::int64_t left = form().Tiball.remainingMs();
    const QRect mainView(0, 0, 1016, 750);
    const QImage before = screen().copy(mainView);
    const std::string seconds = form().TXeye.text();
    const int clears = form().surface.clearCount();
    const auto fade = program->world().focusView.StationFade;

    program->advanceTime(16000);
    EXPECT_TRUE(screen().copy(mainView) == before) << "the picture stays as it was";
    EXPECT_EQ(form().TXeye.text(), seconds);
    EXPECT_EQ(form().surface.clearCount(), clears);
    EXPECT_NE(program->world().focusView.StationFade, fade) << "the focus view still ticks";

    pressSpace();
    program->advanceTime(left - 1);
    EXPECT_EQ(form().surface.clearCount(), clears) << "the countdown went on where it stopped";
    program->advanceTime(1);
    EXPECT_EQ(form().surface.clearCount(), clears + 1);
}

TEST_F(PauseWindow, AScenarioPressedWhilePausedShowsItsBodiesAndWaits) {
    pressSpace();
    click(form().Cdp[1]);
    const auto built = program->world().run.Iteration;
    program->step(10, 10);
    EXPECT_EQ(program->world().run.Iteration, built);
    EXPECT_TRUE(program->window().pauseMark().isVisible());
    EXPECT_EQ(screen().pixelColor(512, 307), QColor(255, 223, 128)) << "the Sun where it starts";
}

}  // namespace
