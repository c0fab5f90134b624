// The new-objects list keeps its entries in 1..NewObjectCount; entry 0 is never used.
#include "interventions/new_objects.h"

#include <algorithm>
#include <string>

#include "common/text_format.h"

namespace interventions {

namespace {
constexpr int kLastEntry = physics::kRows - 1;
}

void addNewObject(form::World& world, int row) {
    row = physics::clampRow(row);
    auto& list = world.NewObjects;
    // A count outside 0..kLastEntry is pulled back first, so the list is never indexed outside it.
    int count = std::clamp<int>(world.NewObjectCount, 0, kLastEntry);
    std::string entry = world.table.BodyName[row] + "  " + common::withLeadingBlank(row);
    // Full list: entries from 2 on move one place down, dropping entry 1 (the oldest), and the new
    // entry takes the last slot.
    if (count == kLastEntry) {
        std::move(list.begin() + 2, list.end(), list.begin() + 1);
    } else {
        ++count;
    }
    list[count] = std::move(entry);
    world.NewObjectCount = static_cast<std::int16_t>(count);
    showNewObjects(world);
}

void showNewObjects(form::World& world) {
    const int count = std::clamp<int>(world.NewObjectCount, 0, kLastEntry);
    // With 15 entries, first = 5 and the label shows entries 5..15, eleven lines.
    const int first = count <= 10 ? 1 : count - 10;
    std::string text;
    for (int k = first; k <= first + 10 && k <= kLastEntry; ++k) {
        text += world.NewObjects[k];
        text += '\r';
    }
    world.form.LaNu.setCaption(std::move(text));
}

}  // namespace interventions
