#include "platform/engine/Scene.h"
#include "scenes/ContentScenes.h"

namespace scenes {

// An event space.
void BuildIceSkating(engine::Scene&) {
    BuildContentScene(kIceSkating, {0, -3, 0});
}

}  // namespace scenes
