// Writing events.txt: every line opens, writes and closes the file, so the log
// is complete on disk after each event. A log that cannot be written never
// stops the run.
#include "sim/event_log.h"

#include "common/file_write.h"
#include "physics/body_table.h"

namespace sim {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kPrintZone = 14;

void tellLogFault(form::World& world, const common::FileWriteResult& result) {
    if (world.eventLog.faultTold) return;
    world.eventLog.faultTold = true;
    tellFileFault(
        world, "events.txt cannot be written (" + result.reason + "); the run goes on without it");
}

void appendRaw(form::World& world, std::string_view line) {
    if (!world.eventLog.written) return;
    std::string text(line);
    text.append(kLineEnd);
    if (const auto result = common::appendToFile(eventLogPath(world), text); !result)
        tellLogFault(world, result);
}

std::string timeOfDay(const form::World& world) {
    return controls::timeText(world.clock.now());
}

}  // namespace

std::string eventLogPath(const form::World& world) {
    if (world.folder.empty()) return "events.txt";
    if (world.folder.back() == '/') return world.folder + "events.txt";
    return world.folder + "/events.txt";
}

std::string twoItems(std::string_view first, std::string_view second) {
    std::string line(first);
    line.append(kPrintZone - first.size() % kPrintZone, ' ');
    line.append(second);
    return line;
}

void showMessage(form::World& world, std::string_view text) {
    world.form.Labill.setCaption(std::string(text));
}

void tellFileFault(form::World& world, std::string_view text) {
    showMessage(world, text);
    world.desktop.fileFault(std::string(text));
}

void appendPlainLine(form::World& world, std::string_view text) {
    appendRaw(world, text);
}

void appendStampedLine(form::World& world, std::string_view text) {
    appendRaw(world, twoItems(timeOfDay(world), text));
}

void rewriteLog(form::World& world, std::string_view h1, std::string_view h2) {
    world.eventLog.faultTold = false;
    if (!world.eventLog.written) return;
    const controls::DateTime now = world.clock.now();
    std::string content;
    content.append(h1).append(kLineEnd);
    content.append(h2).append(kLineEnd);
    content.append(twoItems(controls::timeText(now), controls::dateText(now))).append(kLineEnd);

    // The header replaces the old log in one step; when that cannot be done
    // (a full disk), the log is truncated in place so that the previous
    // run's lines never pass for this run's.
    const std::string path = eventLogPath(world);
    common::FileWriteResult result = common::writeWholeFile(path, content);
    if (!result) result = common::appendToFile(path, content, true);
    if (!result) tellLogFault(world, result);
}

void noteEvent(form::World& world, form::RunEvent event) {
    if (world.eventLog.listener) world.eventLog.listener(event);
}

void logMessage(form::World& world, std::string_view text) {
    showMessage(world, text);
    world.run.LastMessage = world.form.Labill.caption();
    appendStampedLine(world, world.run.LastMessage);
}

void Estrange(form::World& world, int i) {
    const std::string text = world.table.BodyName[physics::clampRow(i)] + " has left the system";
    // Shown first, so that a log that cannot be written has the last word.
    showMessage(world, text);
    appendStampedLine(world, text);
}

}  // namespace sim
