#pragma once

// Turns collider settings into Box2D shapes. Not for game code.

#include <box2d/box2d.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"

namespace engine::detail {

// Collects the convex pieces of one collider in its body's frame. Box2D takes
// only convex polygons of up to 8 vertices, so longer or concave outlines are
// cut into several pieces; pieces too small for it are left out.
class ShapeBuilder {
public:
    using Shape = std::variant<b2PolygonShape, b2CircleShape, b2EdgeShape>;

    // Maps a collider-local point p to offset + p, scaled, turned and moved
    // into the body's frame. `owner` names the collider in warnings.
    ShapeBuilder(Vector2 offset, Vector2 scale, b2Transform placement, std::string owner);

    void AddBox(Vector2 size);
    void AddCircle(float radius);
    void AddPath(const std::vector<Vector2>& path);
    void AddLine(const std::vector<Vector2>& points);

    const std::vector<Shape>& shapes() const { return shapes_; }

private:
    b2Vec2 Map(Vector2 local) const;
    void AddConvex(const std::vector<b2Vec2>& points);

    Vector2 offset_;
    Vector2 scale_;
    b2Transform placement_;
    std::string owner_;
    std::vector<Shape> shapes_;
};

}  // namespace engine::detail
