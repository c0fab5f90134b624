// The window's start from the command line: the files folder claimed, then
// what the command line names (a saved run, a recording, a scenario) opened
// in the loaded window. A refusal is shown in a message box as well as on
// standard error, since a file manager that started the program shows no
// terminal.
#pragma once

#include <string>

#include "app/command_line.h"
#include "common/reason.h"
#include "desktop/desktop_program.h"

namespace app {

/// The refusal on standard error ("tavlen: TEXT") and in a message box.
void refuseInWindow(const std::string& text);

/// After program.start(): opens what `line` names. The reason when it is
/// refused, which has then been said on standard error and in a message box.
common::Reason openFromCommandLine(desktop::DesktopProgram& program, const CommandLine& line);

}  // namespace app
