// Where eight neighbouring rows land in the six views, computed eight lanes at
// a time for the pass plotter; the same places, bit for bit, as BomBA's.
#pragma once

#include <cstdint>

#include "physics/body_table.h"

namespace sim {

/// What the places read besides the rows, taken once per pass.
struct PlaceFrame {
    double scale = 5;           ///< `MainScale`
    std::int64_t base = 0;      ///< row of y = 0 in the main view
    bool craftVisible = false;  ///< crafts are drawn in this pass
    bool greyMiniature = false;
    int focus = 0;
    std::uint32_t craftColour = 0;  ///< packed colours
    std::uint32_t greySelected = 0;
    std::uint32_t greyOther = 0;
    /// Per view (main, edge, side, the three miniatures).
    std::int64_t widthTwips[6] = {};
    std::int64_t heightTwips[6] = {};
    std::int64_t widthPx[6] = {};
};

/// The places of rows base..base+7, lane k for row base + k.
struct EightPlaces {
    static constexpr std::uint32_t kOff = ~std::uint32_t{0};
    std::uint32_t at[6][8];     ///< pixel index per view; kOff: not plotted
    std::uint64_t twips[6][8];  ///< the point, x in the high half
    std::uint32_t colour[8];    ///< main, edge and side views
    std::uint32_t mini[8];      ///< the X-Y miniature
    std::uint32_t own[8];       ///< the other miniatures
    unsigned live = 0;          ///< lanes of live rows up to `top`
    unsigned placed = 0;        ///< live lanes placed here; the others are left to the caller
    unsigned craft = 0;         ///< lanes of active crafts
};

/// Whether placeEight can run on this CPU, and the frame lets it: the views'
/// sizes keep every quotient of its integer divisions exact.
bool eightPlacesRun(const PlaceFrame& frame);

/// Places the live rows among base..base+7 (base a multiple of 8, no row
/// above `top`). A lane whose position or products leave the ranges where
/// the conversions need no saturation is left out of `placed`.
void placeEight(const PlaceFrame& frame, const physics::BodyTable& t, int base, int top,
                EightPlaces& out);

}  // namespace sim
