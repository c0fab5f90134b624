// The radius model and its table of 37 known bodies.
#include "physics/radius_model.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace physics {

namespace {

struct KnownBody {
    std::string_view name;
    double radius;
};

// Spellings are the program's own, "Hygiea" and "Apmphitrite" included.
constexpr std::array<KnownBody, 37> kKnownBodies{{
    {"Saturn", 5.8},        {"Sol", 70.0},       {"Jupiter", 6.9911},    {"Earth", 0.6371},
    {"Lunar", 0.17374},     {"Mars", 0.33895},   {"Uranus", 2.5362},     {"Mercury", 0.24397},
    {"Venus", 0.60518},     {"Neptune", 2.4622}, {"Pluto", 0.11833},     {"Ceres", 0.0473},
    {"Vesta", 0.0525},      {"Pallas", 0.02725}, {"Hygiea", 0.0222},     {"Europa", 0.015196},
    {"Psyche", 0.022},      {"Sylvia", 0.02531}, {"Apmphitrite", 0.02},  {"Kalliope", 0.015},
    {"Urania", 0.00928},    {"Lutetia", 0.005},  {"Titan", 0.2575},      {"Rhea", 0.0764},
    {"Iapetus", 0.0723},    {"Dione", 0.0561},   {"Tethys", 0.0533},     {"Enceladus", 0.0255},
    {"Mimas", 0.01995},     {"Phoebe", 0.0111},  {"Hyperion", 0.0139},   {"Janus", 0.0091},
    {"Epimetheus", 0.0058}, {"Pandora", 0.0042}, {"Prometheus", 0.0046}, {"Atlas", 0.0016},
    {"Pan", 0.0014},
}};

constexpr std::size_t kLongestName = 11;

// For each name length, the known bodies of that length, so that a lookup
// compares a name with at most ten others (this runs for every body in
// every iteration).
struct LengthIndex {
    std::array<std::array<std::uint8_t, kKnownBodies.size()>, kLongestName + 1> rows{};
    std::array<std::uint8_t, kLongestName + 1> count{};
};

constexpr LengthIndex makeLengthIndex() {
    LengthIndex index;
    for (std::size_t k = 0; k < kKnownBodies.size(); ++k) {
        const std::size_t n = kKnownBodies[k].name.size();
        index.rows[n][index.count[n]++] = static_cast<std::uint8_t>(k);
    }
    return index;
}

constexpr LengthIndex kByLength = makeLengthIndex();

// A sieve on length, first and last letter: nearly every name outside the
// table is turned away by one bit, before any comparison.
constexpr std::size_t sieveBit(std::size_t length, unsigned char first, unsigned char last) {
    return (length * 37 + first * 11 + last) & 255;
}

struct Sieve {
    std::array<std::uint64_t, 4> words{};
    constexpr bool has(std::size_t bit) const { return (words[bit >> 6] >> (bit & 63)) & 1; }
};

constexpr Sieve makeSieve() {
    Sieve sieve;
    for (const KnownBody& k : kKnownBodies) {
        const std::size_t bit = sieveBit(k.name.size(), static_cast<unsigned char>(k.name.front()),
                                         static_cast<unsigned char>(k.name.back()));
        sieve.words[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }
    return sieve;
}

constexpr Sieve kSieve = makeSieve();

}  // namespace

const double* knownRadius(std::string_view name) {
    const std::size_t n = name.size();
    if (n == 0 || n > kLongestName) return nullptr;
    if (!kSieve.has(sieveBit(n, static_cast<unsigned char>(name.front()),
                             static_cast<unsigned char>(name.back()))))
        return nullptr;
    for (std::size_t slot = 0; slot < kByLength.count[n]; ++slot) {
        const KnownBody& k = kKnownBodies[kByLength.rows[n][slot]];
        if (k.name[0] == name[0] && k.name.back() == name.back() && k.name == name)
            return &k.radius;
    }
    return nullptr;
}

double massRadius(double mass) {
    // pow of a negative mass would be NaN; such a body is as small as a massless one.
    if (!(mass > 0)) return 0.0;
    return 0.25 * std::pow(mass * 1e7, 1.0 / 2.9);
}

double Squash(double mass, std::string_view name, int index, const BodyTable& t) {
    return squashFrom(massRadius(mass), knownRadius(name), t.ScarLevel[clampRow(index)]);
}

}  // namespace physics
