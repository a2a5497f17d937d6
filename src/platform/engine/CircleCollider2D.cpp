/*
 * Gives the collider base its circle, and marks the shape for rebuilding only when the radius
 * differs.
 */
#include "platform/engine/CircleCollider2D.h"

#include "platform/engine/ShapeBuilder.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(detail::ShapeBuilder& shapes) const {
    shapes.AddCircle(radius_);
}

}  // namespace engine
