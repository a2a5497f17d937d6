#pragma once

class MyMath {
public:
    static constexpr float TAU = 6.28318530717958647692f;

    // Maps value from the range start..end onto newStart..newEnd, linearly;
    // with notBelowZero a negative result becomes 0.
    static float ConvertRange(float start, float end, float newStart, float newEnd, float value,
                              bool notBelowZero = false);
    // The same in double precision, truncated toward zero. A result that is
    // not a number or does not fit (an empty source range) becomes the
    // smallest int.
    static int ConvertRange(int start, int end, int newStart, int newEnd, int value, bool notBelowZero = false);

    // Between 0 and 1, frequency times per unit of time; 0.5 at time 0.
    static float Pulse(float time, float frequency);
};
