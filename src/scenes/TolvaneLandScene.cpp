#include "platform/engine/Scene.h"
#include "scenes/ContentScenes.h"

namespace scenes {

// A land scene.
void BuildTolvaneLand(engine::Scene&) {
    BuildContentScene(kTolvaneLand, {0, 0, 0});
}

}  // namespace scenes
