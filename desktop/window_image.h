// The whole window as a picture of its own 1600 x 900 pixels, drawn from the
// model as it stands, whatever the scale the window is shown at.
#pragma once

#include <QImage>
#include <memory>

#include "form/world.h"

class QWidget;

namespace desktop {

/// The window drawn offscreen from the model, again and again: a window of
/// its own at scale 1, never shown on the screen, kept for a whole film and
/// brought up to date for each picture, far cheaper than a window built for
/// each. The model is only read, so a picture taken in the middle of a run
/// leaves the run as it was.
class WindowCamera {
  public:
    explicit WindowCamera(form::World& world);
    ~WindowCamera();
    /// The whole window as the model stands now, 1600 x 900 pixels.
    QImage picture();
    /// The same drawn into `image`, whose memory is used again when it has
    /// the window's size and format and is not shared.
    void picture(QImage& image);

  private:
    std::unique_ptr<QWidget> window_;
};

/// One picture of a camera made for it: what F12 and --screenshot save.
QImage windowImage(form::World& world);

}  // namespace desktop
