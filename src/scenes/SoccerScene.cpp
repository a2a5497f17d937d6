#include "platform/engine/Scene.h"
#include "scenes/ContentScenes.h"

namespace scenes {

// An event space.
void BuildSoccer(engine::Scene&) {
    BuildContentScene(kSoccer, {0, -3, 0});
}

}  // namespace scenes
