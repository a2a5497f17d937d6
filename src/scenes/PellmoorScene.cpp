#include "platform/engine/Scene.h"
#include "scenes/ContentScenes.h"

namespace scenes {

// The pair world.
void BuildPellmoor(engine::Scene&) {
    BuildContentScene(kPellmoor, {0, -2, 0});
}

}  // namespace scenes
