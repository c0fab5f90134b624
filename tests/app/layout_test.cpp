// The window's layout: every control sits inside the window and its parent,
// no two shown controls cover each other, and every text fits its control.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <map>
#include <memory>

#include "app/control_registry.h"
#include "app/qt_fonts.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "form/world.h"
#include "qt_test_support.h"
#include "scenario/window_load.h"

namespace {

struct Layout : ::testing::Test {
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    apptest::TempFolder folder;
    std::unique_ptr<form::World> world =
        std::make_unique<form::World>(folder.str(), clock, desktop);
    form::Form& f = world->form;
};

QRect rectOf(const controls::Control& c) {
    const controls::Place& p = c.place();
    return QRect(p.left, p.top, p.width, p.height);
}

/// Meant to lie over other controls: the help text, the wide view and the
/// controls that stay hidden until the code shows them.
bool coversOthersOnPurpose(const controls::Control& c) {
    return c.name() == "Label13" || c.name() == "FrameB";
}

TEST_F(Layout, EachControlIsListedOnceAndAfterItsParent) {
    std::map<const controls::Control*, std::size_t> position;
    const auto all = app::allControls(f);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(position.emplace(all[i], i).second) << all[i]->name() << " twice";
        EXPECT_EQ(app::findControl(f, all[i]->name()), all[i]);
    }
    for (const controls::Control* c : all) {
        if (!c->parent()) continue;
        ASSERT_TRUE(position.count(c->parent())) << c->name();
        EXPECT_LT(position[c->parent()], position[c]) << c->name();
    }
    EXPECT_EQ(app::findControl(f, "NoSuchControl"), nullptr);
}

TEST_F(Layout, EveryControlLiesInsideItsParentOrTheWindow) {
    for (controls::Control* c : app::allControls(f)) {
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
    f.Command4.setVisible(true);
    f.CHacs.setVisible(true);
    f.TXref.setVisible(true);
    std::map<const controls::Control*, std::vector<controls::Control*>> siblings;
    for (controls::Control* c : app::allControls(f))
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
    for (controls::Control* c : app::allControls(f)) {
        std::string text;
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
        const QFontMetrics m(app::qtFont(c->font(), 1.0));
        EXPECT_LE(m.horizontalAdvance(QString::fromStdString(text)), room)
            << c->name() << " cannot show \"" << text << "\"";
        EXPECT_LE(m.height(), c->place().height / 15 + 2)
            << c->name() << " is too low for its font";
    }
}

}  // namespace
