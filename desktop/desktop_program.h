// The desktop program put together: the World with its folder, clock and
// desktop, the wiring, the timers on Qt, the main window, the splash window
// and the main-loop driver. main() and the window tests both build this.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <memory>
#include <string>

#include "common/reason.h"
#include "controls/system_clock.h"
#include "controls/virtual_clock.h"
#include "desktop/graphs_window.h"
#include "desktop/help_window.h"
#include "desktop/iteration_rate.h"
#include "desktop/main_loop_driver.h"
#include "desktop/main_window.h"
#include "desktop/qt_desktop.h"
#include "desktop/qt_scheduler.h"
#include "desktop/qt_text_painter.h"
#include "desktop/shortcut_keys.h"
#include "desktop/splash_window.h"
#include "form/world.h"
#include "program/input_path.h"
#include "program/outside.h"
#include "program/player.h"
#include "program/recorder.h"
#include "sim/main_loop.h"

namespace desktop {

/// The one widget style of the program, the same on every desktop.
void applyStyle();

/// Gives every canvas of the window Qt's text.
void installTextPainter(form::World& world, controls::TextPainter& painter);

/// What drives the program's timers and main loop: Qt's clock (the program),
/// or virtual time that only step() moves on (the window tests, which must own
/// every timer that could change what they look at).
enum class TimerClock { Real, Virtual };

class DesktopProgram {
  public:
    /// `folder` for events.txt and tallyho.txt; `scale` for the window;
    /// `gravityThreads` 1 or 2 share the gravity and collision passes.
    DesktopProgram(std::string folder, double scale, TimerClock timers = TimerClock::Real,
                   int gravityThreads = 2);
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    /// Loads the window (defaults, parameter file), shows it and starts the loop.
    void start();

    form::World& world() { return world_; }
    MainWindow& window() { return *window_; }
    SplashWindow& splash() { return *splash_; }
    HelpWindow& helpWindow() { return *help_; }
    GraphsWindow& graphsWindow() { return *graphs_; }
    QtDesktop& desktop() { return desktop_; }
    MainLoopDriver& driver() { return *driver_; }

    /// With virtual timers: `iterations` times one iteration where the loop
    /// may run one, then `msEach` of virtual time in which due timers fire; the
    /// widgets are brought up to date at the end.
    void step(long long iterations, std::int64_t msEach = 0);
    /// With virtual timers: `ms` of virtual time, no iteration.
    void advanceTime(std::int64_t ms);

    /// Presses a shortcut key as the keyboard does, the recording's own key
    /// (Ctrl+Shift+S) too, through the input path.
    void pressKey(std::string_view name);
    program::Recorder& recorder() { return recorder_; }
    /// The one road of the user's input and the timers' ticks into the model.
    program::InputPath& input() { return input_; }

    /// After start(): plays the recording in `path` in the window, as fast as
    /// the window draws, with the user's input held off; at its end the
    /// status line says whether it matched, and the window is the user's.
    /// The reason ("FILE:LINE: reason") when the file is refused; nothing of
    /// the window has changed then.
    common::Reason replay(const std::string& path);
    /// replay(), and a refusal shown in a message box too: what --replay and
    /// Ctrl+O do.
    common::Reason openRecording(const std::string& path);
    bool replaying() const { return player_ != nullptr; }
    /// After start(): continues the saved run in `path`, as Ctrl+O does; the
    /// reason when it is refused (the window's run is then as it was).
    common::Reason openRun(const std::string& path);
    /// After start(): presses scenario button `k` (0 to 11, the hidden ones
    /// too), as batch mode's --scenario does.
    void pressScenario(int k);
    /// The replay being played, none when none is.
    const program::Player* player() const { return player_.get(); }
    /// Runs once a replay has ended, before the run goes on.
    std::function<void()> onReplayEnded;

  private:
    void replayPass();
    void endReplay();

    TimerClock timers_;
    /// The graphs' seconds with Qt's timers.
    QElapsedTimer runClock_;
    controls::SystemClock systemClock_;
    controls::VirtualScheduler virtualScheduler_;
    controls::VirtualClock virtualClock_;
    QtDesktop desktop_;
    program::AnswerSource answers_;
    program::OutsideClock outsideClock_;
    program::OutsideDesktop outsideDesktop_;
    form::World world_;
    program::Recorder recorder_;
    program::InputPath input_;
    /// The session's time, for the journal.
    QElapsedTimer session_;
    QtTextPainter painter_;
    QtScheduler scheduler_;
    sim::MainLoop loop_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<SplashWindow> splash_;
    /// A child window of the main window, which deletes it.
    HelpWindow* help_ = nullptr;
    /// Also a child window of the main window.
    GraphsWindow* graphs_ = nullptr;
    std::unique_ptr<MainLoopDriver> driver_;
    std::unique_ptr<ShortcutKeys> keys_;
    std::unique_ptr<program::Player> player_;
    std::string replayPath_;
    QTimer replayTimer_;
    std::unique_ptr<QObject> inputBlock_;
    /// The window's speed, sampled once a second on Qt's clock (real timers only).
    IterationRate rate_;
    QTimer rateTimer_;
    QElapsedTimer rateClock_;
};

}  // namespace desktop
