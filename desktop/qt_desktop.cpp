// Message boxes, web pages and the end of the program.
#include "desktop/qt_desktop.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "common/file_write.h"
#include "desktop/graphs_window.h"
#include "desktop/help_window.h"
#include "desktop/splash_window.h"
#include "program/recording.h"
#include "savedrun/saved_run.h"

namespace desktop {

void QtDesktop::messageBox(const std::string& title, const std::string& text,
                           controls::MessageIcon icon) {
    QMessageBox::Icon qtIcon = QMessageBox::Information;
    // Any icon other than Exclamation or Error shows as information.
    if (icon == controls::MessageIcon::Exclamation) qtIcon = QMessageBox::Warning;
    if (icon == controls::MessageIcon::Error) qtIcon = QMessageBox::Critical;
    // Lines of the program's texts end with a carriage return alone.
    QString body = QString::fromStdString(text);
    body.replace('\r', '\n');
    QMessageBox box(qtIcon, QString::fromStdString(title), body, QMessageBox::Ok, main_);
    // The count is raised around exec(), so anything asking about modal windows while the dialog's
    // own event loop runs sees one open; nested dialogs add to the count.
    ++modalDepth_;
    box.exec();
    --modalDepth_;
}

bool QtDesktop::openUrl(const std::string& url) {
    // Strict parsing turns malformed addresses into invalid URLs, which are refused.
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid()) return false;
    const QString scheme = address.scheme();
    // Only web addresses leave the program; anything else is refused.
    if (scheme != "http" && scheme != "https") return false;
    return QDesktopServices::openUrl(address);
}

void QtDesktop::showSplash() {
    // The farewell flag is set before the other windows go: the help window is hidden, the graphs
    // window closed, the main window hidden, then the splash shown.
    farewell_ = true;
    if (help_) help_->hide();
    if (graphs_) graphs_->close();
    if (main_) main_->hide();
    if (splash_) splash_->showCentred();
}

void QtDesktop::showHelpWindow(const std::string& text) {
    if (!help_) return;
    // The appendix follows after two carriage returns, which the help window turns into a blank
    // line.
    help_->showText(helpAppendix_.empty() ? text : text + "\r\r" + helpAppendix_);
}

void QtDesktop::closeHelpWindow() {
    if (help_) help_->dismiss();
}

bool QtDesktop::helpWindowShown() const {
    return help_ && help_->isVisible();
}

void QtDesktop::toggleGraphsWindow() {
    if (graphs_) graphs_->toggle();
}

void QtDesktop::endProgram() {
    // The flag is set before exit(0) so anything still running before the event loop leaves sees
    // the program as ended.
    ended_ = true;
    QCoreApplication::exit(0);
}

namespace {

// For an extension ".x" this gives "Saved runs (*.x)".
QString runFilter(const std::string& extension) {
    return QString("Saved runs (*%1)").arg(QString::fromStdString(extension));
}

}  // namespace

std::string QtDesktop::chooseFileToSave(const std::string& folder, const std::string& extension) {
    ++modalDepth_;
    // QFileDialog gives an empty path when the user cancels, so the caller receives an empty
    // string.
    const QString path = QFileDialog::getSaveFileName(
        main_, "Save the run", QString::fromStdString(folder), runFilter(extension));
    --modalDepth_;
    return path.toStdString();
}

std::string QtDesktop::chooseFileToOpen(const std::string& folder, const std::string& extension) {
    // Saved runs continue; recordings are replayed.
    const QString recordings = QString("*%1").arg(
        QString::fromUtf8(program::kRecordingExtension.data(),
                          static_cast<qsizetype>(program::kRecordingExtension.size())));
    // Three filters: both kinds together, saved runs alone, and recordings alone; %2 appears
    // twice.
    const QString filter =
        QString("Saved runs and recordings (*%1 %2);;%3;;Recordings (%2)")
            .arg(QString::fromStdString(extension), recordings, runFilter(extension));
    ++modalDepth_;
    const QString path = QFileDialog::getOpenFileName(main_, "Open a saved run or a recording",
                                                      QString::fromStdString(folder), filter);
    --modalDepth_;
    return path.toStdString();
}

bool QtDesktop::saveWindowPicture(const std::string& path) {
    if (!main_) return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A windowPicture hook, when set, replaces grabbing the main window.
    const QImage picture = windowPicture ? windowPicture() : main_->grab().toImage();
    // The PNG is built in memory first, so nothing is written when the picture is null or fails to
    // encode.
    if (picture.isNull() || !picture.save(&buffer, "PNG")) return false;
    return common::writeWholeFile(
               path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())))
        .ok;
}

}  // namespace desktop
