#include "platform/engine/Scene.h"
#include "scenes/ContentScenes.h"

namespace scenes {

// A land scene of one tile.
void BuildOneTileLand(engine::Scene&) {
    BuildContentScene(kOneTileLand, {0, 0, 0});
}

}  // namespace scenes
