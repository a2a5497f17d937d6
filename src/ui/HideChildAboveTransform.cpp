/*
 * Compares heights after the frame's movement; equal heights keep the object shown, and a missing
 * reference leaves its state as it was.
 */
#include "ui/HideChildAboveTransform.h"

void HideChildAboveTransform::LateUpdate() {
    engine::GameObject* hide = objectToHide.Get();
    engine::GameObject* reference = target.Get();
    if (hide == nullptr || reference == nullptr) return;
    hide->SetActive(!(transform().position().y > reference->transform().position().y));
}
