#include "ui/CanvasGroupFadeTransition.h"

#include "platform/engine/GameObject.h"

void CanvasGroupFadeTransition::Awake() {
    _canvasGroup = gameObject().GetComponent<engine::CanvasGroup>();
    // Neither the late step nor a repeated show applies anything to an
    // element already at 1, so the value must be right from here.
    ApplyTransition(EasedValue());
}

void CanvasGroupFadeTransition::ApplyTransition(float value) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetInteractable(value >= 1);
        group->SetAlpha(value);
    }
    for (const auto& ref : additionalGraphics) {
        if (engine::Graphic* graphic = ref.Get()) {
            engine::Color color = graphic->color();
            color.a = value;
            graphic->SetColor(color);
        }
    }
}
