#pragma once

#include <vector>

#include "platform/engine/Collider2D.h"

namespace engine {

// One or more closed outlines (paths), each a list of points in the object's
// local units, in either winding. Paths may be concave; a path that crosses
// itself keeps only the part that can be cut into triangles, with a warning.
// A new polygon collider has no path and so no shape.
class PolygonCollider2D : public Collider2D {
public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Grows or shrinks the list of paths; new paths are empty.
    void SetPathCount(int count);
    // An empty list for an index outside the paths.
    std::vector<Vector2> GetPath(int index) const;
    // Logs an error for an index outside the paths.
    void SetPath(int index, std::vector<Vector2> points);

    // Path 0 (and, when set, the only path).
    std::vector<Vector2> points() const { return GetPath(0); }
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(detail::ShapeBuilder& shapes) const override;

private:
    std::vector<std::vector<Vector2>> paths_;
};

}  // namespace engine
