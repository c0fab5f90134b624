// The graphs window that G opens: it plots the run's series as the run goes
// on, saves it as CSV, closes again, and never changes the run it reads.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "desktop/desktop_program.h"
#include "program_fixture.h"
#include "tests/qt_test_support.h"

namespace {

class GraphsWindowTest : public apptest::ActiveWindowTest {
  protected:
    void pressG(QWidget& w) { QTest::keyClick(&w, Qt::Key_G); }
};

TEST_F(GraphsWindowTest, OpensPlotsAFewStepsOfTheRunSavesAndCloses) {
    desktop::GraphsWindow& graphs = program->graphsWindow();
    click(form().Cdp[1]);
    pressG(program->window());
    ASSERT_TRUE(graphs.isVisible());
    EXPECT_TRUE(graphs.isWindow());
    EXPECT_NE(graphs.window(), &program->window()) << "a window of its own";

    program->step(250, 5);
    graphs.refresh();
    // Iterations 0, 100 and 200.
    ASSERT_EQ(graphs.history().samples().size(), 3u);
    EXPECT_EQ(graphs.liveSeries().count(), 3);
    EXPECT_EQ(graphs.liveSeries().at(2), QPointF(200, graphs.history().samples()[2].liveBodies));
    EXPECT_GT(graphs.liveSeries().at(0).y(), 10);
    EXPECT_EQ(graphs.energySeries().count(), 3);
    EXPECT_EQ(graphs.energySeries().at(0).y(), 0.0);
    // Scenario 1 selects Ceres: its distance and orbit.
    EXPECT_EQ(graphs.distanceSeries().count(), 3);
    EXPECT_TRUE(graphs.orbitText().contains("Ceres")) << graphs.orbitText().toStdString();
    EXPECT_TRUE(graphs.orbitText().contains("period")) << graphs.orbitText().toStdString();
    // The orbit's numbers as the run's series has them, to their shown places.
    const auto& orbit = graphs.history().samples().back().world->orbit;
    ASSERT_TRUE(orbit);
    for (const QString& shown :
         {"semi-major axis " + QString::number(orbit->semiMajorAxis, 'f', 2) + " pu",
          "eccentricity " + QString::number(orbit->eccentricity, 'f', 4),
          "inclination " + QString::number(orbit->inclinationDeg, 'f', 2) + " deg"})
        EXPECT_TRUE(graphs.orbitText().contains(shown))
            << shown.toStdString() << " in " << graphs.orbitText().toStdString();

    const std::string path = folder.str() + "/series.csv";
    EXPECT_FALSE(graphs.saveCsv(path));
    EXPECT_EQ(testsupport::readFile(path), graphs.history().csv());
    EXPECT_TRUE(graphs.saveCsv(folder.str() + "/no such folder/series.csv"));

    // G in the graphs window closes it; closed, it takes no samples.
    pressG(graphs);
    EXPECT_FALSE(graphs.isVisible());
    program->step(200, 5);
    EXPECT_TRUE(graphs.history().samples().empty());
    // Opening again starts a fresh series; Escape there closes it too.
    pressG(program->window());
    ASSERT_TRUE(graphs.isVisible());
    EXPECT_EQ(graphs.history().samples().size(), 1u);
    QTest::keyClick(&graphs, Qt::Key_Escape);
    EXPECT_FALSE(graphs.isVisible());
    EXPECT_EQ(program->recorder().recordingText().find("key G"), std::string::npos);
}

/// The whole table, bit for bit.
bool sameTable(const physics::BodyTable& a, const physics::BodyTable& b) {
    auto same = [](const auto& x, const auto& y) {
        return std::memcmp(x.data(), y.data(), sizeof(x[0]) * x.size()) == 0;
    };
    return same(a.PosX, b.PosX) && same(a.PosY, b.PosY) && same(a.PosZ, b.PosZ) &&
           same(a.VelX, b.VelX) && same(a.VelY, b.VelY) && same(a.VelZ, b.VelZ) &&
           same(a.Mass, b.Mass) && same(a.Dead, b.Dead) && same(a.ColR, b.ColR) &&
           same(a.CollisionRadius, b.CollisionRadius) && a.BodyName == b.BodyName;
}

TEST(GraphsWindowRun, TheRunAndItsRecordingAreTheSameWithTheWindowOpen) {
    apptest::application();
    desktop::applyStyle();
    auto run = [](const apptest::TempFolder& dir, bool graphs) {
        auto p =
            std::make_unique<desktop::DesktopProgram>(dir.str(), 1.0, desktop::TimerClock::Virtual);
        p->start();
        // A click, as the user's: the recording starts with it.
        QTest::mouseClick(p->window().widgetFor(p->world().form.Cdp[7]), Qt::LeftButton);
        p->step(20, 5);
        if (graphs) p->pressKey("G");
        EXPECT_EQ(p->graphsWindow().isVisible(), graphs);
        p->step(400, 5);
        if (graphs) p->pressKey("G");
        p->step(20, 5);
        return p;
    };
    apptest::TempFolder a, b;
    const auto plain = run(a, false);
    const auto watched = run(b, true);
    EXPECT_TRUE(sameTable(plain->world().table, watched->world().table));
    EXPECT_EQ(plain->world().run.Iteration, watched->world().run.Iteration);
    std::string recorded = watched->recorder().recordingText();
    const std::string plainRecorded = plain->recorder().recordingText();
    ASSERT_FALSE(recorded.empty());
    // The recordings differ only in the folder each run was given.
    for (std::size_t at = recorded.find(b.str()); at != std::string::npos;
         at = recorded.find(b.str(), at))
        recorded.replace(at, b.str().size(), a.str());
    EXPECT_EQ(recorded, plainRecorded);
}

}  // namespace
