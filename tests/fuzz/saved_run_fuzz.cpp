// Fuzz target: the saved-run reader. Whatever the bytes, it either continues
// the run or refuses the file with a reason and leaves the run as it was.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "savedrun/saved_run.h"
#include "tests/wired_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static testsupport::WiredWorld wired(
        "tavlen-fuzz-saved-run");  // the World is large: one for the run
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string before = savedrun::writeSavedRun(*wired.world, 0);
    if (savedrun::readSavedRun(*wired.world, bytes)) {
        // Refused: nothing of the run may have changed.
        if (savedrun::writeSavedRun(*wired.world, 0) != before) std::abort();
    }
    return 0;
}
