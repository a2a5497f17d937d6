#include "platform/engine/Scene.h"
#include "scenes/Scenes.h"

namespace scenes {

// The bridge scene passed through between two content scenes; the content
// loader's driver of it is added here once the loader is complete.
void BuildEmpty(engine::Scene&) {}

}  // namespace scenes
