#pragma once

#include <array>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Canvas;
class GameObject;

// The rectangle of an interface object, laid out inside its parent's
// rectangle. The anchors are fractions of the parent rectangle (0..1 on each
// axis); the pivot is a fraction of this rectangle; sizeDelta is what the
// size adds to the span between the anchors; anchoredPosition places the
// pivot relative to the anchors' reference point.
//
// The object's Transform stays the one placement: the rectangle writes the
// transform's local x and y whenever a layout value (its own, or its
// parent's) changes, and a transform moved directly (a new local or world
// position, a new parent) is read back as a new anchored position the next
// time the rectangle is used. Rotation, scale and depth are the transform's.
// A change of screen size reaches the rectangles at the next frame, when one
// of them is next used, or at once through Canvas::ForceUpdateCanvases.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The object's rectangle, adding one when it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);

    // The rectangle in this object's own space: its bottom-left corner lies
    // at -pivot x size.
    Rect rect() const;
    // The parent's rectangle in the parent's space; an empty rectangle at the
    // origin when the parent has none (the anchors then count from the
    // parent's origin).
    Rect parentRect() const;

    // Keeps the anchors and changes sizeDelta so that the rectangle has this
    // size on the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Bottom-left, top-left, top-right, bottom-right; in this object's space,
    // and in world space through every transform above it (rotation and
    // scale included).
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Where a screen point falls on this rectangle's plane, in its own space,
    // as seen through the canvas above it; false outside a canvas, or when
    // the canvas is seen edge-on or behind its camera.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The screen point at which the centre of this rectangle shows, through
    // the canvas above it; none outside an enabled canvas, or when no camera
    // shows that canvas. The point may lie off the screen.
    std::optional<Vector2> ScreenCentre() const;
    // Where the line origin + s x direction (world space) crosses this
    // rectangle's plane: the point in its own space and s. With forwardOnly,
    // crossings behind the origin do not count; a rectangle scaled to zero
    // (here or above) is never crossed.
    bool IntersectLine(Vector3 origin, Vector3 direction, bool forwardOnly, Vector2& local, float& s) const;

    // Writes this rectangle's placement and that of every rectangle below it.
    void ForceUpdateRectTransforms();

private:
    friend class Canvas;
    friend class GraphicRaycaster;
    friend class ScrollRect;

    // Brings the transform's local position and the anchored position into
    // line (see the class comment), for this rectangle and those above it.
    void SyncUpwards() const;
    void Sync() const;
    void SyncChildren() const;
    // The root canvas that sizes and places this object, if it is one.
    Canvas* DrivingCanvas() const;
    Vector2 AnchorReference() const;
    void Changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{};
    // The local x and y last written, to notice a transform moved directly.
    mutable Vector2 written_{};
    mutable bool synced_ = false;
};

}  // namespace engine
