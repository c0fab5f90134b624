// The window as a user meets it: scenario buttons, boxes, the help text and
// the way out, all through the widgets on the screen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <memory>
#include <string>
#include <utility>

#include "desktop/desktop_program.h"
#include "desktop/iteration_rate.h"
#include "program_fixture.h"
#include "savedrun/saved_run.h"
#include "tests/qt_test_support.h"

namespace {

// Fixture for tests that drive the main window only through its Qt widgets; each helper looks up
// the widget shown for a model control through the window's widgetFor.
class Window : public apptest::ProgramTest {
  protected:
    form::Form& form() { return program->world().form; }
    template <typename W>
    W* widget(const controls::Control& c) {
        // The dynamic_cast yields null when the control has no widget or its widget is of another
        // type, so callers assert the result before using it.
        return dynamic_cast<W*>(program->window().widgetFor(c));
    }
    void click(const controls::Control& c) {
        QWidget* w = program->window().widgetFor(c);
        // An ASSERT inside a void helper returns only from the helper, not from the test that
        // called it.
        ASSERT_NE(w, nullptr) << c.name();
        QTest::mouseClick(w, Qt::LeftButton);
    }
    /// Types into a box widget as a user does, then moves on to `next`.
    void typeAndLeave(const controls::TextBox& box, const QString& text,
                      const controls::Control& next) {
        // Works like a user: activates the window so setFocus takes effect, selects all so the
        // typed text replaces the old, then moves focus with TabFocusReason so the box's leave
        // handling runs; processEvents delivers the pending focus events before the caller checks
        // anything.
        auto* edit = widget<QLineEdit>(box);
        ASSERT_NE(edit, nullptr);
        program->window().activateWindow();
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        program->window().widgetFor(next)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

// After 201 steps of scenario 1, the driver has counted exactly 201 iterations, the status label
// names the scenario, and the grabbed window shows a fixed colour at one pixel.
TEST_F(Window, ScenarioOneRunsFromItsButton) {
    click(form().Cdp[1]);
    auto* status = widget<QLabel>(form().Labill);
    ASSERT_NE(status, nullptr);
    program->step(201);
    EXPECT_EQ(program->driver().iterations(), 201u);
    EXPECT_EQ(status->text(), "Algorithm [ 1 ] Asteroid Ceres");

    const QImage shown = program->window().grab().toImage();
    EXPECT_EQ(shown.pixelColor(512, 307), QColor(255, 223, 128));
    EXPECT_TRUE(program->world().running);
}

// Pressing a second scenario bumps runGeneration by one; after the same 101 steps the iteration
// count equals the first run's, which shows the count started again from the beginning.
TEST_F(Window, ScenarioPressedDuringARunStartsANewRun) {
    click(form().Cdp[1]);
    program->step(101);
    const auto firstRun = program->world().runGeneration;
    const auto firstCount = program->world().run.Iteration;
    click(form().Cdp[3]);
    EXPECT_EQ(program->world().runGeneration, firstRun + 1);
    program->step(101);
    EXPECT_EQ(program->world().run.Iteration, firstCount) << "the count starts again";
    EXPECT_TRUE(widget<QLabel>(form().Labill)->text().startsWith("Algorithm [ 3 ]"));
}

TEST_F(Window, TypedTextMeetsTheBoxRulesWhenLeft) {
    struct Case {
        controls::TextBox* box;
        QString typed;
        std::string expected;
    };
    // Each case is the text typed and the text the box must hold once it is left. For example,
    // TXdead given 150 ends at 100, and Text1 given 5 ends at 10.
    const Case cases[] = {
        {&form().TXdead, "150", "100"},
        {&form().Text1, "5", "10"},
        {&form().Txxx, "99", "20"},
        {&form().Txspread, "1", "2"},
    };
    for (const Case& c : cases) {
        typeAndLeave(*c.box, c.typed, form().TXplanets);
        program->window().syncAll();
        EXPECT_EQ(c.box->text(), c.expected) << c.box->name();
        // The widget is checked as well as the model, because syncAll must copy the corrected text
        // back into the QLineEdit.
        EXPECT_EQ(widget<QLineEdit>(*c.box)->text().toStdString(), c.expected) << c.box->name();
    }
}

TEST_F(Window, ModelChangesReachTheWidgetsWithoutRunningHandlersAgain) {
    int changes = 0;
    form().Hcelest.onChange = [&changes] { ++changes; };
    // setValue runs onChange once; the later syncAll must update the scroll bar without firing the
    // handler a second time, so changes stays at 1.
    form().Hcelest.setValue(5);
    program->window().syncAll();
    EXPECT_EQ(widget<QScrollBar>(form().Hcelest)->value(), 5);
    EXPECT_EQ(changes, 1);

    form().TxTag.setText("7");
    form().ChGlob.setValue(0);
    // Selecting OptUp[4] must leave OptUp[2] unchecked in its widget, so the option buttons act as
    // one group.
    form().OptUp[4].select();
    program->window().syncAll();
    EXPECT_EQ(widget<QLineEdit>(form().TxTag)->text(), "7");
    EXPECT_FALSE(widget<QCheckBox>(form().ChGlob)->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(form().OptUp[4])->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(form().OptUp[2])->isChecked());
}

TEST_F(Window, TextsSetFromCodeShowTheirBeginning) {
    // The user looked into the read-only mass box and went on elsewhere.
    auto* mass = widget<QLineEdit>(form().Text3);
    ASSERT_NE(mass, nullptr);
    form().Text3.setText("0.001343471011170");
    program->window().syncAll();
    program->window().activateWindow();
    mass->setFocus(Qt::MouseFocusReason);
    // end(false) moves the cursor to the end, as if the user had scrolled through the long value,
    // before focus moves elsewhere.
    mass->end(false);
    program->window().widgetFor(form().TXplanets)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // One text differs from the old only in its last digit, and the other is longer; in both cases
    // a text set from code must put the cursor back at 0.
    for (const char* text : {"0.001343471011171", "0.00000000000000012345"}) {
        form().Text3.setText(text);
        program->window().syncAll();
        EXPECT_EQ(mass->cursorPosition(), 0) << text;
    }
}

TEST_F(Window, UserInputReachesTheModel) {
    click(form().ChGlob);
    EXPECT_EQ(form().ChGlob.value(), 0);
    click(form().OptUp[5]);
    EXPECT_TRUE(form().OptUp[5].selected());
    EXPECT_FALSE(form().OptUp[2].selected());
    // One single-step action on the Hspac scroll bar must reach the model as the value 2.
    widget<QScrollBar>(form().Hspac)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(form().Hspac.value(), 2);
}

TEST_F(Window, PadDrawsTheNeedleAndLaunchesFromTheButton) {
    click(form().Cdp[1]);
    // An angle of 0 is typed into TXangle; the pad's timer then moves LaunchDirX step by step, and
    // stepUntil allows at most 20 steps for it to reach 4.
    typeAndLeave(form().TXangle, "0", form().TXplanets);
    // The pad's timer turns the needle to the typed angle.
    ASSERT_TRUE(apptest::stepUntil(
        *program, [&] { return program->world().launch.LaunchDirX == 4; }, 20))
        << "the needle never reached 0 degrees; LaunchDirX " << program->world().launch.LaunchDirX;
    QApplication::processEvents();
    // The needle now points right from (480, 1240) twips of the station frame.
    QWidget* station = program->window().widgetFor(form().FrameSh);
    const QImage shown = program->window().grab().toImage();
    // A pixel counts as bright when all three channels exceed 150; each check tries two
    // neighbouring rows to allow one pixel of rounding in the drawn line.
    auto bright = [&](int x, int y) {
        const QColor c = shown.pixelColor(station->mapTo(&program->window(), QPoint(x, y)));
        return c.red() > 150 && c.green() > 150 && c.blue() > 150;
    };
    EXPECT_TRUE(bright(45, 82) || bright(45, 83));
    EXPECT_FALSE(bright(32, 70) || bright(32, 71));  // where the needle pointed before

    click(form().Command12);
    EXPECT_EQ(form().LaCosmo.caption(), "Thunder");
    // rfind with position 0 only matches at the start, so this checks the caption's prefix; the
    // launch place that follows it is not fixed.
    EXPECT_EQ(form().Labill.caption().rfind("New  28\rThunder\rLaunched from ", 0), 0u)
        << form().Labill.caption();
}

TEST_F(Window, ARunSavedAndOpenedInAnotherWindowDrawsThePadsLinesAsTheyWere) {
    click(form().Cdp[1]);
    typeAndLeave(form().TXangle, "0", form().TXplanets);
    ASSERT_TRUE(apptest::stepUntil(
        *program, [&] { return program->world().launch.LaunchDirX == 4; }, 20));
    QApplication::processEvents();
    const std::string path = folder.str() + "/pad.tavlen";
    // saveRunFile returns std::nullopt on success and an error otherwise.
    ASSERT_EQ(savedrun::saveRunFile(program->world(), path), std::nullopt);

    // Each line as it shows: its widget's place in the window and its picture.
    auto shown = [](desktop::DesktopProgram& p, const controls::Line& line) {
        QWidget* w = p.window().widgetFor(line);
        return std::pair(QRect(w->mapTo(&p.window(), QPoint(0, 0)), w->size()),
                         w->grab().toImage());
    };
    apptest::TempFolder otherFolder;
    // Too large for the stack.
    const auto made = std::make_unique<desktop::DesktopProgram>(otherFolder.str(), 1.0,
                                                                desktop::TimerClock::Virtual);
    desktop::DesktopProgram& other = *made;
    other.start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other.window()));
    const form::Form& opened = other.world().form;
    // The lines must differ before the run is opened; otherwise the equal checks below would pass
    // without openRun having drawn anything.
    ASSERT_NE(shown(other, opened.LineAngle), shown(*program, form().LineAngle));
    ASSERT_EQ(other.openRun(path), std::nullopt);
    QApplication::processEvents();
    // Before any tick of the opened run's pad could turn them again.
    EXPECT_EQ(shown(other, opened.LineAngle), shown(*program, form().LineAngle));
    EXPECT_EQ(shown(other, opened.LineZth), shown(*program, form().LineZth));
}

TEST_F(Window, HelpTextShowsAndAClickHidesIt) {
    click(form().Command14);
    program->window().syncAll();
    auto* help = widget<QLabel>(form().Label13);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->text().startsWith("don't panic\n\nScenario 1: Ceres"));
    // The help text must contain the program's files folder path, which is why it is compared with
    // folder.str().
    EXPECT_TRUE(help->text().contains(QString::fromStdString(folder.str())));
    click(form().Label13);
    program->window().syncAll();
    EXPECT_FALSE(help->isVisible());
    EXPECT_FALSE(form().Image1.visible());
}

TEST_F(Window, CloseButtonGivesWayToTheSplashWindowWhichEndsTheProgram) {
    // Command1 hides the main window and shows the splash window, but the program only ends once
    // something on the splash is clicked.
    click(form().Command1);
    EXPECT_FALSE(program->window().isVisible());
    EXPECT_TRUE(program->splash().isVisible());
    EXPECT_FALSE(program->desktop().ended());
    QTest::mouseClick(&program->splash().closeButton(1), Qt::LeftButton);
    EXPECT_TRUE(program->desktop().ended());
}

TEST_F(Window, RunStopsWhileOnlyTheSplashWindowShows) {
    click(form().Cdp[1]);
    program->step(101);
    click(form().Command1);
    const auto atFarewell = program->driver().iterations();
    // 300 more steps while only the splash shows must leave the iteration count where it stood
    // when the window closed.
    program->step(300, 1);
    EXPECT_EQ(program->driver().iterations(), atFarewell);
    EXPECT_FALSE(program->desktop().ended());
}

// No fixture and no virtual clock: the program runs on real Qt timers, and runEventsUntil waits up
// to 20 s for more than 200 iterations.
TEST(WindowOnQtTime, TheLoopRunsFromItsOwnTimer) {
    apptest::application();
    apptest::TempFolder folder;
    auto program = std::make_unique<desktop::DesktopProgram>(folder.str(), 1.0);
    program->start();
    QTest::mouseClick(program->window().widgetFor(program->world().form.Cdp[1]), Qt::LeftButton);
    EXPECT_TRUE(apptest::runEventsUntil([&] { return program->world().run.Iteration > 200; }))
        << "waited 20 s for 200 iterations of the window's own loop; it ran "
        << program->world().run.Iteration;
}

TEST_F(Window, AClickAnywhereOnTheSplashWindowEndsTheProgram) {
    click(form().Command1);
    QTest::mouseClick(&program->splash(), Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_TRUE(program->desktop().ended());
}

}  // namespace

namespace {

// Samples are (iterations, milliseconds). The rate is the difference in iterations per second
// between the last two samples: (373114 − 1000) over 1000 ms gives 372114, and 1000 over 500 ms
// gives 2000. A sample with no time passed leaves the rate as it was.
TEST(IterationRate, ItsRateBetweenTwoSamplesAndItsText) {
    desktop::IterationRate rate;
    EXPECT_EQ(rate.perSecond(), std::nullopt);
    rate.sample(1000, 5000);
    EXPECT_EQ(rate.perSecond(), std::nullopt) << "one sample is no rate";
    rate.sample(373114, 6000);
    EXPECT_EQ(rate.perSecond(), 372114.0);
    rate.sample(373114 + 1000, 6500);
    EXPECT_EQ(rate.perSecond(), 2000.0);
    rate.sample(1, 6500);  // no time passed: the rate stays
    EXPECT_EQ(rate.perSecond(), 2000.0);
    // rateText rounds to a whole number (999.6 becomes "1 000"), groups thousands with spaces, and
    // uses the singular only for 1.
    const struct {
        double perSecond;
        const char* text;
    } texts[] = {
        {372114.4, "372 114 iterations a second"},
        {999.6, "1 000 iterations a second"},
        {1, "1 iteration a second"},
        {12, "12 iterations a second"},
        {1234567, "1 234 567 iterations a second"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(desktop::rateText(t.perSecond), t.text);
}

TEST_F(Window, TheSpeedShowsInTheTitleAndTheCountersToolTipWhileTheRunGoesOn) {
    desktop::MainWindow& w = program->window();
    QWidget* counter = w.widgetFor(form().LaTemps);
    // showRate writes the same rate text into the window title and the counter's tooltip; when
    // paused, syncAll replaces the title with "paused" and clears the tooltip; showRate(nullopt)
    // leaves the bare title.
    w.showRate(372114);
    EXPECT_EQ(w.windowTitle(), "Tavlen - 372 114 iterations a second");
    EXPECT_EQ(counter->toolTip(), "372 114 iterations a second");
    program->world().pause.paused = true;
    w.syncAll();
    EXPECT_EQ(w.windowTitle(), "Tavlen - paused");
    EXPECT_EQ(counter->toolTip(), "");
    program->world().pause.paused = false;
    w.showRate(std::nullopt);
    EXPECT_EQ(w.windowTitle(), "Tavlen");
}

TEST(WindowScale, TheWindowTakesTheLargestFactorThatFitsItsScreen) {
    struct Case {
        int width, height;
        double ratio;  // device pixels per pixel
        double factor;
    };
    // The base window is 1600 x 900 pixels. Below that size, the factor is the smaller of the two
    // ratios: 1366 x 738 gives 738/900. Above it, the factor counts whole device pixels per pixel:
    // 3072 x 1728 at ratio 1.25 is 3840 device pixels wide, so 2 device pixels, and 2 / 1.25 =
    // 1.6. An unknown size (0 x 0) gives 1.
    const Case cases[] = {
        {1920, 1040, 1, 1.0},          // a full HD desktop with its panel
        {1920, 1080, 1, 1.0},          // 1.2 would fit, but no whole pixels
        {1600, 900, 1, 1.0},           // exactly the window
        {1366, 738, 1, 738 / 900.0},   // 1366 x 768 less a panel: the height decides
        {1536, 824, 1, 824 / 900.0},   // 1920 x 1080 at 125 %
        {1280, 1024, 1, 0.8},          // narrow: the width decides
        {3840, 2160, 1, 2.0},          // 4K: twice the size
        {3840, 2112, 1, 2.0},          // 4K less a panel
        {3199, 2160, 1, 1.0},          // a pixel short of twice the width
        {4800, 2700, 1, 3.0},          // three times
        {1920, 1080, 2, 1.0},          // 4K at 200 %: Qt doubles the pixels itself
        {3072, 1728, 1.25, 1.6},       // 4K at 125 %: two device pixels a pixel
        {2560, 1440, 1.5, 4.0 / 3.0},  // 4K at 150 %: two device pixels a pixel
        {1280, 720, 1.5, 0.8},         // full HD at 150 %: shrunk
        {0, 0, 1, 1.0},                // no screen size known
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(desktop::fitScale(c.width, c.height, c.ratio), c.factor)
            << c.width << "x" << c.height << " at " << c.ratio;
}

TEST(WindowScale, ControlsAndViewsKeepTheirPlacesAtTheSmallerScale) {
    apptest::application();
    apptest::TempFolder folder;
    const double f = 0.8;
    auto program =
        std::make_unique<desktop::DesktopProgram>(folder.str(), f, desktop::TimerClock::Virtual);
    program->start();
    desktop::MainWindow& w = program->window();
    // 1600 x 900 scaled by 0.8 gives 1280 x 720.
    EXPECT_EQ(w.size(), QSize(1280, 720));
    const form::Form& form = program->world().form;
    const std::vector<const controls::Control*> shown = {&form.Labill, &form.PiZX, &form.FraMoon};
    for (const controls::Control* c : shown) {
        const QRect g = w.widgetFor(*c)->geometry();
        // Places are kept in twips; 15 twips make one pixel at factor 1, so the expected pixel is
        // place / 15 * f, within one pixel of rounding.
        EXPECT_NEAR(g.left(), c->place().left / 15.0 * f, 1) << c->name();
        EXPECT_NEAR(g.top(), c->place().top / 15.0 * f, 1) << c->name();
        EXPECT_NEAR(g.width(), c->place().width / 15.0 * f, 1) << c->name();
    }
}

}  // namespace
