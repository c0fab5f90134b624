// Message boxes, web pages and the end of the program.
#include "app/qt_desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include "app/qt_splash.h"

namespace app {

void QtDesktop::messageBox(const std::string& title, const std::string& text,
                           controls::MessageIcon icon) {
    QMessageBox::Icon qtIcon = QMessageBox::Information;
    if (icon == controls::MessageIcon::Exclamation) qtIcon = QMessageBox::Warning;
    if (icon == controls::MessageIcon::Error) qtIcon = QMessageBox::Critical;
    // Lines of the program's texts end with a carriage return alone.
    QString body = QString::fromStdString(text);
    body.replace('\r', '\n');
    QMessageBox box(qtIcon, QString::fromStdString(title), body, QMessageBox::Ok, main_);
    ++modalDepth_;
    box.exec();
    --modalDepth_;
}

bool QtDesktop::openUrl(const std::string& url) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid()) return false;
    const QString scheme = address.scheme();
    // Only web addresses leave the program; anything else is refused.
    if (scheme != "http" && scheme != "https") return false;
    return QDesktopServices::openUrl(address);
}

void QtDesktop::showSplash() {
    farewell_ = true;
    if (main_) main_->hide();
    if (splash_) splash_->showCentred();
}

void QtDesktop::endProgram() {
    ended_ = true;
    QCoreApplication::exit(0);
}

}  // namespace app
