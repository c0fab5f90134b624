// Running the built program from the tests, as a script would.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/qt_test_support.h"

namespace apptest {

/// Runs the program with `args` offscreen, its standard output and error going
/// to out.txt and err.txt in `folder`; returns its exit status. `environment`
/// ("HOME=/x") is set for the program alone.
inline int runProgram(const std::string& args, const TempFolder& folder,
                      const std::string& environment = "") {
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen ") + environment + " '" +
                                TAVLEN_BINARY + "' " + args + " >'" + folder.str() +
                                "/out.txt' 2>'" + folder.str() + "/err.txt'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace apptest
