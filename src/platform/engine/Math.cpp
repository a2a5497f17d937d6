#include "platform/engine/Math.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

Quaternion AxisAngle(Vector3 axis, float degrees) {
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // Round tiny negatives that fmod leaves as 360 back to zero.
    if (r >= 359.9995f) r = 0;
    return r;
}
}  // namespace

Quaternion Quaternion::Euler(Vector3 d) {
    return AxisAngle({0, 1, 0}, d.y) * AxisAngle({1, 0, 0}, d.x) * AxisAngle({0, 0, 1}, d.z);
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler() for the Y * X * Z order.
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ax = std::asin(sinX);
    float ay, az;
    if (std::abs(sinX) < 0.9999f) {
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        az = 0;
    }
    return {Wrap360(ax * kRadToDeg), Wrap360(ay * kRadToDeg), Wrap360(az * kRadToDeg)};
}

namespace {
// The spring's stiffness and its decay over one step, e^(-omega dt) as
// 1 / (1 + x + 0.48 x^2 + 0.235 x^3); a smoothTime of 0 would make it
// infinitely stiff, so it is kept just above.
struct Spring {
    float smoothTime;
    float omega;
    float decay;
};

Spring SpringFor(float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    return {smoothTime, omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    Spring spring = SpringFor(smoothTime, deltaTime);
    float goal = target;
    float maxChange = maxSpeed * spring.smoothTime;
    float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;

    float temp = (velocity + spring.omega * change) * deltaTime;
    velocity = (velocity - spring.omega * temp) * spring.decay;
    float output = target + (change + temp) * spring.decay;

    // The approximation can step past the goal on a long step; stop there.
    if ((goal - current > 0) == (output > goal)) {
        output = goal;
        velocity = 0;
    }
    return output;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    Spring spring = SpringFor(smoothTime, deltaTime);
    Vector3 goal = target;
    float maxChange = maxSpeed * spring.smoothTime;
    Vector3 change = current - target;
    float length = change.Magnitude();
    if (length > maxChange) change = change * (maxChange / length);
    target = current - change;

    Vector3 temp = (velocity + change * spring.omega) * deltaTime;
    velocity = (velocity - temp * spring.omega) * spring.decay;
    Vector3 output = target + (change + temp) * spring.decay;

    // Past the goal along the way it was approached: stop there.
    if (Dot(goal - current, output - goal) > 0) {
        output = goal;
        velocity = Vector3::Zero();
    }
    return output;
}

}  // namespace engine
