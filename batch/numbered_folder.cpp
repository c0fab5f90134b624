// Making a numbered files' folder and removing an earlier run's files from it.
#include "batch/numbered_folder.h"

#include <filesystem>
#include <system_error>

namespace batch {

namespace fs = std::filesystem;

bool isNumberedName(std::string_view name, std::string_view head, std::string_view tail) {
    // At least six digits must sit between head and tail, so "frame-12.png" is not matched, while
    // "frame-0001234.png" is.
    if (name.size() < head.size() + 6 + tail.size()) return false;
    if (name.substr(0, head.size()) != head) return false;
    if (name.substr(name.size() - tail.size()) != tail) return false;
    for (std::size_t i = head.size(); i < name.size() - tail.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

common::Reason prepareNumberedFolder(const std::string& option, const std::string& folder,
                                     std::string_view head, std::string_view tail) {
    const std::string named = option + " " + folder + ": ";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return named + "cannot make the folder: " + ec.message();
    // The loop stops on the first listing error; that error is then reported after the loop.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!isNumberedName(name, head, tail) || it->is_directory()) continue;
        // remove() gives false when the file vanished between listing and removal; that case is
        // reported as "it is gone".
        if (!fs::remove(it->path(), ec) || ec)
            return named + "cannot remove " + name +
                   " of an earlier run: " + (ec ? ec.message() : std::string("it is gone"));
    }
    if (ec) return named + ec.message();
    return std::nullopt;
}

}  // namespace batch
