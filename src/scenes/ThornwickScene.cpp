#include "platform/engine/Scene.h"
#include "scenes/ContentScenes.h"

namespace scenes {

// A voice space.
void BuildThornwick(engine::Scene&) {
    BuildContentScene(kThornwick, {0, 0, 0});
}

}  // namespace scenes
