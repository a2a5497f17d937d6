#include "platform/engine/Scene.h"
#include "scenes/ContentScenes.h"

namespace scenes {

// A user-owned land scene.
void BuildNftLand(engine::Scene&) {
    BuildContentScene(kNftLand, {0, 0, 0});
}

}  // namespace scenes
