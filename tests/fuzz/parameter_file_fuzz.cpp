// Fuzz target: the parameter file tallyho.txt as the window loads it. Whatever
// the file holds, loading never fails badly, and the record the program then
// saves loads again.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "scenario/parameter_file.h"
#include "scenario/window_load.h"
#include "tests/wired_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static testsupport::WiredWorld wired(
        "tavlen-fuzz-parameters");  // the World is large: one for the run
    {
        std::ofstream out(wired.dir / "tallyho.txt", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    scenario::windowLoad(*wired.world);
    // What the load left in the boxes is saved and must load again.
    if (scenario::Outfile(*wired.world) && !scenario::Remfile(*wired.world)) std::abort();
    return 0;
}
