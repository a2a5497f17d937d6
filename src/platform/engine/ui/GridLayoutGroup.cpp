/*
 * Arranges child rectangles in a grid of equal cells and fits its own height to the rows. Each
 * LateUpdate runs ForceUpdateLayout, which gathers the children, sets the height from HeightFor
 * and then places the cells. The setters only store values, which the next layout applies.
 */
#include "platform/engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Awake() {
    RectTransform::Of(gameObject());
}

void GridLayoutGroup::SetConstraintCount(int columns) {
    // Kept at 1 or more because the layout divides by it.
    constraintCount_ = std::max(columns, 1);
}

float GridLayoutGroup::HeightFor(int cells) const {
    // Rounds up: 5 cells in 2 columns need (5 + 1) / 2 = 3 rows.
    const int rows = (cells + constraintCount_ - 1) / constraintCount_;
    float height = static_cast<float>(padding_.top + padding_.bottom);
    // There is one gap fewer than rows; without the check, an empty grid would subtract a gap.
    if (rows > 0) height += static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y;
    return height;
}

void GridLayoutGroup::LateUpdate() {
    ForceUpdateLayout();
}

void GridLayoutGroup::ForceUpdateLayout() {
    const Transform& t = transform();
    std::vector<RectTransform*> cells;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i).gameObject();
        // Hidden children leave no hole; later ones move up.
        if (!child.activeSelf()) continue;
        if (auto* rect = child.GetComponent<RectTransform>()) cells.push_back(rect);
    }

    // The own height first: the children are anchored to its top edge.
    RectTransform& own = RectTransform::Of(gameObject());
    const float height = HeightFor(static_cast<int>(cells.size()));
    if (own.rect().height != height) own.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);

    constexpr Vector2 kTopLeft{0, 1};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        RectTransform& cell = *cells[i];
        // With 2 columns, cell 3 lands in column 1, row 1.
        const int column = static_cast<int>(i) % constraintCount_;
        const int row = static_cast<int>(i) / constraintCount_;
        // The cell's top-left corner, from this rectangle's top-left corner.
        const Vector2 corner{
            static_cast<float>(padding_.left) + static_cast<float>(column) * (cellSize_.x + spacing_.x),
            -static_cast<float>(padding_.top) - static_cast<float>(row) * (cellSize_.y + spacing_.y)};
        const Vector2 pivot = cell.pivot();
        // Moves from corner to pivot: a centred pivot in a 100 by 100 cell adds (50, -50).
        const Vector2 position{corner.x + pivot.x * cellSize_.x, corner.y - (1 - pivot.y) * cellSize_.y};
        // With both anchors on one point, sizeDelta is the cell's whole size.
        if (cell.anchorMin() != kTopLeft) cell.SetAnchorMin(kTopLeft);
        if (cell.anchorMax() != kTopLeft) cell.SetAnchorMax(kTopLeft);
        if (cell.sizeDelta() != cellSize_) cell.SetSizeDelta(cellSize_);
        if (cell.anchoredPosition() != position) cell.SetAnchoredPosition(position);
    }
}

}  // namespace engine
