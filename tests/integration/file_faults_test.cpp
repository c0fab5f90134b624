// Whole runs in folders where events.txt or tallyho.txt cannot be written:
// the run goes on exactly as in a good folder, the user is told once on the
// status line, and what stands in the file's place is left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sim/main_loop.h"
#include "tests/same_bits.h"
#include "tests/wired_world.h"

namespace {

using testsupport::sameBits;

namespace fs = std::filesystem;

// The obstacles the test puts in a log file's way. FileAsFolder is the only one that replaces the
// program's whole folder instead of one file, which is why the test skips its tallyho.txt pass and
// expects two reports for it.
enum class Fault { FileAsFolder, FolderNamedLikeIt, FifoNamedLikeIt, LinkLoop, FullDevice };

// Gives the text handed to SCOPED_TRACE, so a failing expectation names the obstacle and file of
// its case.
const char* nameOf(Fault f) {
    switch (f) {
        case Fault::FileAsFolder:
            return "a file where the folder should be";
        case Fault::FolderNamedLikeIt:
            return "a folder";
        case Fault::FifoNamedLikeIt:
            return "a FIFO";
        case Fault::LinkLoop:
            return "a symlink loop";
        case Fault::FullDevice:
            return "a symlink to /dev/full";
    }
    // Reached only for a value outside the enum; it keeps every path of the function returning.
    return "";
}

/// Puts `fault` in place of `file` inside `dir`; returns the program's folder.
std::string plant(Fault fault, const fs::path& dir, const std::string& file) {
    // The path the program would write to; every case except FileAsFolder plants its obstacle
    // here.
    const fs::path at = dir / file;
    switch (fault) {
        // A regular file is returned as the program's folder, so neither events.txt nor
        // tallyho.txt can be opened beneath it, while dir itself stays untouched.
        case Fault::FileAsFolder:
            std::ofstream(dir / "not-a-folder") << "x";
            return (dir / "not-a-folder").string();
        case Fault::FolderNamedLikeIt:
            fs::create_directory(at);
            break;
        // The FIFO is left in place; the check at the end of the test expects it still to be a
        // FIFO after the run.
        case Fault::FifoNamedLikeIt:
            ::mkfifo(at.c_str(), 0600);
            break;
        // Two links that point at each other (events.txt to events.txt.loop and back), so
        // resolving either name never reaches a file.
        case Fault::LinkLoop:
            fs::create_symlink(file + ".loop", at);
            fs::create_symlink(file, dir / (file + ".loop"));
            break;
        // Opening this link works, but every write through it fails for lack of space; the test
        // skips this case where the device does not exist.
        case Fault::FullDevice:
            fs::create_symlink("/dev/full", at);
            break;
    }
    return dir.string();
}

/// Scenario 5 (it logs launches and impacts early) pressed after the load and
/// run for a while with every timer firing.
struct FaultRun {
    // The status caption and the fault count are recorded right after the load and before a
    // scenario is pressed, because a tallyho.txt fault must be reported at load and an events.txt
    // fault only once the run starts writing.
    explicit FaultRun(const testsupport::WiredWorld::Prepare& prepare)
        : wired("tavlen-faults", prepare), world(*wired.world) {
        statusAfterLoad = world.form.Labill.caption();
        faultsAfterLoad = wired.desktop.fileFaults.size();
        sim::MainLoop loop(world, 1);
        // Scenario button 5 starts the run; the status line is read straight after it so that an
        // events.txt report can be matched against it.
        world.form.Cdp[5].click();
        statusAfterStart = world.form.Labill.caption();
        // 600 iterations with 5 ms of virtual time after each, so the timers fire and the run logs
        // events.
        for (int k = 0; k < 600; ++k) {
            loop.iterate();
            wired.scheduler.advance(5);
        }
    }
    testsupport::WiredWorld wired;
    form::World& world;
    std::string statusAfterLoad;
    std::size_t faultsAfterLoad = 0;
    std::string statusAfterStart;
};

// Compares each physics column bit for bit, plus the iteration count, the names and the random
// state. A run that took another branch because a write failed shows up here even where the values
// happen to compare equal.
bool sameTable(const form::World& got, const form::World& want) {
    const physics::BodyTable& a = got.table;
    const physics::BodyTable& b = want.table;
    return got.run.Iteration == want.run.Iteration && sameBits(a.PosX, b.PosX) &&
           sameBits(a.PosY, b.PosY) && sameBits(a.PosZ, b.PosZ) && sameBits(a.VelX, b.VelX) &&
           sameBits(a.VelY, b.VelY) && sameBits(a.VelZ, b.VelZ) && sameBits(a.Mass, b.Mass) &&
           sameBits(a.Dead, b.Dead) && sameBits(a.Impacts, b.Impacts) && a.BodyName == b.BodyName &&
           got.rng.state() == want.rng.state();
}

TEST(FileFaults, RunsGoOnBitForBitAndTheUserIsToldOnce) {
    // The reference run in an unspoiled folder; every faulted run is compared against this one.
    const FaultRun good({});
    const std::string goodLog = testsupport::readFile(good.wired.dir / "events.txt");
    // More than three log lines make sure the comparisons below are made against a run that really
    // wrote events.
    ASSERT_GT(std::count(goodLog.begin(), goodLog.end(), '\n'), 3) << "the run logs events";
    ASSERT_TRUE(good.wired.desktop.fileFaults.empty());

    for (const Fault fault : {Fault::FileAsFolder, Fault::FolderNamedLikeIt, Fault::FifoNamedLikeIt,
                              Fault::LinkLoop, Fault::FullDevice}) {
        if (fault == Fault::FullDevice && !fs::exists("/dev/full")) continue;
        for (const std::string file : {"events.txt", "tallyho.txt"}) {
            // A file in the folder's place takes both files at once.
            if (fault == Fault::FileAsFolder && file == "tallyho.txt") continue;
            SCOPED_TRACE(std::string(nameOf(fault)) + " as " + file);
            const FaultRun run([&](const fs::path& dir) { return plant(fault, dir, file); });
            EXPECT_TRUE(sameTable(run.world, good.world));

            const std::vector<std::string>& told = run.wired.desktop.fileFaults;
            const bool both = fault == Fault::FileAsFolder;
            // One report for each file that cannot be written, so two only when the folder itself
            // is a file.
            ASSERT_EQ(told.size(), both ? 2u : 1u);
            if (file == "tallyho.txt" || both) {
                EXPECT_EQ(run.faultsAfterLoad, 1u);
                EXPECT_NE(told.front().find("tallyho.txt"), std::string::npos) << told.front();
                // tallyho.txt is reported during the load, so its message is what the status line
                // shows before the scenario starts.
                EXPECT_EQ(run.statusAfterLoad, told.front());
            }
            if (file == "events.txt") {
                // The events.txt report begins with a fixed phrase, followed by the system's
                // reason in parentheses.
                EXPECT_EQ(told.back().rfind("events.txt cannot be written (", 0), 0u);
                EXPECT_EQ(run.statusAfterStart, told.back());
            }
            const fs::path at = run.wired.dir / file;
            // Each obstacle must survive the run in its own form; for FileAsFolder, the world's
            // folder must still be a regular file.
            const bool kept = fault == Fault::FolderNamedLikeIt ? fs::is_directory(at)
                              : fault == Fault::FifoNamedLikeIt ? fs::is_fifo(at)
                              : fault == Fault::FileAsFolder ? fs::is_regular_file(run.world.folder)
                                                             : fs::is_symlink(at);
            EXPECT_TRUE(kept) << "what stands in the file's place is left as it was";
        }
    }
}

/// What a run in a folder it may not write ends with, told by a child process
/// that runs as an unprivileged user (the tests may run as root, who may
/// write anywhere).
enum ChildResult { Fine = 0, CannotDrop = 10, TableDiffers, ToldWrongly };

// Runs in a forked child so that the dropped privileges stay out of the test process; the result
// comes back only as the child's exit code.
TEST(FileFaults, AFolderTheProgramMayNotWrite) {
    const FaultRun good({});
    const fs::path locked = testsupport::freshFolder("tavlen-locked");
    // Read and execute for everyone and write for no one, so only a privileged process could
    // create files in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit, so atexit handlers and gtest state copied from the
    // parent do not run a second time.
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // As root, the supplementary groups are dropped first, then the group ids, then the user
        // ids; after setresuid the process could no longer change its groups. A non-root run
        // already lacks write permission and skips this.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(CannotDrop);
        // The prepare callback ignores the fresh folder it is given and hands the locked one to
        // the program.
        const FaultRun run([&](const fs::path&) { return locked.string(); });
        if (!sameTable(run.world, good.world)) ::_exit(TableDiffers);
        const std::vector<std::string>& told = run.wired.desktop.fileFaults;
        if (told.size() != 2 ||
            told[0].find("tallyho.txt: Permission denied") == std::string::npos ||
            told[1] !=
                "events.txt cannot be written (Permission denied); the run goes on without it" ||
            run.statusAfterLoad != told[0] || run.statusAfterStart != told[1])
            ::_exit(ToldWrongly);
        ::_exit(Fine);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), Fine);
    // The folder must still be empty: both attempted writes left nothing behind.
    EXPECT_TRUE(fs::is_empty(locked));
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
    fs::remove_all(locked);
}

}  // namespace
