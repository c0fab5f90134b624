// Writing events.txt: every line opens, writes and closes the file, so the log
// is complete on disk after each event. Failures are ignored on purpose.
#include "sim/event_log.h"

#include <cstdio>

#include "common/file_write.h"
#include "physics/body_table.h"

namespace sim {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kPrintZone = 14;

/// Writes everything or reports false; never throws.
bool writeAll(std::FILE* f, std::string_view text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), f) == text.size();
}

void appendRaw(const form::World& world, std::string_view line) {
    std::FILE* f = std::fopen(eventLogPath(world).c_str(), "ab");
    if (!f) return;
    writeAll(f, line);
    writeAll(f, kLineEnd);
    std::fclose(f);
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

void appendPlainLine(form::World& world, std::string_view text) {
    appendRaw(world, text);
}

void appendStampedLine(form::World& world, std::string_view text) {
    appendRaw(world, twoItems(timeOfDay(world), text));
}

void rewriteLog(form::World& world, std::string_view h1, std::string_view h2) {
    const controls::DateTime now = world.clock.now();
    std::string content;
    content.append(h1).append(kLineEnd);
    content.append(h2).append(kLineEnd);
    content.append(twoItems(controls::timeText(now), controls::dateText(now))).append(kLineEnd);

    // The header replaces the old log in one step; when that cannot be done
    // (a full disk), the log is truncated in place so that the previous
    // run's lines never pass for this run's.
    const std::string path = eventLogPath(world);
    if (common::writeWholeFile(path, content)) return;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        writeAll(f, content);
        std::fclose(f);
    }
}

void logMessage(form::World& world, std::string_view text) {
    showMessage(world, text);
    world.run.LastMessage = world.form.Labill.caption();
    appendStampedLine(world, world.run.LastMessage);
}

void Estrange(form::World& world, int i) {
    const std::string text = world.table.BodyName[physics::clampRow(i)] + " has left the system";
    appendStampedLine(world, text);
    showMessage(world, text);
}

}  // namespace sim
