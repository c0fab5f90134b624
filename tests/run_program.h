// Running the built program from the tests, as a script would.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/qt_test_support.h"

namespace apptest {

/// Runs the program with `args` offscreen, its standard output and error going
/// to out.txt and err.txt in `folder`; returns its exit status. `prefix` goes
/// before the program on the shell's line (an `env ...` of its own).
inline int runProgram(const std::string& args, const TempFolder& folder,
                      const std::string& prefix = {}) {
    const std::string command = "QT_QPA_PLATFORM=offscreen " + prefix + "'" + TAVLEN_BINARY + "' " +
                                args + " >'" + folder.str() + "/out.txt' 2>'" + folder.str() +
                                "/err.txt'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace apptest
