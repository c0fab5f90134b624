// Fuzz target: the parameter file tallyho.txt as the window loads it. Whatever
// the file holds, loading never fails badly, and the record the program then
// saves loads again.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/wiring.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "form/world.h"
#include "scenario/parameter_file.h"
#include "scenario/window_load.h"

namespace {

struct Loader {
    Loader()
        : dir(std::filesystem::temp_directory_path() /
              ("tavlen-fuzz-parameters-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir);
        world = std::make_unique<form::World>(dir.string(), clock, desktop);
        app::wireAll(*world);
    }
    ~Loader() {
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
    static Loader loader;  // the World is large: one for the whole run
    {
        std::ofstream out(loader.dir / "tallyho.txt", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    scenario::windowLoad(*loader.world);
    // What the load left in the boxes is saved and must load again.
    if (scenario::Outfile(*loader.world) && !scenario::Remfile(*loader.world)) std::abort();
    return 0;
}
