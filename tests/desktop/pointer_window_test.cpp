// The mouse on the window's views through real Qt events: a click on the
// drawn pixel of a body selects it, in the focus view a double click does,
// hovering names it, and the wheel moves the zoom bars.
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "desktop/desktop_program.h"
#include "program_fixture.h"
#include "sim/main_views.h"
#include "tests/qt_test_support.h"

namespace {

constexpr int kMars = 21;

/// A run of scenario 1, paused after a few iterations so that it holds still.
void startPausedRun(desktop::DesktopProgram& program) {
    QTest::mouseClick(program.window().widgetFor(program.world().form.Cdp[1]), Qt::LeftButton);
    program.step(11, 10);
    QTest::keyClick(&program.window(), Qt::Key_Space);
}

/// The twips where the main, edge and side views draw row i at `scale`,
/// worked out from its position: every product rounded half to even.
struct Drawn {
    QPointF main, edge, side;
};
Drawn drawnAt(const form::World& w, int i, double scale) {
    const auto& t = w.table;
    const auto scaled = [scale](double v) { return std::nearbyint(std::floor(v) * scale); };
    const double X = 7680 + scaled(t.PosX[i]);
    const double Y = std::nearbyint(1152 * scale) + 4608 + scaled(t.PosY[i]);
    const double zs = scaled(t.PosZ[i]);
    return {{X, Y}, {X - 2400, 1200 + zs}, {1200 - zs, Y - 2400}};
}

/// The screen pixel of a place in twips of a view shown at `factor`.
QPoint pixelOf(QPointF twips, double factor) {
    return QPoint(static_cast<int>(std::floor(twips.x() / 15 * factor)),
                  static_cast<int>(std::floor(twips.y() / 15 * factor)));
}

/// Clicks the drawn pixel of Mars in the main, edge and side views, each time
/// from the Sun selected; the selection must follow.
void clickMarsInEachView(desktop::DesktopProgram& program, double factor) {
    form::World& w = program.world();
    form::Form& f = w.form;
    const Drawn d = drawnAt(w, kMars, w.run.MainScale);
    const common::Rgb mars = sim::bodyColour(w, kMars);
    const struct {
        const controls::Canvas& canvas;
        QWidget* widget;
        QPointF at;
    } views[] = {
        {f.surface, &program.window(), d.main},
        {f.PiZX.canvas, program.window().widgetFor(f.PiZX), d.edge},
        {f.PiZY.canvas, program.window().widgetFor(f.PiZY), d.side},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.canvas.widthTwips());
        // The drawing put Mars there ...
        ASSERT_EQ(
            v.canvas.pixelAt(static_cast<int>(v.at.x()) / 15, static_cast<int>(v.at.y()) / 15),
            mars);
        f.Hcelest.setValue(2);
        ASSERT_EQ(w.run.Focus, 2);
        // ... and a click on the pixel the screen shows it on selects it.
        QTest::mouseClick(v.widget, Qt::LeftButton, {}, pixelOf(v.at, factor));
        EXPECT_EQ(w.run.Focus, kMars);
        EXPECT_EQ(dynamic_cast<QScrollBar*>(program.window().widgetFor(f.Hcelest))->value(), kMars)
            << "the bar on the screen follows";
    }
}

class PointerWindow : public apptest::ActiveWindowTest {
  protected:
    void SetUp() override {
        ActiveWindowTest::SetUp();
        if (HasFatalFailure()) return;
        startPausedRun(*program);
    }
    /// The tool tip a hover at `pos` of `w` shows.
    QString tipAt(QWidget* w, QPoint pos) {
        // A tip shown before goes at once on a change of focus (otherwise only
        // after a while of real time).
        QFocusEvent away(QEvent::FocusOut);
        QApplication::sendEvent(w, &away);
        QHelpEvent hover(QEvent::ToolTip, pos, w->mapToGlobal(pos));
        QApplication::sendEvent(w, &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    void turnWheel(QWidget* w, QPoint pos, int notches, Qt::KeyboardModifiers mods = {}) {
        QWheelEvent e(QPointF(pos), QPointF(w->mapToGlobal(pos)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(PointerWindow, AClickOnTheDrawnPixelOfABodySelectsItAtTwoScales) {
    // Mars lifted out of the plane, where the edge and side views crowd every
    // other body onto one line; one step draws it at its new place.
    world().table.PosZ[kMars] = 150;
    for (const char* scale : {"5", "2"}) {
        SCOPED_TRACE(scale);
        form().TxMscale.type(scale);
        form().TxMscale.leave();
        QTest::keyClick(&program->window(), Qt::Key_N);
        program->step(1);
        ASSERT_EQ(world().run.MainScale, std::atof(scale));
        clickMarsInEachView(*program, 1.0);
    }
}

TEST(PointerWindowScaled, AClickSelectsOnAWindowShrunkToFitASmallScreen) {
    apptest::application();
    apptest::TempFolder folder;
    auto program =
        std::make_unique<desktop::DesktopProgram>(folder.str(), 0.8, desktop::TimerClock::Virtual);
    program->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->window()));
    program->window().activateWindow();
    startPausedRun(*program);
    program->world().table.PosZ[kMars] = 150;
    QTest::keyClick(&program->window(), Qt::Key_N);
    program->step(1);
    clickMarsInEachView(*program, 0.8);
}

/// The program on a window grown to twice its size, as on a 4K screen.
class LargeWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        apptest::application();
        program = std::make_unique<desktop::DesktopProgram>(folder.str(), 2.0,
                                                            desktop::TimerClock::Virtual);
        program->start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->window()));
        program->window().activateWindow();
        startPausedRun(*program);
    }
    apptest::TempFolder folder;
    std::unique_ptr<desktop::DesktopProgram> program;
};

TEST_F(LargeWindow, AClickAndAHoverAtABodysPixelTakeItAndF12StillSaves1600x900) {
    desktop::MainWindow& w = program->window();
    EXPECT_EQ(w.size(), QSize(3200, 1800));
    program->world().table.PosZ[kMars] = 150;
    QTest::keyClick(&w, Qt::Key_N);
    program->step(1);
    clickMarsInEachView(*program, 2.0);

    const Drawn d = drawnAt(program->world(), kMars, 5);
    QFocusEvent away(QEvent::FocusOut);
    QApplication::sendEvent(&w, &away);
    const QPoint at = pixelOf(d.main, 2.0);
    QHelpEvent hover(QEvent::ToolTip, at, w.mapToGlobal(at));
    QApplication::sendEvent(&w, &hover);
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), "Mars, row 21");

    QTest::keyClick(&w, Qt::Key_F12);
    const std::string status = program->world().form.Labill.caption();
    ASSERT_EQ(status.rfind("Screenshot saved: ", 0), 0u) << status;
    const QImage shot(QString::fromStdString((folder.path() / status.substr(18)).string()));
    EXPECT_EQ(shot.size(), QSize(1600, 900));
}

TEST_F(LargeWindow, TheRingFollowsTheSelectedBodyInTheThreeViewsAndLeavesTheDrawingAlone) {
    form::World& world = program->world();
    form::Form& f = world.form;
    desktop::MainWindow& w = program->window();
    world.table.PosZ[kMars] = 150;
    f.Hcelest.setValue(kMars);
    QTest::keyClick(&w, Qt::Key_Space);  // on again
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        program->step(5, 10);
        const Drawn d = drawnAt(world, kMars, world.run.MainScale);
        const auto centreOf = [](QPointF twips, QPoint viewLeftTop) {
            return QPointF(viewLeftTop) + QPointF((std::floor(twips.x() / 15) + 0.5) * 2,
                                                  (std::floor(twips.y() / 15) + 0.5) * 2);
        };
        EXPECT_EQ(w.selectionMarkAt(sim::View::Main), centreOf(d.main, {0, 0}));
        EXPECT_EQ(w.selectionMarkAt(sim::View::Edge), centreOf(d.edge, w.widgetFor(f.PiZX)->pos()));
        EXPECT_EQ(w.selectionMarkAt(sim::View::Side), centreOf(d.side, w.widgetFor(f.PiZY)->pos()));
    }
    // The mark is no part of the pictures: the dot under it is the body's own.
    const Drawn d = drawnAt(world, kMars, world.run.MainScale);
    EXPECT_EQ(
        f.surface.pixelAt(static_cast<int>(d.main.x()) / 15, static_cast<int>(d.main.y()) / 15),
        sim::bodyColour(world, kMars));
    // A new selection takes the mark along; the wide view hides it.
    f.Hcelest.setValue(2);
    program->step(1, 10);
    const Drawn sun = drawnAt(world, 2, world.run.MainScale);
    EXPECT_EQ(w.selectionMarkAt(sim::View::Main),
              QPointF((std::floor(sun.main.x() / 15) + 0.5) * 2,
                      (std::floor(sun.main.y() / 15) + 0.5) * 2));
    f.FrameB.setVisible(true);
    w.syncAll();
    EXPECT_EQ(w.selectionMarkAt(sim::View::Main), std::nullopt);
    EXPECT_EQ(w.selectionMarkAt(sim::View::Edge), std::nullopt);
}

TEST_F(LargeWindow, CtrlFFindsLiveBodiesByNameAndSelectsOneThroughTheSelectionBar) {
    form::World& world = program->world();
    desktop::MainWindow& w = program->window();
    desktop::FindField& find = w.findField();
    ASSERT_FALSE(find.isVisible());
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(find.isVisible());
    ASSERT_EQ(QApplication::focusWidget(), &find.text());
    QTest::keyClicks(&find.text(), "mAr");
    ASSERT_GT(find.matches().count(), 0);
    EXPECT_EQ(find.matches().item(0)->text(), "Mars, row 21") << "names that begin with it first";
    for (int i = 0; i < find.matches().count(); ++i) {
        const int row = find.matches().item(i)->data(Qt::UserRole).toInt();
        EXPECT_EQ(world.table.Dead[row], 0);
        EXPECT_NE(QString::fromStdString(world.table.BodyName[row]).toLower().indexOf("mar"), -1);
    }
    // Keys typed there stay there: Space is no pause.
    const bool paused = world.pause.paused;
    QTest::keyClick(&find.text(), Qt::Key_Space);
    EXPECT_EQ(world.pause.paused, paused);
    QTest::keyClick(&find.text(), Qt::Key_Backspace);

    // Enter selects the current match through the bar, recorded as the bar moved.
    world.form.Hcelest.setValue(2);
    QTest::keyClick(&find.text(), Qt::Key_Return);
    EXPECT_EQ(world.run.Focus, kMars);
    EXPECT_FALSE(find.isVisible());
    EXPECT_NE(program->recorder().recordingText().find(" scroll Hcelest=21\n"), std::string::npos);

    // A click on another match selects that one; Escape closes.
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(&find.text(), QString::fromStdString(world.table.BodyName[2]));
    ASSERT_GT(find.matches().count(), 0);
    QListWidgetItem* sun = find.matches().item(0);
    const int sunRow = sun->data(Qt::UserRole).toInt();
    EXPECT_EQ(sunRow, 2);
    QTest::mouseClick(find.matches().viewport(), Qt::LeftButton, {},
                      find.matches().visualItemRect(sun).center());
    EXPECT_EQ(world.run.Focus, sunRow);
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(&find.text(), Qt::Key_Escape);
    EXPECT_FALSE(find.isVisible());
    EXPECT_EQ(world.run.Focus, sunRow);
}

TEST(FindFieldLayout, TheFieldItsMarginsAndItsListGrowWithTheWindow) {
    apptest::application();
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        apptest::TempFolder folder;
        // The program's tables are too large for the stack.
        auto owned = std::make_unique<desktop::DesktopProgram>(folder.str(), scale,
                                                               desktop::TimerClock::Virtual);
        desktop::DesktopProgram& program = *owned;
        program.start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
        program.window().activateWindow();
        startPausedRun(program);
        desktop::FindField& find = program.window().findField();
        QTest::keyClick(&program.window(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(&find.text(), "mar");
        ASSERT_GT(find.matches().count(), 0);
        const auto px = [scale](int at1) { return static_cast<int>(std::lround(at1 * scale)); };
        EXPECT_EQ(find.pos(), QPoint(px(176), px(80)));
        EXPECT_EQ(find.width(), px(280));
        // Inside the field's one-pixel border: a margin of 4 pixels at factor
        // 1 around the box and the list, and as much between them.
        const QRect inside = find.contentsRect();
        const QRect box = find.text().geometry();
        const QRect list = find.matches().geometry();
        EXPECT_EQ(box.left() - inside.left(), px(4));
        EXPECT_EQ(box.top() - inside.top(), px(4));
        EXPECT_EQ(inside.right() - box.right(), px(4));
        EXPECT_EQ(list.top() - box.bottom() - 1, px(4));
        EXPECT_EQ(list.left(), box.left());
        EXPECT_EQ(list.width(), box.width());
        EXPECT_EQ(inside.bottom() - list.bottom(), px(4)) << "the list is not cut";
        EXPECT_EQ(box.height(), find.text().sizeHint().height());
    }
}

TEST_F(PointerWindow, ATieOnOnePixelGoesToTheLowerRow) {
    // Mercury (row 3) moved onto Mars's point, where it would be drawn over it:
    // the lower row is the one seen. (An iteration would merge the two.)
    auto& t = world().table;
    t.PosX[3] = t.PosX[kMars];
    t.PosY[3] = t.PosY[kMars];
    t.PosZ[3] = t.PosZ[kMars];
    const Drawn d = drawnAt(world(), kMars, 5);
    ASSERT_EQ(drawnAt(world(), 3, 5).main, d.main);
    form().Hcelest.setValue(2);
    QTest::mouseClick(&program->window(), Qt::LeftButton, {}, pixelOf(d.main, 1.0));
    EXPECT_EQ(world().run.Focus, 3);
}

TEST_F(PointerWindow, ThePlanetStripAndTheFocusViewsSelectToo) {
    form().Hcelest.setValue(2);
    program->advanceTime(2000);  // the strip draws the Sun and the rows after it
    const int third = world().strip.StripRow[3];
    ASSERT_GT(third, 2);
    QTest::mouseClick(widgetOf(form().PicWorld), Qt::LeftButton, {},
                      pixelOf({1100.0 * 3 - 444, 970}, 1.0));
    EXPECT_EQ(world().run.Focus, third);

    // Jupiter put 0.001 units right of Mars: 300 twips at the magnification of 300.
    auto& t = world().table;
    t.PosX[5] = t.PosX[kMars] + 0.001;
    t.PosY[5] = t.PosY[kMars];
    t.PosZ[5] = t.PosZ[kMars];
    form().Hcelest.setValue(kMars);
    program->advanceTime(200);  // the focus view draws it
    ASSERT_EQ(world().focusView.Magnification, 300);
    QWidget* moon = widgetOf(form().PicMoon);
    const QPoint jupiter = pixelOf({4680, 4000}, 1.0);
    const int clears = form().PicMoon.canvas.clearCount();
    QTest::mouseClick(moon, Qt::LeftButton, {}, jupiter);
    EXPECT_EQ(world().run.Focus, kMars) << "a single click only clears the picture";
    EXPECT_EQ(form().PicMoon.canvas.clearCount(), clears + 1);
    QTest::mouseDClick(moon, Qt::LeftButton, {}, jupiter);
    EXPECT_EQ(world().run.Focus, 5);
}

TEST_F(PointerWindow, HoveringOverABodyNamesItAndItsRow) {
    const Drawn d = drawnAt(world(), kMars, 5);
    EXPECT_EQ(tipAt(&program->window(), pixelOf(d.main, 1.0)), "Mars, row 21");
    EXPECT_EQ(tipAt(widgetOf(form().PiZY), pixelOf(d.side, 1.0)), "Mars, row 21");
    EXPECT_EQ(tipAt(&program->window(), QPoint(3, 740)), "") << "near no body";
    // A picture's own tool tip stays where no body is.
    EXPECT_EQ(tipAt(widgetOf(form().LOxy), QPoint(2, 2)), "Zoom out X-Y");
}

TEST_F(PointerWindow, TheWheelZoomsTheViewUnderIt) {
    auto* zoomIn = dynamic_cast<QScrollBar*>(widgetOf(form().Hippo));
    ASSERT_EQ(form().Hippo.value(), 300);
    auto* scaleBox = dynamic_cast<QLineEdit*>(widgetOf(form().TxMscale));
    ASSERT_NE(scaleBox, nullptr);
    const QPoint emptySky(600, 520);
    turnWheel(&program->window(), emptySky, 1);
    EXPECT_EQ(scaleBox->text(), "6.25") << "away from the user the main view zooms in";
    turnWheel(&program->window(), emptySky, -1, Qt::ControlModifier);
    EXPECT_EQ(scaleBox->text(), "3.13");
    EXPECT_EQ(world().run.MainScale, 3.13);
    turnWheel(widgetOf(form().PiZX), QPoint(100, 50), 1);
    EXPECT_EQ(scaleBox->text(), "3.91") << "the edge view shares the main view's scale";
    turnWheel(widgetOf(form().PiZY), QPoint(50, 100), -1);
    EXPECT_EQ(scaleBox->text(), "3.13");
    EXPECT_EQ(form().ScaleScroll.value(), 1) << "the focus view's bar stays";

    QWidget* moon = widgetOf(form().PicMoon);
    turnWheel(moon, QPoint(100, 400), 1);
    EXPECT_EQ(zoomIn->value(), 350) << "away from the user the focus view zooms in";
    turnWheel(moon, QPoint(100, 400), -1, Qt::ControlModifier);
    EXPECT_EQ(zoomIn->value(), 150);  // 350 less the large step of 200
    EXPECT_EQ(form().txZZ.text(), "150");
    EXPECT_EQ(scaleBox->text(), "3.13");
}

}  // namespace
