// Finding the body drawn under a point of the main, edge and side views: the
// places are where the drawing put the body's dot, at the current scale.
#include "sim/view_places.h"

#include <gtest/gtest.h>

#include "sim_world.h"

namespace {

using sim::View;
using simtest::SimWorld;

struct Place {
    View view;
    double x, y;
};

TEST(ViewPlaces, TheDotAsDrawnAtEachScaleFindsItsBody) {
    struct Case {
        double scale;
        double x, y, z;
        Place main, edge, side;
    };
    const Case cases[] = {
        // The Sun's starting point at the default scale.
        {5,
         0,
         -1152,
         0,
         {View::Main, 7680, 4608},
         {View::Edge, 5280, 1200},
         {View::Side, 1200, 2208}},
        // X = 7680 + 200, Y = (2304 + 4608) - 2000; Z = 200.
        {2,
         100.7,
         -999.2,
         100.3,
         {View::Main, 7880, 4912},
         {View::Edge, 5480, 1400},
         {View::Side, 1000, 2512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        SimWorld w;
        w.world->run.MainScale = c.scale;
        w.world->run.Iteration = 1;  // no markers
        w.body(9, "Juno", 1e-9, c.x, c.y, c.z);
        sim::BomBA(*w.world, common::floorInt16(c.x), common::floorInt16(c.y),
                   common::floorInt16(c.z), 9);
        const form::Form& f = w.world->form;
        const controls::Canvas* canvases[] = {&f.surface, &f.PiZX.canvas, &f.PiZY.canvas};
        const Place places[] = {c.main, c.edge, c.side};
        for (int k = 0; k < 3; ++k) {
            const Place& p = places[k];
            // The drawing put the dot there ...
            ASSERT_EQ(canvases[k]->plots().size(), 1u) << k;
            EXPECT_EQ(canvases[k]->plots()[0].x, p.x) << k;
            EXPECT_EQ(canvases[k]->plots()[0].y, p.y) << k;
            // ... and a click on it, or four pixels off both ways, finds the
            // body; seven pixels off nothing is found.
            EXPECT_EQ(sim::bodyAt(*w.world, p.view, p.x, p.y), 9) << k;
            EXPECT_EQ(sim::bodyAt(*w.world, p.view, p.x + 60, p.y - 60), 9) << k;
            EXPECT_EQ(sim::bodyAt(*w.world, p.view, p.x - 106, p.y), std::nullopt) << k;
        }
    }
}

TEST(ViewPlaces, TheNearestPixelWinsAndATieGoesToTheLowerRow) {
    SimWorld w;
    // Main view points (7680 + 5x, 4608): pixels 512, 515, 518 and 523 of row 307.
    w.body(30, "Far", 1e-9, 0, -1152);
    w.body(12, "Tied", 1e-9, 10, -1152);
    w.body(40, "Near", 1e-9, 20, -1152);
    w.body(7, "Also tied", 1e-9, 34, -1152);
    EXPECT_EQ(sim::bodyAt(*w.world, View::Main, 7790, 4608), 40) << "pixel 519, next to Near";
    // Near moves off: Tied and Also tied are four pixels either side of 519.
    w.world->table.PosY[40] = -1100;
    EXPECT_EQ(sim::bodyAt(*w.world, View::Main, 7790, 4608), 7);
    // Two dots on one pixel (twips 7730 and 7735): the lower row, drawn last and
    // so the one seen, though the other lies nearer the click in twips.
    w.world->table.PosX[30] = 11;
    EXPECT_EQ(sim::bodyAt(*w.world, View::Main, 7736, 4608), 12);
}

TEST(ViewPlaces, OnlyBodiesDrawnInTheViewAreFound) {
    SimWorld w;
    auto& t = w.world->table;
    auto& run = w.world->run;
    w.body(5, "Outside", 1e-9, 1600, -1152);  // X = 15680, right of the main view
    EXPECT_EQ(sim::bodyAt(*w.world, View::Main, 15680, 4608), std::nullopt);
    EXPECT_EQ(sim::bodyAt(*w.world, View::Edge, 13280, 1200), std::nullopt) << "right of PiZX";

    w.body(6, "Gone", 1e-9, 0, 0);
    t.Dead[6] = 1;
    EXPECT_EQ(sim::bodyAt(*w.world, View::Main, 7680, 10368), std::nullopt);

    // An active craft shows only while it blinks, and its side-view marker is mirrored.
    w.body(8, "Craft", 1e-12, 0, -1152, 100);
    t.BodyKind[8] = 11;
    t.CraftClass[8] = 11;
    run.BlinkPhase = 0;
    EXPECT_EQ(sim::bodyAt(*w.world, View::Main, 7680, 4608), std::nullopt);
    run.BlinkPhase = 1;
    EXPECT_EQ(sim::bodyAt(*w.world, View::Main, 7680, 4608), 8);
    EXPECT_EQ(sim::bodyAt(*w.world, View::Side, 1700, 2208), 8);
    EXPECT_EQ(sim::bodyAt(*w.world, View::Side, 700, 2208), std::nullopt);
    // The miniatures keep their clearing click: nothing is picked there.
    EXPECT_EQ(sim::bodyAt(*w.world, View::MiniXY, 1207, 919), std::nullopt);
}

}  // namespace
