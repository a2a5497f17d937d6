/*
 * Checks the engine's random draws: a seed fixes the whole sequence, and results stay within the
 * bounds given. The tests that draw 5000 times seed first, so a failing run can be repeated
 * exactly. Ranges for the two parameterized suites come from their INSTANTIATE_TEST_SUITE_P lists,
 * and the PrintTo overloads make them readable in test output. The int overload excludes its top
 * while the float one may reach it, so the two have separate suites.
 */
#include <gtest/gtest.h>

#include <climits>
#include <iomanip>
#include <ostream>
#include <set>
#include <variant>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

using engine::Random;

class RandomTest : public testsupport::EngineTest {};

// A mixed run of draws, as game code makes them.
std::vector<std::variant<int, float>> Draws() {
    // The variant holds ints and floats in one list in the order drawn, so comparing two lists
    // also compares how the kinds interleave.
    std::vector<std::variant<int, float>> out;
    for (int i = 0; i < 50; ++i) {
        out.emplace_back(Random::Range(0, 1000));
        out.emplace_back(Random::Range(-5.0f, 5.0f));
        out.emplace_back(Random::value());
    }
    return out;
}

TEST_F(RandomTest, TheSameSeedRepeatsTheSequence) {
    Random::InitState(1234);
    auto first = Draws();
    Random::InitState(1234);
    EXPECT_EQ(Draws(), first);

    // Also in a fresh world, as a replay started in a new run would.
    engine::World::Reset();
    Random::InitState(1234);
    EXPECT_EQ(Draws(), first);

    Random::InitState(1235);
    EXPECT_NE(Draws(), first);
}

struct IntRange {
    int min;
    int max;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
void PrintTo(const IntRange& range, std::ostream* os) {
    *os << "[" << range.min << ", " << range.max << ")";
}

class RandomIntRangeTest : public RandomTest, public ::testing::WithParamInterface<IntRange> {};

// The top is exclusive: over many draws every value from min to max - 1
// turns up, and max never does.
TEST_P(RandomIntRangeTest, CoversMinUpToButNotIncludingMax) {
    const auto [min, max] = GetParam();
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        seen.insert(v);
    }
    // With the bounds asserted above, the set reaches this size only if no value was missed: {-3,
    // 4} needs 7. New ranges must stay narrow enough for 5000 draws to hit every value.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(max - min));
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRange{0, 1}, IntRange{0, 2}, IntRange{0, 10}, IntRange{-3, 4},
                                           IntRange{-20, -10}, IntRange{INT_MAX - 5, INT_MAX},
                                           IntRange{INT_MIN, INT_MIN + 5}));

TEST_F(RandomTest, TheWholeIntRangeNeverGivesTheTop) {
    Random::InitState(7);
    // The width of this range, 2^32 - 1, does not fit in an int.
    for (int i = 0; i < 5000; ++i) ASSERT_NE(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST_F(RandomTest, AnEmptyRangeGivesItsMin) {
    const IntRange empty[] = {{5, 5}, {5, 4}, {0, -100}, {INT_MAX, INT_MIN}, {-1, -1}};
    for (const auto& [min, max] : empty) {
        EXPECT_EQ(Random::Range(min, max), min) << min << ".." << max;
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

struct FloatRange {
    float min;
    float max;
};

// Nine significant digits tell any two floats apart; with the default six, 1000.001 would print as
// 1000.
void PrintTo(const FloatRange& range, std::ostream* os) {
    *os << std::setprecision(9) << "[" << range.min << ", " << range.max << "]";
}

class RandomFloatRangeTest : public RandomTest, public ::testing::WithParamInterface<FloatRange> {};

// Both bounds are inclusive; the draws spread over the range rather than
// sticking to one end.
TEST_P(RandomFloatRangeTest, StaysWithinBothBounds) {
    const auto [min, max] = GetParam();
    Random::InitState(11);
    // The narrowest range, 1000 to 1000.001, spans only about 16 float steps, so this halfway
    // point is still distinct from both ends.
    const float middle = min + (max - min) / 2;
    int below = 0, above = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LE(v, max);
        (v < middle ? below : above) += 1;
    }
    // An even spread puts about 2500 draws on each side, so 1000 leaves ample room for chance.
    EXPECT_GT(below, 1000);
    EXPECT_GT(above, 1000);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatRangeTest,
                         ::testing::Values(FloatRange{0.0f, 1.0f}, FloatRange{-1.0f, 1.0f}, FloatRange{-10.0f, -9.5f},
                                           FloatRange{1000.0f, 1000.001f}, FloatRange{-1e30f, 1e30f}));

TEST_F(RandomTest, ValueIsBetweenZeroAndOne) {
    Random::InitState(3);
    for (int i = 0; i < 5000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

}  // namespace
