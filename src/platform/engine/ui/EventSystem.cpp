/*
 * Turns presses, moves and releases of pointers into handler calls on interface objects. Update
 * plays the touch list through the same PointerDown, PointerMove and PointerUp that direct callers
 * use. These work on the pointer's record in pointers_, and MoveTo refreshes its position, front
 * hit and entered objects before press or drag logic runs. RaycastAll merges the hits of the
 * enabled raycasters into the one list that decides what is under a pointer. Release closes a
 * press in a fixed order: pointer-up, click, end-drag. The selection is kept apart from the
 * pointers, and PointerDown itself only ever clears it.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Find.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventDispatch.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {
// In the order they were enabled; when the front one is disabled, the next becomes current().
std::vector<EventSystem*>& EnabledSystems() {
    static ResettableStatic<std::vector<EventSystem*>> systems;
    return systems.Get();
}

// Left squared so that the drag threshold can be compared without a square root.
float SquaredLength(Vector2 v) {
    return v.x * v.x + v.y * v.y;
}

// What the ordering of hits needs to know of the raycaster that found them.
struct ModuleOrder {
    Camera* camera = nullptr;
    const Canvas* sortingCanvas = nullptr;
    int canvasOrder = 0;  // place of the sorting canvas in the hierarchy
};
}  // namespace

EventSystem* EventSystem::current() {
    auto& systems = EnabledSystems();
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
}

// Leaves the list first, so deselect handlers that ask for current() no longer get this system.
void EventSystem::OnDisable() {
    std::erase(EnabledSystems(), this);
    pointers_.clear();
    deviceFingers_.clear();
    SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // A select or deselect handler that selects again would recurse.
    if (selecting_) {
        // The inner request is dropped, not queued; the outer selection carries on.
        Log::Error("Attempting to select while already selecting an object");
        return;
    }
    // A destroyed selection reads as null here, so it gets no deselect event.
    GameObject* previous = selected_.Get();
    if (previous == selected) return;
    selecting_ = true;
    if (previous != nullptr)
        EventDispatch::Send<IDeselectHandler>(*previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    // Changed between the two events: deselect handlers still read the old selection, select
    // handlers already the new one.
    selected_ = selected;
    if (selected != nullptr) EventDispatch::Send<ISelectHandler>(*selected, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> results;
    RaycastAll(PointerEventData::At(screenPoint), results);
    return results;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    std::vector<RaycastResult> hits;
    // A hit names only its raycaster, so what the sort needs to know of that raycaster is kept
    // here, looked up by module.
    std::map<const GraphicRaycaster*, ModuleOrder> modules;
    for (GraphicRaycaster* raycaster : GraphicRaycaster::All()) {
        if (!raycaster->isActiveAndEnabled() || raycaster->canvas() == nullptr) continue;
        raycaster->Raycast(eventData, hits);
        modules[raycaster] = {raycaster->eventCamera(), &raycaster->canvas()->sortingCanvas(), 0};
    }
    // With a single raycaster no two hits differ in module, so canvasOrder is never read and the
    // search for canvases is skipped.
    if (modules.size() > 1) {
        std::vector<Canvas*> canvases = FindObjectsOfType<Canvas>();
        for (auto& [raycaster, order] : modules) {
            auto it = std::find(canvases.begin(), canvases.end(), order.sortingCanvas);
            order.canvasOrder = static_cast<int>(it - canvases.begin());
        }
    }
    // The first key that differs decides. A hit on a canvas without a camera at sorting order 0
    // goes before one on a camera's canvas at sorting order 5, because the camera test comes
    // first.
    auto front = [&](const RaycastResult& a, const RaycastResult& b) {
        const GraphicRaycaster* ma = a.module.Get();
        const GraphicRaycaster* mb = b.module.Get();
        if (ma != mb && ma != nullptr && mb != nullptr) {
            const ModuleOrder& oa = modules[ma];
            const ModuleOrder& ob = modules[mb];
            if ((oa.camera == nullptr) != (ob.camera == nullptr)) return oa.camera == nullptr;
            if (oa.camera != nullptr && oa.camera->depth() != ob.camera->depth()) {
                return oa.camera->depth() > ob.camera->depth();
            }
            if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
            // Canvases that share their sorting compare by drawing depth.
            if (oa.sortingCanvas != ob.sortingCanvas) return oa.canvasOrder > ob.canvasOrder;
        }
        // Reached by hits of one raycaster and by those of raycasters with the same sorting
        // canvas. Their depths come from the same count over that canvas, so they can be compared
        // directly.
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.distance != b.distance) return a.distance < b.distance;
        // Here index is still the place Raycast gave the hit in the shared hits list, so it is
        // unique and settles every remaining tie in favour of the hit found earlier.
        return a.index < b.index;
    };
    std::stable_sort(hits.begin(), hits.end(), front);
    // Renumbers by place in the caller's list, which need not be empty: after 2 earlier results
    // the first new hit gets index 2.
    for (auto& hit : hits) {
        hit.index = static_cast<int>(results.size());
        results.push_back(hit);
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = pointerData(pointerId);
    // A record alone is not enough, since the mouse keeps one while it hovers over nothing; the
    // entered object decides.
    return data != nullptr && static_cast<bool>(data->pointerEnter);
}

// The result points into pointers_ and holds only until the record is erased, which for a finger
// happens when it lifts.
const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() ? &it->second.data : nullptr;
}

// For siblings A and B under a panel, moving from A to B sends exit to A and enter to B, and the
// panel hears nothing. A null target exits everything up to the root.
void EventSystem::EnterAndExit(PointerEventData& data, GameObject* target) {
    GameObject* previous = data.pointerEnter.Get();
    if (previous == target) return;
    // The objects above both stay entered.
    GameObject* common = nullptr;
    if (previous != nullptr && target != nullptr) {
        // Climbing from the previous object makes the first match the nearest shared one. If the
        // target lies below the previous object, that object itself is shared and nothing is
        // exited.
        for (Transform* t = &previous->transform(); t != nullptr; t = t->parent()) {
            if (&t->gameObject() == target || target->transform().IsChildOf(*t)) {
                common = &t->gameObject();
                break;
            }
        }
    }
    for (Transform* t = previous != nullptr ? &previous->transform() : nullptr;
         t != nullptr && &t->gameObject() != common; t = t->parent()) {
        EventDispatch::Send<IPointerExitHandler>(t->gameObject(),
                                                 [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Switched between the loops, so exit handlers still see the old object in the data and enter
    // handlers the new one.
    data.pointerEnter = target;
    for (Transform* t = target != nullptr ? &target->transform() : nullptr; t != nullptr && &t->gameObject() != common;
         t = t->parent()) {
        EventDispatch::Send<IPointerEnterHandler>(t->gameObject(),
                                                  [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::MoveTo(Pointer& pointer, Vector2 screenPoint) {
    PointerEventData& data = pointer.data;
    // Must be taken before the position is overwritten.
    data.delta = screenPoint - data.position;
    data.position = screenPoint;
    std::vector<RaycastResult> hits;
    RaycastAll(data, hits);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    EnterAndExit(data, data.pointerCurrentRaycast.gameObject.Get());
    // A press or release that finds the pointer where it already was gives a zero delta and so
    // never drags.
    if (pointer.pressed && (data.delta.x != 0 || data.delta.y != 0)) ProcessDrag(data);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.pointerDrag) return;
    if (!data.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold_);
        // Measured from the press point, not from the last move, so small steps add up. With a
        // threshold of 10, an offset of (6, 7) gives 85 < 100 and waits, while (6, 8) gives 100
        // and begins the drag.
        if (data.useDragThreshold && SquaredLength(data.position - data.pressPosition) < threshold * threshold) return;
        EventDispatch::Send<IBeginDragHandler>(*data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // Once dragging, the press is over: no click, and a press elsewhere than
    // the drag gets its release now.
    data.eligibleForClick = false;
    if (GameObject* press = data.pointerPress.Get(); press != data.pointerDrag.Get()) {
        if (press != nullptr) {
            EventDispatch::Send<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        }
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Fetched again because the handlers just called may have destroyed the object.
    if (GameObject* drag = data.pointerDrag.Get()) {
        EventDispatch::Send<IDragHandler>(*drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::PointerDown(Vector2 screenPoint, int pointerId, InputButton button) {
    if (!isActiveAndEnabled()) return;
    if (auto it = pointers_.find(pointerId); it != pointers_.end() && it->second.pressed) {
        // For a finger this also erases the record, so the press below starts with a fresh one;
        // the mouse keeps its record.
        PointerUp(screenPoint, pointerId);
    }
    auto [it, fresh] = pointers_.try_emplace(pointerId);
    Pointer& pointer = it->second;
    PointerEventData& data = pointer.data;
    // Starting at the point itself makes the first delta zero instead of a jump from the default
    // position.
    if (fresh) {
        data.pointerId = pointerId;
        data.position = screenPoint;
    }
    MoveTo(pointer, screenPoint);

    // Set only after MoveTo, so that a hovering mouse jumping to the press point is not taken for
    // a drag.
    pointer.pressed = true;
    data.button = button;
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.used = false;
    data.pressPosition = screenPoint;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.clickCount = 1;

    // Deselecting comes before pointer-down is sent, so a handler that selects its object on
    // pointer-down keeps that selection.
    GameObject* hit = data.pointerCurrentRaycast.gameObject.Get();
    // A press on anything but the selected object (or its parts) deselects.
    if (EventDispatch::FindHandler<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);

    GameObject* pressed =
        EventDispatch::SendUpwards<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Lets an object that takes only clicks count as pressed; Release clicks nothing but
    // pointerPress.
    if (pressed == nullptr) pressed = EventDispatch::FindHandler<IPointerClickHandler>(hit);
    data.pointerPress = pressed;
    data.rawPointerPress = hit;

    // Searched separately from the press, so a button inside a scroll view can be the pressed
    // object while the scroll view takes the drag.
    data.pointerDrag = EventDispatch::FindHandler<IDragHandler>(hit);
    if (GameObject* drag = data.pointerDrag.Get()) {
        EventDispatch::Send<IInitializePotentialDragHandler>(
            *drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

// Also creates records for pointers that are not pressed; this is how the mouse hovers.
void EventSystem::PointerMove(Vector2 screenPoint, int pointerId) {
    if (!isActiveAndEnabled()) return;
    auto [it, fresh] = pointers_.try_emplace(pointerId);
    if (fresh) {
        it->second.data.pointerId = pointerId;
        it->second.data.position = screenPoint;
    }
    MoveTo(it->second, screenPoint);
}

void EventSystem::PointerUp(Vector2 screenPoint, int pointerId) {
    if (!isActiveAndEnabled()) return;
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.pressed) return;
    // A release at a new point counts as a move first. It can therefore still begin a drag, which
    // rules out the click.
    if (it->second.data.position != screenPoint) MoveTo(it->second, screenPoint);
    Release(it->second);
    // A finger that lifts is gone; the mouse stays where it is.
    if (pointerId != kMousePointerId) {
        // Looked up again because handlers have run since the first lookup and may have changed
        // pointers_.
        it = pointers_.find(pointerId);
        if (it != pointers_.end()) {
            EnterAndExit(it->second.data, nullptr);
            pointers_.erase(pointerId);
        }
    }
}

void EventSystem::Release(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    pointer.pressed = false;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* press = data.pointerPress.Get();
    if (press != nullptr) {
        EventDispatch::Send<IPointerUpHandler>(*press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    // The click handler is searched upwards from the object under the pointer, so releasing over a
    // label inside the pressed button still clicks the button.
    if (press != nullptr && data.eligibleForClick && EventDispatch::FindHandler<IPointerClickHandler>(over) == press) {
        EventDispatch::Send<IPointerClickHandler>(*press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // A drag that was offered but never passed the threshold gets no end event.
    if (GameObject* drag = data.pointerDrag.Get(); drag != nullptr && data.dragging) {
        EventDispatch::Send<IEndDragHandler>(*drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::Update() {
    // Becomes the next deviceFingers_. If fingers 0 and 1 were down and the list now holds only 0,
    // finger 1 is released without a click and the set becomes {0}.
    std::set<int> seen;
    for (const Touch& touch : Input::touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                PointerDown(touch.position, touch.fingerId);
                seen.insert(touch.fingerId);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // Only the fingers it pressed: a finger listed before this
                // system was enabled is not its to move.
                if (!deviceFingers_.contains(touch.fingerId)) break;
                if (touch.phase == TouchPhase::Moved) PointerMove(touch.position, touch.fingerId);
                seen.insert(touch.fingerId);
                break;
            case TouchPhase::Ended:
                // Erasing both tests that the finger is this system's and keeps the loop below
                // from releasing it a second time.
                if (deviceFingers_.erase(touch.fingerId) > 0) PointerUp(touch.position, touch.fingerId);
                break;
            case TouchPhase::Canceled:
                if (deviceFingers_.erase(touch.fingerId) > 0) ReleaseWithoutClick(touch.fingerId);
                break;
        }
    }
    for (int fingerId : deviceFingers_) {
        if (!seen.contains(fingerId)) ReleaseWithoutClick(fingerId);
    }
    deviceFingers_ = std::move(seen);
}

// Releases at the last known position, so PointerUp makes no further move. Pointer-up and end-drag
// are still sent.
void EventSystem::ReleaseWithoutClick(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.pressed) return;
    it->second.data.eligibleForClick = false;
    PointerUp(it->second.data.position, pointerId);
}

// Both calls use one point, so PointerUp skips MoveTo and no drag can begin in between.
void EventSystem::Click(Vector2 screenPoint, int pointerId) {
    PointerDown(screenPoint, pointerId);
    PointerUp(screenPoint, pointerId);
}

void EventSystem::Drag(Vector2 from, Vector2 to, int steps, int pointerId) {
    PointerDown(from, pointerId);
    // At least one step keeps the division below valid. From (0, 0) to (100, 0) in 4 steps the
    // moves go to x = 25, 50, 75 and 100.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        PointerMove(from + (to - from) * t, pointerId);
    }
    PointerUp(to, pointerId);
}

}  // namespace engine
