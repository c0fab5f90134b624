// Timed actions on the window's controls (a batch run's --script FILE): one action a line,
// "AT VERB CONTROL[=TEXT]", run after AT iterations. Reading a script needs
// no Qt and touches nothing but the text, so a bad script stops the run
// before anything has happened.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/timer.h"
#include "form/world.h"
#include "sim/main_loop.h"

namespace program {

/// What a line does. Set to Tick are actions a script may take; a recording's
/// journal has them too, and besides them what the program read from outside
/// (Read), the state now and then (Check) and at the end (End), a typed text
/// as the change it made to the box (Edit), and a run of timer ticks on one
/// line (Ticks).
enum class ScriptVerb {
    Set,
    Click,
    DoubleClick,
    Scroll,
    Key,
    Type,
    Leave,
    Point,
    DoublePoint,
    Wheel,
    Tick,
    Read,
    Check,
    End,
    Edit,
    Ticks
};

/// The name by which point, dblpoint and wheel call the window's own surface,
/// the main view.
inline constexpr std::string_view kSurfaceName = "Form";

/// What a Read line holds: the time of day, whether the help window was
/// shown, whether a web page opened, the status line an outside key left
/// (F12, Ctrl+S, Ctrl+O, Ctrl+Shift+S: their files are not replayed), the
/// parameter file's text.
inline constexpr std::string_view kReadKinds[] = {"clock",  "help", "url",
                                                  "status", "file", "folder"};

/// The timers a ticks line names by their place in this list. The list only
/// ever grows at its end, so that every recording keeps its meaning.
inline constexpr std::string_view kTickTimers[] = {
    "Tr", "TimZkrol", "TimWheel", "TimJonah", "Tix", "Tiball", "TimWo", "TimAfrica", "TiK"};

/// One tick of a ticks line: the timer's place in kTickTimers, and the
/// iterations and milliseconds of the session since the tick before it (for
/// the first, since the line's own AT and milliseconds).
struct TickEntry {
    int timer = 0;
    long long iterations = 0;
    long long ms = 0;
    /// Whether the tick's handler read the clock ("c" after the tick, then
    /// the seconds since the clock's last read when not 0).
    bool readsClock = false;
    long long clockSeconds = 0;
};

struct ScriptAction {
    long long at = 0;  ///< iterations run when the action happens
    ScriptVerb verb = ScriptVerb::Click;
    /// Control, view or timer name ("Cdp(3)"), the key's name, or what was read
    std::string control;
    /// What follows the first "=", trailing blanks dropped; for type and read
    /// with its escapes undone
    std::string text;
    bool hasText = false;
    int scrollValue = 0;  ///< scroll's value, wheel's notches
    double x = 0;         ///< point's place in twips of the view
    double y = 0;
    bool large = false;  ///< wheel: by the large step
    int line = 0;        ///< line number in the file, from 1
    /// edit: the box keeps its first `keep` bytes, loses the `drop` after them
    /// and takes `text` in their place
    long long keep = 0;
    long long drop = 0;
    /// The session's milliseconds when the action happened, -1 when unknown
    /// (a ticks line's first tick; a recording of format 1 has none)
    long long sessionMs = -1;
    std::vector<TickEntry> ticks;  ///< a ticks line's ticks
};

/// The text that `edit` makes of a box's text `before`.
std::string editedText(std::string_view before, const ScriptAction& edit);
/// The edit that turns `before` into `after`: what lies between their common
/// beginning and common end (never inside a UTF-8 character).
ScriptAction editBetween(std::string_view before, std::string_view after);
/// The iterations run at the action's last tick (a ticks line), or at the action.
long long lastAtOf(const ScriptAction& action);
/// The ticks line's text for its ticks.
std::string ticksText(const std::vector<TickEntry>& ticks);

/// Whether a reader takes a script, or a recording's journal, whose lines keep
/// their order and may also read, check and name every key.
enum class ScriptKind { Script, Journal };

/// One action as a line of the script format, without its line end.
std::string scriptLine(const ScriptAction& action);

struct ScriptRead {
    std::vector<ScriptAction> actions;  ///< in the order they run: by AT, ties in file order
    std::string error;                  ///< "FILE:LINE: reason", empty when the script is good
};

/// Types `text` into the box called `name` and leaves it, or clicks the check
/// box of that name to 0 or 1: what --set and a script's set do. The reason
/// when it cannot be done.
std::optional<std::string> applySetting(form::Form& form, const std::string& name,
                                        const std::string& text);

/// Reads a script's text. `fileName` names it in the error; `lastAt` is the
/// run's number of iterations. Control names are looked up in `form`, whose
/// kinds and scroll ranges decide which verbs and values they take.
ScriptRead readScript(std::string_view text, const std::string& fileName, long long lastAt,
                      form::Form& form, ScriptKind kind = ScriptKind::Script, int firstLine = 1);

/// A script kept as its text and, per action, when it runs and where its line
/// starts: 16 bytes an action beside the text, so that a long script costs
/// memory in proportion to its size. Each line is read again when it runs.
struct ScriptPlan {
    struct Entry {
        long long at;
        std::uint32_t offset;  ///< of the line in `text`
        std::int32_t line;
    };
    std::string text;
    std::vector<Entry> entries;  ///< in the order they run: by AT, ties in file order
    long long lastAt = 0;
    std::string error;  ///< "FILE:LINE: reason", empty when the script is good

    /// The action of entries[k], read from its line.
    ScriptAction action(std::size_t k, form::Form& form) const;
};

/// Reads a script's whole text as readScript() does, keeping it as a plan.
ScriptPlan planScript(std::string text, const std::string& fileName, long long lastAt,
                      form::Form& form);

/// The same for a file; an unreadable file is an error of line 0 with its reason.
ScriptPlan readScriptFile(const std::string& fileName, long long lastAt, form::Form& form);

/// The script verbs a control takes, in the order of the script format
/// ("set dblclick" for a text box), empty for none; set is --set's too.
std::string verbsTaken(controls::Control& control);

/// Performs one action on the World's controls as the user (or --set) would;
/// read, check and end lines do nothing here. Input reaches this through
/// InputPath, which records it first.
void performAction(form::World& world, const ScriptAction& action);

/// Performs the actions on the World's controls through the one input path.
class ScriptRunner {
  public:
    ScriptRunner(form::World& world, std::vector<ScriptAction> actions);
    ScriptRunner(form::World& world, ScriptPlan plan);
    /// Runs the actions due once `iterations` iterations have run.
    void runDue(long long iterations);
    /// Whether the pause holds the run: no iteration can run until an action
    /// resumes it or asks for one step.
    bool heldByPause() const;
    /// The line of the key Space that paused the run last, 0 for none.
    int pausedByLine() const { return pausedByLine_; }
    /// Performs one action through the input path.
    void perform(const ScriptAction& action);

  private:
    form::World& world_;
    std::vector<ScriptAction> actions_;
    std::size_t next_ = 0;
    ScriptPlan plan_;
    std::size_t nextPlanned_ = 0;
    int pausedByLine_ = 0;
};

/// The run after the scenario press: the actions of AT 0, then each iteration,
/// its virtual time and the actions due after it; `done` hears the count of
/// iterations run after each one. AT counts iterations, so while the pause
/// holds the run no later action can come due: the run ends there, and the
/// count it returns is below `iterations`.
long long runScripted(sim::MainLoop& loop, controls::VirtualScheduler& scheduler,
                      ScriptRunner& script, long long iterations, long long msPerIteration,
                      const std::function<void(long long)>& done = {});

}  // namespace program
