// The window started from the command line: a saved run, a recording or a
// scenario opened in it, and the files folder held for one program at a time.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <QMessageBox>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "app/folder_lock.h"
#include "app/window_start.h"
#include "savedrun/saved_run.h"
#include "tests/qt_test_support.h"
#include "tests/test_folder.h"

namespace {

using apptest::TempFolder;

// A program started on the given folder on a virtual timer clock, so each step runs without
// waiting on real time. The Qt application is made first.
std::unique_ptr<desktop::DesktopProgram> startedProgram(const TempFolder& folder) {
    apptest::application();
    auto program =
        std::make_unique<desktop::DesktopProgram>(folder.str(), 1.0, desktop::TimerClock::Virtual);
    program->start();
    return program;
}

TEST(WindowStart, EachFormOfTheCommandLineOpensWhatItNames) {
    TempFolder first;
    TempFolder other;
    // Both files are kept in the first folder, while every case below opens them from a program on
    // the other folder.
    const std::string saved = (first.path() / "kept.tavlen").string();
    const std::string recording = (first.path() / "kept.tavlen-recording").string();
    std::int32_t savedAt = 0;
    {
        auto program = startedProgram(first);
        program->pressScenario(2);
        EXPECT_EQ(program->world().run.Scenario, 2);
        program->step(40);
        // The save's result must be empty or false for the test to go on.
        ASSERT_FALSE(savedrun::saveRunFile(program->world(), saved));
        // The iteration at which the run was saved, to be compared once the run is opened again.
        savedAt = program->world().run.Iteration;
        // This session's recording is written beside the saved run, to be replayed in the second
        // case.
        std::ofstream(recording, std::ios::binary) << program->recorder().recordingText();
    }
    struct Case {
        const char* form;
        std::string openRun, replay;
        int scenario;
    };
    // Each case fills only one of the three command line fields; an empty path and -1 mean the
    // field is not given.
    const Case cases[] = {
        {"FILE.tavlen", saved, "", -1},
        {"FILE.tavlen-recording", "", recording, -1},
        {"--scenario 3", "", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // A fresh program for each case, so no case sees what an earlier one opened.
        auto program = startedProgram(other);
        app::CommandLine line;
        line.openRun = c.openRun;
        line.batch.replay = c.replay;
        line.batch.scenario = c.scenario;
        // std::nullopt means that everything named was opened; any reason text fails the case.
        ASSERT_EQ(app::openFromCommandLine(*program, line), std::nullopt);
        const form::World& w = program->world();
        if (!c.openRun.empty()) {
            EXPECT_EQ(w.run.Iteration, savedAt);
            EXPECT_EQ(w.run.Scenario, 2);
            EXPECT_EQ(w.form.Labill.caption(), "Run loaded: kept.tavlen");
        }
        if (!c.replay.empty()) {
            EXPECT_TRUE(program->replaying());
            EXPECT_EQ(program->window().replayProgress().text().toStdString(),
                      "Replaying kept.tavlen-recording: 0%");
        }
        if (c.scenario >= 0) {
            EXPECT_EQ(w.run.Scenario, c.scenario);
        }
        // The run the command line started is recorded as one the user started.
        if (c.replay.empty()) {
            EXPECT_TRUE(program->recorder().recording());
        }
    }
}

TEST(WindowStart, AFileTheWindowCannotOpenIsRefusedInAMessageBoxAndTheWindowStaysAsItWas) {
    TempFolder folder;
    const std::string badRun = (folder.path() / "bad.tavlen").string();
    // A saved run with its header lines but no body, which the window must refuse.
    std::ofstream(badRun) << "TAVLEN SAVED RUN\nformat 1\nchecksum 0\n";
    const std::string badRecording = (folder.path() / "bad.tavlen-recording").string();
    std::ofstream(badRecording) << "TAVLEN RECORDING\nformat 2\n";
    struct Case {
        std::string openRun, replay;
        std::string reasonBegins;
        std::string saidBefore;  // what the message box puts before the reason
    };
    // A run's reason begins with "cannot open PATH: ", and its box shows the reason alone. A
    // recording's reason begins with its path, and its box puts "Cannot replay " before it.
    const Case cases[] = {{badRun, "", "cannot open " + badRun + ": ", ""},
                          {"", badRecording, badRecording + ":", "Cannot replay "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openRun + c.replay);
        auto program = startedProgram(folder);
        const std::string status = program->world().form.Labill.caption();
        app::CommandLine line;
        line.openRun = c.openRun;
        line.batch.replay = c.replay;
        QString shown;
        // Queued with no delay, this runs once the event loop turns inside the modal box. It keeps
        // the box's text and accepts the box, so the call below returns without anyone pressing a
        // button.
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        const auto why = app::openFromCommandLine(*program, line);
        ASSERT_TRUE(why.has_value());
        EXPECT_EQ(why->rfind(c.reasonBegins, 0), 0u) << *why;
        EXPECT_EQ(shown.toStdString(), c.saidBefore + *why) << "a file manager shows no terminal";
        // The status line, the running flag and the replay all stay as they were before the
        // refused open.
        EXPECT_EQ(program->world().form.Labill.caption(), status);
        EXPECT_FALSE(program->world().running);
        EXPECT_FALSE(program->replaying());
    }
}

TEST(WindowStart, TheRefusalIsShownInAMessageBox) {
    apptest::application();
    QString shown;
    QTimer::singleShot(0, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    // The text is passed through to the message box without change.
    app::refuseInWindow("another Tavlen is using the files folder /x");
    EXPECT_EQ(shown, "another Tavlen is using the files folder /x");
}

TEST(FolderLock, OneHolderAtATimeAndTheFolderIsFreeAgainOnceItEnds) {
    TempFolder folder;
    // A claim carries a lock while it holds the folder, and a refusal text when it was turned
    // down.
    app::FolderClaim first = app::claimFolder(folder.str());
    ASSERT_NE(first.lock, nullptr);
    EXPECT_TRUE(first.refusal.empty());
    const app::FolderClaim second = app::claimFolder(folder.str());
    EXPECT_EQ(second.lock, nullptr);
    // The refusal names the holder's process id. Both claims come from this one process, so that
    // id is getpid().
    EXPECT_EQ(second.refusal, "another Tavlen (process " + std::to_string(getpid()) +
                                  ") is using the files folder " + folder.str() +
                                  "; one program at a time keeps its files there");
    // The refused claim leaves the holder's file as it was.
    const std::filesystem::path lockFile = folder.path() / app::kLockFileName;
    EXPECT_EQ(testsupport::readFile(lockFile), std::to_string(getpid()) + "\n");
    TempFolder elsewhere;
    EXPECT_NE(app::claimFolder(elsewhere.str()).lock, nullptr) << "another folder is free";
    // Ending the first hold removes its lock file.
    first.lock.reset();
    EXPECT_FALSE(std::filesystem::exists(lockFile)) << "the folder is left as it was found";
    {
        // Held within this block only; leaving the block ends the hold.
        const app::FolderClaim again = app::claimFolder(folder.str());
        EXPECT_NE(again.lock, nullptr);
        EXPECT_TRUE(again.refusal.empty());
        EXPECT_EQ(app::claimFolder(folder.str()).lock, nullptr) << "held again";
    }
    EXPECT_FALSE(std::filesystem::exists(lockFile));
    // A folder the program cannot write in holds no lock, and overwrites nothing either.
    EXPECT_TRUE(app::claimFolder((folder.path() / "missing").string()).refusal.empty());
}

/// The claim of `folder` made on a thread of its own with `errno` as a
/// failed call before it left it; empty when it did not come back.
std::optional<app::FolderClaim> claimAfterAFailedCall(const std::string& folder, int staleErrno) {
    // The promise is shared with the detached thread, so it stays alive even when the wait below
    // gives up first.
    auto done = std::make_shared<std::promise<app::FolderClaim>>();
    std::future<app::FolderClaim> claim = done->get_future();
    std::thread([done, folder, staleErrno] {
        // errno belongs to each thread, so only the claim's own thread starts with the stale
        // value.
        errno = staleErrno;
        done->set_value(app::claimFolder(folder));
    }).detach();
    // Waits at most 20 seconds, so a claim that hangs gives std::nullopt instead of holding up the
    // test run.
    if (claim.wait_for(std::chrono::seconds(20)) != std::future_status::ready) return std::nullopt;
    return claim.get();
}

TEST(FolderLock, AClaimIsJudgedByTheLocksAnswerNotByAnEarlierCallsErrorNumber) {
    // Three error numbers that an earlier failed call could leave behind: an interrupted call,
    // would-block, and no such file. With each of them set before the claim, the first claim must
    // still succeed and the second must still be refused.
    for (const int stale : {EINTR, EWOULDBLOCK, ENOENT}) {
        SCOPED_TRACE(stale);
        TempFolder folder;
        std::optional<app::FolderClaim> first = claimAfterAFailedCall(folder.str(), stale);
        ASSERT_TRUE(first.has_value()) << "the claim never came back";
        EXPECT_NE(first->lock, nullptr);
        EXPECT_TRUE(first->refusal.empty());
        const std::optional<app::FolderClaim> second = claimAfterAFailedCall(folder.str(), stale);
        ASSERT_TRUE(second.has_value()) << "the claim never came back";
        EXPECT_EQ(second->lock, nullptr);
        EXPECT_NE(second->refusal.find("is using the files folder"), std::string::npos);
    }
}

TEST(FolderLock, AHolderThatEndsLeavesALockFileMadeAnewByAnotherProgramInPlace) {
    TempFolder folder;
    const std::filesystem::path lockFile = folder.path() / app::kLockFileName;
    app::FolderClaim first = app::claimFolder(folder.str());
    ASSERT_NE(first.lock, nullptr);
    // Someone removes the file under the holder; the next program makes its own.
    std::filesystem::remove(lockFile);
    // The second claim succeeds even though the first one still holds its lock.
    const app::FolderClaim second = app::claimFolder(folder.str());
    ASSERT_NE(second.lock, nullptr);
    // Ending the first hold must not remove the file that the second claim made.
    first.lock.reset();
    EXPECT_TRUE(std::filesystem::exists(lockFile)) << "the second program's file is its own";
    EXPECT_FALSE(app::claimFolder(folder.str()).refusal.empty()) << "and it still holds it";
}

TEST(FolderLock, ProgramsStartingAsOthersEndNeverHoldOneFolderTogether) {
    // Two claimers take and let go of one folder over and over; a claim that
    // opened the file just before its holder removed it must not count.
    TempFolder folder;
    // holders counts the claims held at this moment across both threads, together counts every
    // time two were held at once, and taken shows that some claims got through.
    std::atomic<int> holders{0};
    std::atomic<int> together{0};
    std::atomic<int> taken{0};
    auto claimer = [&] {
        // 3000 rounds on each thread.
        for (int i = 0; i < 3000; ++i) {
            app::FolderClaim claim = app::claimFolder(folder.str());
            if (!claim.lock) continue;
            ++taken;
            // While it holds the folder, no one else may: neither the other
            // claimer nor a claim of its own.
            if (++holders != 1) ++together;
            // A second claim from the thread that already holds the folder must be refused as
            // well.
            if (app::claimFolder(folder.str()).lock) ++together;
            --holders;
        }
    };
    // The same claimer runs on a second thread and on this one at the same time.
    std::thread other(claimer);
    claimer();
    other.join();
    EXPECT_EQ(together.load(), 0);
    EXPECT_GT(taken.load(), 0);
}

/// The descriptors this process has open.
std::size_t openDescriptors() {
    // Counts the entries of /proc/self/fd, which Linux provides. The iterator's own descriptor is
    // open during every count, so the difference between two counts is still the number of claims
    // left open.
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

TEST(FolderLock, RefusedAndEndedClaimsLeaveNoDescriptorOpen) {
    TempFolder folder;
    const std::size_t before = openDescriptors();
    {
        const app::FolderClaim held = app::claimFolder(folder.str());
        ASSERT_NE(held.lock, nullptr);
        EXPECT_EQ(openDescriptors(), before + 1) << "the holder keeps one";
        for (int i = 0; i < 20; ++i)
            ASSERT_FALSE(app::claimFolder(folder.str()).refusal.empty());
        EXPECT_EQ(openDescriptors(), before + 1) << "a refused claim closes its own";
    }
    EXPECT_EQ(openDescriptors(), before);
}

int runTavlen(const std::string& args, const TempFolder& out, const std::string& env = {}) {
    // Runs the built program through the shell on Qt's offscreen platform, with each path in
    // single quotes. Standard output goes to out.txt and standard error to err.txt in `out`, and
    // `env` is put in front as shell assignments.
    const std::string command = env + "QT_QPA_PLATFORM=offscreen '" + TAVLEN_BINARY + "' " + args +
                                " >'" + out.str() + "/out.txt' 2>'" + out.str() + "/err.txt'";
    const int status = std::system(command.c_str());
    // The program's exit code, or -1 when it did not end by exiting, for example when a signal
    // killed it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FolderLock, ASecondProgramOnAHeldFolderSaysSoAndTouchesNothing) {
    TempFolder folder;
    TempFolder out;
    const app::FolderClaim held = app::claimFolder(folder.str());
    ASSERT_NE(held.lock, nullptr);
    // Exit status 2 means the folder was refused.
    EXPECT_EQ(runTavlen("--batch --scenario 1 --iterations 5 --dir '" + folder.str() + "'", out),
              2);
    EXPECT_EQ(testsupport::readFile(out.path() / "err.txt"),
              "tavlen: another Tavlen (process " + std::to_string(getpid()) +
                  ") is using the files folder " + folder.str() +
                  "; one program at a time keeps its files there\n");
    // Neither of the files a run writes appears in the held folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "events.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "tallyho.txt"));
    // A run with a folder of its own goes ahead.
    TempFolder own;
    EXPECT_EQ(runTavlen("--batch --scenario 1 --iterations 5 --dir '" + own.str() + "'", out), 0);
}

TEST(FolderLock, TheWindowHoldsItsFilesFolderWhileItRunsAndRemovesTheLockFileAtTheEnd) {
    TempFolder data;
    TempFolder out;
    const std::filesystem::path folder = data.path() / "tavlen";
    // The window of a build folder keeps its files in the per-user data folder.
    EXPECT_EQ(runTavlen("--rate-check 1", out, "XDG_DATA_HOME='" + data.str() + "' "), 0)
        << testsupport::readFile(out.path() / "err.txt");
    // A non-empty events.txt shows that the window ran in that folder.
    EXPECT_NE(testsupport::readFile(folder / "events.txt"), "") << "the window ran there";
    // The lock file is gone once the program has ended.
    EXPECT_FALSE(std::filesystem::exists(folder / app::kLockFileName));
}

TEST(FolderLock, AFolderLeftByAKilledProgramIsTakenOver) {
    apptest::application();
    TempFolder folder;
    TempFolder out;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string dir = folder.str();
        // So many iterations that the program is still running when it is killed.
        execl(TAVLEN_BINARY, "tavlen", "--batch", "--scenario", "1", "--iterations", "1000000000",
              "--quiet", "--dir", dir.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the child without running the parent's exit
        // handlers.
        _exit(127);
    }
    // The program takes the lock before it writes any file.
    ASSERT_TRUE(apptest::runEventsUntil(
        [&] { return std::filesystem::exists(folder.path() / "events.txt"); }));
    EXPECT_EQ(app::claimFolder(folder.str()).lock, nullptr) << "held while it runs";
    // SIGKILL leaves the program no chance to remove its lock file, which the next check confirms
    // is still there.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(folder.path() / app::kLockFileName));
    // A new program on the same folder still runs, so the leftover file alone does not stop it.
    EXPECT_EQ(runTavlen("--batch --scenario 1 --iterations 5 --dir '" + folder.str() + "'", out), 0)
        << testsupport::readFile(out.path() / "err.txt");
}

}  // namespace
