#include "ui/MultiImageButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"

void MultiImageButton::DoStateTransition(engine::SelectionState state, bool instant) {
    const engine::ColorBlock& block = colors();
    engine::Color color = engine::Color::White();
    switch (state) {
        case engine::SelectionState::Normal:
            color = block.normalColor;
            break;
        case engine::SelectionState::Highlighted:
            color = block.highlightedColor;
            break;
        case engine::SelectionState::Pressed:
            color = block.pressedColor;
            break;
        case engine::SelectionState::Selected:
            color = block.selectedColor;
            break;
        case engine::SelectionState::Disabled:
            color = block.disabledColor;
            break;
    }
    // Inactive parts too, so that a part shown later matches the state.
    for (engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->CrossFadeColor(color, instant ? 0 : block.fadeDuration, true, true);
    }
}
