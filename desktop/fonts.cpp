// Font families with fallbacks and pixel sizes.
#include "desktop/fonts.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

QStringList familiesFor(const std::string& family) {
    const QString name = QString::fromStdString(family);
    if (family == "Georgia" || family == "Times New Roman") return {name, "DejaVu Serif", "serif"};
    if (family == "Courier" || family == "Courier New")
        return {name, "DejaVu Sans Mono", "monospace"};
    // MS Sans Serif, Verdana, Arial and anything unknown.
    return {name, "DejaVu Sans", "sans-serif"};
}

}  // namespace

QFont qtFont(const controls::Font& font, double scale) {
    QFont f;
    f.setFamilies(familiesFor(font.family));
    const double pixels = font.size * 96.0 / 72.0 * scale;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setBold(font.bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

}  // namespace desktop
