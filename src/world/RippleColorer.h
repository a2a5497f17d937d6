#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Sends colour waves outward through the rings of the ripple under the
// avatar. So far the queue of waves; moving them through the rings is to
// come.
class RippleColorer : public engine::Component {
public:
    struct ColorWave {
        engine::Color color;
        // Where the wave stands in the ring range; below 0 it has not started.
        float progress = 0;
    };

    // The width of a wave, as a share of the ring range.
    float wavePeriod = 0.25f;
    std::vector<ColorWave> waves;

    // Queues a wave starting at the offset (a negative one delays it).
    void DoColorWave(engine::Color color, float progressOffset) { waves.push_back({color, progressOffset}); }
};
