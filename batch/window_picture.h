// Pictures of the window in batch mode: the format a file's suffix asks for,
// and the window drawn offscreen from the model as it stands.
#pragma once

#include <QByteArray>
#include <QImage>
#include <string>

#include "common/file_write.h"
#include "desktop/window_image.h"
#include "form/world.h"

namespace batch {

/// The format Qt writes a picture called `path` in, from its suffix in any
/// case: "png", "jpeg" (".jpg" too), "bmp" or "webp", each where Qt has a
/// writer for it; "png" for a name without a suffix ("-", "/dev/stdout");
/// empty for a suffix that names none of them.
std::string pictureFormat(const std::string& path);

/// The suffixes pictureFormat takes, for messages: "bmp, jpeg, jpg, png".
std::string pictureSuffixes();

/// The window drawn offscreen, again and again (films).
using desktop::WindowCamera;

/// The whole window, drawn from the model now, in `format`; empty when the
/// picture could not be made. The window only reads the model, so a picture
/// taken in the middle of a run leaves the run as it was.
QByteArray windowPicture(form::World& world, const std::string& format);

/// Writes windowPicture in the format of the name's suffix to `path` ("-" is
/// standard output) by the program's file rule.
common::FileResult writeWindowPicture(form::World& world, const std::string& path);

}  // namespace batch
