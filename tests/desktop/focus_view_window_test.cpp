// The focus view in the window: scenario 1 started from its button, a world
// chosen on the selection bar, and its outline and centre mark appearing in
// the focus picture while the run goes on, and the small cross that marks its
// centre once "Impact Craters" is off.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <memory>

#include "desktop/desktop_program.h"
#include "program_fixture.h"
#include "sim/main_views.h"
#include "tests/qt_test_support.h"

namespace {

TEST(FocusViewWindow, ScenarioOneDrawsTheSelectedWorld) {
    apptest::application();
    desktop::applyStyle();
    apptest::TempFolder folder;
    // The World is far too large for the stack.
    auto owned =
        std::make_unique<desktop::DesktopProgram>(folder.str(), 1.0, desktop::TimerClock::Virtual);
    desktop::DesktopProgram& program = *owned;
    program.start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    form::World& w = program.world();
    auto& f = w.form;

    QTest::mouseClick(program.window().widgetFor(f.Cdp[1]), Qt::LeftButton);
    program.step(21, 5);
    auto* bar = dynamic_cast<QScrollBar*>(program.window().widgetFor(f.Hcelest));
    ASSERT_NE(bar, nullptr);
    bar->setValue(5);  // Jupiter, large enough to show its outline
    ASSERT_EQ(w.run.Focus, 5);
    // The scenario zooms in 300 times; ten times keeps the disc inside the picture.
    auto* zoom = dynamic_cast<QScrollBar*>(program.window().widgetFor(f.Hippo));
    ASSERT_NE(zoom, nullptr);
    zoom->setValue(10);

    const auto& moon = f.PicMoon.canvas;
    const int cx = 4380 / 15;
    const int cy = 4000 / 15;
    const auto ringX = [&] {
        const double rF = w.table.ViewRadius[5] * (w.focusView.Magnification * 100000.0);
        return static_cast<int>((4380 + rF) / 15);
    };
    // The focus view's timer draws the disc; the run goes on between its ticks.
    const bool drawn = apptest::stepUntil(
        program,
        [&] {
            const common::Rgb own = sim::bodyColour(w, 5);
            return ringX() > cx + 10 && moon.pixelAt(cx, cy) == own &&
                   moon.pixelAt(ringX(), cy) == own;
        },
        5);
    ASSERT_TRUE(drawn) << "centre " << int(moon.pixelAt(cx, cy).r) << " ring at " << ringX();
    EXPECT_NE(moon.pixelAt((cx + ringX()) / 2, cy - 3), sim::bodyColour(w, 5));  // inside the disc

    // The widget shows the same pixels.
    program.window().syncAll();
    const QImage shown = program.window().widgetFor(f.PicMoon)->grab().toImage();
    const common::Rgb own = sim::bodyColour(w, 5);
    EXPECT_EQ(shown.pixelColor(cx, cy), QColor(own.r, own.g, own.b));
    EXPECT_NE(f.LaLocal.caption(), "~");

    // "Impact Craters" off: the centre mark becomes a small cross in the world's colour.
    QTest::mouseClick(program.window().widgetFor(f.ChGlob), Qt::LeftButton);
    ASSERT_FALSE(f.ChGlob.checked());
    const bool crossed = apptest::stepUntil(
        program,
        [&] {
            const common::Rgb c = sim::bodyColour(w, 5);
            return moon.pixelAt(4395 / 15, cy) == c && moon.pixelAt(4365 / 15, cy) == c &&
                   moon.pixelAt(cx, 4015 / 15) == c && moon.pixelAt(cx, 3985 / 15) == c;
        },
        5);
    EXPECT_TRUE(crossed) << "no cross at the centre after 1000 steps of 5 ms";
}

}  // namespace
