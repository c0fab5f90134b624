// The one road by which anything from outside reaches the model: the window's
// events as journal actions, the timers' ticks, a script's and a replay's
// lines. Each is recorded (when a recorder listens) and then performed, so a
// recording holds by construction what ran.
#pragma once

#include "controls/timer.h"
#include "form/world.h"
#include "program/recorder.h"
#include "program/script.h"

namespace program {

class InputPath {
  public:
    explicit InputPath(form::World& world, Recorder* recorder = nullptr)
        : world_(world), recorder_(recorder) {}

    /// Records `action` and performs it on the model as the user's input.
    void perform(const ScriptAction& action);
    /// Records the tick and runs the timer's handler.
    void tick(controls::Timer& timer);

    /// Inputs and ticks from now on are recorded by `recorder` (none: not at all).
    void setRecorder(Recorder* recorder) { recorder_ = recorder; }
    Recorder* recorder() const { return recorder_; }

  private:
    form::World& world_;
    Recorder* recorder_;
};

}  // namespace program
