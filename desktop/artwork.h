// The program's own pictures: Mars with the orbits of its asteroids and a
// field of stars, painted for the title picture and the splash window.
#pragma once

#include <QPainter>
#include <QRectF>

namespace desktop {

/// Paints the picture into `area` (black background included).
void paintMarsPicture(QPainter& painter, const QRectF& area);

}  // namespace desktop
