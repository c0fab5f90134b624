// Painting the ring and repainting only where it was and where it goes.
#include "desktop/selection_mark.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace desktop {

namespace {
/// The ring's radius and line in pixels at scale 1: wide enough to leave the
/// body's dot and its markers (a pixel from it) in sight.
constexpr double kRadiusPx = 8;
constexpr double kLinePx = 1.5;
const QColor kRingColour(255, 214, 90);
}  // namespace

SelectionMark::SelectionMark(QWidget* parent, double scale) : QWidget(parent), scale_(scale) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

QRect SelectionMark::ringArea(QPointF centre) const {
    const double reach = (kRadiusPx + kLinePx + 1) * scale_;
    return QRectF(centre - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).toAlignedRect();
}

void SelectionMark::place(std::optional<QPointF> centre) {
    if (centre == centre_) return;
    if (centre_) update(ringArea(*centre_));
    centre_ = centre;
    if (centre_) update(ringArea(*centre_));
}

void SelectionMark::paintEvent(QPaintEvent*) {
    if (!centre_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kRingColour, kLinePx * scale_));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(*centre_, kRadiusPx * scale_, kRadiusPx * scale_);
}

}  // namespace desktop
