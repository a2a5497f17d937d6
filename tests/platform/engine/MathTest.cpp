#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Math.h"

namespace {

using engine::kNoSpeedLimit;
using engine::SmoothDamp;
using engine::Vector3;

struct DampStep {
    const char* name;
    float current, target, velocity, smoothTime, maxSpeed, deltaTime;
    float output, velocityAfter;
};

// Worked out by hand from the spring: omega = 2 / smoothTime, decay
// 1 / (1 + x + 0.48 x^2 + 0.235 x^3) with x = omega dt.
const std::vector<DampStep> kDampSteps = {
    {"from rest towards a target above", 0, 10, 0, 1, kNoSpeedLimit, 0.1f, 0.1726341f, 3.2757886f},
    {"a velocity already under way is carried on", 0, 10, 5, 1, kNoSpeedLimit, 0.1f, 0.5821076f, 6.5515773f},
    {"towards a target below", 10, 0, 0, 0.5f, kNoSpeedLimit, 0.05f, 9.8273659f, -6.5515773f},
    {"a speed limit takes the target as only maxSpeed x smoothTime away", 0, 10, 0, 1, 2, 0.1f, 0.0345268f, 0.6551577f},
    {"a step that would pass the target stops on it, at rest", 9, 10, 100, 1, kNoSpeedLimit, 0.1f, 10, 0},
    {"a smooth time of 0 is taken as a very stiff spring", 0, 10, 0, 0, kNoSpeedLimit, 0.1f, 9.9999894f, 0.2125487f},
    {"a step of no time leaves it where it is", 3, 10, 2, 1, kNoSpeedLimit, 0, 3, 2},
    {"at the target it stays there", 4, 4, 0, 1, kNoSpeedLimit, 0.1f, 4, 0},
};

TEST(SmoothDampTest, OneStepOfTheSpring) {
    for (const DampStep& row : kDampSteps) {
        SCOPED_TRACE(row.name);
        float velocity = row.velocity;
        float output = SmoothDamp(row.current, row.target, velocity, row.smoothTime, row.maxSpeed, row.deltaTime);
        EXPECT_NEAR(output, row.output, 1e-4f);
        EXPECT_NEAR(velocity, row.velocityAfter, 1e-4f);
    }
}

TEST(SmoothDampTest, FollowsTheExactCriticallyDampedSpringWithoutPassingTheTarget) {
    // x(t) = target - d (1 + w t) e^(-w t), v(t) = d w^2 t e^(-w t), from rest
    // at distance d with w = 2 / smoothTime.
    const float smoothTime = 0.2f, distance = 8, dt = 1.0f / 60;
    const double w = 2.0 / smoothTime;
    float position = 0, velocity = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        position = SmoothDamp(position, distance, velocity, smoothTime, kNoSpeedLimit, dt);
        double t = frame * dt;
        double exact = distance - distance * (1 + w * t) * std::exp(-w * t);
        double exactVelocity = distance * w * w * t * std::exp(-w * t);
        ASSERT_NEAR(position, exact, 0.02) << "frame " << frame;
        ASSERT_NEAR(velocity, exactVelocity, 0.2) << "frame " << frame;
        ASSERT_LE(position, distance) << "frame " << frame;
    }
    EXPECT_GT(position, 0.99f * distance) << "after five smooth times it has all but arrived";
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(SmoothDampTest, VectorFormDampsAlongTheLineAndLimitsTheLengthOfTheMotion) {
    // Per axis where no limit applies: the float steps of the table above.
    Vector3 velocity{0, 5, 0};
    ExpectNear(SmoothDamp({0, 0, 10}, {10, 10, 0}, velocity, 1, kNoSpeedLimit, 0.1f),
               {0.1726341f, 0.5821076f, 9.8273659f});
    ExpectNear(velocity, {3.2757886f, 6.5515773f, -3.2757886f});

    // A target 5 away with a limit of 1 x smoothTime 1: the step of a target
    // 1 away along the direction (0.6, 0.8).
    velocity = Vector3::Zero();
    ExpectNear(SmoothDamp({0, 0, 0}, {3, 4, 0}, velocity, 1, 1, 0.1f), {0.0103580f, 0.0138107f, 0});
    ExpectNear(velocity, {0.1965473f, 0.2620631f, 0});

    // Moving fast past the target along the approach: it stops there.
    velocity = {100, 0, 100};
    ExpectNear(SmoothDamp({9, 0, 9}, {10, 0, 10}, velocity, 1, kNoSpeedLimit, 0.1f), {10, 0, 10});
    ExpectNear(velocity, Vector3::Zero());
}

}  // namespace
