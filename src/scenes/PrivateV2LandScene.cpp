#include "platform/engine/Scene.h"
#include "scenes/ContentScenes.h"

namespace scenes {

// A private land scene.
void BuildPrivateV2Land(engine::Scene&) {
    BuildContentScene(kPrivateV2Land, {0, 0, 0});
}

}  // namespace scenes
