// The event log's line forms, the header a run starts with, and a log that
// cannot be written.
#include "sim/event_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim_world.h"

namespace {

using simtest::SimWorld;

TEST(EventLog, MergerAndEscapeLinesAreStampedAtTheNextPrintZone) {
    SimWorld w;
    w.world->table.BodyName[6] = "Ceres";
    sim::logMessage(*w.world, "Ceres impacts Mars");
    EXPECT_EQ(w.world->form.Labill.caption(), "Ceres impacts Mars");
    EXPECT_EQ(w.world->run.LastMessage, "Ceres impacts Mars");
    sim::Estrange(*w.world, 6);
    sim::Estrange(*w.world, 6);
    EXPECT_EQ(w.world->form.Labill.caption(), "Ceres has left the system");
    EXPECT_EQ(w.log(),
              "13:45:30      Ceres impacts Mars\r\n"
              "13:45:30      Ceres has left the system\r\n"
              "13:45:30      Ceres has left the system\r\n");
}

TEST(EventLog, PlainLinesKeepSingleCarriageReturns) {
    SimWorld w;
    sim::appendPlainLine(*w.world, "Launch sequence 2 \r55 complete: 550");
    EXPECT_EQ(w.log(), "Launch sequence 2 \r55 complete: 550\r\n");
}

TEST(EventLog, RewriteLeavesExactlyTheHeader) {
    SimWorld w;
    sim::appendPlainLine(*w.world, "an older run");
    sim::rewriteLog(*w.world, "H1\rsecond", "H2\r");
    EXPECT_EQ(w.log(), "H1\rsecond\r\nH2\r\r\n13:45:30      2024-05-17\r\n");
    EXPECT_FALSE(std::filesystem::exists(w.dir / "events.txt.tmp"));
}

TEST(EventLog, RewriteOfALinkedLogWritesItsTarget) {
    SimWorld w;
    std::filesystem::create_directory(w.dir / "kept");
    std::ofstream(w.dir / "kept" / "log.txt") << "an older run\r\n";
    std::filesystem::create_symlink("kept/log.txt", w.dir / "events.txt");
    sim::rewriteLog(*w.world, "H1", "H2");
    sim::appendPlainLine(*w.world, "after");
    EXPECT_TRUE(std::filesystem::is_symlink(w.dir / "events.txt"));
    EXPECT_EQ(testsupport::readFile(w.dir / "kept" / "log.txt"),
              "H1\r\nH2\r\n13:45:30      2024-05-17\r\nafter\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(w.dir / "kept"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(EventLog, UnwritableLogNeverStopsTheRun) {
    enum class Obstacle { FileAsFolder, FolderAsLog, FullDisk, MissingFolder };
    for (const Obstacle obstacle : {Obstacle::FileAsFolder, Obstacle::FolderAsLog,
                                    Obstacle::FullDisk, Obstacle::MissingFolder}) {
        SimWorld w;
        std::string folder = w.dir.string();
        switch (obstacle) {
            case Obstacle::FileAsFolder:
                folder = (w.dir / "plain-file").string();
                std::ofstream(folder) << "x";
                break;
            case Obstacle::FolderAsLog:
                std::filesystem::create_directory(w.dir / "events.txt");
                break;
            case Obstacle::FullDisk:
                if (!std::filesystem::exists("/dev/full")) continue;
                std::filesystem::create_symlink("/dev/full", w.dir / "events.txt");
                break;
            case Obstacle::MissingFolder:
                folder = (w.dir / "no" / "such").string();
                break;
        }
        w.world->folder = folder;
        w.world->table.BodyName[9] = "Vesta";
        sim::appendPlainLine(*w.world, "plain");
        sim::appendStampedLine(*w.world, "stamped");
        sim::logMessage(*w.world, "Vesta impacts Sol");
        sim::Estrange(*w.world, 9);
        EXPECT_EQ(w.world->form.Labill.caption(), "Vesta has left the system");
        EXPECT_EQ(w.world->run.LastMessage, "Vesta impacts Sol");
        sim::rewriteLog(*w.world, "H1", "H2");
        if (obstacle == Obstacle::FolderAsLog) {
            EXPECT_TRUE(std::filesystem::is_directory(w.dir / "events.txt"));
        }
        if (obstacle == Obstacle::FullDisk) {
            // The device is written through, never replaced by a file.
            EXPECT_TRUE(std::filesystem::is_symlink(w.dir / "events.txt"));
            EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
        }
    }
}

TEST(EventLog, FullDiskDuringAppendIsIgnored) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    SimWorld w;
    sim::rewriteLog(*w.world, "H1", "H2");
    std::filesystem::remove(w.dir / "events.txt");
    std::filesystem::create_symlink("/dev/full", w.dir / "events.txt");
    for (int k = 0; k < 3; ++k)
        sim::logMessage(*w.world, "Ceres impacts Mars");
    EXPECT_EQ(w.world->form.Labill.caption(), "Ceres impacts Mars");
}

}  // namespace
