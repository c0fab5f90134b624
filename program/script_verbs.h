// What each verb of a script line does, in one table: the manual page, the
// README and the help texts are made from it or checked against it.
#pragma once

#include <string_view>

#include "program/script.h"

namespace program {

// One row of the verb table: how a line of the verb is written, one sentence of what it does, and
// whether only a journal carries it.
struct VerbHelp {
    ScriptVerb verb;
    std::string_view usage;  ///< the verb and what follows it: "set NAME=TEXT"
    // One sentence, written to be used as it stands wherever the verbs are explained; usage and
    // help both point into string literals, so the whole table is built at compile time.
    std::string_view help;
    /// Only a recording's journal has these lines; a script cannot give them.
    bool journalOnly = false;
};

// Each of the 16 ScriptVerb values has exactly one row, but End comes after Edit and Ticks here,
// so a verb's row must be found by its verb field and not by using the enum's value as an index.
// The journalOnly rows are the last five: Read, Check, Edit, Ticks and End. Ticks' help names the
// timers as a literal in kTickTimers' order, so a timer added to that list must be added to this
// text as well.
inline constexpr VerbHelp kVerbHelp[] = {
    {ScriptVerb::Set, "set NAME=TEXT",
     "type TEXT into a box and leave it (0 or 1 for a check box), as --set does"},
    {ScriptVerb::Click, "click NAME",
     "click a button, check box, option button, label or picture; a click on a check box "
     "toggles it, one on a disabled control does nothing"},
    {ScriptVerb::DoubleClick, "dblclick NAME", "double-click a box, a label or a picture"},
    {ScriptVerb::Scroll, "scroll NAME=VALUE",
     "move a scroll bar to a whole value in its range; its change handler runs when the value "
     "changes"},
    {ScriptVerb::Key, "key NAME",
     "press a keyboard shortcut of the window, by its name in any case"},
    {ScriptVerb::Type, "type NAME=TEXT",
     "the text of a box as the user has typed it so far, with its change handling, without "
     "leaving the box; TEXT keeps its blanks and takes \\\\, \\n, \\r, \\t, \\xHH and \\s (a "
     "blank) for what a line cannot hold"},
    {ScriptVerb::Leave, "leave NAME", "the box loses the keyboard focus"},
    {ScriptVerb::Point, "point VIEW=X,Y",
     "a click of the mouse at X,Y twips of a picture, or of Form, the main view: it selects the "
     "body there"},
    {ScriptVerb::DoublePoint, "dblpoint VIEW=X,Y", "a double click of the mouse there"},
    {ScriptVerb::Wheel, "wheel VIEW=N[,large]",
     "N notches of the mouse wheel over a view, by the large step with large"},
    {ScriptVerb::Tick, "tick TIMER",
     "one tick of a timer of the window: its handler runs, its countdown to the next tick goes "
     "on as it was"},
    {ScriptVerb::Read, "read KIND=TEXT",
     "what the program read from outside: the time of day, the help window, a web page, an "
     "outside key's status line, the parameter file, the files folder the help names",
     true},
    {ScriptVerb::Check, "check state=HASH",
     "a hash of the body table at that iteration, at least a hundred iterations and a second "
     "apart",
     true},
    {ScriptVerb::Edit, "edit BOX=KEEP,DROP,TEXT",
     "a key typed into a box: the box keeps its first KEEP bytes, loses the DROP bytes after "
     "them and takes TEXT in their place",
     true},
    {ScriptVerb::Ticks, "ticks MS=T.I.M,...",
     "timer ticks, the first at the line's iterations and the session's MS milliseconds: each "
     "the timer's number (Tr TimZkrol TimWheel TimJonah Tix Tiball TimWo TimAfrica TiK from 0), "
     "the iterations and milliseconds since the tick before, and c with the seconds since the "
     "clock's last read when its handler read the clock",
     true},
    {ScriptVerb::End, "end state=HASH",
     "the last line: a hash of everything a saved run keeps but the time of day and the timers' "
     "phases",
     true},
};

}  // namespace program
