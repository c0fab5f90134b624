// Building the events' CSV lines as the events come, and counting them.
#include "batch/event_table.h"

#include <utility>

#include "batch/batch_dump.h"
#include "physics/body_table.h"

namespace batch {

EventTable::EventTable(form::World& world, std::function<long long()> nowMs)
    : world_(world), nowMs_(std::move(nowMs)) {
    // The listener captures `this`, so every logged event reaches add while the table lives; the
    // destructor removes it again.
    world_.eventLog.listener = [this](const form::RunEvent& e) { add(e); };
}

EventTable::~EventTable() {
    world_.eventLog.listener = nullptr;
}

std::string_view EventTable::kindName(form::RunEventKind kind) {
    switch (kind) {
        case form::RunEventKind::Merger:
            return "merger";
        case form::RunEventKind::Escape:
            return "escape";
        case form::RunEventKind::Nova:
            return "nova";
        case form::RunEventKind::Launch:
            return "launch";
        case form::RunEventKind::SequenceDone:
            return "sequence";
    }
    return "";
}

void EventTable::add(const form::RunEvent& e) {
    // counts_ is indexed by the kind's number, which summary reads back by the same cast.
    ++counts_[static_cast<int>(e.kind)];
    const auto& t = world_.table;
    // A line's fields: iteration, milliseconds from nowMs_, kind, row, name, other row, other
    // name, then mass and position.
    std::string line = std::to_string(world_.run.Iteration);
    line += ',';
    line += std::to_string(nowMs_());
    line += ',';
    line += kindName(e.kind);
    // A negative row leaves its field empty.
    auto row = [&line](int r) {
        line += ',';
        if (r >= 0) line += std::to_string(r);
    };
    row(e.row);
    line += ',';
    line += csvField(e.name);
    row(e.otherRow);
    line += ',';
    line += csvField(e.otherName);
    // The numbers of the event's first row as they stand when it is logged:
    // a merger's survivor with the victim's mass added, a new craft at its start.
    if (e.row >= 0) {
        // The row goes through clampRow before it indexes the table.
        const auto k = static_cast<std::size_t>(physics::clampRow(e.row));
        for (double v : {t.Mass[k], t.PosX[k], t.PosY[k], t.PosZ[k]}) {
            line += ',';
            line += csvNumber(v);
        }
    } else {
        // No row: four empty fields keep every line with the same number of columns.
        line += ",,,,";
    }
    line += '\n';
    lines_ += line;
}

std::string EventTable::csv() const {
    std::string out(kEventsHeader);
    out += '\n';
    out += lines_;
    return out;
}

std::string EventTable::summary() const {
    // A negative TopIndex counts no rows; otherwise rows 0 to top whose Dead flag is zero are
    // live.
    const int top = world_.run.TopIndex < 0 ? -1 : physics::clampRow(world_.run.TopIndex);
    long long live = 0;
    for (int i = 0; i <= top; ++i)
        if (world_.table.Dead[static_cast<std::size_t>(i)] == 0) ++live;
    using K = form::RunEventKind;
    auto n = [this](K k) { return std::to_string(counts_[static_cast<int>(k)]); };
    // E.g. "live 12, mergers 3, escapes 0, novas 1, launches 2"; sequence events are counted but
    // not shown.
    return "live " + std::to_string(live) + ", mergers " + n(K::Merger) + ", escapes " +
           n(K::Escape) + ", novas " + n(K::Nova) + ", launches " + n(K::Launch);
}

}  // namespace batch
