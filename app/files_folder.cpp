// The program's folder, tested with a probe file, or the per-user data folder.
#include "app/files_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <filesystem>

namespace app {

namespace {

namespace fs = std::filesystem;

/// The build folder this program was built in: files kept there would go
/// with the next `make clean`.
#ifdef TAVLEN_BUILD_TREE
constexpr const char* kBuildTree = TAVLEN_BUILD_TREE;
#else
constexpr const char* kBuildTree = "";
#endif

}  // namespace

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

bool insideFolder(const std::string& folder, const std::string& tree) {
    if (tree.empty()) return false;
    std::error_code ec;
    const fs::path f = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const fs::path t = fs::weakly_canonical(tree, ec);
    if (ec) return false;
    const fs::path rel = f.lexically_relative(t);
    return !rel.empty() && *rel.begin() != "..";
}

std::string dataFolder() {
    const std::string own = QCoreApplication::applicationDirPath().toStdString();
    if (!insideFolder(own, kBuildTree) && folderWritable(own)) return own;
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(user);
    return user.toStdString();
}

}  // namespace app
