// The six orbital views: the main view on the window's surface, the edge and
// side views and the three miniatures. Every live body is drawn each
// iteration as one dot per view, so the bodies leave trails.
#pragma once

#include <cstdint>

#include "common/colour.h"
#include "form/world.h"
#include "sim/eight_places.h"

namespace sim {

/// The six views, in the order a body is drawn into them.
enum class View { Main, Edge, Side, MiniXY, MiniZY, MiniZX };

/// What the drawing reads besides the body itself, taken once per pass.
struct ViewFrame {
    double scale = 5;            ///< `MainScale`
    std::int64_t base = 0;       ///< row of y = 0 in the main view
    bool markersDue = false;     ///< `Iteration` is a multiple of `MarkerPeriod`
    double tagValue = 0;         ///< the number in `TxTag`
    int focus = 0;               ///< `Focus`
    bool labelling = false;      ///< `LabelPass` = 7
    bool greyMiniature = false;  ///< `OptUp`(7) greys the X-Y miniature
    bool craftVisible = false;   ///< `BlinkPhase` is 1 or 2
    common::Rgb craftColour{};
    common::Rgb focusMarker{};  ///< colour of row 0
};

ViewFrame viewFrame(const form::World& world);
/// The same with the number of `TxTag` already read.
ViewFrame viewFrame(const form::World& world, double tagValue);

/// Draws body i at its floored position (x, y, z) in all six views with its
/// markers, and its label while a labelling pass is due.
void BomBA(form::World& world, const ViewFrame& frame, std::int16_t x, std::int16_t y,
           std::int16_t z, int i);
void BomBA(form::World& world, std::int16_t x, std::int16_t y, std::int16_t z, int i);

/// One debris point in the colour of body i in all six views.
void BomBB(form::World& world, const ViewFrame& frame, std::int16_t x, std::int16_t y,
           std::int16_t z, int i);
void BomBB(form::World& world, std::int16_t x, std::int16_t y, std::int16_t z, int i);

/// Draws the bodies of one pass as BomBA does, but straight into the views'
/// buffers, with their sizes read once per pass; each view that received a
/// point is marked changed once, and its print position is its last point.
/// While labels are due or a view records its plots, BomBA draws instead.
class BodyPlotter {
  public:
    explicit BodyPlotter(form::World& world);
    /// Takes the frame of the next pass; returns whether its bodies go
    /// straight into the buffers.
    bool begin(const ViewFrame& frame);
    /// The frame of the pass begun last.
    const ViewFrame& frame() const { return frame_; }
    /// BomBA of every live body from row `top` down to 0 at its floored position.
    void drawAll(const physics::BodyTable& t, int top);

  private:
    class BufferSink;
    static constexpr int kViews = 6;
    struct Target {
        controls::Canvas* canvas = nullptr;
        std::uint32_t* pixels = nullptr;
        std::int64_t widthPx = 0;
        std::int64_t widthTwips = 0;
        std::int64_t heightTwips = 0;
        /// The last point, x in the high half; no point has this value.
        static constexpr std::uint64_t kNone = ~std::uint64_t{0};
        std::uint64_t last = kNone;
    };
    void placeLane(const physics::BodyTable& t, int i, EightPlaces& e, int k) const;
    void placeGroup(const Target (&targets)[kViews], const physics::BodyTable& t, int base, int top,
                    bool fetch, EightPlaces& e, std::uint8_t (&markers)[8]) const;
    void storeGroup(Target (&targets)[kViews], const physics::BodyTable& t, int base,
                    const EightPlaces& e, const std::uint8_t (&markers)[8]) const;

    form::World& world_;
    ViewFrame frame_;
    Target targets_[kViews];
    bool direct_ = false;
    // The frame as the eight-lane places read it, and whether they run.
    PlaceFrame places_;
    bool wide_ = false;
    std::uint32_t focusMarker_ = 0;  ///< the frame's, as the buffers hold it
};

/// Body i's own colour as it is plotted.
common::Rgb bodyColour(const form::World& world, int i);

}  // namespace sim
