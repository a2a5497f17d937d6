/*
 * Derives one visual state from flags set by pointer, selection and enable events, and fades the
 * target graphic to that state's colour. Event handlers change their flag first and then call
 * EvaluateAndTransition, which works the state out afresh and does nothing while the control is
 * inactive or disabled. Whether interaction is allowed combines the control's own flag with the
 * canvas groups around it. Selection is held by the event system; hasSelection_ is the local copy
 * used for the state.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    RectTransform::Of(gameObject());
}

RectTransform& Selectable::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Graphic* Selectable::targetGraphic() const {
    // The separate flag tells a graphic set to null, which means no tinting, from one not set at
    // all, which falls back to the object's own graphic. A set graphic that is destroyed does not
    // bring the fallback back.
    if (targetGraphicSet_) return targetGraphic_.Get();
    return gameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    targetGraphicSet_ = true;
    EvaluateAndTransition(true);
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (!interactable) {
        EventSystem* system = EventSystem::current();
        // Gives up the selection only if this object holds it, so that disabling one control
        // leaves another's selection alone.
        if (system != nullptr && system->currentSelectedGameObject() == &gameObject()) {
            system->SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransition(false);
}

void Selectable::SetTransition(Transition transition) {
    transition_ = transition;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectiveInteractable(gameObject());
}

SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a selected control under a held pointer shows Pressed, and after
    // release it shows Selected even while the pointer is still inside.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(&gameObject());
}

void Selectable::OnCanvasGroupChanged() {
    bool allowed = CanvasGroup::EffectiveInteractable(gameObject());
    // Compares with the remembered answer of the groups alone, so a group change that makes no
    // difference here starts no new fade.
    if (allowed == groupsAllowInteraction_) return;
    groupsAllowInteraction_ = allowed;
    EvaluateAndTransition(false);
}

Color ColorBlock::ColorFor(SelectionState state) const {
    switch (state) {
        case SelectionState::Normal:
            return normalColor;
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Selected:
            return selectedColor;
        case SelectionState::Disabled:
            return disabledColor;
    }
    // Reached only by a value outside the enumerators.
    return normalColor;
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject().activeInHierarchy() || transition_ != Transition::ColorTint) return;
    Color color = colors_.ColorFor(state);
    if (Graphic* target = targetGraphic()) {
        // The multiplier applies to the state's colour at each transition, and an instant change
        // is a fade of zero length.
        target->CrossFadeColor(color * colors_.colorMultiplier, instant ? 0 : colors_.fadeDuration, true, true);
    }
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when the control is not interactable: Disabled hides it, but if interaction is
    // allowed again before release, the state becomes Pressed.
    isPointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnEnable() {
    groupsAllowInteraction_ = CanvasGroup::EffectiveInteractable(gameObject());
    EventSystem* system = EventSystem::current();
    // Read from the event system because OnDisable clears the local copy, and the selection may
    // have changed while this control was off.
    hasSelection_ = system != nullptr && system->currentSelectedGameObject() == &gameObject();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // An exit or release may not arrive while the control is off, so stale flags would show it
    // highlighted or pressed when enabled again.
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    // Leaves the graphic untinted, as it was before this control used it.
    if (Graphic* target = targetGraphic(); target != nullptr && transition_ == Transition::ColorTint) {
        // Fades the graphic directly, since going through the state would at best give the normal
        // colour, which need not be white.
        target->CrossFadeColor(Color::White(), 0, true, true);
    }
}

}  // namespace engine
