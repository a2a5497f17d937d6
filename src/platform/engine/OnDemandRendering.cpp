/*
 * Keeps the render interval in a resettable static and checks it against the frame count: at an
 * interval of 3, frames 0, 3 and 6 render.
 */
#include "platform/engine/OnDemandRendering.h"

#include <algorithm>

#include "platform/engine/Statics.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
struct Settings {
    int interval = 1;
};

Settings& Current() {
    static ResettableStatic<Settings> settings;
    return settings.Get();
}
}  // namespace

int OnDemandRendering::renderFrameInterval() {
    return Current().interval;
}

void OnDemandRendering::SetRenderFrameInterval(int frames) {
    // The clamp also spares willCurrentFrameRender a modulo by zero.
    Current().interval = std::max(1, frames);
}

bool OnDemandRendering::willCurrentFrameRender() {
    return Time::frameCount() % Current().interval == 0;
}

}  // namespace engine
