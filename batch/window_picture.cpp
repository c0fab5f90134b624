// Choosing the picture format by suffix and grabbing the window offscreen.
#include "batch/window_picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <string_view>

#include "batch/batch_dump.h"
#include "desktop/window_image.h"

namespace batch {

namespace {

/// Suffix and the format Qt knows it by, in the order messages list them.
constexpr std::pair<std::string_view, std::string_view> kSuffixes[] = {
    {"bmp", "bmp"}, {"jpeg", "jpeg"}, {"jpg", "jpeg"}, {"png", "png"}, {"webp", "webp"},
};

// Looks the format up in the list Qt's image writers report at the moment of the call, so a suffix
// whose plugin is absent is never offered or accepted.
bool qtWrites(std::string_view format) {
    const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    return formats.contains(QByteArray(format.data(), static_cast<qsizetype>(format.size())));
}

}  // namespace

// The suffix is what follows the last dot, lowered: "Shot.JPG" gives "jpeg", "a.tar.png" gives
// "png", "out" gives "png", and "a.gif", or "a.webp" without a webp writer, gives empty.
std::string pictureFormat(const std::string& path) {
    const std::string suffix =
        QFileInfo(QString::fromStdString(path)).suffix().toLower().toStdString();
    if (suffix.empty()) return "png";
    for (const auto& [known, format] : kSuffixes)
        if (suffix == known && qtWrites(format)) return std::string(format);
    return {};
}

// Keeps the order of kSuffixes and drops formats Qt cannot write; "jpeg" and "jpg" both appear
// when the jpeg writer is there.
std::string pictureSuffixes() {
    std::string out;
    for (const auto& [suffix, format] : kSuffixes)
        if (qtWrites(format)) {
            if (!out.empty()) out += ", ";
            out += suffix;
        }
    return out;
}

QByteArray windowPicture(form::World& world, const std::string& format) {
    const QImage picture = desktop::windowImage(world);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save clears the bytes, so an empty array is the only failure sign callers test for.
    if (!picture.save(&buffer, format.c_str())) bytes.clear();
    return bytes;
}

common::FileResult writeWindowPicture(form::World& world, const std::string& path) {
    const std::string format = pictureFormat(path);
    // An unknown suffix skips drawing the window altogether and falls into the same failure as a
    // picture that could not be made.
    const QByteArray picture = format.empty() ? QByteArray() : windowPicture(world, format);
    if (picture.isEmpty())
        return {false, "cannot write " + path + ": the picture could not be made",
                "the picture could not be made"};
    return writeBatchOutput(
        path, std::string_view(picture.constData(), static_cast<std::size_t>(picture.size())));
}

}  // namespace batch
