// The wheel over the main view and a body found by its name, done in the real
// window at twice its size and recorded: batch mode's replay of the recording
// ends in the same table, and a journal without either input parts from it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "batch/batch_dump.h"
#include "desktop/desktop_program.h"
#include "tests/batch/recording_parts.h"
#include "tests/qt_test_support.h"
#include "tests/run_program.h"
#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

constexpr int kMars = 21;

/// batch mode's replay of `recording`: its exit status, and its table in `table`.
int replayed(const std::string& recording, std::string& table) {
    apptest::TempFolder out;
    const int status =
        apptest::runProgram("--batch --replay '" + recording + "' --dir '" + out.str() +
                                "' --dump-table '" + out.str() + "/table.csv'",
                            out);
    table = status == 0 ? readFile(out.path() / "table.csv") : readFile(out.path() / "err.txt");
    return status;
}

TEST(RecordedFindAndWheel, TheWheelAndAFoundBodyReplayToTheSameEnd) {
    apptest::application();
    apptest::TempFolder folder;
    auto program =
        std::make_unique<desktop::DesktopProgram>(folder.str(), 2.0, desktop::TimerClock::Virtual);
    program->start();
    desktop::MainWindow& w = program->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    form::World& world = program->world();
    QTest::mouseClick(w.widgetFor(world.form.Cdp[1]), Qt::LeftButton);
    ASSERT_TRUE(program->recorder().recording());
    program->step(30, 10);

    // One notch away from the user over the main view's sky zooms it in.
    const double scaleBefore = world.run.MainScale;
    const QPoint sky(1200, 1040);
    QWheelEvent wheel(QPointF(sky), QPointF(w.mapToGlobal(sky)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &wheel);
    ASSERT_GT(world.run.MainScale, scaleBefore);
    program->step(30, 10);

    // Mars found by its name and taken with Enter.
    QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(w.findField().isVisible());
    QTest::keyClicks(&w.findField().text(), "mars");
    QTest::keyClick(&w.findField().text(), Qt::Key_Return);
    ASSERT_EQ(world.run.Focus, kMars);
    program->step(30, 10);

    const std::string table = batch::tableCsv(world.table, world.run.TopIndex);
    const std::string recording = program->recorder().recordingText();
    program.reset();
    const fs::path file = folder.path() / "found.tavlen-recording";
    std::ofstream(file, std::ios::binary) << recording;

    std::string replayTable;
    ASSERT_EQ(replayed(file.string(), replayTable), 0) << replayTable;
    EXPECT_EQ(replayTable, table);

    // Without the wheel's line, or the selection's, the replay parts.
    for (const std::string input : {" wheel ", " scroll Hcelest=21"}) {
        SCOPED_TRACE(input);
        testsupport::Taken parts(recording);
        std::string& line = parts.line(input);
        ASSERT_NE(line.find(input), std::string::npos);
        parts.lines.erase(parts.lines.begin() + (&line - parts.lines.data()));
        const fs::path without = folder.path() / "without.tavlen-recording";
        std::ofstream(without, std::ios::binary) << parts.text();
        std::string verdict;
        EXPECT_EQ(replayed(without.string(), verdict), 1);
        EXPECT_NE(verdict.find("the replay parts from the recording"), std::string::npos)
            << verdict;
    }
}

}  // namespace
