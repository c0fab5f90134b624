// Parsing batch-mode arguments and running one scenario headless.
#include "batch/batch.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "batch/batch_dump.h"
#include "batch/batch_progress.h"
#include "batch/batch_saved_run.h"
#include "batch/batch_script.h"
#include "batch/control_dump.h"
#include "batch/resident_memory.h"
#include "controls/system_clock.h"
#include "controls/timer.h"
#include "controls/virtual_clock.h"
#include "desktop/desktop_program.h"
#include "desktop/main_window.h"
#include "desktop/qt_text_painter.h"
#include "form/control_registry.h"
#include "form/world.h"
#include "program/wiring.h"
#include "scenario/parameter_file.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"

namespace batch {

namespace {

/// No one is there to answer: messages go to stderr, no browser is started.
class BatchDesktop : public controls::Desktop {
  public:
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
    // The World is far too large for the stack.
    auto owned = std::make_unique<form::World>(o.folder, clock, desktop);
    form::World& world = *owned;
    desktop::QtTextPainter painter;
    desktop::installTextPainter(world, painter);
    program::wireAll(world);
    sim::MainLoop loop(world, 2);
    ScriptRead script;
    if (!o.script.empty()) script = readScriptFile(o.script, o.iterations, world.form);
    if (!script.error.empty()) {
        std::fprintf(stderr, "%s\n", script.error.c_str());
        return 2;
    }
    ScriptRunner runner(world, std::move(script.actions));

    scenario::windowLoad(world);
    for (controls::Timer* t : world.form.timers())
        scheduler.attach(*t);
    // A loaded run first, so that --set changes the run it continues.
    if (auto why = continueSavedRun(world, o.loadState, saved)) {
        std::fprintf(stderr, "tavlen: %s\n", why->c_str());
        return 2;
    }
    for (const auto& [name, text] : o.settings) {
        if (auto error = applySetting(world.form, name, text)) {
            std::fprintf(stderr, "tavlen: %s\n", error->c_str());
            return 2;
        }
    }
    if (o.loadState.empty()) world.form.Cdp[static_cast<std::size_t>(o.scenario)].press();

    const auto begin = std::chrono::steady_clock::now();
    {
        BatchProgress progress(o.iterations, !o.quiet && BatchProgress::onTerminal());
        // By a tenth of the run every cache and table has reached its size.
        const long long tenth = std::max(1LL, o.iterations / 10);
        runScripted(loop, scheduler, runner, o.iterations, o.msPerIteration, [&](long long done) {
            progress.update(done);
            if (o.reportMemory && done == tenth) reportMemory(done);
        });
    }
    if (o.reportMemory) reportMemory(o.iterations);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    if (o.reportRate) {
        const double seconds = took.count();
        std::fprintf(stderr, "tavlen: %lld iterations in %.3f s: %.0f per second\n", o.iterations,
                     seconds, seconds > 0 ? o.iterations / seconds : 0.0);
    }

    int status = 0;
    auto report = [&status](const common::FileWriteResult& r) {
        if (r) return;
        std::fprintf(stderr, "tavlen: %s\n", r.error.c_str());
        status = 1;
    };
    if (auto why = saveRunForBatch(world, o.saveState, scheduler.nowMs())) {
        std::fprintf(stderr, "tavlen: %s\n", why->c_str());
        status = 1;
    }
    if (!o.dumpTable.empty())
        report(writeBatchOutput(o.dumpTable, tableCsv(world.table, world.run.TopIndex)));
    if (!o.dumpControls.empty()) report(writeBatchOutput(o.dumpControls, controlsCsv(world.form)));
    if (!o.screenshot.empty()) {
        desktop::MainWindow window(world, 1.0);
        window.syncAll();
        window.show();
        QApplication::processEvents();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (window.grab().save(&buffer, "PNG"))
            report(writeBatchOutput(o.screenshot, std::string_view(png.constData(), png.size())));
        else
            report({false, "cannot write " + o.screenshot + ": the picture could not be made",
                    "the picture could not be made"});
    }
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
