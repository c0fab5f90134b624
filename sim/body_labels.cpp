// The labelling rules of the main view: where a label goes, which bodies get
// one under each option, and its font size.
#include "sim/body_labels.h"

#include <algorithm>
#include <string>

#include "common/numbers.h"

#include "common/text_format.h"
#include "sim/main_views.h"

namespace sim {

namespace {

/// The largest size a label can grow to; only the selected body's extra points
/// can push the size up when its class matches no size rule.
constexpr double kMaxFontSize = 2048;

// Denser fields get smaller labels: 30 or fewer live bodies print at 12, and more than 150 at 7;
// 60 bodies give 10.
double byLiveCountAll(int n) {
    if (n <= 30) return 12;
    if (n <= 50) return 11;
    if (n <= 75) return 10;
    if (n <= 100) return 9;
    if (n <= 150) return 8;
    return 7;
}

// The steps are shifted from byLiveCountAll: 30 bodies give 11 here instead of 12, and 100 give 7
// instead of 9.
double byLiveCountSmall(int n) {
    if (n < 30) return 12;
    if (n <= 40) return 11;
    if (n <= 50) return 10;
    if (n <= 75) return 9;
    if (n <= 99) return 8;
    return 7;
}

/// 0 when the size class matches no row of the rule.
double emphasisSize(int type) {
    // Class 2 gives 8, each class above adds 2 (class 7 gives 18), any class above 7 gives 20, and
    // classes below 2 give 0.
    if (type > 7) return 20;
    if (type >= 2) return 8 + 2 * (type - 2);
    return 0;
}

// Classes 2..7 give 12 to 24, class 1 gives 8, any class above 7 gives 28, and 0 or below give 0.
double mostestSize(int type) {
    switch (type) {
        case 7:
            return 24;
        case 6:
            return 20;
        case 5:
            return 18;
        case 4:
            return 16;
        case 3:
            return 14;
        case 2:
            return 12;
        case 1:
            return 8;
        default:
            return type > 7 ? 28 : 0;
    }
}

// The label text is the name followed by i in the form withLeadingBlank gives it.
std::string nameAndNumber(const std::string& name, int i) {
    return name + common::withLeadingBlank(i);
}

}  // namespace

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte "é" counts as
// one character.
int nameLength(std::string_view name) {
    int n = 0;
    for (const char c : name)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

void NamePlanet(form::World& world, int X, int Y, int i) {
    i = physics::clampRow(i);
    const auto& t = world.table;
    const auto& run = world.run;
    // Dead rows, and points on or outside the view's edges, get no label.
    if (t.Dead[i] == 1) return;
    if (!(X > 0 && X < form::kMainViewWidthTwips && Y > 0 && Y < form::kMainViewHeightTwips))
        return;

    const int focus = physics::clampRow(run.Focus);
    const std::string& name = t.BodyName[i];
    // A label normally starts 150 twips to the right of its point. Row 2 is moved left by 60 twips
    // per character of the focus body's name, not its own. The focus body is moved left by 150
    // twips per character of its own name. When row 2 is the focus, the row-2 rule applies.
    int left = X + 150;
    if (i == 2)
        left = X - 60 * nameLength(t.BodyName[focus]);
    else if (i == focus)
        left = X - 150 * nameLength(name);
    int top = Y;
    // Row 2 stays level; rows 4 and 27 and bodies moving with positive VelY are raised by fixed
    // amounts.
    if (i == 2)
        top = Y;
    else if (i == 4)
        top = Y - 240;
    else if (i == 27)
        top = Y - 60;
    else if (t.VelY[i] > 0)
        top = Y - 300;

    auto& surface = world.form.surface;
    surface.currentX = left;
    surface.currentY = top;
    surface.foreColour = bodyColour(world, i);

    // A size of 0 is ignored, so a rule that matches nothing keeps the size the previous label
    // left.
    const auto setSize = [&surface](double size) {
        if (size > 0) surface.font.size = size;
    };
    const int type = t.WorldType[i];
    const int live = run.LiveCount;
    switch (world.form.OptUpGroup.selectedIndex()) {
        case 0:
            setSize(byLiveCountAll(live));
            surface.print(nameAndNumber(name, i));
            break;
        case 1:
            if (type <= 1) break;
            setSize(emphasisSize(type));
            surface.print(name);
            break;
        case 2:
            setSize(mostestSize(type));
            // The focus body gets 8 points added to whatever size stands, capped at kMaxFontSize.
            // A class that matches no rule therefore grows from the previous label's size.
            if (i == focus) surface.font.size = std::min(surface.font.size + 8, kMaxFontSize);
            surface.print(name);
            break;
        case 3:
            if (i > 27) break;
            setSize(11);
            surface.print(nameAndNumber(name, i));
            break;
        case 4:
            // Only rows below ReserveCount + AttractorTop are labelled under this option.
            if (i >= run.ReserveCount + run.AttractorTop) break;
            setSize(8);
            surface.print(nameAndNumber(name, i));
            break;
        case 5:
            if (type >= 2) break;
            setSize(i == focus ? 13 : byLiveCountSmall(live));
            surface.print(nameAndNumber(name, i));
            break;
        case 7:
            if (i == focus) {
                setSize(14);
                surface.print(name);
            } else if (static_cast<double>(i) == common::val(world.form.TxTag.text())) {
                setSize(10);
                surface.print(name);
            }
            break;
        default:
            break;
    }
}

}  // namespace sim
