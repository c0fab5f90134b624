// Numbered controls that share one handler, such as the scenario buttons Cdp(0..11).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace form {

template <typename T, std::size_t N>
class ControlArray {
public:
    /// Makes element i with make(name "Base(i)", i).
    template <typename Make>
    ControlArray(const std::string& base, Make make) {
        for (std::size_t i = 0; i < N; ++i)
            items_[i] = make(base + "(" + std::to_string(i) + ")", static_cast<int>(i));
    }
    explicit ControlArray(const std::string& base)
        : ControlArray(base, [](const std::string& n, int) { return std::make_unique<T>(n); }) {}

    T& operator[](std::size_t i) { return *items_[i]; }
    const T& operator[](std::size_t i) const { return *items_[i]; }
    static constexpr std::size_t size() { return N; }

private:
    std::array<std::unique_ptr<T>, N> items_;
};

}  // namespace form
