// The wide view opened and closed over the window, and its own clear button.
#include "focus/wide_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "program/wiring.h"
#include "controls/desktop.h"

namespace focus {
namespace {

TEST(WideView, OpensOverTheWindowInPlaceOfTheLaunchPadAndCloses) {
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    // The World is too large for the stack.
    auto world = std::make_unique<form::World>("/tmp/tavlen-wide-view", clock, desktop);
    program::wireAll(*world);
    form::Form& f = world->form;
    EXPECT_FALSE(f.FrameB.visible());
    f.Command16.click();
    EXPECT_TRUE(f.FrameB.visible());
    EXPECT_FALSE(f.FraCosmo.visible());
    EXPECT_EQ(f.FrameB.place().width, form::kWindowWidthTwips);
    EXPECT_EQ(f.FrameB.place().height, form::kWindowHeightTwips);

    f.PiWo.canvas.plot(6625, 6625, {200, 0, 0});
    f.PiVo.canvas.plot(5000, 6625, {0, 200, 0});
    f.PicMoon.canvas.plot(4380, 4000, {0, 0, 200});
    f.Command17.click();
    const common::Rgb back{16, 16, 16};
    EXPECT_EQ(f.PiWo.canvas.pixelAt(441, 441), back);
    EXPECT_EQ(f.PiVo.canvas.pixelAt(333, 441), back);
    EXPECT_EQ(f.PicMoon.canvas.pixelAt(292, 266), (common::Rgb{0, 0, 200}));

    f.Command15.click();
    EXPECT_FALSE(f.FrameB.visible());
    EXPECT_TRUE(f.FraCosmo.visible());
}

}  // namespace
}  // namespace focus
