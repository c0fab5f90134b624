// Appending to the list of new objects and refreshing its label.
#include "interventions/new_objects.h"

#include "common/text_format.h"

namespace interventions {

void addNewObject(form::World& world, int row) {
    constexpr int kLast = physics::kMaxRow;
    const int row0 = physics::clampRow(row);
    // The label shows ten entries past the first one shown, so the count
    // stays ten below the list's end.
    const int count = world.NewObjectCount + 1 > kLast - 10 ? kLast - 10 : world.NewObjectCount + 1;
    world.NewObjectCount = static_cast<std::int16_t>(count);
    world.NewObjects[static_cast<std::size_t>(count)] =
        world.table.BodyName[row0] + "  " + common::withLeadingBlank(row);

    const int first = count <= 10 ? 1 : count - 10;
    std::string shown;
    for (int i = first; i <= first + 10; ++i)
        shown += world.NewObjects[static_cast<std::size_t>(i)] + "\r";
    world.form.LaNu.setCaption(shown);
}

}  // namespace interventions
