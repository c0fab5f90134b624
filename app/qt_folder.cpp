// The program's folder, tested with a probe file, or the per-user data folder.
#include "app/qt_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace app {

// Creates a probe file in the folder, writes one byte, then closes and removes it; true only when
// the open and the one-byte write both succeeded.
bool folderWritable(const std::string& folder) {
    const QDir dir(QString::fromStdString(folder));
    if (!dir.exists()) return false;
    QFile probe(dir.filePath(".tavlen-write-probe"));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool wrote = probe.write("x", 1) == 1;
    probe.close();
    probe.remove();
    return wrote;
}

// The program's own folder is taken whenever the probe succeeds; otherwise the user's
// AppDataLocation is created with any missing parents and returned, even when mkpath fails.
std::string dataFolder() {
    const std::string own = QCoreApplication::applicationDirPath().toStdString();
    if (folderWritable(own)) return own;
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(user);
    return user.toStdString();
}

}  // namespace app
