// Name rules of a nova. Each syllable is a fresh draw; V and C take the first
// ten vowel and twenty-six consonant syllables, V11 and C27 the whole tables.
#include "interventions/nova_names.h"

#include "common/numbers.h"

namespace interventions {

namespace {

/// Start of the n-th character (or the text's end).
std::size_t byteOf(const std::string& s, std::size_t n) {
    // Walks n characters forward: each step passes one lead byte and then any continuation bytes
    // (10xxxxxx). For "éa" and n = 1 it returns 2. A count past the end stops at the text's size.
    std::size_t i = 0;
    while (i < s.size() && n > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        --n;
    }
    return i;
}

// Maps ASCII letters only. Bytes of multibyte UTF-8 characters are 0x80 or above and pass
// unchanged, so lower and upper never split or alter them.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string lower(std::string s) {
    for (char& c : s)
        c = lowerAscii(c);
    return s;
}
std::string upper(std::string s) {
    for (char& c : s)
        c = upperAscii(c);
    return s;
}

// Every accessor uses up one draw of world.rng. The order of the calls therefore decides which
// syllable each part of a name gets.
class Syllables {
  public:
    explicit Syllables(form::World& world) : world_(world) {}
    std::string V() { return world_.VowelSyllables[index(10)]; }
    std::string C() { return world_.ConsonantSyllables[index(26)]; }
    std::string V11() { return world_.VowelSyllables[index(11)]; }
    std::string C27() { return world_.ConsonantSyllables[index(27)]; }
    /// Int(Rnd * span) + base.
    std::size_t length(int span, int base) { return index(span) + static_cast<std::size_t>(base); }

  private:
    // The index is floor(rnd * span). For example, a draw of 0.37 with span 10 gives index 3.
    std::size_t index(int span) {
        const double rnd = world_.rng.draw();
        return static_cast<std::size_t>(common::intFloor(rnd * span));
    }
    form::World& world_;
};

// Rows lighter than this take the short-name rules at the end of nameNovaPair.
constexpr double kSmallWorld = 2e-8;

}  // namespace

// Counts the bytes that are not continuation bytes, so "Ané" counts 3 characters although it has 4
// bytes.
std::size_t charCount(const std::string& s) {
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

std::string leftChars(const std::string& s, std::size_t n) {
    return s.substr(0, byteOf(s, n));
}

// When n covers the whole text, the text comes back unchanged. Otherwise the cut starts after
// count - n characters: "Neptune" with n = 3 gives "une".
std::string rightChars(const std::string& s, std::size_t n) {
    const std::size_t count = charCount(s);
    return n >= count ? s : s.substr(byteOf(s, count - n));
}

// Only the first byte is raised. A name that starts with a multibyte character keeps that
// character as it was.
std::string capitalised(const std::string& s) {
    std::string out = lower(s);
    if (!out.empty()) out[0] = upperAscii(out[0]);
    return out;
}

void nameNovaPair(form::World& world, const std::string& p, int r, int f) {
    auto& name = world.table.BodyName;
    const auto& mass = world.table.Mass;
    Syllables syl(world);

    // Each line draws in the order it is written: left to right.
    if (charCount(p) <= 5) {
        // The vowel is drawn into a local first because the operands of a chain of + are not
        // sequenced. The local fixes the vowel's draw before the consonant's.
        std::string v = syl.V();
        name[r] = p + v + syl.C();
    } else {
        std::string c = syl.C();
        std::string v = syl.V();
        // length(3, 3) is 3 to 5, so the tail of the parent's name keeps 3 to 5 characters.
        name[r] = capitalised(c + v + rightChars(p, syl.length(3, 3)));
    }
    {
        std::string v = syl.V();
        name[f] = p + v + syl.C();
    }
    // Equal names are told apart by a leading upper-case syllable from all eleven vowels.
    if (name[r] == name[f]) name[r] = upper(syl.V11()) + lower(name[r]);
    // Names of heavy worlds longer than 10 characters are rebuilt from 2 to 5 leading characters,
    // which length(4, 2) picks.
    if (mass[r] >= kSmallWorld && charCount(name[r]) > 10) {
        std::string c = syl.C();
        std::string v = syl.V();
        name[r] = capitalised(c + v + leftChars(name[r], syl.length(4, 2)));
    }
    if (mass[f] >= kSmallWorld && charCount(name[f]) > 10) {
        // Here the cut length is drawn before the syllables, the opposite of r's rule just above.
        std::string head = leftChars(name[f], syl.length(4, 2));
        std::string v = syl.V();
        name[f] = head + v + syl.C();
    }
    // A small world keeps 2 characters plus three syllables from the whole tables, or 4 characters
    // plus one syllable.
    if (mass[f] < kSmallWorld) {
        if (charCount(name[f]) <= 5) {
            std::string c1 = syl.C27();
            std::string v = syl.V11();
            name[f] = leftChars(name[f], 2) + c1 + v + syl.C27();
        } else {
            name[f] = leftChars(name[f], 4) + syl.C27();
        }
    }
    if (mass[r] < kSmallWorld) {
        if (charCount(name[r]) <= 5) {
            std::string c1 = syl.C27();
            std::string v = syl.V11();
            name[r] = leftChars(name[r], 2) + c1 + v + syl.C27();
        } else {
            name[r] = leftChars(name[r], 4) + syl.C();
        }
    }
}

void nameWreckage(form::World& world, int r, int f) {
    auto& name = world.table.BodyName;
    // q is 0 to 2. Only q = 1 and q = 2 have their own names, so every other value gives scrap and
    // debris.
    const double rnd = world.rng.draw();
    const int q = static_cast<int>(common::intFloor(rnd * 3));
    if (q == 1) {
        name[r] = "flotsam";
        name[f] = "jetsom";
    } else if (q == 2) {
        name[r] = "junk";
        name[f] = "garbage";
    } else {
        name[r] = "scrap";
        name[f] = "debris";
    }
}

}  // namespace interventions
