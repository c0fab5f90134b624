// Fuzz target: the command line. The input is split at line ends into
// arguments; any arguments give a mode, and an error is one line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n')
            args.emplace_back();
        else
            args.back() += c;
    }
    const app::CommandLine c = app::parseCommandLine(args);
    if (c.mode == app::CommandLine::Mode::Error &&
        (c.text.empty() || c.text.find('\n') != std::string::npos))
        std::abort();
    return 0;
}
