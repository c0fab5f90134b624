// The program wired as the window wires it, its timers on virtual time, with
// a recorder hearing every input and tick through the one input path, as the
// window's do.
#pragma once

#include <memory>
#include <string>

#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "form/world.h"
#include "program/input_path.h"
#include "program/outside.h"
#include "program/recorder.h"
#include "program/wiring.h"
#include "scenario/window_load.h"
#include "sim/main_loop.h"
#include "sim/pause.h"

namespace testsupport {

class RecordedProgram {
  public:
    explicit RecordedProgram(const std::string& folder)
        : outsideClock_(fakeClock_, answers_), outsideDesktop_(fakeDesktop_, answers_) {
        fakeClock_.set({2026, 3, 4, 10, 20, 30});
        world = std::make_unique<form::World>(folder, outsideClock_, outsideDesktop_);
        program::wireAll(*world);
        recorder = std::make_unique<program::Recorder>(*world);
        recorder->setSessionClock([this] { return scheduler_.nowMs(); });
        input = std::make_unique<program::InputPath>(*world, recorder.get());
        answers_.recorder = recorder.get();
        scheduler_.tick = [this](controls::Timer& t) { input->tick(t); };
        for (controls::Timer* t : world->form.timers())
            scheduler_.attach(*t);
        scenario::windowLoad(*world);
        loop_ = std::make_unique<sim::MainLoop>(*world);
    }

    /// A user's action on the control, view or key called `name`.
    void act(program::ScriptVerb verb, const std::string& name, const std::string& text = {},
             int value = 0) {
        program::ScriptAction a;
        a.verb = verb;
        a.control = name;
        a.text = text;
        a.hasText = verb == program::ScriptVerb::Type;
        a.scrollValue = value;
        input->perform(a);
    }
    /// A user's click on a button, check box or option.
    template <typename Control>
    void click(Control& c) {
        act(program::ScriptVerb::Click, c.name());
    }
    /// A user's shortcut key.
    void key(const std::string& name) { act(program::ScriptVerb::Key, name); }
    /// A user's text into a box, and the box left.
    void typeInto(const std::string& box, const std::string& text) {
        act(program::ScriptVerb::Type, box, text);
        act(program::ScriptVerb::Leave, box);
    }

    /// `n` iterations where one is due, `ms` of virtual time after each.
    void run(int n, int ms) {
        for (int i = 0; i < n; ++i) {
            if (sim::iterationDue(*world)) {
                recorder->iterationBegins();
                loop_->iterate();
                recorder->iterationEnded();
            }
            scheduler_.advance(ms);
            // The time of day follows: a second for every 25 steps of 40 ms.
            if ((i + 1) % 25 == 0) fakeClock_.advanceSeconds(1);
        }
    }

    /// `ms` milliseconds at the window's pace: `perMs` iterations where they
    /// are due in each millisecond, the time of day a second on every 1000.
    void runAtPace(int ms, int perMs) {
        for (int i = 0; i < ms; ++i) {
            for (int k = 0; k < perMs && sim::iterationDue(*world); ++k) {
                recorder->iterationBegins();
                loop_->iterate();
                recorder->iterationEnded();
            }
            scheduler_.advance(1);
            if ((i + 1) % 1000 == 0) fakeClock_.advanceSeconds(1);
        }
    }

    /// The desktop behind the program's: its file dialogs' answers.
    controls::FakeDesktop& desktop() { return fakeDesktop_; }

    std::unique_ptr<form::World> world;
    std::unique_ptr<program::Recorder> recorder;
    std::unique_ptr<program::InputPath> input;

  private:
    controls::FakeClock fakeClock_;
    controls::FakeDesktop fakeDesktop_;
    program::AnswerSource answers_;
    program::OutsideClock outsideClock_;
    program::OutsideDesktop outsideDesktop_;
    controls::VirtualScheduler scheduler_;
    std::unique_ptr<sim::MainLoop> loop_;
};

}  // namespace testsupport
