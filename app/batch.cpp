// Parsing batch-mode arguments and running one scenario headless.
#include "app/batch.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/batch_dump.h"
#include "app/batch_saved_run.h"
#include "app/control_registry.h"
#include "app/qt_folder.h"
#include "app/qt_main_window.h"
#include "app/qt_program.h"
#include "app/qt_text_painter.h"
#include "app/system_clock.h"
#include "app/wiring.h"
#include "controls/timer.h"
#include "form/world.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"

namespace app {

namespace {

/// Time of day that starts at the real time and then follows virtual time.
class VirtualClock : public controls::Clock {
  public:
    VirtualClock(controls::DateTime start, const controls::VirtualScheduler& scheduler)
        : start_(start), scheduler_(scheduler) {}
    // Builds a fresh FakeClock from the start time on each call and adds the whole seconds of
    // virtual time, so milliseconds below a second are dropped: at 2,500 virtual ms the time shown
    // is the start plus 2 s.
    controls::DateTime now() const override {
        controls::FakeClock c;
        c.set(start_);
        c.advanceSeconds(static_cast<long>(scheduler_.nowMs() / 1000));
        return c.now();
    }

  private:
    controls::DateTime start_;
    // A reference, so the scheduler must outlive this clock; runBatch declares the scheduler
    // before the clock for that reason.
    const controls::VirtualScheduler& scheduler_;
};

/// No one is there to answer: messages go to stderr, no browser is started.
class BatchDesktop : public controls::Desktop {
  public:
    // The icon is ignored, and line breaks become spaces so that each message stays one line of
    // stderr.
    void messageBox(const std::string& title, const std::string& text,
                    controls::MessageIcon) override {
        std::string oneLine = text;
        for (char& c : oneLine)
            if (c == '\r' || c == '\n') c = ' ';
        std::fprintf(stderr, "tavlen: message \"%s\": %s\n", title.c_str(), oneLine.c_str());
    }
    // Returning false tells the caller that the link was not opened.
    bool openUrl(const std::string&) override { return false; }
    void showSplash() override {}
    // Does nothing: the batch ends only when runBatch returns.
    void endProgram() override {}
};

// Accepts only text that is wholly a number in min..max. from_chars takes no leading '+' or
// blanks, a tail such as "12x" fails because ptr stops before end, and an overflowing number sets
// ec; "-1" parses but is refused by min 0.
std::optional<long long> wholeArgument(const std::string& text, long long min, long long max) {
    long long v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (r.ec != std::errc() || r.ptr != end || text.empty() || v < min || v > max)
        return std::nullopt;
    return v;
}

/// Types `text` into the box called `name` and leaves it, or sets a check box.
/// A locked box, which the user cannot type into, takes the text as code
/// would give it, so that every box can be set.
std::optional<std::string> applySetting(form::Form& form, const std::string& name,
                                        const std::string& text) {
    // When no control has that name the pointer is null, both dynamic_casts give null, and the
    // last line reports the name.
    controls::Control* c = findControl(form, name);
    if (auto* box = dynamic_cast<controls::TextBox*>(c)) {
        if (box->locked())
            box->setText(text);
        else
            box->type(text);
        // Both ways end by leaving the box, so whatever the box does on leave runs as after a
        // user's edit.
        box->leave();
        return std::nullopt;
    }
    if (auto* check = dynamic_cast<controls::CheckBox*>(c)) {
        if (text != "0" && text != "1") return "--set: the check box " + name + " takes 0 or 1";
        const int wanted = text == "1" ? 1 : 0;
        // A click toggles the box; the check after it turns a click that left the value alone into
        // an error instead of a silent no-op.
        if (check->value() != wanted) check->click();
        if (check->value() != wanted) return "--set: the check box " + name + " cannot be changed";
        return std::nullopt;
    }
    return "--set: no text box or check box is called " + name;
}

// Only critical and fatal messages reach stderr; debug, info and warning messages from Qt are
// dropped.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "tavlen: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

// Looks at every argument after the program name, so --batch may stand anywhere on the line.
bool wantsBatch(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--batch") return true;
    return false;
}

// A valued option takes the next argument as it is, even one starting with "--". A repeated
// single-value option keeps its last value, while --set collects every pair in order. The cross
// checks run only after all arguments are read.
BatchParse parseBatchArguments(const std::vector<std::string>& args) {
    BatchOptions o;
    bool sawBatch = false;
    auto fail = [](std::string why) { return BatchParse{std::nullopt, std::move(why)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--batch") {
            sawBatch = true;
            continue;
        }
        if (a == "--report-rate") {
            o.reportRate = true;
            continue;
        }
        const bool takesValue = a == "--scenario" || a == "--set" || a == "--iterations" ||
                                a == "--ms-per-iteration" || a == "--dir" || a == "--dump-table" ||
                                a == "--screenshot" || a == "--save-state" || a == "--load-state";
        if (!takesValue) return fail("unknown option " + a);
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--scenario") {
            // Scenario buttons are numbered 0 to 11; -1, the default, means none was given.
            auto k = wholeArgument(v, 0, 11);
            if (!k) return fail("--scenario takes a number from 0 to 11, not " + v);
            o.scenario = static_cast<int>(*k);
        } else if (a == "--set") {
            const std::size_t eq = v.find('=');
            // An empty name ("=x") is refused, but an empty text ("Box=") is kept and sets the box
            // to nothing.
            if (eq == std::string::npos || eq == 0) return fail("--set takes NAME=TEXT, not " + v);
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--iterations") {
            auto n = wholeArgument(v, 0, 1'000'000'000'000LL);
            if (!n) return fail("--iterations takes a whole number of 0 or more, not " + v);
            o.iterations = *n;
        } else if (a == "--ms-per-iteration") {
            // 86,400,000 ms is one day of virtual time per iteration.
            auto n = wholeArgument(v, 0, 86'400'000LL);
            if (!n) return fail("--ms-per-iteration takes a whole number of 0 or more, not " + v);
            o.msPerIteration = *n;
        } else if (a == "--dir") {
            o.folder = v;
        } else if (a == "--save-state" || a == "--load-state") {
            (a == "--save-state" ? o.saveState : o.loadState) = v;
        } else if (a == "--dump-table") {
            o.dumpTable = v;
        } else {
            // --screenshot is the only valued option left at this point.
            o.screenshot = v;
        }
    }
    if (!sawBatch) return fail("batch options need --batch");
    // Giving both --scenario and --load-state is refused here; giving neither is refused on the
    // next line.
    if (auto why = checkSavedRunOptions(o.scenario >= 0, o.loadState)) return fail(*why);
    if (o.scenario < 0 && o.loadState.empty()) return fail("--batch needs --scenario K");
    if (!folderWritable(o.folder)) return fail("cannot write files in the folder " + o.folder);
    return BatchParse{std::move(o), {}};
}

int runBatch(const BatchOptions& o) {
    controls::VirtualScheduler scheduler;
    SavedRunForBatch saved;
    // Read before the world exists, because the saved clock decides the start time and the
    // scheduler's offset below.
    if (auto why = readSavedRunForBatch(o.loadState, saved)) {
        std::fprintf(stderr, "tavlen: %s\n", why->c_str());
        return 2;
    }
    // A loaded run's clock goes on from the second and millisecond of its save.
    scheduler.advance(saved.clock.ms);
    // A fresh run starts at the real time of day; a loaded one starts at the time kept in its
    // save.
    VirtualClock clock(o.loadState.empty() ? SystemClock().now() : saved.clock.time, scheduler);
    BatchDesktop desktop;
    // The World is far too large for the stack.
    auto owned = std::make_unique<form::World>(o.folder, clock, desktop);
    form::World& world = *owned;
    QtTextPainter painter;
    installTextPainter(world, painter);
    wireAll(world);
    sim::MainLoop loop(world, 2);

    // The window's load runs before the timers are attached, so timers that it sets up are driven
    // by the scheduler too.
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
    // A loaded run has already been continued and presses no scenario button.
    if (o.loadState.empty()) world.form.Cdp[static_cast<std::size_t>(o.scenario)].press();

    const auto begin = std::chrono::steady_clock::now();
    // Each iteration runs the loop first and then moves virtual time on, which is when timers
    // fire; 1,000 iterations at 20 ms each move the clock by 20,000 ms, and with 0 ms no timer
    // ever fires.
    for (long long n = 0; n < o.iterations; ++n) {
        loop.iterate();
        scheduler.advance(o.msPerIteration);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
    if (o.reportRate) {
        const double seconds = took.count();
        std::fprintf(stderr, "tavlen: %lld iterations in %.3f s: %.0f per second\n", o.iterations,
                     seconds, seconds > 0 ? o.iterations / seconds : 0.0);
    }

    // A failed output sets status 1, but the outputs after it are still tried.
    int status = 0;
    if (auto why = saveRunForBatch(world, o.saveState, scheduler.nowMs())) {
        std::fprintf(stderr, "tavlen: %s\n", why->c_str());
        status = 1;
    }
    if (!o.dumpTable.empty() &&
        !writeFileAtomically(o.dumpTable, tableCsv(world.table, world.run.TopIndex))) {
        std::fprintf(stderr, "tavlen: cannot write %s\n", o.dumpTable.c_str());
        status = 1;
    }
    if (!o.screenshot.empty()) {
        // The window is built only now, from the finished world, and processEvents lets it lay
        // itself out and paint before it is grabbed.
        MainWindow window(world, 1.0);
        window.syncAll();
        window.show();
        QApplication::processEvents();
        // The picture goes to a .tmp file that is then renamed, so the named file never holds half
        // a picture; when the rename fails, the temporary file is removed.
        const std::string temp = o.screenshot + ".tmp";
        std::error_code ec;
        // The picture is saved as PNG whatever suffix the name has.
        if (!window.grab().save(QString::fromStdString(temp), "PNG")) {
            std::fprintf(stderr, "tavlen: cannot write %s\n", o.screenshot.c_str());
            status = 1;
        } else {
            std::filesystem::rename(temp, o.screenshot, ec);
            if (ec) {
                std::filesystem::remove(temp, ec);
                std::fprintf(stderr, "tavlen: cannot write %s\n", o.screenshot.c_str());
                status = 1;
            }
        }
    }
    return status;
}

int batchMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    BatchParse parsed = parseBatchArguments(args);
    if (!parsed.options) {
        std::fprintf(stderr, "tavlen: %s\n", parsed.error.c_str());
        return 2;
    }
    // Batch mode never needs a display, and its only messages are its own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQtMessages);
    // The platform variable and the message handler are set before this line because QApplication
    // picks its platform plugin when it is constructed.
    QApplication application(argc, argv);
    applyStyle();
    return runBatch(*parsed.options);
}

}  // namespace app
