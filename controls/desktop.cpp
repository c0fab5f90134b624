// Reading a small file the way every desktop does it.
#include "controls/desktop.h"

#include <filesystem>
#include <fstream>

namespace controls {

std::optional<std::string> Desktop::readSmallFile(const std::string& path, std::size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > maxBytes) return std::nullopt;
    text.resize(got);
    return text;
}

}  // namespace controls
