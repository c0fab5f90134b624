// A recording played in the window: the journal's lines and iterations in
// passes that keep the window drawing, with the user's input held off until
// the replay ends.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>

#include "desktop/desktop_program.h"
#include "program/recording.h"
#include "program/shortcuts.h"

namespace desktop {

namespace {

/// Eats the mouse and the keys of one window.
class InputBlock : public QObject {
  public:
    explicit InputBlock(QWidget& window) : window_(window) { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                return watched->isWidgetType() &&
                       static_cast<QWidget*>(watched)->window() == &window_;
            default:
                return false;
        }
    }

  private:
    QWidget& window_;
};

/// One pass plays for about this long, then the window draws.
constexpr std::chrono::milliseconds kReplayPass{15};

}  // namespace

common::Reason DesktopProgram::replay(const std::string& path) {
    program::Recording recording;
    if (auto why = program::readRecordingFile(path, world_.form, recording)) return why;
    answers_.recorder = nullptr;
    if (auto refused = program::loadRecordingStart(world_, outsideClock_, recording, path)) {
        answers_.recorder = &recorder_;
        return refused;
    }
    player_ = std::make_unique<program::Player>(world_, loop_, std::move(recording.journal),
                                                recording.format, recording.iterations,
                                                std::move(recording.start));
    answers_.player = player_.get();
    replayPath_ = path;
    inputBlock_ = std::make_unique<InputBlock>(*window_);
    // The status line is the run's own, which the replay must leave as
    // recorded: its progress shows over the window instead.
    window_->showReplayProgress(path, 0.0);
    window_->syncAll();
    replayTimer_.start();
    return std::nullopt;
}

common::Reason DesktopProgram::openRecording(const std::string& path) {
    auto refused = replay(path);
    if (refused)
        desktop_.messageBox("Replay", "Cannot replay " + *refused, controls::MessageIcon::Error);
    return refused;
}

void DesktopProgram::replayPass() {
    // A message box of the replayed run waits for the user.
    if (!player_ || desktop_.modal()) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point begin = Clock::now();
    while (player_->step() && Clock::now() - begin < kReplayPass) {
    }
    window_->showReplayProgress(replayPath_, player_->sharePlayed());
    window_->syncAll();
    if (player_->ended()) endReplay();
}

void DesktopProgram::endReplay() {
    replayTimer_.stop();
    std::string verdict = player_->verdict();
    // The status line's sentence begins with a capital.
    if (!verdict.empty() && verdict[0] >= 'a' && verdict[0] <= 'z') verdict[0] -= 'a' - 'A';
    answers_.player = nullptr;
    player_.reset();
    inputBlock_.reset();
    window_->hideReplayProgress();
    answers_.recorder = &recorder_;
    world_.form.Labill.setCaption(verdict + ": " + program::shownFileName(replayPath_));
    // The run is the user's from here, and is recorded as one opened.
    recorder_.startHere();
    window_->syncAll();
    if (onReplayEnded) onReplayEnded();
}

}  // namespace desktop
