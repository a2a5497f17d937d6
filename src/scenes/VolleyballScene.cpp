#include "platform/engine/Scene.h"
#include "scenes/ContentScenes.h"

namespace scenes {

// An event space.
void BuildVolleyball(engine::Scene&) {
    BuildContentScene(kVolleyball, {0, -3, 0});
}

}  // namespace scenes
