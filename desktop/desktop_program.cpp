// Building and starting the desktop program.
#include "desktop/desktop_program.h"

#include <QApplication>
#include <QStyleFactory>

#include "desktop/window_image.h"
#include "interventions/help.h"
#include "program/shortcuts.h"
#include "program/wiring.h"
#include "savedrun/saved_run.h"
#include "scenario/window_load.h"

namespace desktop {

void applyStyle() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

void installTextPainter(form::World& world, controls::TextPainter& painter) {
    // Only the pointer is stored; the surface and each picture's canvas use the painter without
    // owning it.
    world.form.surface.setPainter(&painter);
    for (controls::PictureBox* p : world.form.pictures())
        p->canvas.setPainter(&painter);
}

namespace {
/// Where the virtual time of day starts: any fixed moment does.
constexpr controls::DateTime kVirtualStart{2026, 1, 5, 12, 0, 0};
}  // namespace

// Members are built in their declared order, so the schedulers, the answers and the clocks exist
// before outsideClock_ and world_ take them. The outside clock is the virtual one or the system
// one, as `timers` picks.
DesktopProgram::DesktopProgram(std::string folder, double scale, TimerClock timers,
                               int gravityThreads)
    : timers_(timers),
      virtualClock_(kVirtualStart, virtualScheduler_),
      outsideClock_(timers == TimerClock::Virtual
                        ? static_cast<const controls::Clock&>(virtualClock_)
                        : systemClock_,
                    answers_),
      outsideDesktop_(desktop_, answers_),
      world_(std::move(folder), outsideClock_, outsideDesktop_),
      recorder_(world_),
      input_(world_, &recorder_),
      loop_(world_, gravityThreads) {
    // answers_ is built before recorder_, so it only gets the recorder here.
    answers_.recorder = &recorder_;
    session_.start();
    // Under virtual timers the journal's times follow virtual milliseconds, not the session's wall
    // time.
    recorder_.setSessionClock([this]() -> std::int64_t {
        return timers_ == TimerClock::Virtual ? virtualScheduler_.nowMs() : session_.elapsed();
    });
    runClock_.start();
    installTextPainter(world_, painter_);
    program::wireAll(world_);
    // The main window must exist before help_ and graphs_, which take it as their parent.
    window_ = std::make_unique<MainWindow>(world_, scale);
    splash_ = std::make_unique<SplashWindow>(scale);
    splash_->onEnd = [this] { interventions::splashEndProgram(world_); };
    splash_->onVisit = [this] { interventions::splashOpenHomePage(world_); };
    desktop_.setWindows(window_.get(), splash_.get());
    help_ = new HelpWindow(*window_, scale);
    desktop_.setHelpWindow(help_);
    desktop_.windowPicture = [this] { return windowImage(world_); };
    desktop_.onFindField = [this] { window_->openFindField(); };
    // The graphs take their time in milliseconds from the same choice of clock as the journal.
    graphs_ = new GraphsWindow(world_, *window_, scale, [this] {
        return timers_ == TimerClock::Virtual ? static_cast<double>(virtualScheduler_.nowMs())
                                              : static_cast<double>(runClock_.elapsed());
    });
    desktop_.setGraphsWindow(graphs_);
    driver_ = std::make_unique<MainLoopDriver>(world_, loop_, &desktop_);
    keys_ = std::make_unique<ShortcutKeys>(*window_);
    keys_->press = [this](std::string_view name) { pressKey(name); };
    keys_->afterPress = [this] { window_->syncAll(); };
    desktop_.onPlayRecording = [this](const std::string& path) { return openRecording(path); };

    // Every input and every tick takes the one road that records it.
    window_->onInput = [this](const program::ScriptAction& a) { input_.perform(a); };
    // Each main-loop iteration is bracketed for the recorder; the graphs update only after the
    // iteration has ended.
    driver_->beforeIteration = [this] { recorder_.iterationBegins(); };
    driver_->afterIteration = [this] {
        recorder_.iterationEnded();
        graphs_->afterIteration();
    };
    // The driver runs no iterations of its own while a replay plays.
    driver_->heldBack = [this] { return replaying(); };
    // Both schedulers tick timers through input_, so every tick is recorded.
    auto tick = [this](controls::Timer& t) { input_.tick(t); };
    scheduler_.tick = tick;
    virtualScheduler_.tick = tick;
    // Real timers wait while a modal window is open or a replay plays.
    scheduler_.held = [this] { return desktop_.modal() || replaying(); };
    // An interval of 0 fires whenever the event loop has nothing else pending, so replayPass runs
    // as fast as the window draws.
    replayTimer_.setInterval(0);
    QObject::connect(&replayTimer_, &QTimer::timeout, [this] { replayPass(); });
}

void DesktopProgram::pressKey(std::string_view name) {
    // The key's name travels in the control field, and going through input_ records the press like
    // any other input.
    program::ScriptAction key;
    key.verb = program::ScriptVerb::Key;
    key.control = std::string(name);
    input_.perform(key);
}

common::Reason DesktopProgram::openRun(const std::string& path) {
    // A changed runStarts means the load began a new run. A refused load returns its reason before
    // the caption or the recording is touched.
    const std::uint64_t starts = world_.runStarts;
    if (auto why = savedrun::loadRunFile(world_, path)) return why;
    world_.form.Labill.setCaption("Run loaded: " + program::shownFileName(path));
    // A recording begins with every run, as after Ctrl+O.
    if (world_.runStarts != starts) recorder_.startHere();
    window_->syncAll();
    return std::nullopt;
}

void DesktopProgram::pressScenario(int k) {
    const std::uint64_t starts = world_.runStarts;
    // `k` must be 0 to 11, as it indexes Cdp directly.
    world_.form.Cdp[static_cast<std::size_t>(k)].press();
    if (world_.runStarts != starts) recorder_.startHere();
    window_->syncAll();
}

void DesktopProgram::start() {
    // windowLoad sets up the timers, so they can be attached only after it.
    scenario::windowLoad(world_);
    // Timers start only once the window has loaded, as the load sets them up.
    const bool real = timers_ == TimerClock::Real;
    for (controls::Timer* t : world_.form.timers()) {
        if (real)
            scheduler_.attach(*t);
        else
            virtualScheduler_.attach(*t);
    }
    if (!real) window_->holdFrames();
    window_->syncAll();
    window_->show();
    // Only real timers start the driver and the once-a-second rate sampling; virtual time moves
    // only through step() and advanceTime().
    if (real) {
        driver_->start();
        rateClock_.start();
        rateTimer_.setInterval(IterationRate::kSampleMs);
        QObject::connect(&rateTimer_, &QTimer::timeout, [this] {
            rate_.sample(driver_->iterations(), rateClock_.elapsed());
            window_->showRate(rate_.perSecond());
        });
        rateTimer_.start();
    }
}

void DesktopProgram::step(long long iterations, std::int64_t msEach) {
    // step(3, 10) runs three iterations with 10 ms of virtual time after each, firing due timers
    // in between. A count of 0 or less only syncs the widgets.
    for (long long i = 0; i < iterations; ++i) {
        driver_->runOnce();
        virtualScheduler_.advance(msEach);
    }
    // The widgets are synced once at the end, not after each iteration.
    window_->syncAll();
}

void DesktopProgram::advanceTime(std::int64_t ms) {
    virtualScheduler_.advance(ms);
    window_->syncAll();
}

}  // namespace desktop
