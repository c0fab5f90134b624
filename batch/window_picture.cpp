// Choosing the picture format by suffix and grabbing the window offscreen.
#include "batch/window_picture.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>
#include <string_view>

#include "batch/batch_dump.h"
#include "desktop/main_window.h"

namespace batch {

namespace {

/// Suffix and the format Qt knows it by, in the order messages list them.
constexpr std::pair<std::string_view, std::string_view> kSuffixes[] = {
    {"bmp", "bmp"}, {"jpeg", "jpeg"}, {"jpg", "jpeg"}, {"png", "png"}, {"webp", "webp"},
};

bool qtWrites(std::string_view format) {
    const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    return formats.contains(QByteArray(format.data(), static_cast<qsizetype>(format.size())));
}

}  // namespace

std::string pictureFormat(const std::string& path) {
    const std::string suffix =
        QFileInfo(QString::fromStdString(path)).suffix().toLower().toStdString();
    if (suffix.empty()) return "png";
    for (const auto& [known, format] : kSuffixes)
        if (suffix == known && qtWrites(format)) return std::string(format);
    return {};
}

std::string pictureSuffixes() {
    std::string out;
    for (const auto& [suffix, format] : kSuffixes)
        if (qtWrites(format)) {
            if (!out.empty()) out += ", ";
            out += suffix;
        }
    return out;
}

WindowCamera::WindowCamera(form::World& world) : world_(world) {
    auto window = std::make_unique<desktop::MainWindow>(world_, 1.0);
    window->holdFrames();
    window->syncAll();
    window->show();
    QApplication::processEvents();
    window_ = std::move(window);
}

WindowCamera::~WindowCamera() = default;

QImage WindowCamera::picture() {
    QImage image;
    picture(image);
    return image;
}

void WindowCamera::picture(QImage& image) {
    auto& window = static_cast<desktop::MainWindow&>(*window_);
    window.syncAll();
    QApplication::processEvents();
    if (image.size() != window.size() || image.format() != QImage::Format_RGB32)
        image = QImage(window.size(), QImage::Format_RGB32);
    window.render(&image);
}

QByteArray windowPicture(form::World& world, const std::string& format) {
    const QImage picture = WindowCamera(world).picture();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format.c_str())) bytes.clear();
    return bytes;
}

common::FileWriteResult writeWindowPicture(form::World& world, const std::string& path) {
    const std::string format = pictureFormat(path);
    const QByteArray picture = format.empty() ? QByteArray() : windowPicture(world, format);
    if (picture.isEmpty())
        return {false, "cannot write " + path + ": the picture could not be made",
                "the picture could not be made"};
    return writeBatchOutput(
        path, std::string_view(picture.constData(), static_cast<std::size_t>(picture.size())));
}

}  // namespace batch
