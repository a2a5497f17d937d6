/*
 * Passes a left click on to the onClick listeners, and ignores it while the button is unusable.
 */
#include "platform/engine/ui/Button.h"

#include "platform/engine/ui/PointerEventData.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace engine
