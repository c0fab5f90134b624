// Telling whether two outputs are one file: by the file itself where it is
// there, by the path it would be made at where it is not.
#include "batch/output_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace batch {

namespace {

namespace fs = std::filesystem;

struct Output {
    std::string option;  ///< as the message names it
    std::string path;    ///< as the command line gives it
    /// Where the file is, when that is not the path itself.
    std::string at = path;
};

/// What an output is written to: the file's device and inode when it is
/// there, otherwise the absolute path it would be created at.
struct Target {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    fs::path at;
    bool operator==(const Target& o) const {
        if (exists != o.exists) return false;
        return exists ? device == o.device && inode == o.inode : at == o.at;
    }
};

/// A path not there yet is made where a dangling link leads, below the real
/// folders of its parents.
fs::path pathToBeMade(const std::string& path) {
    std::error_code ec;
    fs::path at = fs::absolute(path, ec);
    for (int hops = 0; hops < 40 && fs::is_symlink(at, ec); ++hops) {
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) break;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    const fs::path real = fs::weakly_canonical(at, ec);
    return ec ? at.lexically_normal() : real;
}

Target targetOf(const std::string& path) {
    Target t;
    struct stat s {};
    const bool there =
        path == "-" ? ::fstat(STDOUT_FILENO, &s) == 0 : ::stat(path.c_str(), &s) == 0;
    if (there) {
        t.exists = true;
        t.device = s.st_dev;
        t.inode = s.st_ino;
        return t;
    }
    // Standard output closed: "-" and /dev/stdout still name the same thing.
    t.at = pathToBeMade(path == "-" ? "/dev/stdout" : path);
    return t;
}

}  // namespace

common::Reason checkOutputsDiffer(const BatchOptions& o, const std::string& runFolder) {
    const std::string& folder = runFolder;
    const std::string where = o.folder.empty() ? "the files folder" : "--dir";
    const Output all[] = {
        {"--dump-table", o.dumpTable},
        {"--dump-controls", o.dumpControls},
        {"--screenshot", o.screenshot},
        {"--series", o.series},
        {"--video", o.video},
        {"--events", o.events},
        {"--summary", o.summary ? "-" : ""},
        // A saved run is always written to a file: its "-" is one in the current folder.
        {"--save-state", o.saveState, o.saveState == "-" ? "./-" : o.saveState},
        {"the event log of " + where,
         o.fresh && !o.folderNamed ? "" : (fs::path(folder) / "events.txt").string()},
        {"the parameter file of " + where,
         o.fresh ? "" : (fs::path(folder) / "tallyho.txt").string()},
    };
    std::vector<std::pair<const Output*, Target>> seen;
    for (const Output& out : all) {
        if (out.path.empty()) continue;
        const Target t = targetOf(out.at);
        for (const auto& [earlier, target] : seen)
            if (target == t)
                return earlier->option + " " + earlier->path + " and " + out.option + " " +
                       out.path + " are the same file; give each output a file of its own";
        seen.emplace_back(&out, t);
    }
    return std::nullopt;
}

namespace {

/// Why the file `path` of `option` cannot be written by the file rule.
common::Reason whyNotWritable(const std::string& option, const std::string& path) {
    const std::string named = option + " " + path + ": ";
    struct stat s {};
    if (::stat(path.c_str(), &s) == 0) {
        if (S_ISDIR(s.st_mode)) return named + "it is a folder";
        if (!S_ISREG(s.st_mode)) return std::nullopt;
    }
    // A regular file is replaced through a temporary file beside the file a
    // link leads to, so that folder must take new files.
    std::error_code ec;
    const fs::path target =
        ::stat(path.c_str(), &s) == 0 ? fs::canonical(path, ec) : pathToBeMade(path);
    fs::path folder = (ec ? fs::absolute(path, ec) : target).parent_path();
    if (folder.empty()) folder = ".";
    const std::string in = named + "its folder " + folder.string();
    if (::stat(folder.c_str(), &s) != 0) return in + " does not exist";
    if (!S_ISDIR(s.st_mode)) return in + " is no folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return in + " may not be written";
    return std::nullopt;
}

}  // namespace

common::Reason checkOutputFolders(const BatchOptions& o) {
    const Output files[] = {
        {"--dump-table", o.dumpTable},  {"--dump-controls", o.dumpControls},
        {"--screenshot", o.screenshot}, {"--save-state", o.saveState},
        {"--events", o.events},         {"--series", o.series},
    };
    for (const Output& out : files) {
        if (out.path.empty() || (out.path == "-" && out.option != "--save-state")) continue;
        if (auto why = whyNotWritable(out.option, out.path)) return why;
    }
    return std::nullopt;
}

}  // namespace batch
