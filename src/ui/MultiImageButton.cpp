#include "ui/MultiImageButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"

void MultiImageButton::DoStateTransition(engine::SelectionState state, bool instant) {
    const engine::ColorBlock& block = colors();
    const engine::Color color = block.ColorFor(state);
    // Inactive parts too, so that a part shown later matches the state.
    for (engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->CrossFadeColor(color, instant ? 0 : block.fadeDuration, true, true);
    }
}
