/*
 * Keeps the collider's points, reports a replacement through ShapeChanged and adds them as one
 * line when shapes are built.
 */
#include "platform/engine/EdgeCollider2D.h"

#include "platform/engine/ShapeBuilder.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::BuildShapes(detail::ShapeBuilder& shapes) const {
    shapes.AddLine(points_);
}

}  // namespace engine
