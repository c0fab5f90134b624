// The window's layout: every control sits inside the window and its parent,
// no two shown controls cover each other, and every text fits its control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <map>
#include <memory>

#include "controls/clock.h"
#include "controls/desktop.h"
#include "desktop/desktop_program.h"
#include "desktop/fonts.h"
#include "desktop/scaled_style.h"
#include "form/control_registry.h"
#include "form/world.h"
#include "program/wiring.h"
#include "scenario/window_load.h"
#include "tests/qt_test_support.h"

namespace {

// Builds the world from a fake clock and a fake desktop in a temporary folder, with no wiring.
// world is declared after clock, desktop and folder, which it uses, and f refers into world, so
// the order of these members matters.
struct Layout : ::testing::Test {
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    apptest::TempFolder folder;
    std::unique_ptr<form::World> world =
        std::make_unique<form::World>(folder.str(), clock, desktop);
    form::Form& f = world->form;
};

// Rectangles stay in twips here; the tests divide by 15 wherever they need pixels.
QRect rectOf(const controls::Control& c) {
    const controls::Place& p = c.place();
    return QRect(p.left, p.top, p.width, p.height);
}

/// Meant to lie over other controls: the help text, the wide view and the
/// controls that stay hidden until the code shows them.
bool coversOthersOnPurpose(const controls::Control& c) {
    // Only these two controls are left out of the overlap check, and they are matched by name.
    return c.name() == "Label13" || c.name() == "FrameB";
}

// allControls must list each control once and each parent before its children, and findControl
// must find every listed control by its own name while returning nullptr for an unknown name.
TEST_F(Layout, EachControlIsListedOnceAndAfterItsParent) {
    std::map<const controls::Control*, std::size_t> position;
    const auto all = form::allControls(f);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(position.emplace(all[i], i).second) << all[i]->name() << " twice";
        EXPECT_EQ(form::findControl(f, all[i]->name()), all[i]);
    }
    for (const controls::Control* c : all) {
        if (!c->parent()) continue;
        ASSERT_TRUE(position.count(c->parent())) << c->name();
        EXPECT_LT(position[c->parent()], position[c]) << c->name();
    }
    EXPECT_EQ(form::findControl(f, "NoSuchControl"), nullptr);
}

TEST_F(Layout, EveryControlLiesInsideItsParentOrTheWindow) {
    for (controls::Control* c : form::allControls(f)) {
        const QRect r = rectOf(*c);
        EXPECT_GT(r.width(), 0) << c->name();
        EXPECT_GT(r.height(), 0) << c->name();
        // The focus frame, placed by the window description, ends one pixel
        // past the window's right edge.
        const QRect outer =
            c->parent() ? QRect(0, 0, c->parent()->place().width, c->parent()->place().height)
                        : QRect(0, 0, form::kWindowWidthTwips + 15, form::kWindowHeightTwips);
        EXPECT_TRUE(outer.contains(r))
            << c->name() << " leaves " << (c->parent() ? c->parent()->name() : "the window");
    }
}

TEST_F(Layout, ShownControlsDoNotCoverEachOther) {
    // After the load, as the user first sees the window, and with the
    // controls that runs show (the clear row) shown too.
    scenario::windowLoad(*world);
    // These three controls are hidden after the load, so they are shown here to include them in
    // the overlap check.
    f.Command4.setVisible(true);
    f.CHacs.setVisible(true);
    f.TXref.setVisible(true);
    std::map<const controls::Control*, std::vector<controls::Control*>> siblings;
    for (controls::Control* c : form::allControls(f))
        if (c->visible() && !coversOthersOnPurpose(*c)) siblings[c->parent()].push_back(c);
    for (const auto& [parent, group] : siblings) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            for (std::size_t j = i + 1; j < group.size(); ++j) {
                const bool nested =
                    group[j]->parent() == group[i] || group[i]->parent() == group[j];
                if (nested) continue;
                // The views set in the window description touch by one pixel.
                const QRect a = rectOf(*group[i]).adjusted(16, 16, -16, -16);
                EXPECT_FALSE(a.intersects(rectOf(*group[j])))
                    << group[i]->name() << " covers " << group[j]->name();
            }
        }
    }
}

TEST_F(Layout, EveryCaptionAndDefaultTextFits) {
    apptest::application();
    scenario::windowLoad(*world);
    for (controls::Control* c : form::allControls(f)) {
        std::string text;
        // Room is in pixels at scale 1: the width in twips divided by 15. Buttons then lose 6 for
        // their frame, check boxes and options lose 22 for their indicator, and text boxes lose 4,
        // while labels keep the full width.
        int room = c->place().width / 15;
        if (auto* b = dynamic_cast<controls::Button*>(c)) {
            text = b->caption();
            room -= 6;
        } else if (auto* k = dynamic_cast<controls::CheckBox*>(c)) {
            text = k->caption();
            room -= 22;
        } else if (auto* o = dynamic_cast<controls::OptionButton*>(c)) {
            text = o->caption();
            room -= 22;
        } else if (auto* l = dynamic_cast<controls::Label*>(c)) {
            if (l->name() == "Label13" || l->name() == "LaNu") continue;  // several lines
            text = l->caption();
        } else if (auto* t = dynamic_cast<controls::TextBox*>(c)) {
            text = t->text();
            room -= 4;
        } else {
            continue;
        }
        if (text.empty()) continue;
        const QFontMetrics m(desktop::qtFont(c->font(), 1.0));
        EXPECT_LE(m.horizontalAdvance(QString::fromStdString(text)), room)
            << c->name() << " cannot show \"" << text << "\"";
        // A font's line height may exceed the control's height in pixels by at most 2.
        EXPECT_LE(m.height(), c->place().height / 15 + 2)
            << c->name() << " is too low for its font";
    }
}

/// The captions a control shows fit it at `scale` (1 for the full window):
/// one line for buttons, check boxes and options, whose indicator keeps its
/// size in pixels at any scale; word-wrapped lines for labels. Adds to
/// `misfits` one line per caption that does not fit.
void checkCaptions(form::Form& f, double scale, const std::string& when,
                   std::vector<std::string>& misfits) {
    // Unlike the fixed 22 used above, the indicator width and label spacing come from the style
    // built for this scale, so they follow what the style reports at each scale.
    const QStyle* style = desktop::styleForScale(scale);
    const int option = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                       style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    const int check = style->pixelMetric(QStyle::PM_IndicatorWidth) +
                      style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    for (controls::Control* c : form::allControls(f)) {
        std::string text;
        // The width is divided by 15 with integer division before scaling, so 1000 twips gives 66
        // pixels and, at 0.8, 52.8, which truncates to 52.
        const int width = static_cast<int>(c->place().width / 15 * scale);
        const int height = static_cast<int>(c->place().height / 15 * scale);
        int room = width;
        bool wraps = false;
        if (auto* b = dynamic_cast<controls::Button*>(c)) {
            text = b->caption();
            room -= 6;
        } else if (auto* k = dynamic_cast<controls::CheckBox*>(c)) {
            text = k->caption();
            room -= check + 2;
        } else if (auto* o = dynamic_cast<controls::OptionButton*>(c)) {
            text = o->caption();
            room -= option + 2;
        } else if (auto* l = dynamic_cast<controls::Label*>(c)) {
            if (l->name() == "Label13" || l->name() == "LaNu") continue;  // scrolls its lines
            text = l->caption();
            wraps = true;
        } else {
            continue;
        }
        if (text.empty() || !c->visible()) continue;
        QString shown = QString::fromStdString(text);
        // A \r in a caption becomes \n so that it counts as a line break when the text is
        // measured.
        shown.replace('\r', '\n');
        const QFontMetrics m(desktop::qtFont(c->font(), scale));
        // Labels are measured word-wrapped in the available width with a 10000-pixel height limit,
        // so only the resulting height is compared; every other caption is measured as a single
        // line.
        const QRect need = wraps ? m.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, shown)
                                 : QRect(0, 0, m.horizontalAdvance(shown), m.height());
        if (need.width() > room || need.height() > height + 2)
            misfits.push_back(when + ": " + c->name() + " cannot show \"" + text + "\" (" +
                              std::to_string(need.width()) + "x" + std::to_string(need.height()) +
                              " in " + std::to_string(room) + "x" + std::to_string(height) + ")");
    }
}

struct WiredLayout : Layout {
    WiredLayout() {
        apptest::application();
        desktop::applyStyle();
        // The handlers are wired before the window load runs, so the scenario presses below run
        // the program's handlers.
        program::wireAll(*world);
        scenario::windowLoad(*world);
    }
};

TEST_F(WiredLayout, EveryCaptionOfEveryScenarioAndToggleFitsAtBothScales) {
    std::vector<std::string> misfits;
    for (const double scale : {1.0, 0.8}) {  // 0.8: a 1280 x 720 screen
        const std::string at = scale == 1.0 ? "" : " (scaled)";
        checkCaptions(f, scale, "at load" + at, misfits);
        for (std::size_t k = 0; k < f.Cdp.size(); ++k) {
            // press() runs each scenario button's handler from code, whether or not the button is
            // shown or enabled.
            f.Cdp[k].press();
            const std::string when = "scenario " + std::to_string(k) + at;
            checkCaptions(f, scale, when, misfits);
            for (int toggle = 0; toggle < 3; ++toggle) {
                // The captions are checked again after each of three rounds of clicks on these two
                // labels, which the messages call unit clicks.
                f.Label4.click();
                f.Lashh.click();
                checkCaptions(f, scale, when + " after a unit click", misfits);
            }
        }
    }
    // Misfits are collected across every scale and scenario and reported in one failure message,
    // rather than stopping at the first one.
    std::string all;
    for (const std::string& m : misfits)
        all += m + "\n";
    EXPECT_TRUE(misfits.empty()) << all;
}

}  // namespace
