// The view controls on the screen: a click that wipes the focus picture, the
// wide view over the whole window, and the rate box's double click.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <vector>

#include "desktop/desktop_program.h"
#include "program_fixture.h"
#include "tests/qt_test_support.h"

namespace {

class ViewControlsWindow : public apptest::ProgramTest {
  protected:
    form::Form& form() { return program->world().form; }
    QWidget* widgetFor(const controls::Control& c) { return program->window().widgetFor(c); }
    /// What the screen shows at (x, y) pixels of the window.
    QColor shownAt(int x, int y) {
        program->window().syncAll();
        QApplication::processEvents();
        return program->window().grab().toImage().pixelColor(x, y);
    }
    /// A square of 5 x 5 pixels around (x, y) twips.
    static void spot(controls::Canvas& c, int x, int y, common::Rgb colour) {
        for (int dy = -30; dy <= 30; dy += 15)
            for (int dx = -30; dx <= 30; dx += 15)
                c.plot(x + dx, y + dy, colour);
    }
};

TEST_F(ViewControlsWindow, AClickOnTheFocusPictureWipesIt) {
    // The focus picture starts at 15240 twips (1016 pixels) from the left.
    spot(form().PicMoon.canvas, 4380, 4000, {255, 0, 0});
    EXPECT_EQ(shownAt(1016 + 292, 266), QColor(255, 0, 0));
    QWidget* moon = widgetFor(form().PicMoon);
    ASSERT_NE(moon, nullptr);
    QTest::mouseClick(moon, Qt::LeftButton, {}, QPoint(100, 300));
    EXPECT_EQ(form().PicMoon.canvas.pixelAt(292, 266), (common::Rgb{0, 0, 0}));
    EXPECT_EQ(program->world().focusView.FocusLabelPass, 1);
    EXPECT_EQ(shownAt(1016 + 292, 266), QColor(0, 0, 0));
}

TEST_F(ViewControlsWindow, TheWideViewCoversTheWindowUntilItIsClosed) {
    spot(form().PiWo.canvas, 6625, 6625, {0, 255, 0});
    // PiWo lies at (240, 120) twips: its middle at (457, 449) pixels.
    const QPoint middle(16 + 441, 8 + 441);
    EXPECT_NE(shownAt(middle.x(), middle.y()), QColor(0, 255, 0));

    QTest::mouseClick(widgetFor(form().Command16), Qt::LeftButton);
    EXPECT_TRUE(widgetFor(form().FrameB)->isVisible());
    EXPECT_FALSE(widgetFor(form().FraCosmo)->isVisible());
    EXPECT_EQ(shownAt(middle.x(), middle.y()), QColor(0, 255, 0));
    EXPECT_EQ(shownAt(middle.x() + 100, middle.y()), QColor(16, 16, 16));
    // The scenario buttons and the focus view lie under it.
    const std::vector<const controls::Control*> covered = {&form().Cdp[1], &form().Hippo};
    for (const controls::Control* under : covered) {
        const QWidget* w = widgetFor(*under);
        const QPoint at = w->mapTo(&program->window(), w->rect().center());
        EXPECT_TRUE(widgetFor(form().FrameB)->isAncestorOf(program->window().childAt(at)))
            << under->name();
    }

    QTest::mouseClick(widgetFor(form().Command17), Qt::LeftButton);
    EXPECT_EQ(shownAt(middle.x(), middle.y()), QColor(16, 16, 16));

    QTest::mouseClick(widgetFor(form().Command15), Qt::LeftButton);
    EXPECT_FALSE(widgetFor(form().FrameB)->isVisible());
    EXPECT_TRUE(widgetFor(form().FraCosmo)->isVisible());
    EXPECT_NE(shownAt(middle.x(), middle.y()), QColor(16, 16, 16));
}

TEST_F(ViewControlsWindow, ControlsOverAPictureLetItShowAroundTheirText) {
    // Window pixels inside a control, clear of its text, and the picture under them.
    const struct {
        const controls::Control* over;
        controls::PictureBox* picture;
        QPoint window;
    } cases[] = {
        {&form().LaNu, &form().PicMoon, {1016 + 546, 236}},
        {&form().ChWorld, &form().PicWorld, {29, 752 + 4}},
        {&form().TXbzOO, &form().PicWorld, {950 + 34, 752 + 10}},
    };
    for (const auto& c : cases) {
        const QWidget* w = widgetFor(*c.over);
        ASSERT_TRUE(
            w && w->geometry().contains(w->parentWidget()->mapFrom(&program->window(), c.window)))
            << c.over->name();
        const QPoint inPicture = widgetFor(*c.picture)->mapFrom(&program->window(), c.window);
        spot(c.picture->canvas, inPicture.x() * 15, inPicture.y() * 15, {255, 0, 0});
        EXPECT_EQ(shownAt(c.window.x(), c.window.y()), QColor(255, 0, 0)) << c.over->name();
    }
}

TEST_F(ViewControlsWindow, DoubleClickOnTheRateBoxHalvesItAndMovesOn) {
    auto* rate = dynamic_cast<QLineEdit*>(widgetFor(form().Text13));
    auto* next = dynamic_cast<QLineEdit*>(widgetFor(form().TXmo));
    ASSERT_TRUE(rate && next);
    program->window().activateWindow();
    rate->setFocus(Qt::MouseFocusReason);
    int leaves = 0;
    const auto left = form().Text13.onLostFocus;
    form().Text13.onLostFocus = [&] {
        ++leaves;
        left();
    };
    QTest::mouseDClick(rate, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(rate->text(), "30");
    EXPECT_EQ(program->world().focusView.ZoomRate, 30);
    EXPECT_EQ(form().TimZkrol.intervalMs(), 30);
    EXPECT_EQ(program->world().run.MarkerPeriod, 30);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(leaves, 1);
}

}  // namespace
