// The control rules: handlers run at once on a change and never on the same
// value, ranges clamp, option groups exclude, handlers may re-enter once.
#include "controls/widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace controls;

// The widgetParts these tests make alone go on this list, which nothing reads.
PartList widgetParts;

// setText runs onChange before it returns, and only when the text really changes: "12" runs it,
// "12" again does not, and "" counts as a change from "12", so the list ends as {"12", ""}.
TEST(TextBox, ChangeFromCodeRunsHandlerBeforeSetterReturns) {
    TextBox box(widgetParts, "TXplanets");
    std::vector<std::string> seen;
    // The handler captures the box by reference and reads text() itself, which shows the new text
    // is stored before the handler runs.
    box.onChange = [&] { seen.push_back(box.text()); };
    box.setText("12");
    ASSERT_EQ(seen.size(), 1u);  // already ran, with the new text visible
    EXPECT_EQ(seen[0], "12");
    box.setText("12");
    EXPECT_EQ(seen.size(), 1u);  // same text: nothing runs
    box.setText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"12", ""}));
}

TEST(TextBox, TypingRunsChangeAndLeavingRunsLostFocus) {
    TextBox box(widgetParts, "Text13");
    int changes = 0;
    int leaves = 0;
    box.onChange = [&] { ++changes; };
    box.onLostFocus = [&] {
        ++leaves;
        // This setText inside the lost-focus handler runs onChange as well, so a correction made
        // here is counted as a change.
        if (box.text() == "0") box.setText("960");  // a lost-focus handler correcting the box
    };
    box.type("0");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(leaves, 0);  // typing alone never runs lost focus
    box.leave();
    EXPECT_EQ(leaves, 1);
    // The second change is the handler's setText("960"), made while lost focus ran.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(box.text(), "960");
    box.leave();  // leaving again runs it again, and the text stays
    EXPECT_EQ(leaves, 2);
    // On the second leave the text is already "960", so the handler's condition fails, it calls no
    // setText, and changes stays at 2.
    EXPECT_EQ(changes, 2);
}

// Locking blocks only typed input: type("5") leaves the text empty and runs nothing, while
// setText("5") still stores the text and runs onChange.
TEST(TextBox, LockedBoxIgnoresTypingButNotCode) {
    TextBox box(widgetParts, "TXeye");
    int changes = 0;
    box.onChange = [&] { ++changes; };
    box.setLocked(true);
    box.type("5");
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(changes, 0);
    box.setText("5");
    EXPECT_EQ(box.text(), "5");
    EXPECT_EQ(changes, 1);
}

// The maximum length applies only to typed input: with a maximum of 3, typing "12345" keeps "123",
// while setText stores all five characters.
TEST(TextBox, MaxLengthCutsTypedText) {
    TextBox box(widgetParts, "TXran");
    box.setMaxLength(3);
    box.type("12345");
    EXPECT_EQ(box.text(), "123");
    box.setText("12345");  // code is not limited
    EXPECT_EQ(box.text(), "12345");
}

TEST(TextBox, HandlerMaySetItsOwnBoxAgain) {
    TextBox box(widgetParts, "TXspac");
    int runs = 0;
    box.onChange = [&] {
        ++runs;
        // Re-entry trace: typing "1234" runs the handler with "1234", which sets "12" and so runs
        // it again; "12" has size 2, so no further setText is made and runs ends at 2.
        if (box.text().size() > 2) box.setText(box.text().substr(0, 2));
    };
    box.type("1234");
    EXPECT_EQ(box.text(), "12");
    EXPECT_EQ(runs, 2);
}

TEST(TextBox, DoubleClickRunsItsHandler) {
    TextBox box(widgetParts, "TXnewton");
    int runs = 0;
    box.onDoubleClick = [&] { ++runs; };
    box.doubleClick();
    EXPECT_EQ(runs, 1);
}

TEST(Label, ClickAndDoubleClick) {
    Label label(widgetParts, "LaPlan");
    int clicks = 0;
    int doubles = 0;
    label.onClick = [&] { ++clicks; };
    label.onDoubleClick = [&] { ++doubles; };
    label.click();
    label.doubleClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);
    // repaint bumps the revision even though no property has changed.
    const auto r = label.revision();
    label.repaint();
    EXPECT_GT(label.revision(), r);
}

// click() acts as the user and runs onClick only while the button is both enabled and visible;
// press() acts as code and runs it in every state tried here.
TEST(Button, UserClickNeedsEnabledAndVisiblePressFromCodeDoesNot) {
    Button go(widgetParts, "Command2");
    int runs = 0;
    go.onClick = [&] { ++runs; };
    go.click();
    EXPECT_EQ(runs, 1);
    go.setEnabled(false);
    go.click();
    EXPECT_EQ(runs, 1);
    go.press();
    EXPECT_EQ(runs, 2);
    go.setEnabled(true);
    go.setVisible(false);  // "Go" is hidden: only code presses it
    go.click();
    EXPECT_EQ(runs, 2);
    go.press();
    EXPECT_EQ(runs, 3);
}

// Clicking or pressing with no onClick assigned must neither throw nor crash.
TEST(Button, UnsetHandlerIsHarmless) {
    Button b(widgetParts, "Command12");
    b.press();
    b.click();
    SUCCEED();
}

TEST(CheckBox, ClickRunsOnEveryChangeByUserOrCode) {
    CheckBox box(widgetParts, "ChGlob");
    std::vector<int> seen;
    box.onClick = [&] { seen.push_back(box.value()); };
    box.click();  // user: 0 -> 1
    box.click();  // user: 1 -> 0
    box.setValue(1);
    box.setValue(1);  // same value: nothing
    box.setChecked(false);
    box.setValue(7);  // any non-zero is checked
    // Trace: click 0→1 pushes 1, click 1→0 pushes 0, setValue(1) pushes 1, the repeated
    // setValue(1) pushes nothing, setChecked(false) pushes 0, and setValue(7) pushes 1, so value()
    // reads a non-zero value back as 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_TRUE(box.checked());
}

// A disabled check box ignores click() and runs nothing, while setValue from code still changes it
// and runs onClick.
TEST(CheckBox, DisabledBoxIgnoresTheUser) {
    CheckBox box(widgetParts, "CHtee");
    int runs = 0;
    box.onClick = [&] { ++runs; };
    box.setEnabled(false);
    box.click();
    EXPECT_EQ(box.value(), 0);
    EXPECT_EQ(runs, 0);
    box.setValue(1);
    EXPECT_EQ(runs, 1);
}

// Fixture with one group and three option buttons at indices 0 to 2; each onClick appends its own
// index to clicks. group must be declared before the buttons, because members are initialised in
// declaration order and each button is given the group.
struct ThreeOptions {
    OptionGroup group;
    OptionButton a{widgetParts, "OptUp0", group, 0};
    OptionButton b{widgetParts, "OptUp1", group, 1};
    OptionButton c{widgetParts, "OptUp2", group, 2};
    std::vector<int> clicks;
    ThreeOptions() {
        a.onClick = [this] { clicks.push_back(0); };
        b.onClick = [this] { clicks.push_back(1); };
        c.onClick = [this] { clicks.push_back(2); };
    }
};

// No button starts selected, so selectedIndex is -1; setInitiallySelected records the layout's
// choice without running onClick.
TEST(OptionButton, SelectClearsTheOthersAndRunsClick) {
    ThreeOptions o;
    EXPECT_EQ(o.group.selectedIndex(), -1);
    o.a.setInitiallySelected();
    EXPECT_TRUE(o.clicks.empty());  // the layout's state runs nothing
    EXPECT_EQ(o.group.selectedIndex(), 0);
    o.c.click();
    EXPECT_EQ(o.clicks, (std::vector<int>{2}));
    EXPECT_FALSE(o.a.selected());
    EXPECT_FALSE(o.b.selected());
    EXPECT_TRUE(o.c.selected());
    EXPECT_EQ(o.group.selectedIndex(), 2);
    // select() from code also moves the selection and clears the button that was selected before.
    o.b.select();
    EXPECT_EQ(o.group.selectedIndex(), 1);
    EXPECT_FALSE(o.c.selected());
}

// Unlike the other controls' same-value rule, select() from code runs onClick again on a button
// that is already selected.
TEST(OptionButton, SelectFromCodeRunsClickEvenWhenSelected) {
    ThreeOptions o;
    o.b.select();
    o.b.select();
    EXPECT_EQ(o.clicks, (std::vector<int>{1, 1}));
    EXPECT_EQ(o.group.selectedIndex(), 1);
}

TEST(OptionButton, HandlerSeesTheGroupAlreadyUpdated) {
    ThreeOptions o;
    o.a.setInitiallySelected();
    bool othersClear = false;
    // This replaces the fixture's handler for b and reads the whole group from inside it, so it
    // checks that a and c are cleared and b is set before onClick runs.
    o.b.onClick = [&] { othersClear = !o.a.selected() && !o.c.selected() && o.b.selected(); };
    o.b.click();
    EXPECT_TRUE(othersClear);
}

// A disabled option ignores the user's click: the selection stays at index 0 and no handler runs.
TEST(OptionButton, DisabledOptionIgnoresTheUser) {
    ThreeOptions o;
    o.a.setInitiallySelected();
    o.c.setEnabled(false);
    o.c.click();
    EXPECT_TRUE(o.clicks.empty());
    EXPECT_EQ(o.group.selectedIndex(), 0);
}

TEST(ScrollBar, ValuesAreClampedIntoRange) {
    ScrollBar bar(widgetParts, "Hcelest");
    bar.setRange(1, 9999);
    std::vector<int> seen;
    bar.onChange = [&] { seen.push_back(bar.value()); };
    // setRange(1, 9999) raised the default value 0 up to the new minimum of 1.
    EXPECT_EQ(bar.value(), 1);  // the range moved the value in, silently
    EXPECT_TRUE(seen.empty());
    bar.setValue(3);
    bar.setValue(20000);
    bar.setValue(-5);
    bar.setValue(1);  // already 1 after clamping: nothing
    // Trace: 3 is in range, 20000 clamps to 9999, -5 clamps to 1, and the last setValue(1) finds
    // the value already 1, so it adds nothing.
    EXPECT_EQ(seen, (std::vector<int>{3, 9999, 1}));
}

TEST(ScrollBar, SameValueRunsNothing) {
    ScrollBar bar(widgetParts, "Hcelest");
    bar.setRange(1, 9999);
    bar.setValue(2);
    int runs = 0;
    bar.onChange = [&] { ++runs; };
    // The handler is assigned only after the value is 2, so a repeated setValue(2) must run
    // nothing.
    bar.setValue(2);  // "Go" setting Hcelest to 2 when the Sun is selected
    EXPECT_EQ(runs, 0);
}

// Range changes clamp the value without running onChange but still bump the revision. Trace: 500
// drops to 27 under setMax(27), rises to 30 under setRange(30, 40), and with setRange(5, 1) the
// minimum, maximum and value all become 5.
TEST(ScrollBar, SetRangeClampsSilently) {
    ScrollBar bar(widgetParts, "Hcelest");
    bar.setRange(1, 9999);
    bar.setValue(500);
    int runs = 0;
    bar.onChange = [&] { ++runs; };
    const auto r = bar.revision();
    bar.setMax(27);  // the builder lowering the maximum to TopIndex
    EXPECT_EQ(bar.value(), 27);
    EXPECT_EQ(bar.max(), 27);
    EXPECT_EQ(runs, 0);
    EXPECT_GT(bar.revision(), r);
    bar.setRange(30, 40);
    EXPECT_EQ(bar.value(), 30);
    EXPECT_EQ(runs, 0);
    bar.setRange(5, 1);  // a maximum below the minimum collapses onto it
    EXPECT_EQ(bar.min(), 5);
    EXPECT_EQ(bar.max(), 5);
    EXPECT_EQ(bar.value(), 5);
    EXPECT_EQ(runs, 0);
}

// Steps are clamped the same way: 5 plus the large step of 10 gives 15, 15 - 100 = -85 clamps to
// 1, and -1 from 1 still clamps to 1. That last step is no change, so runs stays at 2.
TEST(ScrollBar, UserStepsAreClampedToo) {
    ScrollBar bar(widgetParts, "Hippo");
    bar.setRange(1, 10000);
    bar.setSteps(1, 10);
    bar.setValue(5);
    int runs = 0;
    bar.onChange = [&] { ++runs; };
    bar.stepBy(bar.largeStep());
    EXPECT_EQ(bar.value(), 15);
    bar.stepBy(-100);
    EXPECT_EQ(bar.value(), 1);
    bar.stepBy(-1);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_EQ(runs, 2);
}

TEST(ScrollBar, HandlerSnappingItsOwnValueRunsTwice) {
    ScrollBar bar(widgetParts, "SCRpowER");
    bar.setRange(0, 1000);
    std::vector<int> seen;
    bar.onChange = [&] {
        seen.push_back(bar.value());
        // The handler re-enters setValue, which runs it once more only if snapping changed the
        // value.
        bar.setValue(bar.value() / 10 * 10);  // snap to tens
    };
    bar.setValue(153);
    EXPECT_EQ(bar.value(), 150);
    // Trace: 153 runs the handler, which sets 150; that change runs it again with 150, and
    // snapping 150 gives 150, which is the same value, so the runs stop there.
    EXPECT_EQ(seen, (std::vector<int>{153, 150}));
    seen.clear();
    bar.stepBy(10);  // 160 is already snapped: one run
    EXPECT_EQ(seen, (std::vector<int>{160}));
}

// A bar with only the constructor's defaults: range 0 to 32767, value 0, and small and large steps
// of 1.
TEST(ScrollBar, DefaultsAreTheToolkitsOwn) {
    ScrollBar bar(widgetParts, "ScrAngle", ScrollBar::Orientation::Vertical);
    EXPECT_EQ(bar.orientation(), ScrollBar::Orientation::Vertical);
    EXPECT_EQ(bar.min(), 0);
    EXPECT_EQ(bar.max(), 32767);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(bar.smallStep(), 1);
    EXPECT_EQ(bar.largeStep(), 1);
}

// Every property setter, applied twice: the first call bumps the revision,
// the second (same value) does not.
TEST(Revision, EveryPropertyChangeBumpsItOnce) {
    TextBox box(widgetParts, "TXplanets");
    Label label(widgetParts, "LaPlan");
    Button button(widgetParts, "Command2");
    CheckBox check(widgetParts, "ChGlob");
    OptionGroup group;
    OptionButton option(widgetParts, "OpExIm", group, 0);
    ScrollBar bar(widgetParts, "Hcelest");
    Frame frame(widgetParts, "FraMoon");

    // what labels a failing expectation, control is the object whose revision is read, and apply
    // calls one setter with a fixed value.
    struct Step {
        const char* what;
        Control* control;
        std::function<void()> apply;
    };
    // The steps run in list order on shared controls, so each value must differ from the state the
    // earlier steps left. For example, move(11, 21) follows setPlace(10, 20, ...), and
    // setValue(42) falls inside the 1 to 500 range set just before it.
    const std::vector<Step> steps = {
        {"place", &box, [&] { box.setPlace(10, 20, 300, 400); }},
        {"move", &box, [&] { box.move(11, 21); }},
        {"parent", &box, [&] { box.setParent(&frame); }},
        {"visible", &box, [&] { box.setVisible(false); }},
        {"enabled", &box, [&] { box.setEnabled(false); }},
        {"tool tip", &box, [&] { box.setToolTip("Start with this number of planets"); }},
        {"fore colour", &box,
         [&] {
             box.setForeColour(Rgb{1, 2, 3});
         }},
        {"back colour", &box,
         [&] {
             box.setBackColour(Rgb{4, 5, 6});
         }},
        {"font", &box,
         [&] {
             box.setFont(Font{"Georgia", 10, true});
         }},
        {"font size", &box, [&] { box.setFontSize(12); }},
        {"text", &box, [&] { box.setText("9"); }},
        {"typed text", &box, [&] { box.type("10"); }},
        {"locked", &box, [&] { box.setLocked(true); }},
        {"max length", &box, [&] { box.setMaxLength(4); }},
        {"label caption", &label, [&] { label.setCaption("mkm"); }},
        {"transparent", &label, [&] { label.setTransparent(true); }},
        {"button caption", &button, [&] { button.setCaption("Go"); }},
        {"check caption", &check, [&] { check.setCaption("Impact Craters"); }},
        {"check value", &check, [&] { check.setValue(1); }},
        {"option caption", &option, [&] { option.setCaption("Explode"); }},
        {"option selected", &option, [&] { option.setInitiallySelected(); }},
        {"scroll range", &bar, [&] { bar.setRange(1, 9999); }},
        {"scroll max", &bar, [&] { bar.setMax(500); }},
        {"scroll steps", &bar, [&] { bar.setSteps(1, 10); }},
        {"scroll value", &bar, [&] { bar.setValue(42); }},
        {"frame caption", &frame, [&] { frame.setCaption("Focus"); }},
    };
    for (const Step& s : steps) {
        const auto before = s.control->revision();
        s.apply();
        EXPECT_GT(s.control->revision(), before) << s.what;
        const auto after = s.control->revision();
        // The second apply repeats the same value, so the revision must stay where the first apply
        // left it.
        s.apply();
        EXPECT_EQ(s.control->revision(), after) << s.what << " (same value)";
    }
}

// Selecting b clears a, and clearing a bumps a's revision even though a was never set directly.
TEST(Revision, OptionSelectBumpsTheClearedOnes) {
    OptionGroup group;
    OptionButton a(widgetParts, "A", group, 0);
    OptionButton b(widgetParts, "B", group, 1);
    a.setInitiallySelected();
    const auto ra = a.revision();
    b.click();
    EXPECT_GT(a.revision(), ra);
}

// move replaces only the left and top of the place set just before it and keeps the width and
// height, so the place reads back as {150, 260, 3000, 255}.
TEST(Control, CommonPropertiesReadBack) {
    Frame frame(widgetParts, "FrameSh");
    Label label(widgetParts, "Labill");
    label.setParent(&frame);
    label.setPlace(120, 240, 3000, 255);
    label.move(150, 260);
    label.setToolTip("Status");
    label.setForeColour(common::fromBgr(0x00C0FFFF));
    EXPECT_EQ(label.parent(), &frame);
    EXPECT_EQ(label.place(), (Place{150, 260, 3000, 255}));
    EXPECT_EQ(label.toolTip(), "Status");
    EXPECT_EQ(label.foreColour(), (Rgb{255, 255, 192}));
    EXPECT_EQ(label.name(), "Labill");
    EXPECT_TRUE(label.visible());
    EXPECT_TRUE(label.enabled());
}

TEST(Line, PlaceBoxesTheEndsWithTheWidthAround) {
    Line needle(widgetParts, "LineAngle");
    needle.setWidthPx(2);
    needle.setEnds(480, 1240, 880.5, 1240);
    // Trace: the ends span x 480 to 880.5 and y 1240, and width 2 gives a margin of 30 on each
    // side. So left is 450, top is 1210, height is 60, and the width covers 450 to 910.5 as the
    // whole number 461.
    EXPECT_EQ(needle.place(), (Place{450, 1210, 461, 60}));
    const auto r = needle.revision();
    needle.setFirstEnd(480, 100);  // the second end stays
    EXPECT_GT(needle.revision(), r);
    EXPECT_EQ(needle.x2(), 880.5);
    // With the first end at y 100, top becomes 100 - 30 = 70 and height becomes 1240 + 30 - 70 =
    // 1200, while the x extent stays the same.
    EXPECT_EQ(needle.place(), (Place{450, 70, 461, 1200}));
    const auto same = needle.revision();
    needle.setFirstEnd(480, 100);
    EXPECT_EQ(needle.revision(), same);
    // Ends far off every picture still give a place of whole twips.
    needle.setEnds(-1e300, 0, 1e300, 0);
    // The expected left, -100000030, is the same margin of 30 below -100000000, so even
    // infinite-looking ends give a finite place with a positive width.
    EXPECT_EQ(needle.place().left, -100000030);
    EXPECT_GT(needle.place().width, 0);
}

}  // namespace
