#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/PointerEventData.h"

namespace engine {

// Turns pointer input into interface events and keeps the selection.
//
// Pointers are fingers (ids 0 and up) or the mouse (kMousePointerId). The
// input helpers stand in for the device: the touch dispatcher and tests call
// them. For each pointer the object under it is the frontmost hit of every
// raycaster (RaycastAll). Objects it enters and leaves get enter and exit
// events (each object on the way up to the first one shared with the new
// target); a press goes to the nearest object upwards that takes
// pointer-down (or else click) events, and the nearest that takes drags is
// offered the drag. A drag begins once the pointer has moved
// pixelDragThreshold pixels from where it was pressed; from then on the
// press can no longer become a click. A release sends pointer-up to the
// pressed object, then a click when it is released over the same object,
// then ends a drag. A finger is forgotten when it lifts (it exits whatever
// it was over); the mouse stays where it is.
//
// Every frame it also plays the fingers of the device's touch list (Input)
// through the same helpers: a finger that comes down presses, one that
// moves moves, one that lifts releases. A cancelled finger, and one that
// leaves the list without an end, is released without a click: nobody
// lifted it over the element, and a button must not stay pressed either.
class EventSystem : public Component {
public:
    static constexpr int kMousePointerId = -1;

    // The first enabled event system on an active object; null when none.
    static EventSystem* current();

    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels; }

    // The selected object: the last selectable that was pressed, until
    // a press elsewhere or another selection. Null once it is destroyed.
    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the previous object and selects this one (null: none).
    void SetSelectedGameObject(GameObject* selected);

    // The hits of every enabled raycaster, front to back: canvases over the
    // screen first, then by camera depth (higher first), sorting layer and
    // sorting order (higher first), canvas hierarchy order (later first),
    // drawing depth (higher first) and distance (nearer first).
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    // Whether the pointer is over an interface element: a finger while it is
    // down, the mouse where it was last moved.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    // The record of a pointer that is down or hovering; null otherwise.
    const PointerEventData* pointerData(int pointerId) const;

    // Pointer input. A press of a pointer that is already down releases it
    // first where it is pressed again.
    void PointerDown(Vector2 screenPoint, int pointerId = 0, InputButton button = InputButton::Left);
    void PointerMove(Vector2 screenPoint, int pointerId = 0);
    void PointerUp(Vector2 screenPoint, int pointerId = 0);
    // A press and a release at the point.
    void Click(Vector2 screenPoint, int pointerId = 0);
    // A press at from, moves in equal steps to to, and a release there.
    void Drag(Vector2 from, Vector2 to, int steps = 1, int pointerId = 0);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
    };

    void MoveTo(Pointer& pointer, Vector2 screenPoint);
    void EnterAndExit(PointerEventData& data, GameObject* target);
    void ProcessDrag(PointerEventData& data);
    void Release(Pointer& pointer);
    void ReleaseWithoutClick(int pointerId);

    int pixelDragThreshold_ = 10;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    std::map<int, Pointer> pointers_;
    // The fingers of the touch list this system has pressed.
    std::set<int> deviceFingers_;
};

}  // namespace engine
