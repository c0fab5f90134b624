// The bytes a recording's journal takes for an hour of the window: left
// running untouched, and with a user's action every two seconds (a typed box,
// a click, a bar moved). The window's own wiring, timers and recorder, on
// virtual time; the iterations are counted at 370 000 a second, as scenario 1
// runs in the window, without being computed.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "controls/widgets.h"
#include "form/control_registry.h"
#include "form/world.h"
#include "program/input_path.h"
#include "program/outside.h"
#include "program/recorder.h"
#include "program/wiring.h"
#include "scenario/window_load.h"

namespace {

constexpr int kIterationsAMs = 370;
constexpr std::int64_t kHourMs = 3600 * 1000;

class WindowHour {
  public:
    // Members are built in declaration order, so clock_, desktop_ and answers_ exist before the
    // outside wrappers take them. The world needs those wrappers, the recorder needs the world,
    // and the input path needs both.
    WindowHour() : outsideClock_(clock_, answers_), outsideDesktop_(desktop_, answers_) {
        // The clock is set before the world is built, so the world starts from that time.
        clock_.set({2026, 3, 4, 10, 20, 30});
        world_ = std::make_unique<form::World>("/tmp", outsideClock_, outsideDesktop_);
        program::wireAll(*world_);
        recorder_ = std::make_unique<program::Recorder>(*world_);
        // Journal times follow the virtual scheduler's milliseconds rather than the host clock.
        recorder_->setSessionClock([this] { return scheduler_.nowMs(); });
        input_ = std::make_unique<program::InputPath>(*world_, recorder_.get());
        answers_.recorder = recorder_.get();
        // Timer ticks run through the input path, the same path the scripted actions below take.
        scheduler_.tick = [this](controls::Timer& t) { input_->tick(t); };
        for (controls::Timer* t : world_->form.timers())
            scheduler_.attach(*t);
        scenario::windowLoad(*world_);
        // Starts the run the hour records; userAction never clicks Cdp(...) again.
        act(program::ScriptVerb::Click, "Cdp(1)");
    }

    /// An hour of the session; with `user`, an action every two seconds.
    std::size_t run(bool user) {
        // A fixed seed makes the monkey pick the same controls in every run, so figures compare.
        std::mt19937_64 random(7);
        const auto all = form::allControls(world_->form);
        // Each virtual millisecond marks 370 iterations begun and one ended, then moves timers 1
        // ms. The calendar clock gains a second at ms 0, 1000, 2000 and so on. User actions fall
        // at ms 1000, 3000, …, which is 1800 chances an hour, and a filtered control uses its
        // chance up doing nothing.
        for (std::int64_t ms = 0; ms < kHourMs; ++ms) {
            for (int i = 0; i < kIterationsAMs; ++i)
                recorder_->iterationBegins();
            recorder_->iterationEnded();
            scheduler_.advance(1);
            if (ms % 1000 == 0) clock_.advanceSeconds(1);
            if (user && ms % 2000 == 1000) userAction(all[random() % all.size()], random);
        }
        return recorder_->journalBytes();
    }

  private:
    void act(program::ScriptVerb verb, const std::string& name, const std::string& text = {},
             int value = 0) {
        program::ScriptAction a;
        a.verb = verb;
        a.control = name;
        a.text = text;
        a.hasText = verb == program::ScriptVerb::Type;
        a.scrollValue = value;
        input_->perform(a);
    }
    void userAction(controls::Control* c, std::mt19937_64& random) {
        const std::string& n = c->name();
        // Nothing that ends the window or starts a new run (a new recording).
        if (n == "Command1" || n == "Command2" || n == "Command3" || n.rfind("Cdp(", 0) == 0 ||
            !c->visible() || !c->enabled())
            return;
        if (auto* box = dynamic_cast<controls::TextBox*>(c)) {
            if (box->locked()) return;
            // Appends one digit ("12" becomes "12" plus 0 to 9), then leaves the box so the edit
            // is finished.
            act(program::ScriptVerb::Type, n, box->text() + std::to_string(random() % 10));
            act(program::ScriptVerb::Leave, n);
        } else if (auto* bar = dynamic_cast<controls::ScrollBar*>(c)) {
            // The span counts both ends: min 0 and max 100 give 101 values, so the value lands in
            // 0..100.
            const int span = bar->max() - bar->min() + 1;
            act(program::ScriptVerb::Scroll, n, {},
                bar->min() + static_cast<int>(random() % static_cast<unsigned>(span)));
        } else if (dynamic_cast<controls::CheckBox*>(c) || dynamic_cast<controls::Button*>(c)) {
            act(program::ScriptVerb::Click, n);
        }
    }

    controls::FakeClock clock_;
    controls::FakeDesktop desktop_;
    program::AnswerSource answers_;
    program::OutsideClock outsideClock_;
    program::OutsideDesktop outsideDesktop_;
    controls::VirtualScheduler scheduler_;
    std::unique_ptr<form::World> world_;
    std::unique_ptr<program::Recorder> recorder_;
    std::unique_ptr<program::InputPath> input_;
};

// Each iteration builds a fresh window, so the journal starts empty; the construction time is
// timed too.
void JournalBytesPerHour(benchmark::State& state, bool user) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto hour = std::make_unique<WindowHour>();
        bytes = hour->run(user);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["journal_bytes_per_hour"] = static_cast<double>(bytes);
    // An hour times 24, in millions of bytes: 500 000 bytes an hour gives 12.
    state.counters["journal_MB_per_day"] = static_cast<double>(bytes) * 24 / 1e6;
}

// One iteration suffices because each is a full virtual hour.
BENCHMARK_CAPTURE(JournalBytesPerHour, IdleWindow, false)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(JournalBytesPerHour, MonkeyWindow, true)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
