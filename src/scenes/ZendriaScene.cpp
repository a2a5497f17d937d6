#include "platform/engine/Scene.h"
#include "scenes/ContentScenes.h"

namespace scenes {

// A voice space.
void BuildZendria(engine::Scene&) {
    BuildContentScene(kZendria, {0, 0, 0});
}

}  // namespace scenes
