// A window of its own at scale 1, never shown on the screen, rendered into
// an image of one pixel per pixel.
#include "desktop/window_image.h"

#include "desktop/main_window.h"

namespace desktop {

QImage windowImage(form::World& world) {
    MainWindow window(world, 1.0);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.holdFrames();
    window.syncAll();
    window.show();
    QImage image(window.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::black);
    window.render(&image);
    return image;
}

}  // namespace desktop
