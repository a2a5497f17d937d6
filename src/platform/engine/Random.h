#pragma once

namespace engine {

// The world's random source: one seedable generator for all game code.
class Random {
public:
    static void InitState(unsigned int seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float value();
};

}  // namespace engine
