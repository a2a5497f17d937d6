/*
 * Scrolls by moving the content's anchored position, with the limits worked out in the viewport's
 * space. Measure gives both extents there, the helpers above the class methods turn them into
 * offsets or positions on one axis, and ToContentParent converts an offset before it is applied. A
 * drag is decided once, at its beginning: it either goes to an object above through routing_ and
 * routedTo_, or records a start point that later moves are measured from. Position changes made
 * here are compared before and after, so that listeners hear of real changes.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/ui/EventDispatch.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

namespace {
// The offset that brings [lo, hi] over [viewLo, viewHi] on one axis; none
// when the content is not larger than the view.
float CoverOffset(float lo, float hi, float viewLo, float viewHi) {
    if (hi - lo <= viewHi - viewLo) return 0;
    // Content at [10, 310] over a view of [0, 100] moves by -10; at [-250, 50] it moves by 50.
    // Both gaps cannot occur together, as the content is larger than the view here.
    if (lo > viewLo) return viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    return 0;
}

float Normalized(float lo, float hi, float viewLo, float viewHi) {
    float slack = (hi - lo) - (viewHi - viewLo);
    // Content at [-50, 250] over a view of [0, 100] has a slack of 200, so the position is 50 /
    // 200 = 0.25. The test on slack also avoids a division by zero.
    return slack > 0 ? (viewLo - lo) / slack : 0;
}

float OffsetTo(float position, float lo, float hi, float viewLo, float viewHi) {
    float slack = (hi - lo) - (viewHi - viewLo);
    if (slack <= 0) return 0;
    // The inverse of Normalized: for position 0.5 with content at [-50, 250] and a view of [0,
    // 100], the low edge belongs at -100, so the offset is -50.
    return (viewLo - std::clamp(position, 0.0f, 1.0f) * slack) - lo;
}
}  // namespace

void ScrollRect::Awake() {
    RectTransform::Of(gameObject());
}

// Forgets a drag in progress, so that moves arriving after the view is enabled again do nothing
// until a new drag begins.
void ScrollRect::OnDisable() {
    dragging_ = false;
    routing_ = false;
    routedTo_.Reset();
}

RectTransform& ScrollRect::viewport() const {
    if (RectTransform* set = viewport_.Get()) return *set;
    return RectTransform::Of(gameObject());
}

bool ScrollRect::Measure(Extent& extent) const {
    RectTransform* c = content();
    if (c == nullptr) return false;
    RectTransform& view = viewport();
    // Both rectangles must be placed before corners are compared; GetWorldCorners does the same
    // for the content's own chain.
    view.SyncUpwards();
    auto corners = c->GetWorldCorners();
    constexpr float kFar = std::numeric_limits<float>::max();
    // Starts inverted so that the first corner sets both ends. Taking all four corners gives the
    // bounding box when the content is rotated against the viewport.
    Vector2 lo{kFar, kFar}, hi{-kFar, -kFar};
    for (const Vector3& corner : corners) {
        Vector3 p = view.transform().InverseTransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Rect r = view.rect();
    extent = {lo, hi, r.min(), r.max()};
    return true;
}

// Goes through world space because the viewport and the content's parent may differ in scale or
// rotation. The content must not be null; callers check it first.
Vector2 ScrollRect::ToContentParent(Vector2 viewportVector) const {
    Vector3 world = viewport().transform().TransformVector(viewportVector);
    const Transform* parent = content()->transform().parent();
    Vector3 local = parent != nullptr ? parent->InverseTransformVector(world) : world;
    return {local.x, local.y};
}

void ScrollRect::MoveContent(Vector2 viewportOffset) {
    RectTransform* c = content();
    if (c == nullptr || (viewportOffset.x == 0 && viewportOffset.y == 0)) return;
    c->SetAnchoredPosition(c->anchoredPosition() + ToContentParent(viewportOffset));
}

void ScrollRect::KeepInside() {
    Extent e;
    if (!Measure(e)) return;
    MoveContent({CoverOffset(e.contentMin.x, e.contentMax.x, e.viewMin.x, e.viewMax.x),
                 CoverOffset(e.contentMin.y, e.contentMax.y, e.viewMin.y, e.viewMax.y)});
}

Vector2 ScrollRect::normalizedPosition() const {
    Extent e;
    if (!Measure(e)) return {};
    return {Normalized(e.contentMin.x, e.contentMax.x, e.viewMin.x, e.viewMax.x),
            Normalized(e.contentMin.y, e.contentMax.y, e.viewMin.y, e.viewMax.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Extent e;
    if (!Measure(e)) return;
    Vector2 before = normalizedPosition();
    MoveContent({OffsetTo(position.x, e.contentMin.x, e.contentMax.x, e.viewMin.x, e.viewMax.x),
                 OffsetTo(position.y, e.contentMin.y, e.contentMax.y, e.viewMin.y, e.viewMax.y)});
    NotifyIfMoved(before);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    // The other axis is passed its present position, so it stays in place while that lies within
    // 0..1.
    SetNormalizedPosition({position, verticalNormalizedPosition()});
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalizedPosition({horizontalNormalizedPosition(), position});
}

void ScrollRect::NotifyIfMoved(Vector2 before) {
    Vector2 after = normalizedPosition();
    if (after != before) onValueChanged_.Invoke(after);
}

bool ScrollRect::LeavesToParent(Vector2 delta) const {
    float dx = std::abs(delta.x);
    float dy = std::abs(delta.y);
    return (!horizontal_ && dx > dy) || (!vertical_ && dy > dx);
}

GameObject* ScrollRect::ParentDragTarget() const {
    const Transform* parent = transform().parent();
    // The search starts at the parent, as this view takes drags itself and would otherwise be
    // found first.
    return EventDispatch::FindHandler<IDragHandler>(parent != nullptr ? &parent->gameObject() : nullptr);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Nothing to stop: the view has no inertia.
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !isActiveAndEnabled()) return;
    // With horizontal off, a movement of (8, 3) goes to the parent, while (3, 8) or (5, 5) stays
    // here.
    routing_ = LeavesToParent(eventData.delta);
    if (routing_) {
        routedTo_ = ParentDragTarget();
        if (GameObject* target = routedTo_.Get()) {
            EventDispatch::Send<IBeginDragHandler>(*target, [&](IBeginDragHandler& h) { h.OnBeginDrag(eventData); });
        }
        return;
    }
    RectTransform* c = content();
    if (c == nullptr) return;
    // The content follows the pointer from where it was pressed, so the
    // distance before the drag began counts too.
    if (!viewport().ScreenPointToLocalPoint(eventData.pressPosition, pointerStart_)) return;
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (routing_) {
        if (GameObject* target = routedTo_.Get()) {
            EventDispatch::Send<IDragHandler>(*target, [&](IDragHandler& h) { h.OnDrag(eventData); });
        }
        return;
    }
    RectTransform* c = content();
    if (!dragging_ || c == nullptr || eventData.button != InputButton::Left) return;
    Vector2 cursor;
    if (!viewport().ScreenPointToLocalPoint(eventData.position, cursor)) return;
    Extent e;
    if (!Measure(e)) return;
    Vector2 delta = cursor - pointerStart_;
    // An axis that is switched off or has nothing to scroll keeps the content's starting place in
    // the viewport's space.
    if (!horizontal_ || e.contentMax.x - e.contentMin.x <= e.viewMax.x - e.viewMin.x) delta.x = 0;
    if (!vertical_ || e.contentMax.y - e.contentMin.y <= e.viewMax.y - e.viewMin.y) delta.y = 0;

    Vector2 before = normalizedPosition();
    // Placed from the start of the drag, not from the last move, so overshoot does not add up. If
    // the edge stops the content at 100 while the pointer is at 130, the content stays until the
    // pointer comes back below 100.
    c->SetAnchoredPosition(contentStart_ + ToContentParent(delta));
    // Has to run before the notification, so that listeners get the limited position and a pull
    // against the edge that changes nothing stays silent.
    KeepInside();
    NotifyIfMoved(before);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (routing_) {
        if (GameObject* target = routedTo_.Get()) {
            EventDispatch::Send<IEndDragHandler>(*target, [&](IEndDragHandler& h) { h.OnEndDrag(eventData); });
        }
        routing_ = false;
        routedTo_.Reset();
        return;
    }
    dragging_ = false;
}

}  // namespace engine
