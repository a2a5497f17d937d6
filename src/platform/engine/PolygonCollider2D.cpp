/*
 * Keeps the outlines of a polygon collider and hands them to the shape builder one path at a time.
 * Edits that go through end in ShapeChanged; a rejected index leaves paths and shape as they were.
 */
#include "platform/engine/PolygonCollider2D.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ShapeBuilder.h"

namespace engine {

void PolygonCollider2D::SetPathCount(int count) {
    // A negative count is taken as 0, since the cast to size_t would turn -1 into a huge size.
    paths_.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
    ShapeChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return {};
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0 || index >= pathCount()) {
        Log::Error("PolygonCollider2D on '" + gameObject().name() + "': path " + std::to_string(index) +
                   " is outside its " + std::to_string(pathCount()) + " paths");
        return;
    }
    paths_[static_cast<std::size_t>(index)] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    // Replaces the whole list, so three former paths become one.
    paths_.assign(1, std::move(points));
    ShapeChanged();
}

void PolygonCollider2D::BuildShapes(detail::ShapeBuilder& shapes) const {
    for (const auto& path : paths_) shapes.AddPath(path);
}

}  // namespace engine
