// The whole desktop program in a fresh folder, started and shown offscreen:
// the fixture of the tests that drive the real window.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "desktop/desktop_program.h"
#include "tests/qt_test_support.h"

namespace apptest {

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        application();
        desktop::applyStyle();
        program = std::make_unique<desktop::DesktopProgram>(folder.str(), 1.0);
        program->start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->window()));
    }

    TempFolder folder;
    std::unique_ptr<desktop::DesktopProgram> program;
};

}  // namespace apptest
