// The event log's line forms, the header a run starts with, and a log that
// cannot be written.
#include "sim/event_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "sim_world.h"

namespace {

using simtest::SimWorld;

// logMessage puts its text in Labill and LastMessage and appends a stamped line. Estrange writes
// "<name> has left the system" for the row. Called twice, Estrange writes two lines, so repeats
// are not folded. Every stamp here is 13:45:30 followed by six spaces.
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

// Plain lines get no stamp and end in CR LF. A lone CR inside the text is written as it is, not
// turned into a line break.
TEST(EventLog, PlainLinesKeepSingleCarriageReturns) {
    SimWorld w;
    sim::appendPlainLine(*w.world, "Launch sequence 2 \r55 complete: 550");
    EXPECT_EQ(w.log(), "Launch sequence 2 \r55 complete: 550\r\n");
}

// rewriteLog drops all earlier content and writes each header followed by CR LF, then a stamped
// date line. Lone CRs inside the headers survive. No events.txt.tmp is left beside the log
// afterwards.
TEST(EventLog, RewriteLeavesExactlyTheHeader) {
    SimWorld w;
    sim::appendPlainLine(*w.world, "an older run");
    sim::rewriteLog(*w.world, "H1\rsecond", "H2\r");
    EXPECT_EQ(w.log(), "H1\rsecond\r\nH2\r\r\n13:45:30      2024-05-17\r\n");
    EXPECT_FALSE(std::filesystem::exists(w.dir / "events.txt.tmp"));
}

// events.txt is a relative link into kept/. The rewrite and the later append both go through the
// link into kept/log.txt, and the link itself stays a link. kept/ ends up with exactly one entry,
// so nothing extra is created next to the target.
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

// For each of six obstacles, rewriteLog must report exactly one entry in desktop.fileFaults. Its
// text starts "events.txt cannot be written (" and is also shown in Labill; the run itself carries
// on.
TEST(EventLog, UnwritableLogNeverStopsTheRunAndIsToldOnce) {
    enum class Obstacle { FileAsFolder, FolderAsLog, FifoAsLog, LinkLoop, FullDisk, MissingFolder };
    for (const Obstacle obstacle :
         {Obstacle::FileAsFolder, Obstacle::FolderAsLog, Obstacle::FifoAsLog, Obstacle::LinkLoop,
          Obstacle::FullDisk, Obstacle::MissingFolder}) {
        SCOPED_TRACE(static_cast<int>(obstacle));
        SimWorld w;
        // Most obstacles use the test directory as the folder. FileAsFolder and MissingFolder swap
        // in a path that is a plain file or that does not exist.
        std::string folder = w.dir.string();
        switch (obstacle) {
            case Obstacle::FileAsFolder:
                folder = (w.dir / "plain-file").string();
                std::ofstream(folder) << "x";
                break;
            case Obstacle::FolderAsLog:
                std::filesystem::create_directory(w.dir / "events.txt");
                break;
            case Obstacle::FifoAsLog:
                // No one reads it: writing must fail at once, not wait.
                ASSERT_EQ(::mkfifo((w.dir / "events.txt").c_str(), 0600), 0);
                break;
            case Obstacle::LinkLoop:
                // The link names itself, so opening events.txt can only fail with a link loop.
                std::filesystem::create_symlink("events.txt", w.dir / "events.txt");
                break;
            case Obstacle::FullDisk:
                // This continue moves on to the next obstacle on systems without /dev/full,
                // instead of failing the case.
                if (!std::filesystem::exists("/dev/full")) continue;
                std::filesystem::create_symlink("/dev/full", w.dir / "events.txt");
                break;
            case Obstacle::MissingFolder:
                folder = (w.dir / "no" / "such").string();
                break;
        }
        w.world->folder = folder;
        w.world->table.BodyName[9] = "Vesta";
        sim::rewriteLog(*w.world, "H1", "H2");
        ASSERT_EQ(w.desktop.fileFaults.size(), 1u);
        const std::string told = w.desktop.fileFaults[0];
        EXPECT_EQ(told.rfind("events.txt cannot be written (", 0), 0u) << told;
        EXPECT_EQ(w.world->form.Labill.caption(), told);

        // The run's later lines say nothing more.
        sim::appendPlainLine(*w.world, "plain");
        sim::appendStampedLine(*w.world, "stamped");
        sim::logMessage(*w.world, "Vesta impacts Sol");
        sim::Estrange(*w.world, 9);
        EXPECT_EQ(w.world->form.Labill.caption(), "Vesta has left the system");
        EXPECT_EQ(w.world->run.LastMessage, "Vesta impacts Sol");
        EXPECT_EQ(w.desktop.fileFaults.size(), 1u);

        // The next run is told again.
        sim::rewriteLog(*w.world, "H1", "H2");
        EXPECT_EQ(w.desktop.fileFaults.size(), 2u);
        // The obstacle is left as found: a folder in place of the log stays a folder and a FIFO
        // stays a FIFO.
        if (obstacle == Obstacle::FolderAsLog) {
            EXPECT_TRUE(std::filesystem::is_directory(w.dir / "events.txt"));
        }
        if (obstacle == Obstacle::FifoAsLog) {
            EXPECT_TRUE(std::filesystem::is_fifo(w.dir / "events.txt"));
        }
        if (obstacle == Obstacle::FullDisk) {
            // The device is written through, never replaced by a file.
            EXPECT_TRUE(std::filesystem::is_symlink(w.dir / "events.txt"));
            EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
        }
    }
}

// The header is written normally, then the log is replaced by a link to /dev/full. The first lost
// line reports the system's error text in Labill. The three later messages overwrite Labill as
// usual and add no fault.
TEST(EventLog, ALogThatFillsUpDuringARunIsToldAtItsFirstLostLine) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    SimWorld w;
    sim::rewriteLog(*w.world, "H1", "H2");
    std::filesystem::remove(w.dir / "events.txt");
    std::filesystem::create_symlink("/dev/full", w.dir / "events.txt");
    sim::logMessage(*w.world, "Ceres impacts Mars");
    EXPECT_EQ(w.world->form.Labill.caption(),
              "events.txt cannot be written (No space left on device); the run goes on without it");
    for (int k = 0; k < 3; ++k)
        sim::logMessage(*w.world, "Ceres impacts Mars");
    EXPECT_EQ(w.world->form.Labill.caption(), "Ceres impacts Mars");
    EXPECT_EQ(w.world->run.LastMessage, "Ceres impacts Mars");
    EXPECT_EQ(w.desktop.fileFaults.size(), 1u);
}

}  // namespace
