// Drawn with plain shapes and gradients; the stars come from a fixed sequence
// so the picture is the same every time.
#include "desktop/artwork.h"

#include <QRadialGradient>
#include <algorithm>

namespace desktop {

void paintMarsPicture(QPainter& p, const QRectF& area) {
    // save() and restore() bracket every change made here, so the caller's painter comes back as
    // it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(area, Qt::black);
    p.setClipRect(area);

    // The seed is reset on every call, so the same area always gets the same stars. Each draw
    // keeps 16 bits from the middle of the state.
    unsigned state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 8) & 0xffff;
    };
    // There is one star per 1800 square units: a 600 by 300 area gets 100 stars.
    const int stars = static_cast<int>(area.width() * area.height() / 1800);
    for (int i = 0; i < stars; ++i) {
        // Each star uses three draws in a fixed order (x, y, grey). Reordering them would move
        // every star.
        const double x = area.left() + (next() % 10000) / 10000.0 * area.width();
        const double y = area.top() + (next() % 10000) / 10000.0 * area.height();
        // The grey level ranges from 80 to 249.
        const int grey = 80 + static_cast<int>(next() % 170);
        p.setPen(QColor(grey, grey, grey));
        p.drawPoint(QPointF(x, y));
    }

    // The planet's radius is a fifth of the shorter side, and its centre sits 42% of the way down
    // the area.
    const double r = std::min(area.width(), area.height()) * 0.2;
    const QPointF c(area.center().x(), area.top() + area.height() * 0.42);
    const QColor orbitColours[] = {{120, 90, 60}, {150, 110, 70}, {90, 110, 150}, {110, 110, 110}};
    p.setBrush(Qt::NoBrush);
    // The orbits are drawn before the planet so that its body hides their far halves. Each orbit
    // is wider and relatively flatter than the one before.
    for (int k = 0; k < 4; ++k) {
        p.setPen(QPen(orbitColours[k], 1.2));
        const double rx = r * (1.35 + 0.32 * k);
        p.drawEllipse(c, rx, rx * (0.36 + 0.03 * k));
    }
    // The gradient's focus lies up and to the left of the centre, which lights that side.
    QRadialGradient body(c - QPointF(r * 0.32, r * 0.34), r * 1.36);
    body.setColorAt(0.0, QColor(250, 150, 95));
    body.setColorAt(0.55, QColor(196, 78, 40));
    body.setColorAt(1.0, QColor(70, 20, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(120, 45, 25, 150));
    p.drawEllipse(c + QPointF(-r * 0.23, r * 0.2), r * 0.39, r * 0.16);
    p.drawEllipse(c + QPointF(r * 0.34, -r * 0.14), r * 0.23, r * 0.1);
    p.setBrush(QColor(245, 240, 235, 220));
    p.drawEllipse(QPointF(c.x() - r * 0.09, c.y() - r * 0.91), r * 0.27, r * 0.08);
    // The near half of the innermost orbit passes in front of the planet.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 160, 90), 1.4));
    const double rx = r * 1.35;
    const double ry = rx * 0.36;
    // Qt counts angles in sixteenths of a degree. Starting at 180 and sweeping 180 traces the
    // lower half of the innermost orbit's ellipse.
    p.drawArc(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry), 180 * 16, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 160, 150));
    // The first small body sits on the near side of the innermost orbit.
    p.drawEllipse(c + QPointF(-rx * 0.98, ry * 0.35), r * 0.06, r * 0.05);
    p.drawEllipse(c + QPointF(r * 1.7, -r * 0.22), r * 0.04, r * 0.035);
    p.restore();
}

}  // namespace desktop
