#include "platform/engine/Scene.h"
#include "scenes/ContentScenes.h"

namespace scenes {

// A land scene.
void BuildVegasLand(engine::Scene&) {
    BuildContentScene(kVegasLand, {0, 0, 0});
}

}  // namespace scenes
