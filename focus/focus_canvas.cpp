// Outline angles, summed once per point count and kept: the sums are the same
// on every tick, and cosines of a few hundred angles per body would dominate
// a tick with many neighbours.
#include "focus/focus_canvas.h"

#include <array>

namespace focus {

namespace {

OutlineAngles anglesOf(int n) {
    OutlineAngles t;
    const double step = (2 * kPi) / n;
    const double end = 2.3 * kPi;
    for (double a = 0; a <= end; a += step) {
        t.cosA.push_back(std::cos(a));
        t.sinA.push_back(std::sin(a));
    }
    return t;
}

}  // namespace

const OutlineAngles& outlineAngles(int n) {
    // The counts the focus view uses; any other count is summed on each call.
    static const std::array<int, 5> kCounts{25, 50, 100, 200, 300};
    static const std::array<OutlineAngles, 5> kTables{anglesOf(25), anglesOf(50), anglesOf(100),
                                                      anglesOf(200), anglesOf(300)};
    for (std::size_t i = 0; i < kCounts.size(); ++i)
        if (kCounts[i] == n) return kTables[i];
    static OutlineAngles other;
    other = n > 0 ? anglesOf(n) : OutlineAngles{};
    return other;
}

void drawOutline(std::initializer_list<OutlineCentre> centres, int n, double r,
                 common::Rgb colour) {
    const OutlineAngles& t = outlineAngles(n);
    // Each picture receives its points in the order of the angles; which
    // picture goes first at one angle changes nothing in any of them.
    for (const OutlineCentre& centre : centres) {
        PointRun run(centre.canvas);
        // An outline wholly off the picture draws nothing in it; its last point
        // still becomes the picture's current position.
        std::size_t k = 0;
        if (t.cosA.size() > 1 && run.missesAll(centre.x, centre.y, r)) k = t.cosA.size() - 1;
        for (; k < t.cosA.size(); ++k)
            run.point(centre.x + t.cosA[k] * r, centre.y + t.sinA[k] * r, colour);
        run.finish();
    }
}

}  // namespace focus
