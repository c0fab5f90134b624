// Parsing batch-mode arguments and running one scenario headless.
#include "batch/batch.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "batch/batch_dump.h"
#include "batch/batch_progress.h"
#include "batch/batch_saved_run.h"
#include "batch/batch_settings.h"
#include "batch/control_dump.h"
#include "batch/event_table.h"
#include "batch/film.h"
#include "batch/resident_memory.h"
#include "batch/series_file.h"
#include "batch/snapshots.h"
#include "batch/window_picture.h"
#include "controls/system_clock.h"
#include "controls/timer.h"
#include "controls/virtual_clock.h"
#include "desktop/desktop_program.h"
#include "desktop/qt_text_painter.h"
#include "form/control_registry.h"
#include "form/world.h"
#include "program/outside.h"
#include "program/player.h"
#include "program/recording.h"
#include "program/script.h"
#include "program/wiring.h"
#include "scenario/parameter_file.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"

namespace batch {

namespace {

/// No one is there to answer: messages go to stderr, no browser is started.
class BatchDesktop : public controls::Desktop {
  public:
    /// F12 in a script: the window as it stands into the files folder.
    bool saveWindowPicture(const std::string& path) override {
        if (!world) return false;
        const common::FileResult r = writeWindowPicture(*world, path);
        if (r)
            std::fprintf(stderr, "tavlen: screenshot saved: %s\n", path.c_str());
        else
            std::fprintf(stderr, "tavlen: %s\n", r.error.c_str());
        pictureFailed = pictureFailed || !r;
        return r.ok;
    }
    void messageBox(const std::string& title, const std::string& text,
                    controls::MessageIcon) override {
        std::string oneLine = text;
        for (char& c : oneLine)
            if (c == '\r' || c == '\n') c = ' ';
        std::fprintf(stderr, "tavlen: message \"%s\": %s\n", title.c_str(), oneLine.c_str());
    }
    bool openUrl(const std::string&) override { return false; }
    void fileFault(const std::string& text) override {
        std::fprintf(stderr, "tavlen: %s\n", text.c_str());
    }
    void showSplash() override {}
    void endProgram() override {}

    form::World* world = nullptr;
    bool pictureFailed = false;
};

void reportMemory(long long done) {
    if (const auto kb = residentKilobytes())
        std::fprintf(stderr, "tavlen: resident memory at iteration %lld: %lld kB\n", done, *kb);
    else
        std::fprintf(stderr, "tavlen: resident memory at iteration %lld: unknown\n", done);
}

void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "tavlen: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

int runBatch(const BatchOptions& o) {
    controls::VirtualScheduler scheduler;
    SavedRunForBatch saved;
    if (auto why = readSavedRunForBatch(o.loadState, saved)) {
        std::fprintf(stderr, "tavlen: %s\n", why->c_str());
        return 2;
    }
    // A loaded run's clock goes on from the second and millisecond of its save.
    scheduler.advance(saved.clock.ms);
    controls::VirtualClock clock(
        o.loadState.empty() ? controls::SystemClock().now() : saved.clock.time, scheduler);
    BatchDesktop desktop;
    // A replay's clock and desktop answer from its journal.
    program::AnswerSource answers;
    program::OutsideClock outsideClock(clock, answers);
    program::OutsideDesktop outsideDesktop(desktop, answers);
    // The World is far too large for the stack.
    auto owned = std::make_unique<form::World>(o.folder, outsideClock, outsideDesktop);
    form::World& world = *owned;
    desktop.world = &world;
    world.keepsParameterFile = !o.fresh;
    world.eventLog.written = !o.fresh || o.folderNamed;
    // F12 names its picture by virtual time, so that a script's screenshot
    // leaves the status line, and with it the control dump, the same in
    // every run; a second one at the same moment gets a number.
    long long pictureMs = -1;
    int pictureCount = 0;
    world.screenshotPath = [&] {
        const long long ms = scheduler.nowMs();
        pictureCount = ms == pictureMs ? pictureCount + 1 : 1;
        pictureMs = ms;
        char name[64];
        if (pictureCount == 1)
            std::snprintf(name, sizeof name, "tavlen-%09lldms.png", ms);
        else
            std::snprintf(name, sizeof name, "tavlen-%09lldms-%d.png", ms, pictureCount);
        return (std::filesystem::path(world.folder) / name).string();
    };
    EventTable events(world, [&scheduler] { return scheduler.nowMs(); });
    desktop::QtTextPainter painter;
    desktop::installTextPainter(world, painter);
    program::wireAll(world);
    sim::MainLoop loop(world, o.threads);
    program::ScriptPlan script;
    if (!o.script.empty()) script = program::readScriptFile(o.script, o.iterations, world.form);
    if (!script.error.empty()) {
        std::fprintf(stderr, "tavlen: %s\n", script.error.c_str());
        return 2;
    }
    program::ScriptRunner runner(world, std::move(script));
    program::Recording recording;
    if (!o.replay.empty()) {
        if (auto why = program::readRecordingFile(o.replay, world.form, recording)) {
            std::fprintf(stderr, "tavlen: %s\n", why->c_str());
            return 2;
        }
        // Recordings of format 1 keep no time of their session, which --fps films by.
        if (o.framesPerSecond > 0 && recording.format < 2) {
            std::fprintf(stderr,
                         "tavlen: %s: a recording of format %d keeps no time of its session; "
                         "film it with --every K\n",
                         o.replay.c_str(), recording.format);
            return 2;
        }
    }

    scenario::windowLoad(world);
    // A replay's timers tick only where its journal says, until it has ended.
    auto attachTimers = [&] {
        for (controls::Timer* t : world.form.timers())
            scheduler.attach(*t);
    };
    if (o.replay.empty()) attachTimers();
    if (!o.replay.empty()) {
        if (auto why = program::loadRecordingStart(world, outsideClock, recording, o.replay)) {
            std::fprintf(stderr, "tavlen: %s\n", why->c_str());
            return 2;
        }
    }
    // A loaded run first, so that --set changes the run it continues.
    if (auto why = continueSavedRun(world, o.loadState, saved)) {
        std::fprintf(stderr, "tavlen: %s\n", why->c_str());
        return 2;
    }
    const SettingsApplied applied = applySettings(world.form, o.settings, o.strict);
    for (const std::string& line : applied.changed)
        std::fprintf(stderr, "tavlen: %s%s\n", line.c_str(),
                     o.strict ? "; --strict runs only settings taken as given" : "");
    if (applied.error) std::fprintf(stderr, "tavlen: %s\n", applied.error->c_str());
    if (applied.error || (o.strict && !applied.changed.empty())) return 2;
    // The folders and the film's file last, so that a refused run leaves them as they were.
    if (!o.frames.empty()) {
        if (auto why = prepareFramesFolder(o.frames)) {
            std::fprintf(stderr, "tavlen: %s\n", why->c_str());
            return 2;
        }
    }
    if (!o.snapshots.empty()) {
        if (auto why = prepareSnapshotsFolder(o.snapshots)) {
            std::fprintf(stderr, "tavlen: %s\n", why->c_str());
            return 2;
        }
    }
    Film film(world, {o.frames, o.video, o.framesEvery, o.framesPerSecond});
    if (!film.opened()) {
        std::fprintf(stderr, "tavlen: %s\n", film.opened().error.c_str());
        return 2;
    }
    if (o.loadState.empty() && o.replay.empty())
        world.form.Cdp[static_cast<std::size_t>(o.scenario)].press();

    const auto begin = std::chrono::steady_clock::now();
    long long ran = 0;
    long long replayed = 0;
    int status = 0;
    SnapshotWriter snapshots(world, o.snapshots, o.framesEvery);
    common::FileResult filmed;
    SeriesFile series(o.series, o.seriesEvery);
    series.poll(world, static_cast<double>(scheduler.nowMs()));
    {
        const long long total = recording.iterations + o.iterations;
        BatchProgress progress(total, !o.quiet && BatchProgress::onTerminal());
        // By a tenth of the run every cache and table has reached its size.
        const long long tenth = std::max(1LL, total / 10);
        // The film's time: a replay's recorded session time since its first tick,
        // then the virtual time since the replay (or the run) began.
        long long filmMsBefore = 0;
        long long virtualStartMs = scheduler.nowMs();
        auto done = [&](long long n, long long filmMs) {
            film.afterIteration(n, filmMs);
            if (film.filming()) progress.film(film.framesWritten(), film.framesTaken());
            progress.update(n);
            snapshots.afterIteration(n);
            series.poll(world, static_cast<double>(scheduler.nowMs()));
            if (o.reportMemory && n == tenth) reportMemory(n);
        };
        if (!o.replay.empty()) {
            program::Player player(world, loop, std::move(recording.journal), recording.format,
                                   recording.iterations, std::move(recording.start));
            answers.player = &player;
            std::optional<std::int64_t> firstTickMs;
            auto sessionFilmMs = [&]() -> long long {
                const std::optional<std::int64_t> now = player.sessionMsNow();
                if (!now) return 0;
                if (!firstTickMs) firstTickMs = now;
                return *now - *firstTickMs;
            };
            while (player.step()) {
                if (player.iterations() != replayed)
                    done(replayed = player.iterations(), sessionFilmMs());
                else  // a tick with the run paused: the window went on being drawn
                    film.afterIteration(replayed, sessionFilmMs());
            }
            if (player.iterations() != replayed)
                done(replayed = player.iterations(), sessionFilmMs());
            filmMsBefore = sessionFilmMs();
            virtualStartMs = scheduler.nowMs();
            answers.player = nullptr;
            if (player.matched()) {
                std::fprintf(stderr, "tavlen: %s\n", player.verdict().c_str());
            } else {
                std::fprintf(stderr, "tavlen: %s: %s\n", o.replay.c_str(),
                             player.verdict().c_str());
                status = 1;
            }
            attachTimers();
        }
        ran = program::runScripted(
            loop, scheduler, runner, o.iterations, o.msPerIteration, [&](long long n) {
                done(replayed + n, filmMsBefore + scheduler.nowMs() - virtualStartMs);
            });
        filmed = film.finish([&](long long written, long long taken) {
            progress.film(written, taken);
            progress.update(replayed + ran);
        });
    }
    if (o.reportMemory) reportMemory(ran);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    if (o.reportRate) {
        // A replay's iterations count as much as the ones run after it.
        const long long all = replayed + ran;
        const double seconds = took.count();
        std::fprintf(stderr, "tavlen: %lld iterations in %.3f s: %.0f per second\n", all, seconds,
                     seconds > 0 ? all / seconds : 0.0);
    }

    if (desktop.pictureFailed) status = 1;
    if (ran < o.iterations) {
        std::fprintf(stderr,
                     "tavlen: %s:%d: key Space paused the run after %lld of %lld iterations, and "
                     "no action of AT %lld resumes it (key Space) or steps it (key N)\n",
                     o.script.c_str(), runner.pausedByLine(), ran, o.iterations, ran);
        status = 1;
    }
    auto report = [&status](const common::FileResult& r) {
        if (r) return;
        std::fprintf(stderr, "tavlen: %s\n", r.error.c_str());
        status = 1;
    };
    report(filmed);
    report(snapshots.failure());
    report(series.write());
    if (auto why = saveRunForBatch(world, o.saveState, scheduler.nowMs())) {
        std::fprintf(stderr, "tavlen: %s\n", why->c_str());
        status = 1;
    }
    if (!o.dumpTable.empty())
        report(writeBatchOutput(o.dumpTable, tableCsv(world.table, world.run.TopIndex)));
    if (!o.dumpControls.empty()) report(writeBatchOutput(o.dumpControls, controlsCsv(world.form)));
    if (!o.screenshot.empty()) report(writeWindowPicture(world, o.screenshot));
    if (!o.events.empty()) report(writeBatchOutput(o.events, events.csv()));
    if (o.summary) report(common::writeStandardOutput(events.summary() + "\n"));
    return status;
}

int listControls() {
    controls::FakeClock clock;
    BatchDesktop desktop;
    // The controls as the window describes them; nothing is loaded or written.
    auto world = std::make_unique<form::World>("", clock, desktop);
    const std::string list = controlList(world->form);
    return common::writeStandardOutput(list) ? 0 : 1;
}

int batchMain(int argc, char** argv, const BatchOptions& options) {
    if (options.listControls) return listControls();
    // Batch mode never needs a display, and its only messages are its own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
    QApplication application(argc, argv);
    desktop::applyStyle();
    return runBatch(options);
}

}  // namespace batch
