// Running the built program from the tests, as a script would, in folders
// of its own.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/qt_test_support.h"

namespace apptest {

/// Folders of this test program's own for what the libraries under the
/// program keep per user (fontconfig's cache, Qt's settings, the files folder
/// of a run without --dir): made once, shared by its runs, removed at the end.
/// What other programs left in the user's folders, or a library's failure to
/// write there, then cannot change what a run prints.
class UserFolders {
  public:
    static const UserFolders& get() {
        static const UserFolders folders;
        return folders;
    }
    ~UserFolders() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    std::filesystem::path cache() const { return root_ / "cache"; }
    std::filesystem::path config() const { return root_ / "config"; }
    std::filesystem::path data() const { return root_ / "data"; }

  private:
    UserFolders() : root_(testsupport::freshFolder("tavlen-user")) {
        for (const auto& p : {cache(), config(), data()})
            std::filesystem::create_directories(p);
    }
    std::filesystem::path root_;
};

/// The shell's words that give a run the user folders above, to put before
/// the program's name.
inline std::string userFolderWords() {
    const UserFolders& u = UserFolders::get();
    return "XDG_CACHE_HOME='" + u.cache().string() + "' XDG_CONFIG_HOME='" + u.config().string() +
           "' XDG_DATA_HOME='" + u.data().string() + "' ";
}

/// The same with the offscreen platform.
inline std::string ownEnvironment() {
    return "QT_QPA_PLATFORM=offscreen " + userFolderWords();
}

/// Runs the program with `args` offscreen, its standard output and error going
/// to out.txt and err.txt in `folder`; returns its exit status. `prefix` goes
/// before the program on the shell's line (an `env ...` of its own).
inline int runProgram(const std::string& args, const TempFolder& folder,
                      const std::string& prefix = {}) {
    const std::string command = ownEnvironment() + prefix + "'" + TAVLEN_BINARY + "' " + args +
                                " >'" + folder.str() + "/out.txt' 2>'" + folder.str() + "/err.txt'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// The lines of `text` that the program itself writes ("tavlen: ..."),
/// without what a library under it may print.
inline std::string programLines(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("tavlen: ", 0) == 0) out += line + "\n";
    return out;
}

}  // namespace apptest
