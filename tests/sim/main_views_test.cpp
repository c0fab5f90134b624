// Where and in which colour a body lands in each of the six views.
#include "sim/main_views.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "common/random.h"
#include "physics/gravity_pass.h"

#include "sim_world.h"

namespace {

using common::Rgb;
using controls::Canvas;
using simtest::SimWorld;

// This returns the plot only when the canvas holds exactly one, so a single check covers both the
// count and the content.
std::optional<Canvas::Plot> onlyPlot(const Canvas& c) {
    if (c.plots().size() != 1) return std::nullopt;
    return c.plots()[0];
}

// Recordings are cleared on the surface and on every picture canvas, so cases on one world do not
// see each other's plots.
void clearRecordings(form::World& w) {
    w.form.surface.clearRecording();
    for (auto* p : w.form.pictures())
        p->canvas.clearRecording();
}

// Iteration 1 is not a marker iteration, so the Sun gives one plot per view. Each plot is in the
// Sun's colour 100,150,200.
TEST(MainViews, SunLandsOnItsKnownPointInEveryView) {
    SimWorld w;
    w.body(2, "Sol", 1, 0, -1152);
    auto& f = w.world->form;
    w.world->run.Iteration = 1;  // no markers
    sim::BomBA(*w.world, 0, -1152, 0, 2);
    const Rgb c{100, 150, 200};
    struct Case {
        const Canvas* canvas;
        Canvas::Plot expected;
    };
    // The miniature views drop the half (1207.5 gives 1207 and 919.5 gives 919) where the surface
    // rounds.
    const Case cases[] = {
        {&f.surface, {7680, 4608, c}},     {&f.PiZX.canvas, {5280, 1200, c}},
        {&f.PiZY.canvas, {1200, 2208, c}}, {&f.LOxy.canvas, {1207, 919, c}},  // 1207.5, 919.5
        {&f.LoZY.canvas, {1200, 919, c}},  {&f.LoZX.canvas, {1207, 1200, c}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected.x);
        ASSERT_TRUE(onlyPlot(*k.canvas));
        EXPECT_EQ(*onlyPlot(*k.canvas), k.expected);
    }
}

// On the surface, X = 7680 + x*scale and Y = 4608 + (y + 1152)*scale, with half steps rounded to
// even. Here 1.5 becomes 2 and 2.5 also becomes 2, so x 3 and x 5 both land at 7682.
TEST(MainViews, ProductsRoundHalfToEven) {
    SimWorld w;
    w.world->run.MainScale = 0.5;
    w.world->run.Iteration = 1;
    w.body(7, "Pallas", 1e-8, 0, 0);
    // 3 x 0.5 = 1.5 -> 2 and 5 x 0.5 = 2.5 -> 2; the base 1152 x 0.5 = 576.
    for (const std::int16_t x : {3, 5}) {
        clearRecordings(*w.world);
        sim::BomBA(*w.world, x, 0, 0, 7);
        ASSERT_TRUE(onlyPlot(w.world->form.surface));
        EXPECT_EQ(onlyPlot(w.world->form.surface)->x, 7682);
        EXPECT_EQ(onlyPlot(w.world->form.surface)->y, 576 + 4608);
    }
}

TEST(MainViews, PointsOutsideAViewAreNotPlotted) {
    SimWorld w;
    w.world->run.Iteration = 1;
    w.body(8, "Psyche", 1e-8, 0, 0);
    auto& f = w.world->form;
    // X = 7680 + 1600 x 5 = 15680 leaves the main view and the edge view only.
    sim::BomBA(*w.world, 1600, -1152, 0, 8);
    EXPECT_TRUE(f.surface.plots().empty());
    EXPECT_TRUE(f.PiZX.canvas.plots().empty());
    EXPECT_EQ(f.LOxy.canvas.plots().size(), 1u);
    EXPECT_EQ(f.PiZY.canvas.plots().size(), 1u);
    // Far beyond every view, with a scale that saturates the products.
    clearRecordings(*w.world);
    // A scale of 1e12 with extreme 16-bit coordinates saturates the products. BomBA and BomBB must
    // then plot nothing on the surface or on LOxy rather than wrap back into view.
    w.world->run.MainScale = 1e12;
    sim::BomBA(*w.world, 32767, -32768, 32767, 8);
    sim::BomBB(*w.world, 32767, -32768, 32767, 8);
    EXPECT_TRUE(f.surface.plots().empty());
    EXPECT_TRUE(f.LOxy.canvas.plots().empty());
}

// The same point is drawn once by BomBA and once by BomBB. In PiZY the two plots land at 700 and
// 1700, and in LoZY at 1175 and 1225; both pairs are mirrored about 1200. Plot order follows call
// order.
TEST(MainViews, SideViewMirrorsDebrisAgainstBodies) {
    SimWorld w;
    w.world->run.Iteration = 1;
    w.body(9, "Hygiea", 1e-8, 0, 0);
    auto& f = w.world->form;
    sim::BomBA(*w.world, 0, -1152, 100, 9);
    sim::BomBB(*w.world, 0, -1152, 100, 9);
    ASSERT_EQ(f.PiZY.canvas.plots().size(), 2u);
    EXPECT_EQ(f.PiZY.canvas.plots()[0].x, 700);
    EXPECT_EQ(f.PiZY.canvas.plots()[1].x, 1700);
    ASSERT_EQ(f.LoZY.canvas.plots().size(), 2u);
    EXPECT_EQ(f.LoZY.canvas.plots()[0].x, 1175);
    EXPECT_EQ(f.LoZY.canvas.plots()[1].x, 1225);
}

// Row 30 is a craft with kind and class 11. Blink phases 1 and 2 colour it in the four large views
// with the two listed fromBgr values, while phases 0 and 3 hide it there. LoZY plots it in every
// phase, in the body colour.
TEST(MainViews, ActiveCraftBlinksInTheButtonColours) {
    SimWorld w;
    w.world->run.Iteration = 1;
    w.body(30, "Thunder", 1e-12, 0, 0);
    auto& t = w.world->table;
    t.BodyKind[30] = 11;
    t.CraftClass[30] = 11;
    auto& f = w.world->form;
    struct Case {
        std::int16_t phase;
        std::optional<Rgb> colour;
    };
    const Case cases[] = {{0, std::nullopt},
                          {1, common::fromBgr(0x00C0FFFF)},
                          {2, common::fromBgr(0x000000FF)},
                          {3, std::nullopt}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.phase);
        clearRecordings(*w.world);
        w.world->run.BlinkPhase = k.phase;
        sim::BomBA(*w.world, 0, -1152, 100, 30);
        for (const Canvas* c : {&f.surface, &f.PiZX.canvas, &f.PiZY.canvas, &f.LOxy.canvas}) {
            if (!k.colour) {
                EXPECT_TRUE(c->plots().empty());
                continue;
            }
            ASSERT_EQ(c->plots().size(), 1u);
            EXPECT_EQ(c->plots()[0].colour, *k.colour);
        }
        if (k.colour) {
            // The craft takes the 1700 side in PiZY, the side BomBB's plot took in the mirroring
            // test.
            EXPECT_EQ(f.PiZY.canvas.plots()[0].x, 1700);  // the marker's side
        }
        ASSERT_EQ(f.LoZY.canvas.plots().size(), 1u);
        EXPECT_EQ(f.LoZY.canvas.plots()[0].colour, (Rgb{100, 150, 200}));
    }
}

// Mars is both selected and tagged. At 240 and 0, both multiples of 120, nine points appear; at
// 241, or with period 0, only the body point. Mars at y 0 plots at Y = 4608 + 1152*5 = 10368.
// Selection markers use colour row 0, where 30.5 rounds to even 30. Tag markers halve body colour
// plus 255: (100+255)/2 = 177.5 gives 178, 202.5 gives 202, and 227.5 gives 228.
TEST(MainViews, MarkersOfSelectedAndTaggedBodiesAtTheMarkerPeriod) {
    SimWorld w;
    auto& t = w.world->table;
    auto& run = w.world->run;
    auto& f = w.world->form;
    w.body(5, "Mars", 3e-7, 0, 0);
    t.ColR[0] = 10;
    t.ColG[0] = 20;
    t.ColB[0] = 30.5f;
    run.Focus = 5;
    f.TxTag.setText("5");
    struct Case {
        std::int32_t iteration;
        std::int16_t period;
        std::size_t plots;
    };
    // 1 body point, 4 selection markers, 4 tag markers.
    const Case cases[] = {{240, 120, 9}, {241, 120, 1}, {0, 120, 9}, {240, 0, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.iteration);
        clearRecordings(*w.world);
        run.Iteration = k.iteration;
        run.MarkerPeriod = k.period;
        sim::BomBA(*w.world, 0, 0, 0, 5);
        ASSERT_EQ(f.surface.plots().size(), k.plots);
        if (k.plots == 9) {
            const auto& p = f.surface.plots();
            EXPECT_EQ(p[1], (Canvas::Plot{7680 + 15, 10368, Rgb{10, 20, 30}}));
            EXPECT_EQ(p[4], (Canvas::Plot{7680, 10368 - 15, Rgb{10, 20, 30}}));
            EXPECT_EQ(p[5], (Canvas::Plot{7680 + 15, 10368, Rgb{178, 202, 228}}));  // (c+255)/2
        }
    }
}

// With OptUp[7] on, LOxy draws the selected Mars white and other bodies grey 77,77,77. LoZX keeps
// Ceres's own colour.
TEST(MainViews, SelectedWorldAndMarsOptionGreysTheXYMiniature) {
    SimWorld w;
    auto& f = w.world->form;
    w.world->run.Iteration = 1;
    w.world->run.Focus = 5;
    w.body(5, "Mars", 3e-7, 0, 0);
    w.body(6, "Ceres", 1e-8, 10, 0);
    f.OptUp[7].select();
    sim::BomBA(*w.world, 0, 0, 0, 5);
    sim::BomBA(*w.world, 10, 0, 0, 6);
    ASSERT_EQ(f.LOxy.canvas.plots().size(), 2u);
    EXPECT_EQ(f.LOxy.canvas.plots()[0].colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(f.LOxy.canvas.plots()[1].colour, (Rgb{77, 77, 77}));
    EXPECT_EQ(f.LoZX.canvas.plots()[1].colour, (Rgb{100, 150, 200}));
}

// The pass plotter must leave every view exactly as BomBA body by body does:
// the same pixels, the same print position, and a changed revision.
TEST(MainViews, PassPlotterDrawsWhatBomBADraws) {
    struct Setting {
        double scale;
        std::int32_t iteration;  // a multiple of the marker period draws markers
        std::int16_t blink;
        bool grey;
    };
    const Setting settings[] = {
        {5, 240, 1, false}, {5, 241, 0, true}, {0.37, 120, 2, false}, {1e12, 1, 1, true}};
    // Rows 0..299 are filled, and 299 is also the top row both paths draw.
    constexpr int kTop = 299;
    for (const Setting& k : settings) {
        SCOPED_TRACE(k.scale);
        SimWorld byBody;
        SimWorld byPass;
        for (SimWorld* w : {&byBody, &byPass}) {
            // Each world gets a Random built the same way, so the test relies on both tables
            // receiving the same positions.
            common::Random rng;
            auto& run = w->world->run;
            run.MainScale = k.scale;
            run.Iteration = k.iteration;
            run.BlinkPhase = k.blink;
            run.Focus = 5;
            w->world->form.TxTag.setText("7");
            if (k.grey) w->world->form.OptUp[7].select();
            auto& t = w->world->table;
            for (int i = 0; i <= kTop; ++i) {
                // Each axis is spread over 3000 units centred near -600, so many points fall
                // outside some of the views.
                auto at = [&] { return 3000 * (rng.draw() - 0.5) - 600; };
                const double x = at(), y = at(), z = at();
                w->body(i, "Rock", 1e-8, x, y, z);
                // Red runs from -20 up to 279, past both ends of a colour byte. Blue sits on a
                // half step. Every 37th row from 3 is a craft, and every 41st row from 8 is dead.
                t.ColR[i] = static_cast<float>(i) - 20;
                t.ColG[i] = static_cast<float>(i) * 0.9f;
                t.ColB[i] = 128.5f;
                if (i % 37 == 3) t.BodyKind[i] = 11, t.CraftClass[i] = 11;
                if (i % 41 == 8) t.Dead[i] = 1;
            }
        }
        auto& pass = *byPass.world;
        // Recording is switched off for the pass world, because BodyPlotter::begin refuses
        // recording canvases, as the last test shows.
        pass.form.surface.setRecording(false);
        for (auto* p : pass.form.pictures())
            p->canvas.setRecording(false);
        auto canvases = [](form::World& w) {
            std::vector<const Canvas*> all{&w.form.surface};
            for (auto* p : w.form.pictures())
                all.push_back(&p->canvas);
            return all;
        };
        // Revisions taken before drawing let the test require a change exactly where the reference
        // plotted something.
        std::vector<std::uint64_t> before;
        for (const Canvas* c : canvases(pass))
            before.push_back(c->revision());

        // The reference path computes one ViewFrame and calls BomBA for each live row that
        // drawLiveBodies passes.
        const sim::ViewFrame frame = sim::viewFrame(*byBody.world);
        physics::drawLiveBodies(byBody.world->table, kTop,
                                [&](std::int16_t x, std::int16_t y, std::int16_t z, int i) {
                                    sim::BomBA(*byBody.world, frame, x, y, z, i);
                                });
        sim::BodyPlotter plotter(pass);
        ASSERT_TRUE(plotter.begin(sim::viewFrame(pass)));
        plotter.drawAll(pass.table, kTop);

        const auto expected = canvases(*byBody.world);
        const auto got = canvases(pass);
        for (std::size_t v = 0; v < got.size(); ++v) {
            SCOPED_TRACE(v);
            EXPECT_EQ(got[v]->pixels(), expected[v]->pixels());
            EXPECT_EQ(got[v]->currentX, expected[v]->currentX);
            EXPECT_EQ(got[v]->currentY, expected[v]->currentY);
            // A view's revision must change if, and only if, BomBA plotted at least one point on
            // that view.
            EXPECT_EQ(got[v]->revision() != before[v], !expected[v]->plots().empty());
        }
    }
}

// Rows whose positions, products or colours leave the ranges the pass plotter
// computes eight at a time in, mixed with ordinary rows in one group: every
// view still gets BomBA's pixels, last point and marker points.
TEST(MainViews, PassPlotterDrawsWhatBomBADrawsAtTheEdgesOfItsRanges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float nanf = std::numeric_limits<float>::quiet_NaN();
    struct Edge {
        const char* what;
        double x, y, z;
        float red;
    };
    // Every edge value is placed in row 13, among ordinary rows, so a fast group of eight meets
    // one odd row.
    const Edge edges[] = {
        {"ordinary", 10, -1100, 3, 90},
        {"floor of a negative position", -0.5, -1152.25, -0.75, 90},
        {"position beyond 16 bits", 40000, -1152, 0, 90},
        {"position below them", -32767, -1152, 0, 90},
        {"NaN position", nan, -1152, 0, 90},
        {"NaN colour", 5, -1000, 0, nanf},
        {"colour rounding to 255", 6, -1000, 1, 254.6f},
        {"colour above 255", 7, -1000, 2, 300},
        {"half a colour step", 8, -1000, 2, 2.5f},
        {"edge of the main view", -1536, -1152, 0, 90},
        {"top of the views", 0, -1152 - 921.6, -240, 90},
    };
    // A scale of 3e5 pushes almost every product out of range, 0.5 gives half steps, and 5 is the
    // normal scale.
    for (const double scale : {5.0, 0.5, 3e5}) {
        for (const Edge& edge : edges) {
            SCOPED_TRACE(edge.what);
            SCOPED_TRACE(scale);
            SimWorld byBody;
            SimWorld byPass;
            for (SimWorld* w : {&byBody, &byPass}) {
                auto& run = w->world->run;
                run.MainScale = scale;
                run.Iteration = 240;  // markers
                run.BlinkPhase = 1;
                // Row 13 is both selected and tagged, so at marker iteration 240 the markers are
                // drawn around the edge row.
                run.Focus = 13;
                w->world->form.TxTag.setText("13");
                auto& t = w->world->table;
                // Rows 8..23: the edge row at 13, with a craft at 10 and a dead row at 20.
                for (int i = 8; i <= 23; ++i) {
                    // Rows step 3 in x and 7 in y, with z cycling 0..4, so the ordinary rows
                    // differ from one another.
                    w->body(i, "Rock", 1e-8, 3.0 * i, -1152 + 7.0 * i, i % 5);
                    t.ColR[i] = 100;
                    t.ColG[i] = static_cast<float>(i);
                    t.ColB[i] = 200;
                }
                t.PosX[13] = edge.x;
                t.PosY[13] = edge.y;
                t.PosZ[13] = edge.z;
                t.ColR[13] = edge.red;
                t.BodyKind[10] = 11, t.CraftClass[10] = 11;
                t.Dead[20] = 1;
            }
            auto& pass = *byPass.world;
            pass.form.surface.setRecording(false);
            for (auto* p : pass.form.pictures())
                p->canvas.setRecording(false);
            const sim::ViewFrame frame = sim::viewFrame(*byBody.world);
            // Both paths stop at row 21, so rows 22 and 23 exist in the table but are never drawn.
            physics::drawLiveBodies(byBody.world->table, 21,
                                    [&](std::int16_t x, std::int16_t y, std::int16_t z, int i) {
                                        sim::BomBA(*byBody.world, frame, x, y, z, i);
                                    });
            sim::BodyPlotter plotter(pass);
            ASSERT_TRUE(plotter.begin(sim::viewFrame(pass)));
            plotter.drawAll(pass.table, 21);

            std::vector<const Canvas*> expected{&byBody.world->form.surface};
            std::vector<const Canvas*> got{&pass.form.surface};
            for (auto* p : byBody.world->form.pictures())
                expected.push_back(&p->canvas);
            for (auto* p : pass.form.pictures())
                got.push_back(&p->canvas);
            for (std::size_t v = 0; v < got.size(); ++v) {
                SCOPED_TRACE(v);
                EXPECT_EQ(got[v]->pixels(), expected[v]->pixels());
                EXPECT_EQ(got[v]->currentX, expected[v]->currentX);
                EXPECT_EQ(got[v]->currentY, expected[v]->currentY);
            }
        }
    }
}

// Labels and recorded views are drawn body by body.
TEST(MainViews, PassPlotterLeavesLabelsAndRecordingsToBomBA) {
    SimWorld w;
    w.world->run.Iteration = 1;
    w.body(5, "Mars", 3e-7, 0, 0);
    // While the canvases are still recording, begin returns false, yet row 5 still gets its one
    // surface point from the drawAll call.
    sim::BodyPlotter plotter(*w.world);
    EXPECT_FALSE(plotter.begin(sim::viewFrame(*w.world)));
    plotter.drawAll(w.world->table, 5);
    EXPECT_EQ(w.world->form.surface.plots().size(), 1u);

    w.world->form.surface.setRecording(false);
    for (auto* p : w.world->form.pictures())
        p->canvas.setRecording(false);
    // LabelPass 7 alone makes begin refuse even with recording off; with LabelPass 0 it accepts.
    w.world->run.LabelPass = 7;
    EXPECT_FALSE(plotter.begin(sim::viewFrame(*w.world)));
    w.world->run.LabelPass = 0;
    EXPECT_TRUE(plotter.begin(sim::viewFrame(*w.world)));
}

}  // namespace
