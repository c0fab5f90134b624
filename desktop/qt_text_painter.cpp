// Rasterises printed text into canvas buffers (drawn at the canvas's own
// resolution; the window scales the whole canvas when it shows it).
#include "desktop/qt_text_painter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "desktop/fonts.h"

namespace desktop {

void QtTextPainter::drawText(controls::Canvas& canvas, int xTwips, int yTwips,
                             std::string_view text, const controls::Font& font,
                             common::Rgb colour) {
    if (canvas.widthPx() <= 0 || canvas.heightPx() <= 0 || text.empty()) return;
    QImage image(reinterpret_cast<uchar*>(canvas.pixels().data()), canvas.widthPx(),
                 canvas.heightPx(), canvas.widthPx() * 4, QImage::Format_RGB32);
    QPainter p(&image);
    const QFont f = qtFont(font, 1.0);
    p.setFont(f);
    p.setPen(QColor(colour.r, colour.g, colour.b));
    const QFontMetrics m(f);
    const int x = xTwips / controls::Canvas::kTwipsPerPixel;
    const int y = yTwips / controls::Canvas::kTwipsPerPixel;
    p.drawText(x, y + m.ascent(),
               QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    p.end();
    canvas.touch();
}

}  // namespace desktop
