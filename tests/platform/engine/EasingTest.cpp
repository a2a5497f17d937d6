#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/engine/Easing.h"

namespace {

using engine::EaseType;
using engine::Easing;

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < Easing::kCount; ++i) {
        SCOPED_TRACE(i);
        EaseType type = Easing::FromStored(i);
        EXPECT_EQ(Easing::Evaluate(type, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(type, 1.0f), 1.0f);
        // Progress outside 0..1 is clamped, not extrapolated.
        EXPECT_EQ(Easing::Evaluate(type, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(type, 1.5f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(type, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(EasingTest, StoredNumbersMapOneToOneAndOutOfRangeIsLinear) {
    for (int i = 0; i < Easing::kCount; ++i) EXPECT_EQ(static_cast<int>(Easing::FromStored(i)), i);
    for (int bad : {-1, 32, 1000}) EXPECT_EQ(Easing::FromStored(bad), EaseType::Linear) << bad;
}

// Reference values from the classic closed forms, at t = 0.25, 0.5 and 0.8;
// the rows also pin the numbering, since neighbouring curves differ.
struct CurveCase {
    EaseType type;
    std::array<float, 3> expected;
};

TEST(EasingTest, CurvesMatchTheirClosedFormsInBetween) {
    const CurveCase cases[] = {
        {EaseType::QuadraticIn, {0.0625000f, 0.2500000f, 0.6400000f}},
        {EaseType::QuadraticOut, {0.4375000f, 0.7500000f, 0.9600000f}},
        {EaseType::QuadraticInOut, {0.1250000f, 0.5000000f, 0.9200000f}},
        {EaseType::CubicIn, {0.0156250f, 0.1250000f, 0.5120000f}},
        {EaseType::CubicOut, {0.5781250f, 0.8750000f, 0.9920000f}},
        {EaseType::CubicInOut, {0.0625000f, 0.5000000f, 0.9680000f}},
        {EaseType::QuarticIn, {0.0039062f, 0.0625000f, 0.4096000f}},
        {EaseType::QuarticOut, {0.6835938f, 0.9375000f, 0.9984000f}},
        {EaseType::QuarticInOut, {0.0312500f, 0.5000000f, 0.9872000f}},
        {EaseType::QuinticIn, {0.0009766f, 0.0312500f, 0.3276800f}},
        {EaseType::QuinticOut, {0.7626953f, 0.9687500f, 0.9996800f}},
        {EaseType::QuinticInOut, {0.0156250f, 0.5000000f, 0.9948800f}},
        {EaseType::SineIn, {0.0761205f, 0.2928932f, 0.6909830f}},
        {EaseType::SineOut, {0.3826834f, 0.7071068f, 0.9510565f}},
        {EaseType::SineInOut, {0.1464466f, 0.5000000f, 0.9045085f}},
        {EaseType::ExponentialIn, {0.0055243f, 0.0312500f, 0.2500000f}},
        {EaseType::ExponentialOut, {0.8232233f, 0.9687500f, 0.9960938f}},
        {EaseType::ExponentialInOut, {0.0156250f, 0.5000000f, 0.9921875f}},
        {EaseType::CircularIn, {0.0317542f, 0.1339746f, 0.4000000f}},
        {EaseType::CircularOut, {0.6614378f, 0.8660254f, 0.9797959f}},
        {EaseType::CircularInOut, {0.0669873f, 0.5000000f, 0.9582576f}},
        {EaseType::Linear, {0.2500000f, 0.5000000f, 0.8000000f}},
        {EaseType::Spring, {0.6633367f, 1.0510158f, 0.9723576f}},
        {EaseType::BounceIn, {0.0273438f, 0.2343750f, 0.6975000f}},
        {EaseType::BounceOut, {0.4726562f, 0.7656250f, 0.9400000f}},
        {EaseType::BounceInOut, {0.1171875f, 0.5000000f, 0.8862500f}},
        {EaseType::BackIn, {-0.0641366f, -0.0876975f, 0.2941978f}},
        {EaseType::BackOut, {0.8174097f, 1.0876975f, 1.0464506f}},
        {EaseType::BackInOut, {-0.0996818f, 0.5000000f, 1.0925557f}},
        {EaseType::ElasticIn, {-0.0055243f, -0.0156250f, -0.1250000f}},
        {EaseType::ElasticOut, {0.9116117f, 1.0156250f, 1.0019531f}},
        {EaseType::ElasticInOut, {0.0119694f, 0.5000000f, 1.0039062f}},
    };
    const float ts[] = {0.25f, 0.5f, 0.8f};
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Easing::Evaluate(c.type, ts[i]), c.expected[i], 2e-6)
                << "curve " << static_cast<int>(c.type) << " at " << ts[i];
        }
    }
}

TEST(EasingTest, BetweenTwoValuesEndsExactlyOnTheEndValue) {
    // 0.7 + (0.1 - 0.7) rounds to 0.100000024 in float arithmetic.
    EXPECT_EQ(Easing::Evaluate(EaseType::QuadraticIn, 0.7f, 0.1f, 1.0f), 0.1f);
    EXPECT_EQ(Easing::Evaluate(EaseType::QuadraticIn, 0.7f, 0.1f, 0.0f), 0.7f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(EaseType::QuadraticIn, 1.0f, 0.0f, 0.5f), 0.75f);
}

}  // namespace
