/*
 * Holds a box's size, reports only real changes through ShapeChanged, and adds one box when shapes
 * are built.
 */
#include "platform/engine/BoxCollider2D.h"

#include "platform/engine/ShapeBuilder.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(detail::ShapeBuilder& shapes) const {
    shapes.AddBox(size_);
}

}  // namespace engine
