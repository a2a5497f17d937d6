/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle, and keeps the
 * transform's local x and y in step with them. Sizes are worked out on demand by asking upwards
 * through the parents, while the position is stored and reconciled by Sync. The layout setters
 * share one order: Sync, change the value, then Changed, which places this rectangle and those
 * below it. Screen queries first bring the chain above up to date, then cross a line with the
 * rectangle's plane.
 */
#include "platform/engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

// A driven object takes its size and place from the canvas; its own anchors and size delta are
// then left out of the layout.
Canvas* RectTransform::DrivingCanvas() const {
    for (Canvas* canvas : gameObject().GetComponents<Canvas>()) {
        if (canvas->enabled() && canvas->isRootCanvas() && canvas->renderMode() != RenderMode::WorldSpace) {
            return canvas;
        }
    }
    return nullptr;
}

Rect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    if (parent == nullptr) return {};
    const auto* rt = parent->gameObject().GetComponent<RectTransform>();
    return rt != nullptr ? rt->rect() : Rect{};
}

Rect RectTransform::rect() const {
    Vector2 size;
    Vector2 pivot = pivot_;
    if (const Canvas* canvas = DrivingCanvas()) {
        size = canvas->screenSpaceSize();
        pivot = {0.5f, 0.5f};
    } else {
        // With a parent 200 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is
        // 200 x 0.5 + 20 = 120; a pivot of 0.5 then puts the left edge at -60.
        size = parentRect().size().Scaled(anchorMax_ - anchorMin_) + sizeDelta_;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect parent = parentRect();
    // The pivot picks a point between the anchors. For a parent from -100 to 100, anchors at 0.25
    // and 0.75 and a pivot of 0, x is -100 + 200 x 0.25 = -50.
    return parent.min() + parent.size().Scaled(anchorMin_ + (anchorMax_ - anchorMin_).Scaled(pivot_));
}

void RectTransform::Sync() const {
    if (Canvas* canvas = DrivingCanvas()) {
        canvas->PlaceRoot();
        return;
    }
    Transform& t = transform();
    Vector3 local = t.localPosition();
    Vector2 reference = AnchorReference();
    // A transform moved directly since the last write keeps its new place;
    // before the first write the transform's place is the starting point.
    if (!synced_ || local.x != written_.x || local.y != written_.y) {
        anchoredPosition_ = Vector2{local.x, local.y} - reference;
    }
    // If the parent grows and the reference goes from -50 to -100, an untouched transform with an
    // anchored x of 80 goes from 30 to -20. One that was moved directly gets its own place written
    // back.
    Vector2 placed = reference + anchoredPosition_;
    t.SetLocalPosition({placed.x, placed.y, local.z});
    written_ = placed;
    synced_ = true;
}

void RectTransform::SyncChildren() const {
    const Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        // A child without a rectangle does not depend on this one, nor do
        // the rectangles below it.
        if (const auto* child = t.GetChild(i).gameObject().GetComponent<RectTransform>()) {
            child->Sync();
            child->SyncChildren();
        }
    }
}

// Transforms without a rectangle are stepped over here and do not end the walk, since world points
// still pass through them.
void RectTransform::SyncUpwards() const {
    std::vector<const RectTransform*> chain;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (const auto* rt = t->gameObject().GetComponent<RectTransform>()) chain.push_back(rt);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

void RectTransform::Changed() {
    Sync();
    SyncChildren();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

// The first Sync reads a directly moved transform against the old anchors; read after the change,
// the same local position would give a different anchored position.
void RectTransform::SetAnchorMin(Vector2 anchor) {
    Sync();
    anchorMin_ = anchor;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Sync();
    anchorMax_ = anchor;
    Changed();
}

void RectTransform::SetPivot(Vector2 pivot) {
    Sync();
    pivot_ = pivot;
    Changed();
}

// The first Sync also marks the rectangle as synced. Otherwise the Sync inside Changed would
// replace the new position with one read from the transform.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    Sync();
    anchoredPosition_ = position;
    // Written below as a layout value, not read back as a moved transform.
    written_ = Vector2{transform().localPosition().x, transform().localPosition().y};
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    Sync();
    sizeDelta_ = size;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = parentRect().size();
    Vector2 delta = sizeDelta_;
    if (axis == Axis::Horizontal) {
        // For a width of 150 in a parent 200 wide with anchors at 0.25 and 0.75, the delta is 150
        // - 100 = 50.
        delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0},
            Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    SyncUpwards();
    auto corners = GetLocalCorners();
    for (auto& c : corners) c = transform().TransformPoint(c);
    return corners;
}

bool RectTransform::IntersectLine(Vector3 origin, Vector3 direction, bool forwardOnly, Vector2& local, float& s) const {
    const Transform& t = transform();
    // A rectangle scaled to nothing on either axis has no area to cross
    // (popups shrink faded groups to zero so that they take no touches).
    for (const Transform* up = &t; up != nullptr; up = up->parent()) {
        if (up->localScale().x == 0 || up->localScale().y == 0) return false;
    }
    // In local space the rectangle's plane is z = 0. The s found there also holds for the world
    // line, as the transform keeps ratios along a line.
    Vector3 o = t.InverseTransformPoint(origin);
    Vector3 d = t.InverseTransformVector(direction);
    // Seen edge-on, the plane is never crossed at one point.
    if (std::abs(d.z) < 1e-6f) return false;
    s = -o.z / d.z;
    if (forwardOnly && s < 0) return false;
    Vector3 p = o + d * s;
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const {
    Canvas* canvas = Canvas::Enclosing(gameObject());
    if (canvas == nullptr) return false;
    SyncUpwards();
    Vector3 origin, direction;
    if (!canvas->ScreenPointToRay(screenPoint, origin, direction)) return false;
    float s = 0;
    return IntersectLine(origin, direction, canvas->eventCamera() != nullptr, local, s);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

std::optional<Vector2> RectTransform::ScreenCentre() const {
    Canvas* canvas = Canvas::Enclosing(gameObject());
    if (canvas == nullptr) return std::nullopt;
    const auto corners = GetWorldCorners();
    // Opposite corners give the centre wherever the pivot lies and however the rectangle is
    // rotated.
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    if (Camera* camera = canvas->eventCamera()) return static_cast<Vector2>(camera->WorldToScreenPoint(centre));
    // Over the screen, world units are screen pixels; a canvas in the world
    // that no camera shows is nowhere on the screen.
    if (canvas->rootCanvas().renderMode() == RenderMode::WorldSpace) return std::nullopt;
    return Vector2{centre.x, centre.y};
}

void RectTransform::ForceUpdateRectTransforms() {
    SyncUpwards();
    SyncChildren();
}

}  // namespace engine
