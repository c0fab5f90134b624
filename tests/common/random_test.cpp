// The generator's draws from the program-start state and its reseeding rule.
#include "common/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using common::Random;

TEST(Random, StartsAtProgramStartState) {
    Random r;
    EXPECT_EQ(r.state(), 327680u);
    EXPECT_EQ(Random::kStartState, 327680u);
}

TEST(Random, FirstDrawFromStartStateWrittenOut) {
    // 327680 * 16598013 + 12820163 = 5438836899840 + 12820163 = 5438849720003;
    // 5438849720003 mod 16777216 = 5438849720003 - 324180 * 16777216 = 11837123.
    static_assert(327680ull * 16598013ull == 5438836899840ull);
    static_assert(5438836899840ull + 12820163ull == 5438849720003ull);
    static_assert(5438849720003ull - 324180ull * 16777216ull == 11837123ull);
    Random r;
    const float first = r.draw();
    EXPECT_EQ(r.state(), 11837123u);
    EXPECT_EQ(first, 11837123.0f / 16777216.0f);
    EXPECT_FLOAT_EQ(first, 0.7055475f);
}

TEST(Random, FirstDrawsFromStartState) {
    // States computed independently of the implementation.
    const std::uint32_t expected[] = {11837123, 8949370, 9722709, 4858052, 5065847};
    Random r;
    for (std::uint32_t s : expected) {
        const float v = r.draw();
        EXPECT_EQ(r.state(), s);
        // The float is the state times 2^-24, exactly.
        EXPECT_EQ(v, static_cast<float>(s) / 16777216.0f);
        EXPECT_EQ(static_cast<double>(v) * 16777216.0, static_cast<double>(s));
    }
}

TEST(Random, DrawsStayBelowOneAndFollowTheFormula) {
    Random r;
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t before = r.state();
        const float v = r.draw();
        ASSERT_EQ(r.state(), (before * 16598013u + 12820163u) % 16777216u);
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

TEST(Random, SetStateKeepsTwentyFourBits) {
    Random r;
    r.setState(0xFFFFFFFFu);
    EXPECT_EQ(r.state(), 0xFFFFFFu);
}

struct ReseedCase {
    double seed;
    std::uint32_t stateBefore;
    std::uint32_t stateAfter;
    std::uint32_t firstDraw;
};

class ReseedTest : public testing::TestWithParam<ReseedCase> {};

TEST_P(ReseedTest, ReplacesBitsEightToTwentyThree) {
    const ReseedCase& c = GetParam();
    Random r;
    r.setState(c.stateBefore);
    r.reseed(c.seed);
    EXPECT_EQ(r.state(), c.stateAfter);
    r.draw();
    EXPECT_EQ(r.state(), c.firstDraw);
}

// 33333 = 0x40E046A0'00000000: h = 0x40E046A0, (h AND 65535) = 0x46A0,
// h >> 16 = 0x40E0, f = 0x0640 = 1600, state = 1600 * 256 = 409600.
// 0: h = 0, f = 0, state keeps only its low byte.
// -1 = 0xBFF00000'00000000: h = -1074790400, (h AND 65535) = 0, h >> 16 = 0xFFFFBFF0
// (arithmetic), f low 16 bits = 0xBFF0, state = 0xBFF000.
// -33333 = 0xC0E046A0'...: 0x46A0 XOR 0xC0E0 (low bits of 0xFFFFC0E0) = 0x8640.
INSTANTIATE_TEST_SUITE_P(
    Seeds, ReseedTest,
    testing::Values(ReseedCase{33333, 327680, 409600, 11591363},
                    ReseedCase{0, 327680, 0, 12820163},
                    ReseedCase{-1, 327680, 0xBFF000, 4443843},
                    ReseedCase{-33333, 327680, 0x864000, 3202755},
                    ReseedCase{-2.5, 327680, 0xC00400, 9671363},
                    // bits 0..7 keep their value
                    ReseedCase{33333, 0xABCDEF, 0x0640EF, 2316278},
                    ReseedCase{0, 0xABCDEF, 0x0000EF, 3545078},
                    ReseedCase{-33333, 0x1234FF, 0x8640FF, 7837638}));

TEST(Random, ReseedKeepsLowByteThenDrawsFollow) {
    Random r;
    r.setState(0xABCDEF);
    r.reseed(33333);
    ASSERT_EQ(r.state(), 0x0640EFu);
    const std::uint64_t expected = (0x0640EFull * 16598013u + 12820163u) % 16777216u;
    r.draw();
    EXPECT_EQ(r.state(), expected);
}

TEST(Random, SameSeedSameLowByteGivesSameDraws) {
    Random a;
    Random b;
    a.reseed(123.25);
    b.reseed(123.25);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.draw(), b.draw());
}

}  // namespace
