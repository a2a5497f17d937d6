#pragma once

#include <vector>

#include "platform/engine/Collider2D.h"

namespace engine {

// An open line through its points, solid from both sides; it encloses no
// area, so a point is never inside it. Two edge colliders do not collide
// with each other.
class EdgeCollider2D : public Collider2D {
public:
    // Two points, from (-0.5, 0) to (0.5, 0), until set.
    const std::vector<Vector2>& points() const { return points_; }
    // Fewer than two points give no shape.
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(detail::ShapeBuilder& shapes) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
