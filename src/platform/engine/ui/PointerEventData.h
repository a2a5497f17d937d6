#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class GraphicRaycaster;

enum class InputButton { Left, Right, Middle };

// One interface element under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<GraphicRaycaster> module;
    // Along the line from the screen into the canvas, in world units.
    float distance = 0;
    int sortingLayer = 0;  // the sorting layer's value (its place in the table)
    int sortingOrder = 0;
    // Drawing order within its canvas: higher is drawn later, on top.
    int depth = 0;
    // Place in the list it was found in, front first.
    int index = 0;
    Vector2 screenPosition{};
    Vector3 worldPosition{};

    bool isValid() const { return static_cast<bool>(gameObject); }
};

// What a pointer (a finger or the mouse) is doing, as the event system hands
// it to the elements: positions in screen pixels, the objects it pressed,
// entered and drags, and whether the press can still become a click.
struct PointerEventData {
    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position{};
    // Movement since the previous event of this pointer.
    Vector2 delta{};
    Vector2 pressPosition{};

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    // The object that took the press (its down handler, or its click handler).
    Ref<GameObject> pointerPress;
    // The object that was hit by the press, handler or not.
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;

    bool eligibleForClick = false;
    bool dragging = false;
    // False lets a drag begin at the first movement (sliders ask for this).
    bool useDragThreshold = true;
    int clickCount = 0;
    bool used = false;

    void Use() { used = true; }

    // A pointer at a screen point, for a query.
    static PointerEventData At(Vector2 screenPoint) {
        PointerEventData data;
        data.position = screenPoint;
        return data;
    }
};

}  // namespace engine
