// The status line and the event log events.txt: the line forms, the header a
// run starts with, and the messages of escapes and mergers.
#pragma once

#include <string>
#include <string_view>

#include "form/world.h"

namespace sim {

/// events.txt inside the World's folder.
std::string eventLogPath(const form::World& world);

/// Replaces the status line (`Labill`).
void showMessage(form::World& world, std::string_view text);

/// Tells the user that one of the program's files cannot be read or written:
/// on the status line, and to the desktop (batch mode prints it).
void tellFileFault(form::World& world, std::string_view text);

/// Appends the text and a line end. The run never stops for a log that cannot
/// be written: the line is skipped, and the first such line of a run tells
/// the user.
void appendPlainLine(form::World& world, std::string_view text);
/// Appends the time of day, the separator and the text.
void appendStampedLine(form::World& world, std::string_view text);
/// Discards the old log and writes h1, h2 and a time-and-date line; a new run
/// that cannot write its log tells the user again.
void rewriteLog(form::World& world, std::string_view h1, std::string_view h2);

/// Tells the log's listener, if any, of an event just logged.
void noteEvent(form::World& world, form::RunEvent event);

/// Shows the text, keeps it as `LastMessage` and logs it with a time stamp.
void logMessage(form::World& world, std::string_view text);

/// Logs and then shows that body i has left the system.
void Estrange(form::World& world, int i);

/// The two items of a line, the second starting at the next print zone of 14 columns.
std::string twoItems(std::string_view first, std::string_view second);

}  // namespace sim
