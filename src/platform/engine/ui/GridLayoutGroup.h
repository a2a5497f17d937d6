#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class RectTransform;

// Whole-unit margins inside a rectangle.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr bool operator==(const RectOffset&) const = default;
};

// Lays out the active children of its object (those with a rectangle) as
// cells of one size in rows of constraintCount columns: in child order, left
// to right, then top to bottom, from the top-left corner inside the padding,
// spacing apart. Each child is anchored at the top-left corner of this
// rectangle and sized to the cell; its own pivot is kept, so a child turning
// about its bottom edge still covers its cell. This rectangle's height
// becomes what the rows need, padding included (its anchors and width stay),
// so that as the content of a scroll view the rows can be scrolled over.
//
// The layout is written in every LateUpdate while the object is active, so
// children added, removed, shown or hidden during a frame sit in their cells
// by the next frame's input; ForceUpdateLayout writes it at once. Values that
// already hold are not written again.
class GridLayoutGroup : public Component {
public:
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { cellSize_ = size; }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { spacing_ = spacing; }
    // At least 1.
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int columns);
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding) { padding_ = padding; }

    // The height that rows of cells for this many children take.
    float HeightFor(int cells) const;

    void ForceUpdateLayout();

    void Awake() override;
    void LateUpdate() override;

private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{};
    int constraintCount_ = 2;
    RectOffset padding_;
};

}  // namespace engine
