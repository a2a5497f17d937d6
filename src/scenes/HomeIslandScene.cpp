#include "platform/engine/Scene.h"
#include "scenes/ContentScenes.h"

namespace scenes {

// The user's own island, played offline.
void BuildHomeIsland(engine::Scene&) {
    BuildContentScene(kHomeIsland, {0, 0, 0});
}

}  // namespace scenes
