// The program's folder, tested against the installed places and with a probe
// file, or the per-user data folder.
#include "app/files_folder.h"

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

/// The folders whose contents the system's packages own.
constexpr const char* kSystemFolders[] = {"/usr", "/opt", "/bin", "/sbin", "/snap"};

/// `folder` with its links resolved where it exists; empty when it cannot be.
fs::path resolved(const std::string& folder) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(folder, ec);
    return ec ? fs::path() : p;
}

/// The folder of the running program, from the kernel; empty when unknown.
std::string programFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

bool folderWritable(const std::string& folder) {
    const QDir dir(QString::fromStdString(folder));
    if (folder.empty() || !dir.exists()) return false;
    QFile probe(dir.filePath(".tavlen-write-probe"));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool wrote = probe.write("x", 1) == 1;
    probe.close();
    probe.remove();
    return wrote;
}

bool insideFolder(const std::string& folder, const std::string& tree) {
    if (tree.empty()) return false;
    const fs::path f = resolved(folder);
    const fs::path t = resolved(tree);
    if (f.empty() || t.empty()) return false;
    const fs::path rel = f.lexically_relative(t);
    return !rel.empty() && *rel.begin() != "..";
}

bool installedFolder(const std::string& folder) {
    const fs::path f = resolved(folder);
    if (f.empty()) return false;
    for (const char* system : kSystemFolders)
        if (insideFolder(f.string(), system)) return true;
    const fs::path name = f.filename().empty() ? f.parent_path().filename() : f.filename();
    return name == "bin" || name == "sbin";
}

std::string filesFolderFor(const std::string& programFolder, const std::string& userFolder,
                           const std::string& buildTree) {
    const bool own = !programFolder.empty() && !installedFolder(programFolder) &&
                     !insideFolder(programFolder, buildTree) && folderWritable(programFolder);
    return own ? programFolder : userFolder;
}

namespace {

// The generic location needs no application name, so batch mode can ask
// before Qt is set up; the program's own name is added here.
std::string userDataFolder() {
    return (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/tavlen")
        .toStdString();
}

}  // namespace

std::string dataFolderPath() {
    return filesFolderFor(programFolder(), userDataFolder(), kBuildTree);
}

std::string dataFolder() {
    const std::string folder = dataFolderPath();
    if (folder == userDataFolder()) QDir().mkpath(QString::fromStdString(folder));
    return folder;
}

}  // namespace app
