/*
 * Maps values linearly from one range to another, in float and in int, and turns time into a wave
 * between 0 and 1.
 */
#include "ui/MyMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

float MyMath::ConvertRange(float start, float end, float newStart, float newEnd, float value, bool notBelowZero) {
    // Values outside the old range extrapolate. Taking 5 from 0..10 to 100..200 gives 100 + 5 * 10
    // = 150.
    float result = newStart + (value - start) * ((newEnd - newStart) / (end - start));
    if (notBelowZero && result < 0) return 0;
    return result;
}

int MyMath::ConvertRange(int start, int end, int newStart, int newEnd, int value, bool notBelowZero) {
    // Differences in 64 bits, so that no int range overflows on the way.
    double scale =
        static_cast<double>(std::int64_t{newEnd} - newStart) / static_cast<double>(std::int64_t{end} - start);
    double exact = newStart + static_cast<double>(std::int64_t{value} - start) * scale;
    // Rounds toward zero: 2 from 0..3 to 0..10 is about 6.67 and becomes 6.
    double truncated = std::trunc(exact);
    // Stays the result when the value is not finite, as with start equal to end, or does not fit
    // an int; notBelowZero then makes it 0.
    int result = std::numeric_limits<int>::min();
    if (std::isfinite(truncated) && truncated >= std::numeric_limits<int>::min() &&
        truncated <= std::numeric_limits<int>::max()) {
        result = static_cast<int>(truncated);
    }
    if (notBelowZero && result < 0) return 0;
    return result;
}

// Shifts and halves the sine's -1..1 into 0..1, so time 0 gives 0.5.
float MyMath::Pulse(float time, float frequency) {
    // Deliberately 6.28, not TAU.
    return (std::sin(frequency * 6.28f * time) + 1) / 2;
}
