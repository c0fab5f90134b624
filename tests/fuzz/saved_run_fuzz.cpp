// Fuzz target: the saved-run reader. Whatever the bytes, it either continues
// the run or refuses the file with a reason and leaves the run as it was.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/saved_run.h"
#include "app/wiring.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "form/world.h"
#include "scenario/window_load.h"

namespace {

struct Program {
    Program()
        : dir(std::filesystem::temp_directory_path() /
              ("tavlen-fuzz-saved-run-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        world = std::make_unique<form::World>(dir.string(), clock, desktop);
        app::wireAll(*world);
        scenario::windowLoad(*world);
    }
    ~Program() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    std::unique_ptr<form::World> world;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Program program;  // the World is large: one for the whole run
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string before = app::writeSavedRun(*program.world, 0);
    if (app::readSavedRun(*program.world, bytes)) {
        // Refused: nothing of the run may have changed.
        if (app::writeSavedRun(*program.world, 0) != before) std::abort();
    }
    return 0;
}
