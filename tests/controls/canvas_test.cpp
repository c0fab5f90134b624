// Drawing surfaces: plotting in twips, clearing, printing and recording.
#include "controls/canvas.h"

#include <gtest/gtest.h>

#include <limits>

#include "controls/line_height.h"

namespace {

using namespace controls;

// The canvasParts these tests make alone go on this list, which nothing reads.
PartList canvasParts;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGrey{16, 16, 16};

TEST(Canvas, SizeIsOnePixelPerFifteenTwips) {
    Canvas c(10455, 2400, kBlack);
    EXPECT_EQ(c.widthPx(), 697);
    EXPECT_EQ(c.heightPx(), 160);
    Canvas odd(16, 1, kBlack);  // a partly covered pixel counts
    EXPECT_EQ(odd.widthPx(), 2);
    EXPECT_EQ(odd.heightPx(), 1);
}

TEST(Canvas, PlotSetsThePixelUnderTheTwipPoint) {
    Canvas c(300, 300, kBlack);
    c.plot(0, 0, kRed);
    c.plot(29, 14, Rgb{1, 2, 3});
    c.plot(30, 15, Rgb{4, 5, 6});
    EXPECT_EQ(c.pixelAt(0, 0), kRed);
    EXPECT_EQ(c.pixelAt(1, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(c.pixelAt(2, 1), (Rgb{4, 5, 6}));
    EXPECT_EQ(c.pixelAt(3, 3), kBlack);
    EXPECT_EQ(c.pixels()[0], 0xFF0000u);
}

TEST(Canvas, PointsOffTheBufferAreIgnored) {
    Canvas c(150, 150, kBlack);
    const auto before = c.pixels();
    c.plot(-1, 0, kRed);
    c.plot(0, -15, kRed);
    c.plot(150, 0, kRed);
    c.plot(0, 150, kRed);
    c.plot(-1000000, 1000000, kRed);
    EXPECT_EQ(c.pixels(), before);
    EXPECT_EQ(c.pixelAt(-1, 0), kBlack);
    EXPECT_EQ(c.pixelAt(10, 0), kBlack);
}

TEST(Canvas, PlotMakesThePointTheCurrentPosition) {
    Canvas c(9000, 9000, kBlack);
    RecordingPainter painter;
    c.setPainter(&painter);
    c.plot(4380, 4000, kRed);
    EXPECT_EQ(c.currentX, 4380);
    EXPECT_EQ(c.currentY, 4000);
    c.print("Sol");  // a label starts where the plot left the position
    ASSERT_EQ(painter.prints.size(), 1u);
    EXPECT_EQ(painter.prints[0].x, 4380);
    EXPECT_EQ(painter.prints[0].y, 4000);
    c.plot(-50, 20000, kRed);  // also off the picture
    EXPECT_EQ(c.currentX, -50);
    EXPECT_EQ(c.currentY, 20000);
}

TEST(Canvas, ClearFillsWithBackColourAndResetsPosition) {
    Canvas c(300, 300, kGrey);
    c.plot(45, 45, kRed);
    c.currentX = 100;
    c.currentY = 200;
    const auto r = c.revision();
    c.clear();
    EXPECT_EQ(c.pixelAt(3, 3), kGrey);
    for (std::uint32_t p : c.pixels())
        ASSERT_EQ(p, 0x101010u);
    EXPECT_EQ(c.currentX, 0);
    EXPECT_EQ(c.currentY, 0);
    EXPECT_EQ(c.clearCount(), 1);
    EXPECT_GT(c.revision(), r);
}

TEST(Canvas, ClearUsesTheNewBackColour) {
    Canvas c(30, 30, kBlack);
    c.setBackColour(kGrey);
    c.clear();
    EXPECT_EQ(c.pixelAt(0, 0), kGrey);
}

TEST(Canvas, PlotsBumpTheRevisionOnlyWhenTheyLand) {
    Canvas c(150, 150, kBlack);
    auto r = c.revision();
    c.plot(10, 10, kRed);
    EXPECT_GT(c.revision(), r);
    r = c.revision();
    c.plot(-10, 10, kRed);
    EXPECT_EQ(c.revision(), r);
}

TEST(Canvas, RecordingKeepsEveryPlotInOrder) {
    Canvas c(150, 150, kBlack);
    c.plot(1, 1, kRed);  // before recording: not kept
    c.setRecording(true);
    c.plot(10, 20, kRed);
    c.plot(-5, 7, kGrey);  // off the buffer, still recorded
    EXPECT_EQ(c.plots(), (std::vector<Canvas::Plot>{{10, 20, kRed}, {-5, 7, kGrey}}));
    c.clearRecording();
    EXPECT_TRUE(c.plots().empty());
    c.plot(3, 3, kRed);
    EXPECT_EQ(c.plots().size(), 1u);
    c.setRecording(false);
    c.plot(4, 4, kRed);
    EXPECT_TRUE(c.plots().empty());
}

TEST(Canvas, PrintWritesAtCurrentPositionThenMovesToTheNextLine) {
    Canvas c(9000, 9000, kBlack);
    RecordingPainter painter;
    c.setPainter(&painter);
    c.font = Font{"Georgia", 10, true};
    c.foreColour = Rgb{200, 100, 50};
    c.currentX = 300;
    c.currentY = 450;
    c.print("Mars");
    c.print("Ceres");
    ASSERT_EQ(painter.prints.size(), 2u);
    const int line = lineHeightTwips(c.font);
    EXPECT_EQ(line, 225);  // 13 pixels to the em: 12 above the baseline, 3 below
    EXPECT_EQ(painter.prints[0].x, 300);
    EXPECT_EQ(painter.prints[0].y, 450);
    EXPECT_EQ(painter.prints[0].text, "Mars");
    EXPECT_EQ(painter.prints[0].font, c.font);
    EXPECT_EQ(painter.prints[0].colour, (Rgb{200, 100, 50}));
    EXPECT_EQ(painter.prints[1].x, 0);  // the next line starts at the left edge
    EXPECT_EQ(painter.prints[1].y, 450 + line);
    EXPECT_EQ(c.currentX, 0);
    EXPECT_EQ(c.currentY, 450 + 2 * line);
}

TEST(Canvas, PrintWithoutPainterMovesOnAsWithOne) {
    Canvas c(900, 900, kBlack);
    c.font.size = 12;
    const auto r = c.revision();
    c.currentX = 10;
    c.print("x");
    EXPECT_EQ(c.currentX, 0);
    EXPECT_EQ(c.currentY, lineHeightTwips(c.font));
    EXPECT_GT(c.revision(), r);
}

// The line heights the window's DejaVu faces give at 96 dots per inch, as the
// program has always drawn them; whatever the machine's fonts, these stay.
TEST(LineHeight, IsTheProgramsOwnForEverySize) {
    struct Case {
        double points;
        int pixels;  // the whole line: above the baseline and below
    };
    const Case cases[] = {
        {8.25, 13},    // the default font: 11 pixels to the em
        {8, 13},       // the small labels
        {10, 15},      // 13 to the em
        {12, 19},      // 16 to the em
        {15, 24},      // 20 to the em
        {15.75, 25},   // 21 to the em: 19.49 above is 19.5 in 26.6 pixels, so 20
        {0.3, 1},      // under a pixel: drawn at one
        {0, 1},        // likewise none
        {-7, 1},       // and a negative size a saved run may hold
        {2048, 3179},  // the largest a label grows to: 2731 to the em
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(lineHeightTwips(Font{"MS Sans Serif", c.points, false}),
                  c.pixels * Canvas::kTwipsPerPixel);
    }
    // Family and weight do not move the pen.
    EXPECT_EQ(lineHeightTwips(Font{"Georgia", 12, true}), lineHeightTwips(Font{"Courier", 12}));
    // Sizes no font has: a number the pen can still move by.
    for (double odd : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), 1e300}) {
        const int h = lineHeightTwips(Font{"Arial", odd, false});
        EXPECT_GT(h, 0);
        EXPECT_LT(h, 2'000'000);
    }
}

TEST(Canvas, ResizeClearsToBackColour) {
    Canvas c(150, 150, kBlack);
    c.plot(0, 0, kRed);
    c.setBackColour(kGrey);
    c.resize(300, 30);
    EXPECT_EQ(c.widthPx(), 20);
    EXPECT_EQ(c.heightPx(), 2);
    EXPECT_EQ(c.pixelAt(0, 0), kGrey);
    c.resize(-5, -5);
    EXPECT_EQ(c.widthPx(), 0);
    EXPECT_TRUE(c.pixels().empty());
    c.plot(0, 0, kRed);  // nothing to draw on, nothing breaks
}

TEST(PictureBox, LayoutSizesItsCanvas) {
    PictureBox pic(canvasParts, "PiZX");
    pic.layout(2400, 8880, 10455, 2400, kBlack);
    EXPECT_EQ(pic.place(), (Place{2400, 8880, 10455, 2400}));
    EXPECT_EQ(pic.canvas.widthTwips(), 10455);
    EXPECT_EQ(pic.canvas.widthPx(), 697);
    EXPECT_EQ(pic.canvas.backColour(), kBlack);
    int clicks = 0;
    pic.onClick = [&] { ++clicks; };
    pic.click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
