// A local's name trails its body: it is put on the side opposite to the
// body's motion relative to the selected body.
#include "focus/focus_labels.h"

#include <cmath>
#include <string>

#include "common/numbers.h"
#include "common/text_format.h"
#include "sim/body_labels.h"
#include "sim/main_views.h"

namespace focus {

namespace {

// Every font size changed for a label goes back to this size afterwards.
constexpr double kRestingSize = 10;

std::string nameWithRow(const std::string& name, int j) {
    return name + common::withLeadingBlank(j);
}

void printBoth(controls::Canvas& moon, controls::Canvas& side, const std::string& text) {
    moon.print(text);
    side.print(text);
}

}  // namespace

// The font size is 12 by default, WorldType·2.5 + 6 when OptUp 1 or 2 is selected (WorldType 4
// gives 16), and 22 for row 2 whatever is selected.
void labelSelected(form::World& world) {
    const auto& t = world.table;
    auto& f = world.form;
    auto& moon = f.PicMoon.canvas;
    auto& side = f.PicSide.canvas;
    const int focusRow = physics::clampRow(world.run.Focus);
    const std::string& name = t.BodyName[focusRow];

    double z = 12;
    if (f.OptUp[2].selected() || f.OptUp[1].selected()) z = t.WorldType[focusRow] * 2.5 + 6;
    if (focusRow == 2) z = 22;
    moon.font.size = z;
    side.font.size = z;

    const int length = sim::nameLength(name);
    // This moves left by half the name's estimated width: size 12 and length 6 give 360 twips.
    moon.currentX = moon.currentX - moon.font.size * 5 * length;
    moon.currentY = moon.heightTwips() / 2.0 - 111 + moon.font.size * 20;
    side.currentX = moon.currentX;
    // The side label sits at half the picture's height plus size·20, without the 111-twip lift
    // used in PicMoon.
    side.currentY = side.font.size * 20 + side.heightTwips() / 2.0;

    const common::Rgb colour = sim::bodyColour(world, focusRow);
    moon.foreColour = colour;
    moon.font.bold = false;
    moon.print(name);
    side.foreColour = colour;
    side.print(name);

    // Bold is left false for the prints that follow.
    moon.font.size = kRestingSize;
    side.font.size = kRestingSize;
}

void labelLocal(form::World& world, int j) {
    j = physics::clampRow(j);
    const auto& t = world.table;
    const auto& run = world.run;
    auto& f = world.form;
    auto& moon = f.PicMoon.canvas;
    auto& side = f.PicSide.canvas;
    const int focusRow = physics::clampRow(run.Focus);
    const std::string& name = t.BodyName[j];

    const common::Rgb colour = sim::bodyColour(world, j);
    moon.foreColour = colour;
    side.foreColour = colour;
    // A local moving right relative to the selected body has its label put to the left, by
    // 100·length + 50 twips; otherwise the label starts at the marker.
    if (t.VelX[j] - t.VelX[focusRow] > 0) {
        const double shift = 100.0 * sim::nameLength(name) + 50;
        moon.currentX -= shift;
        side.currentX -= shift;
    }
    // A positive relative velocity lifts the label 300 twips, otherwise it drops 50; PicMoon uses
    // Y and PicSide uses Z.
    moon.currentY += t.VelY[j] - t.VelY[focusRow] > 0 ? -300 : 50;
    side.currentY += t.VelZ[j] - t.VelZ[focusRow] > 0 ? -300 : 50;

    const int type = t.WorldType[j];
    // Index 6 and any unlisted index print no name.
    switch (f.OptUpGroup.selectedIndex()) {
        case 7:
            // Case 7 labels only the row whose number is typed in TxTag, with the number appended.
            if (static_cast<double>(j) == common::val(f.TxTag.text()))
                printBoth(moon, side, nameWithRow(name, j));
            break;
        case 5:
        case 0:
            // Only PicMoon's size changes here, so PicSide prints at whatever size it already has.
            moon.font.size = type == 1 ? 12 : 15;
            printBoth(moon, side, name);
            moon.font.size = kRestingSize;
            break;
        case 4:
            if (j < run.ReserveCount + run.AttractorTop)
                printBoth(moon, side, nameWithRow(name, j));
            break;
        case 3:
            if (j <= 27) printBoth(moon, side, name);
            break;
        case 2: {
            // WorldType 3 gives floor(5.1) + 6 = 11, raised to 16 in PicMoon for rows 0 to 5.
            const double size = std::floor(type * 1.7) + 6;
            moon.font.size = size;
            side.font.size = size;
            if (moon.font.size < 16 && j < 6) moon.font.size = 16;
            moon.currentY -= 10 * moon.font.size;
            printBoth(moon, side, name);
            // The side picture keeps this size for the labels after it.
            moon.font.size = kRestingSize;
            break;
        }
        case 1:
            // Case 1 labels only world types above 1, each with its row number.
            if (type > 1) printBoth(moon, side, nameWithRow(name, j));
            break;
        default:
            break;
    }
}

}  // namespace focus
