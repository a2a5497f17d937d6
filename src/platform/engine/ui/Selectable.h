#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class RectTransform;

// The colours a selectable tints its target graphic with, one per state;
// each is multiplied by colorMultiplier and faded in over fadeDuration
// seconds of unscaled time.
// The state a selectable shows, in order of precedence: disabled when it
// cannot be used, pressed while a pointer holds it, selected, highlighted
// while a pointer is over it, normal.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    bool operator==(const ColorBlock&) const = default;

    // The colour of a state (without the multiplier).
    Color ColorFor(SelectionState state) const;
};

// Base of the interface controls a pointer can use (buttons, toggles,
// sliders, dropdowns). It follows the pointer events that reach its object
// and shows its state on its target graphic (by default the graphic on its
// object) as a colour tint. A selectable is usable when it is interactable
// and every canvas group above it lets its elements be used.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    Transition transition() const { return transition_; }
    void SetTransition(Transition transition);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    // Until one is set: the first graphic on its object. Null when none is
    // set (or the one set is destroyed).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    RectTransform& rectTransform() const;

    // Interactable, and allowed by the canvas groups above it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;

    // Makes this the event system's selected object.
    void Select();
    // Canvas groups above call this when they change what they allow.
    void OnCanvasGroupChanged();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Shows a state: with a colour tint, fades the target graphic's tint to
    // the state's colour (at once when instant). Runs on every change of
    // state; subclasses may show it differently.
    virtual void DoStateTransition(SelectionState state, bool instant);

    bool isPointerInside() const { return isPointerInside_; }
    bool isPointerDown() const { return isPointerDown_; }
    bool hasSelection() const { return hasSelection_; }

private:
    void EvaluateAndTransition(bool instant);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool targetGraphicSet_ = false;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    // The canvas groups' verdict when last looked at, to notice a change.
    bool groupsAllowInteraction_ = true;
};

}  // namespace engine
