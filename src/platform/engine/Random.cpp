/*
 * Draws numbers from one Mersenne Twister, first seeded from the random device. After InitState
 * the same calls in the same order give the same numbers again.
 */
#include "platform/engine/Random.h"

#include <random>

#include "platform/engine/Statics.h"

namespace engine {

namespace {
struct Generator {
    std::mt19937 engine{std::random_device{}()};
};

std::mt19937& Engine() {
    static ResettableStatic<Generator> generator;
    return generator->engine;
}
}  // namespace

void Random::InitState(unsigned int seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both its ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    float unit = std::generate_canonical<float, 24>(Engine());
    float v = minInclusive + (maxInclusive - minInclusive) * unit;
    // Rounding can carry the sum past the maximum.
    return v > maxInclusive ? maxInclusive : v;
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
