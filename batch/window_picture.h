// Pictures of the window in batch mode: the format a file's suffix asks for,
// and the window drawn offscreen from the model as it stands.
#pragma once

#include <QByteArray>
#include <QImage>
#include <memory>
#include <string>

#include "common/file_write.h"
#include "form/world.h"

class QWidget;

namespace batch {

/// The format Qt writes a picture called `path` in, from its suffix in any
/// case: "png", "jpeg" (".jpg" too), "bmp" or "webp", each where Qt has a
/// writer for it; "png" for a name without a suffix ("-", "/dev/stdout");
/// empty for a suffix that names none of them.
std::string pictureFormat(const std::string& path);

/// The suffixes pictureFormat takes, for messages: "bmp, jpeg, jpg, png".
std::string pictureSuffixes();

/// The window drawn offscreen from the model, again and again: one window
/// kept for a whole film and brought up to date for each picture, far
/// cheaper than a window built for each.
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
    form::World& world_;
    std::unique_ptr<QWidget> window_;
};

/// The whole window, drawn from the model now, in `format`; empty when the
/// picture could not be made. The window only reads the model, so a picture
/// taken in the middle of a run leaves the run as it was.
QByteArray windowPicture(form::World& world, const std::string& format);

/// Writes windowPicture in the format of the name's suffix to `path` ("-" is
/// standard output) by the program's file rule.
common::FileWriteResult writeWindowPicture(form::World& world, const std::string& path);

}  // namespace batch
