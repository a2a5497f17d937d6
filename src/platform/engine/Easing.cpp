/*
 * Turns a progress value into an eased one, or into a value blended between two ends. Evaluate
 * pins both end points and passes only a t strictly between 0 and 1 to Curve, which picks the
 * closed form by type and leans on the power and bounce helpers. Curve relies on that range,
 * because some forms take a root or a fractional power of a term that turns negative past 1. The
 * work is done in double and narrowed to float once, at the end.
 */
#include "platform/engine/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;

// The polynomial families differ only in their power.
double PowerIn(double t, int n) {
    return std::pow(t, n);
}
double PowerOut(double t, int n) {
    return 1 - std::pow(1 - t, n);
}
double PowerInOut(double t, int n) {
    return t < 0.5 ? std::pow(2, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
}

// Four parabolas of the same steepness, each reaching 1 where it meets the next. As n is d
// squared, the first gets to 1 at t = 1 / d. The later ones are centred by the shift of t and
// lifted by the constant: at t = 0.5 the second gives about 0.0156 + 0.75 = 0.7656.
double BounceOut(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

double Curve(EaseType type, double t) {
    constexpr double kBack = 1.70158;
    constexpr double kBackInOut = kBack * 1.525;
    constexpr double kElastic = 2 * kPi / 3;         // period 0.3 in units of t
    // The 0.45 is measured in 2t, the progress within one half; in t itself a cycle takes 0.225,
    // since 20 · 0.225 = 4.5.
    constexpr double kElasticInOut = 2 * kPi / 4.5;  // period 0.45
    switch (type) {
        case EaseType::QuadraticIn:
            return PowerIn(t, 2);
        case EaseType::QuadraticOut:
            return PowerOut(t, 2);
        case EaseType::QuadraticInOut:
            return PowerInOut(t, 2);
        case EaseType::CubicIn:
            return PowerIn(t, 3);
        case EaseType::CubicOut:
            return PowerOut(t, 3);
        case EaseType::CubicInOut:
            return PowerInOut(t, 3);
        case EaseType::QuarticIn:
            return PowerIn(t, 4);
        case EaseType::QuarticOut:
            return PowerOut(t, 4);
        case EaseType::QuarticInOut:
            return PowerInOut(t, 4);
        case EaseType::QuinticIn:
            return PowerIn(t, 5);
        case EaseType::QuinticOut:
            return PowerOut(t, 5);
        case EaseType::QuinticInOut:
            return PowerInOut(t, 5);
        case EaseType::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case EaseType::SineOut:
            return std::sin(t * kPi / 2);
        case EaseType::SineInOut:
            return -(std::cos(kPi * t) - 1) / 2;
        case EaseType::ExponentialIn:
            return std::pow(2, 10 * t - 10);
        case EaseType::ExponentialOut:
            return 1 - std::pow(2, -10 * t);
        case EaseType::ExponentialInOut:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case EaseType::CircularIn:
            return 1 - std::sqrt(1 - t * t);
        case EaseType::CircularOut:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case EaseType::CircularInOut:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
        case EaseType::Linear:
            return t;
        case EaseType::Spring:
            return (std::sin(t * kPi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t) * (1 + 1.2 * (1 - t));
        case EaseType::BounceIn:
            return 1 - BounceOut(1 - t);
        case EaseType::BounceOut:
            return BounceOut(t);
        case EaseType::BounceInOut:
            return t < 0.5 ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
        case EaseType::BackIn:
            // Equals t² · ((kBack + 1) · t - kBack), so it stays below 0 until t is about 0.63.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case EaseType::BackOut:
            return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
        case EaseType::BackInOut:
            return t < 0.5 ? (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                           : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case EaseType::ElasticIn:
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * kElastic);
        case EaseType::ElasticOut:
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * kElastic) + 1;
        case EaseType::ElasticInOut:
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2 + 1;
    }
    // Reached only by a number that is no enumerator; it then acts as Linear.
    return t;
}

}  // namespace

EaseType Easing::FromStored(int stored) {
    // The cast relies on the enumerators running from 0 to kCount - 1 without gaps. A curve added
    // at the end needs kCount raised, or its number reads back as Linear.
    return stored >= 0 && stored < kCount ? static_cast<EaseType>(stored) : EaseType::Linear;
}

float Easing::Evaluate(EaseType type, float t) {
    // The closed forms miss their end points by a rounding step or (the
    // exponential ones) by 2^-10; the end points are pinned instead.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(Curve(type, t));
}

float Easing::Evaluate(EaseType type, float start, float end, float t) {
    float f = Evaluate(type, t);
    if (f == 0) return start;
    // The sum below can miss end in float: from 100000000 to 1 the difference rounds to -100000000
    // and the sum would be 0.
    if (f == 1) return end;
    return start + (end - start) * f;
}

}  // namespace engine
