// The camera's window: one pixel per pixel of the window's own size, on a
// screen of any density.
#include "desktop/window_image.h"

#include <QCoreApplication>

#include "desktop/main_window.h"

namespace desktop {

namespace {

/// Delivers what was posted to the camera's own widgets (layouts, style
/// changes) before a picture, and nothing else: a picture taken while the
/// user's window handles a key must not let the run's timers in.
void settle(QWidget& window) {
    QCoreApplication::sendPostedEvents(&window, 0);
    for (QObject* child : window.findChildren<QObject*>())
        QCoreApplication::sendPostedEvents(child, 0);
}

}  // namespace

WindowCamera::WindowCamera(form::World& world) {
    auto window = std::make_unique<MainWindow>(world, 1.0);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->holdFrames();
    window->syncAll();
    window->show();
    settle(*window);
    window_ = std::move(window);
}

WindowCamera::~WindowCamera() = default;

QImage WindowCamera::picture() {
    QImage image;
    picture(image);
    return image;
}

void WindowCamera::picture(QImage& image) {
    auto& window = static_cast<MainWindow&>(*window_);
    window.syncAll();
    settle(window);
    if (image.size() != window.size() || image.format() != QImage::Format_RGB32)
        image = QImage(window.size(), QImage::Format_RGB32);
    // A picture of its own pixels, whatever the density of the screen.
    image.setDevicePixelRatio(1.0);
    window.render(&image);
}

QImage windowImage(form::World& world) {
    return WindowCamera(world).picture();
}

}  // namespace desktop
