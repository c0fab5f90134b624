// The name generator: which table parts each kind joins and the planet names
// that an invented name must never spell.
#include "scenario/name_generator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "common/numbers.h"

namespace scenario {

namespace {

// Rows 0 to this row get invented names; any row after it is named by rowName instead.
constexpr int kLastNamedRow = 3333;

// An invented name that equals one of these after case normalisation loses its last two letters,
// which are replaced by one drawn letter.
constexpr std::array<std::string_view, 9> kPlanetNames = {
    "Venus", "Mercury", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};

/// Int(r x n) for a draw r widened to double.
std::size_t drawIndex(form::World& world, double n) {
    // The product is floored, so for a draw below 1 the index runs from 0 to n-1; for example r =
    // 0.73 and n = 10 give 7.
    const double r = world.rng.draw();
    return static_cast<std::size_t>(common::intFloor(r * n));
}

// Each accessor takes exactly one draw, so a name's draws follow the order in which rawName calls
// them. The offsets skip entries: vowel() uses indices 1..10 and never "ae", consonant() uses
// 1..26 and never "by", and letter() uses 10..35, where fillNameTables puts 'a'..'z'.
class Parts {
  public:
    explicit Parts(form::World& world) : w_(world) {}
    const std::string& prefix() { return w_.PlanetPrefixes[drawIndex(w_, 10)]; }
    const std::string& suffix() { return w_.PlanetSuffixes[drawIndex(w_, 10)]; }
    const std::string& vowel() { return w_.VowelSyllables[drawIndex(w_, 10) + 1]; }
    const std::string& consonant() { return w_.ConsonantSyllables[drawIndex(w_, 26) + 1]; }
    const std::string& letter() { return w_.LetterTable[drawIndex(w_, 26) + 10]; }

  private:
    form::World& w_;
};

// Kinds 1 and 8 build the same shape, and so do 4 and 6; kind 7 and any higher kind fall to the
// hyphenated default.
std::string rawName(form::World& world, Parts& p, std::size_t kind) {
    std::string s;
    switch (kind) {
        case 0:
            s = p.prefix();
            s += p.letter();
            s += p.vowel();
            return s;
        case 1:
        case 8: {
            s = p.letter();
            for (char& c : s)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            s += p.vowel();
            s += p.suffix();
            return s;
        }
        case 2: {
            // Both draws are taken before the prefix and suffix. A replaced pair therefore costs
            // nine draws in all, counting the kind draw.
            const std::size_t b = drawIndex(world, 10);
            const std::size_t c = drawIndex(world, 10);
            s = p.prefix();
            s += p.suffix();
            // One case in ten the pair is thrown away and a four-part name built.
            if (b == c) return rawName(world, p, 3);
            return s;
        }
        case 3:
            s = p.prefix();
            s += p.vowel();
            s += p.consonant();
            s += p.suffix();
            return s;
        case 4:
        case 6:
            s = p.consonant();
            s += p.vowel();
            s += p.prefix();
            s += p.suffix();
            return s;
        case 5:
            s = p.prefix();
            s += p.suffix();
            s += p.vowel();
            s += p.consonant();
            return s;
        default:
            s = p.prefix();
            s += p.suffix();
            s += "-";
            s += p.consonant();
            s += p.vowel();
            s += p.consonant();
            return s;
    }
}

}  // namespace

void fillNameTables(form::World& world) {
    world.VowelSyllables = {"ae", "a", "e", "i", "o", "u", "eau", "oo", "ar", "es", "io"};
    world.ConsonantSyllables = {"by", "br", "b", "c",  "d", "ph", "f",  "g", "h",
                                "gh", "j",  "k", "l",  "m", "n",  "mn", "p", "q",
                                "r",  "s",  "t", "tr", "v", "w",  "x",  "y", "z"};
    const std::array<std::string_view, 10> prefixes = {"Sol", "Mer", "Ven", "Ear", "Mar",
                                                       "Jup", "Sat", "Ura", "Nep", "Plu"};
    const std::array<std::string_view, 10> suffixes = {"ar",   "cury", "us",  "th",   "ss",
                                                       "iter", "urn",  "nus", "tune", "to"};
    // Blanking first leaves every entry past the ten given below empty.
    world.PlanetPrefixes.fill("");
    world.PlanetSuffixes.fill("");
    world.LetterTable.fill("");
    for (std::size_t k = 0; k < prefixes.size(); ++k) {
        world.PlanetPrefixes[k] = prefixes[k];
        world.PlanetSuffixes[k] = suffixes[k];
    }
    for (int k = 0; k < 26; ++k)
        world.LetterTable[10 + k] = std::string(1, static_cast<char>('a' + k));
}

std::string inventName(form::World& world) {
    Parts parts(world);
    // The kind is drawn before any part of the name, so it decides how many draws follow.
    const std::size_t kind = drawIndex(world, 9);
    std::string name = rawName(world, parts, kind);
    // The first character is upper-cased and the rest lower-cased, whatever case the parts had.
    for (std::size_t k = 0; k < name.size(); ++k) {
        const auto c = static_cast<unsigned char>(name[k]);
        name[k] = static_cast<char>(k == 0 ? std::toupper(c) : std::tolower(c));
    }
    // Names are cut to ten characters before the planet check, so only a name of ten characters or
    // fewer can match.
    if (name.size() > 10) name.resize(10);
    for (std::string_view planet : kPlanetNames) {
        if (name == planet) {
            // The replacement letter stays lower case: it is not normalised again.
            name.resize(name.size() - 2);
            name += parts.letter();
            break;
        }
    }
    return name;
}

void Oobladioobladah(form::World& world) {
    fillNameTables(world);
    // Names are invented in row order, so each row's name depends on every draw taken for the rows
    // before it.
    for (int i = 0; i <= kLastNamedRow; ++i)
        world.table.BodyName[i] = inventName(world);
}

std::string rowName(int row) {
    return "Body " + std::to_string(row);
}

void nameRowsBeyondInvented(form::World& world, int lastRow) {
    // When lastRow is 3333 or less the loop does not run; the upper bound is also capped at
    // kMaxRow.
    for (int i = kLastNamedRow + 1; i <= std::min(lastRow, physics::kMaxRow); ++i)
        world.table.BodyName[i] = rowName(i);
}

}  // namespace scenario
