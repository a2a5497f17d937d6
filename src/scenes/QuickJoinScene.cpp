#include "platform/engine/Scene.h"
#include "scenes/ContentScenes.h"

namespace scenes {

// The land scene of quickly joined hangouts.
void BuildQuickJoin(engine::Scene&) {
    BuildContentScene(kQuickJoin, {0, 0, 0});
}

}  // namespace scenes
