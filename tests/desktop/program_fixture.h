// The whole desktop program in a fresh folder, started and shown offscreen,
// its timers and main loop on virtual time that only the test moves on: the
// fixture of the tests that drive the real window.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "desktop/desktop_program.h"
#include "tests/qt_test_support.h"

namespace apptest {

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        application();
        desktop::applyStyle();
        program = std::make_unique<desktop::DesktopProgram>(folder.str(), 1.0,
                                                            desktop::TimerClock::Virtual);
        program->start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->window()));
    }

    TempFolder folder;
    std::unique_ptr<desktop::DesktopProgram> program;
};

/// The program with its window active, so that the keys reach it, and the
/// helpers of the tests that work its controls.
class ActiveWindowTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        program->window().activateWindow();
    }
    form::World& world() { return program->world(); }
    form::Form& form() { return program->world().form; }
    QWidget* widgetOf(const controls::Control& c) { return program->window().widgetFor(c); }
    void click(const controls::Control& c) { QTest::mouseClick(widgetOf(c), Qt::LeftButton); }
};

/// Steps a program on virtual time (one iteration and `msEach` at a time)
/// until `done` holds, at most `limit` steps; false when it never did.
inline bool stepUntil(desktop::DesktopProgram& program, const std::function<bool()>& done,
                      std::int64_t msEach, int limit = 1000) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        program.step(1, msEach);
    }
    return done();
}

}  // namespace apptest
