// The FMA sequences on the hardest inputs there are, constructed exactly in
// integers: quotients and square roots a hair's breadth from a midpoint
// between two doubles, and reciprocals of significands just below a power of
// two. Inputs built from rounded products lie about 2^-53 from a boundary;
// these lie 2^-100 and closer, where a sequence that is only nearly right
// goes wrong. Weakened sequences show that the families find such faults (the
// quotient's passes every input built from rounded products).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/physics/fma_checker.h"

#if defined(__x86_64__)

namespace physics {
namespace {

using namespace fmacheck;
using Wide = unsigned __int128;

constexpr std::uint64_t kLow54 = (1ull << 54) - 1;
constexpr std::uint64_t kLow56 = (1ull << 56) - 1;

// The inverse of an odd b modulo 2^64: each Newton step doubles the correct
// low bits, from the 3 that b itself has (b b = 1 mod 8).
std::uint64_t inverseModulo64(std::uint64_t b) {
    std::uint64_t x = b;
    for (int step = 0; step < 5; ++step)
        x *= 2 - b * x;
    return x;
}

// A whole number below 2^maxBits, small ones as often as large.
std::uint64_t smallMagnitude(SplitMix& rng, int maxBits) {
    return rng.next() & ((1ull << rng.between(0, maxBits - 1)) - 1);
}

std::int64_t smallSigned(SplitMix& rng, int maxBits) {
    const auto m = static_cast<std::int64_t>(smallMagnitude(rng, maxBits));
    return rng.next() & 1 ? m : -m;
}

std::int64_t smallOdd(SplitMix& rng, int maxBits) {
    const auto m = static_cast<std::int64_t>(smallMagnitude(rng, maxBits) | 1);
    return rng.next() & 1 ? m : -m;
}

double withSign(SplitMix& rng, double v) {
    return rng.next() & 1 ? v : -v;
}

// a/b within |t| 2^-106 (relative) of a midpoint. With B the odd 53-bit
// significand of b and M the odd 54-bit one of a midpoint, A 2^54 = B M + t
// gives a/b = (M + t/B) 2^k, t/(2B) ulp from the midpoint; M = -t B^-1 mod
// 2^54 solves it, and A < 2^53 is a double. Half the M are too short.
bool hardQuotient(SplitMix& rng, double& a, double& b) {
    const std::uint64_t B = (rng.next() >> 11) | (1ull << 52) | 1;
    const std::int64_t t = smallOdd(rng, 24);
    const std::uint64_t M = (static_cast<std::uint64_t>(-t) * inverseModulo64(B)) & kLow54;
    if (M < (1ull << 53)) return false;
    const Wide product = static_cast<Wide>(B) * M + static_cast<Wide>(static_cast<__int128>(t));
    const auto A = static_cast<std::uint64_t>(product >> 54);
    // Divisors within the four-lane domain too, numerators wider.
    a = withSign(rng, std::ldexp(static_cast<double>(A), rng.between(-300, 300) - 52));
    b = withSign(rng, std::ldexp(static_cast<double>(B), rng.between(-110, 110) - 52));
    return true;
}

// b = 2^53 - c for small c, scaled: 1/b is 2^-53 (1 + c 2^-53 + c^2 2^-106 + ...),
// which for odd c lies c^2 2^-54 ulp from a midpoint. c = 1 is the all-ones
// significand, the one exception of the reciprocal refinement.
double hardDivisor(SplitMix& rng, int lowExp, int highExp) {
    const std::uint64_t c = 1 + smallMagnitude(rng, 22);
    const auto significand = static_cast<double>((1ull << 53) - c);
    return withSign(rng, std::ldexp(significand, rng.between(lowExp, highExp) - 53));
}

// x = (C^2 + t) / 2^56, scaled by an even power of two, whose root lies
// t / (4C) ulp from the midpoint C 2^-28: C is odd in [2^53, 2^54) with
// C^2 = -t mod 2^56, found by Hensel lifting (t = 7 mod 8 makes -t = 1 mod 8,
// a residue of odd squares). The four roots mod 2^56 are +-C and +-C + 2^55;
// for about half the t one of them is in range.
bool hardRoot(SplitMix& rng, double& x) {
    const std::int64_t t = 8 * smallSigned(rng, 21) + 7;
    const std::uint64_t n = static_cast<std::uint64_t>(-t) & kLow56;
    std::uint64_t c = 1;  // c^2 = n mod 8
    for (int k = 3; k < 56; ++k) {
        // From c^2 = n mod 2^k to mod 2^(k+1): (c + 2^(k-1))^2 = c^2 + 2^k mod 2^(k+1).
        // Products wrap modulo 2^64, which keeps every bit below.
        c += (((c * c - n) >> k) & 1) << (k - 1);
    }
    const std::uint64_t roots[] = {c, (0 - c) & kLow56, (c + (1ull << 55)) & kLow56,
                                   ((1ull << 55) - c) & kLow56};
    for (const std::uint64_t C : roots) {
        if (C < (1ull << 53) || C >= (1ull << 54)) continue;
        const Wide sum = static_cast<Wide>(C) * C + static_cast<Wide>(static_cast<__int128>(t));
        x = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(sum >> 56)),
                       2 * rng.between(-200, 200));
        return true;
    }
    return false;
}

enum class Family { Quotient, Reciprocal, Root };

// The families that are hard for an operation: its inputs are b (the divisor,
// r or x) and, for the quotients, a.
std::vector<Family> familiesOf(Op op) {
    switch (op) {
        case Op::Quotient:
        case Op::QuotientFromDivider:
        case Op::Quotient4:
            return {Family::Quotient, Family::Reciprocal};
        case Op::Root:
            return {Family::Root};
        default:
            return {Family::Reciprocal};
    }
}

// A batch of the family's inputs, shaped for op: the square's reciprocal takes
// r with r r near the hard divisor, the root's reciprocal x with sqrt x near it.
void fillHard(Family family, Op op, SplitMix& rng, std::vector<double>& a, std::vector<double>& b) {
    for (int k = 0; k < kBatch; ++k) {
        a[k] = 1.0;
        switch (family) {
            case Family::Quotient:
                while (!hardQuotient(rng, a[k], b[k])) {
                }
                break;
            case Family::Reciprocal:
                if (op == Op::ReciprocalOfSquare || op == Op::ReciprocalOfSquare4) {
                    b[k] = std::sqrt(std::fabs(hardDivisor(rng, -110, 110)));
                } else if (op == Op::ReciprocalOfRoot) {
                    const double r = hardDivisor(rng, -110, 110);
                    b[k] = r * r;
                } else {
                    a[k] = rng.binades(-300, 300);
                    b[k] = hardDivisor(rng, -110, 110);
                }
                break;
            case Family::Root:
                while (!hardRoot(rng, b[k])) {
                }
                break;
        }
    }
}

void checkHard(Op op, long inputsPerFamily, std::uint64_t seed) {
    std::vector<double> a(kBatch), b(kBatch);
    SplitMix rng{seed};
    for (Family family : familiesOf(op)) {
        long bad = 0;
        for (long done = 0; done < inputsPerFamily; done += kBatch) {
            fillHard(family, op, rng, a, b);
            bad += mismatches(op, a, b);
        }
        EXPECT_EQ(bad, 0) << "family " << static_cast<int>(family);
    }
}

class FmaHardInputs : public ::testing::TestWithParam<Case> {};

TEST_P(FmaHardInputs, GiveTheDividersBits) {
    if (!opRuns(GetParam().op)) GTEST_SKIP() << "this CPU lacks the instructions";
    checkHard(GetParam().op, 1 << 20, 0x4A7D0001u + static_cast<unsigned>(GetParam().op));
}

TEST_P(FmaHardInputs, SlowThirtyMillionEachGiveTheDividersBits) {
    if (!opRuns(GetParam().op)) GTEST_SKIP() << "this CPU lacks the instructions";
    checkHard(GetParam().op, 30'000'000, 0x4A7D1001u + static_cast<unsigned>(GetParam().op));
}

// A longer run: --gtest_also_run_disabled_tests --gtest_filter='*Soak*'.
TEST_P(FmaHardInputs, DISABLED_SoakOneBillionEach) {
    if (!opRuns(GetParam().op)) GTEST_SKIP() << "this CPU lacks the instructions";
    checkHard(GetParam().op, 1'000'000'000, 0x4A7D2001u + static_cast<unsigned>(GetParam().op));
}

INSTANTIATE_TEST_SUITE_P(Primitives, FmaHardInputs, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return caseName(info.param);
                         });

TEST(FmaHardInputs, CatchWeakenedSequences) {
    if (!opRuns(Op::Quotient)) GTEST_SKIP() << "this CPU lacks the instructions";
    struct Fault {
        Op weakened;
        Family family;
        Op shape;
    };
    const Fault faults[] = {{Op::WeakQuotient, Family::Quotient, Op::Quotient},
                            {Op::WeakReciprocal, Family::Reciprocal, Op::Reciprocal},
                            {Op::WeakRoot, Family::Root, Op::Root}};
    std::vector<double> a(kBatch), b(kBatch);
    SplitMix rng{0xFA117u};
    for (const Fault& f : faults) {
        long bad = 0;
        for (int batch = 0; batch < 16; ++batch) {
            fillHard(f.family, f.shape, rng, a, b);
            bad += mismatches(f.weakened, a, b);
        }
        EXPECT_GT(bad, 0) << "weakened sequence " << static_cast<int>(f.weakened);
    }
}

}  // namespace
}  // namespace physics

#endif
