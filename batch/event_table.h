// The run's events as data: one CSV line per line of the event log (a
// merger, an escape, a nova, a launch, a finished firing sequence) with the
// iteration and virtual time it came at, and the counts that --summary prints.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "form/world.h"

namespace batch {

/// The header of --events, without its line end.
inline constexpr std::string_view kEventsHeader =
    "iteration,ms,kind,row,name,otherrow,othername,mass,posx,posy,posz";

class EventTable {
  public:
    /// Listens to `world`'s event log from now on; `nowMs` tells the virtual
    /// time. The table must outlive the World's use of it.
    EventTable(form::World& world, std::function<long long()> nowMs);
    EventTable(const EventTable&) = delete;
    EventTable& operator=(const EventTable&) = delete;
    ~EventTable();

    /// Header and one line per event so far.
    std::string csv() const;

    /// "live 392, mergers 5, escapes 3, novas 1, launches 0": the rows of the
    /// table whose dead is 0, and the events of each kind so far.
    std::string summary() const;

    /// The kind's name in the table ("merger", "escape", "nova", "launch",
    /// "sequence").
    static std::string_view kindName(form::RunEventKind kind);

  private:
    void add(const form::RunEvent& event);

    form::World& world_;
    std::function<long long()> nowMs_;
    std::string lines_;
    long long counts_[5] = {};
};

}  // namespace batch
