/*
 * Checks the exact bit sequence of RandomStream, the ranges and shapes drawn from it, and the
 * Random facade with its gameplay and cosmetic streams. Seeds are fixed, so a statistical check
 * gives the same verdict on each run instead of failing now and then. The facade keeps its streams
 * between tests, so its tests start with SeedAll.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr int kDraws = 200000;

// Takes the stream by reference and advances it, so a second call continues the sequence where the
// first stopped.
std::vector<uint32_t> Draw(RandomStream& r, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(r.NextUInt());
    return out;
}

// Published output of the reference PCG32 for seed 42, stream 54.
TEST(RandomStream, MatchesReferencePcg32) {
    RandomStream r(42, 54);
    // An exact match pins the seeding as well as the output step; a change to either would make
    // existing seeds replay differently.
    const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t e : expected)
        EXPECT_EQ(r.NextUInt(), e);
}

TEST(RandomStream, SameSeedSameSequenceAndReseedReplays) {
    RandomStream a(123, 7), b(123, 7);
    EXPECT_EQ(Draw(a, 100), Draw(b, 100));
    // c differs from a in the seed alone and d in the stream alone, so both arguments must affect
    // the output.
    RandomStream c(124, 7), d(123, 8);
    a.Seed(123, 7);
    auto first = Draw(a, 100);
    EXPECT_NE(first, Draw(c, 100));
    EXPECT_NE(first, Draw(d, 100));
    // By now a has moved on 100 draws, so Seed has to reset the whole state.
    a.Seed(123, 7);
    EXPECT_EQ(first, Draw(a, 100));
}

struct IntRangeCase {
    int a, b;
    bool inclusive;
};

TEST(RandomStream, IntRangesReachEveryValueAndNeverLeave) {
    const IntRangeCase cases[] = {
        {0, 1, false}, {0, 2, false}, {-3, 3, false}, {5, 12, false}, {-10, -7, false},
        {0, 1, true},  {0, 0, true},  {-3, 3, true},  {5, 12, true},  {-10, -7, true},
    };
    RandomStream r(2024, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.inclusive ? "RangeInclusive(" : "Range(") << c.a << ", " << c.b << ")");
        // Range leaves out its upper end: Range(-3, 3) stops at 2 and needs six counters, while
        // RangeInclusive(-3, 3) needs seven.
        int hi = c.inclusive ? c.b : c.b - 1;
        std::vector<int> counts(static_cast<size_t>(hi - c.a + 1), 0);
        for (int i = 0; i < kDraws; ++i) {
            int v = c.inclusive ? r.RangeInclusive(c.a, c.b) : r.Range(c.a, c.b);
            // These must be ASSERTs, because a value outside the range would index past the ends
            // of counts below.
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, hi);
            ++counts[static_cast<size_t>(v - c.a)];
        }
        double expected = static_cast<double>(kDraws) / counts.size();
        // RangeInclusive(5, 12) has eight values, so 25000 hits are expected for each and 1250
        // either way are allowed. Chance alone strays by about 150, so a failure points to real
        // bias.
        for (size_t i = 0; i < counts.size(); ++i) {
            EXPECT_NEAR(counts[i], expected, expected * 0.05) << "value " << c.a + static_cast<int>(i);
        }
    }
}

TEST(RandomStream, EmptyAndExtremeIntRanges) {
    RandomStream r(9, 9);
    // Empty and reversed ranges return the first argument, for both kinds of range.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 3), 5);
    EXPECT_EQ(r.RangeInclusive(5, 3), 5);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The full int range holds 2^32 values, a count that wraps to 0 in 32 bits, so it needs
        // separate handling.
        int v = r.RangeInclusive(INT_MIN, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
        // Each of these two ranges holds a single value at the edge of int, where careless signed
        // arithmetic would overflow.
        ASSERT_NE(r.Range(INT_MAX - 1, INT_MAX), INT_MAX);
        ASSERT_EQ(r.Range(INT_MIN, INT_MIN + 1), INT_MIN);
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

// A span of 3 * 2^30 is where a plain modulo would be worst: values in the first third would come up twice as
// often as the rest, so the first third would take half the draws instead of a third.
TEST(RandomStream, LargeRangesAreUnbiased) {
    RandomStream r(77, 1);
    int low = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        // The range starts at -2^31 and a third of its span is 2^30, so the first third ends at
        // -2^30.
        if (r.Range(INT_MIN, 1 << 30) < -(1 << 30)) ++low;
    }
    EXPECT_NEAR(static_cast<double>(low) / n, 1.0 / 3.0, 0.01);
}

TEST(RandomStream, ValueAndFloatRangeIncludeBothEnds) {
    EXPECT_EQ(RandomStream::UnitFromBits(0), 0.0f);
    EXPECT_EQ(RandomStream::UnitFromBits(UINT32_MAX), 1.0f);
    EXPECT_LE(RandomStream::UnitFromBits(UINT32_MAX - 1), 1.0f);
    EXPECT_GT(RandomStream::UnitFromBits(1u << 31), 0.49f);
    EXPECT_EQ(RandomStream::RangeFromUnit(0.1f, 0.3f, 0.0f), 0.1f);
    // Computing min + (max - min) can miss max by a rounding step, yet the comparison is exact, so
    // a unit of 1 must give the end itself.
    EXPECT_EQ(RandomStream::RangeFromUnit(0.1f, 0.3f, 1.0f), 0.3f);
    EXPECT_EQ(RandomStream::RangeFromUnit(3.0f, -2.0f, 1.0f), -2.0f);
    EXPECT_EQ(RandomStream::RangeFromUnit(-1e30f, 1e30f, 1.0f), 1e30f);

    RandomStream r(5, 5);
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        float f = r.Range(0.1f, 0.3f);
        ASSERT_GE(f, 0.1f);
        ASSERT_LE(f, 0.3f);
        // Reversed float bounds are accepted and draw from the same interval, unlike the int
        // ranges, which return the first argument.
        float g = r.Range(3.0f, -2.0f);
        ASSERT_GE(g, -2.0f);
        ASSERT_LE(g, 3.0f);
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
    EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomStream, ShapesStayInsideTheirBounds) {
    RandomStream r(11, 2);
    Vector3 sphereSum, onSum;
    for (int i = 0; i < 20000; ++i) {
        Vector3 in = r.insideUnitSphere();
        ASSERT_LE(in.sqrMagnitude(), 1.0f);
        sphereSum += in;
        ASSERT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
        Vector3 on = r.onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        onSum += on;
        Quaternion q = r.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Points spread evenly about the centre average out near zero, so a lean towards one side
    // would show here.
    EXPECT_LT((sphereSum / 20000.0f).magnitude(), 0.02f);
    EXPECT_LT((onSum / 20000.0f).magnitude(), 0.03f);
}

TEST(RandomFacade, CosmeticDrawsNeverShiftGameplay) {
    Random::SeedAll(31337);
    std::vector<int> quiet;
    for (int i = 0; i < 200; ++i)
        quiet.push_back(Random::Range(0, 1000));

    Random::SeedAll(31337);
    std::vector<int> busy;
    for (int i = 0; i < 200; ++i) {
        // Zero to three cosmetic draws come before each gameplay draw. With shared state, the
        // lists would drift apart from the second entry on.
        for (int k = 0; k < i % 4; ++k)
            Random::Cosmetic().Range(-5.0f, 5.0f);
        busy.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(quiet, busy);
}

TEST(RandomFacade, StreamsAreSeededFromOneSeedOnTheirOwnIds) {
    Random::SeedAll(99);
    RandomStream gameplay(99, Random::kGameplayStream), cosmetic(99, Random::kCosmeticStream);
    auto g = Draw(Random::Gameplay(), 50);
    auto c = Draw(Random::Cosmetic(), 50);
    EXPECT_EQ(g, Draw(gameplay, 50));
    EXPECT_EQ(c, Draw(cosmetic, 50));
    EXPECT_NE(g, c);

    // The draws above moved the gameplay stream on, so it is seeded again. From here each facade
    // call must use as many draws as its twin, or the later lines fall out of step.
    Random::SeedAll(99);
    RandomStream expected(99, Random::kGameplayStream);
    EXPECT_EQ(Random::Range(0, 100), expected.Range(0, 100));
    EXPECT_EQ(Random::RangeInclusive(-4, 4), expected.RangeInclusive(-4, 4));
    EXPECT_EQ(Random::value(), expected.Value());
    EXPECT_EQ(Random::Range(1.0f, 2.0f), expected.Range(1.0f, 2.0f));
    EXPECT_EQ(Random::onUnitSphere(), expected.onUnitSphere());
    EXPECT_EQ(Random::rotation(), expected.rotation());
}

}  // namespace
}  // namespace engine
