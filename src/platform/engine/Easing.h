#pragma once

namespace engine {

// The standard easing curves, by the number under which settings store them.
enum class EaseType : int {
    QuadraticIn = 0,
    QuadraticOut = 1,
    QuadraticInOut = 2,
    CubicIn = 3,
    CubicOut = 4,
    CubicInOut = 5,
    QuarticIn = 6,
    QuarticOut = 7,
    QuarticInOut = 8,
    QuinticIn = 9,
    QuinticOut = 10,
    QuinticInOut = 11,
    SineIn = 12,
    SineOut = 13,
    SineInOut = 14,
    ExponentialIn = 15,
    ExponentialOut = 16,
    ExponentialInOut = 17,
    CircularIn = 18,
    CircularOut = 19,
    CircularInOut = 20,
    Linear = 21,
    Spring = 22,
    BounceIn = 23,
    BounceOut = 24,
    BounceInOut = 25,
    BackIn = 26,
    BackOut = 27,
    BackInOut = 28,
    ElasticIn = 29,
    ElasticOut = 30,
    ElasticInOut = 31,
};

// Easing curves: f(t) for a progress t in 0..1, with f(0) = 0 and f(1) = 1
// exactly for every curve. Back and elastic curves overshoot in between.
//
// The curves are the classic closed forms (polynomial, sine, base-2
// exponential, circular, bounce with 7.5625 / 2.75, back with overshoot
// 1.70158 (x 1.525 for in-out), elastic with period 0.3 (0.45 for in-out)).
// Spring is f(t) = (sin(t·π·(0.2 + 2.5·t³))·(1 − t)^2.2 + t)·(1 + 1.2·(1 − t)).
class Easing {
public:
    static constexpr int kCount = 32;

    // The curve stored as a number; a number outside 0..31 gives Linear, so a
    // bad setting still moves the value rather than freezing it.
    static EaseType FromStored(int stored);

    // f(t); t is clamped to 0..1 (NaN counts as 0).
    static float Evaluate(EaseType type, float t);

    // start + (end − start)·f(t), exactly start at f = 0 and end at f = 1.
    static float Evaluate(EaseType type, float start, float end, float t);
};

}  // namespace engine
