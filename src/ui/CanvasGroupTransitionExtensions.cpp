/*
 * Looks the transition up afresh on each call, so callers need neither keep it nor check the
 * object for null first.
 */
#include "ui/CanvasGroupTransitionExtensions.h"

#include "platform/engine/GameObject.h"
#include "ui/ShowHideTransition.h"

void CanvasGroupTransitionExtensions::SetActiveWithTransition(engine::GameObject* object, bool show) {
    if (object == nullptr) return;
    if (ShowHideTransition* transition = object->GetComponent<ShowHideTransition>()) {
        transition->SetTransitionActive(show);
    } else {
        object->SetActive(show);
    }
}
