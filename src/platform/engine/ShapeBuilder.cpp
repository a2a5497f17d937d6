/*
 * Turns boxes, circles, lines and outlines in collider-local units into Box2D shapes. Points go
 * through Map first, so size limits, winding and cutting all work on coordinates in the body's
 * frame. A box is a four-point path; a path is cleaned, wound counter-clockwise, then cut into a
 * fan when convex or clipped corner by corner when not. The polygon pieces end in AddConvex, which
 * drops what Box2D could not take, and shapes gather in the order they were made.
 */
#include "platform/engine/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Log.h"

namespace engine::detail {

namespace {

// Below these Box2D would weld points or reject a piece as degenerate.
constexpr float kMinEdge = b2_linearSlop;
constexpr float kMinArea = 1e-5f;

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return b2Cross(a - o, b - o);
}

float SignedArea(const std::vector<b2Vec2>& p) {
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) area += b2Cross(p[i], p[(i + 1) % p.size()]);
    return area * 0.5f;
}

// Drops repeated points (also a closing repeat of the first) and points on a
// straight line between their neighbours.
std::vector<b2Vec2> Clean(std::vector<b2Vec2> p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        // The scan restarts after each removal, because taking a point out gives its neighbours
        // new neighbours and may leave them repeated or straight.
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            b2Vec2 prev = p[(i + p.size() - 1) % p.size()];
            b2Vec2 next = p[(i + 1) % p.size()];
            bool repeated = b2Distance(prev, p[i]) < kMinEdge;
            float span = b2Distance(prev, next);
            // The cross product grows with the square of the lengths, so the limit does too: for a
            // span of 2 it is 4e-6. That keeps the test the same for small and large outlines.
            bool straight = span > 0 && std::abs(Cross(prev, p[i], next)) <= 1e-6f * span * span;
            if (repeated || straight) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
    return p;
}

// Expects counter-clockwise points, where a right turn gives a negative cross product. A clockwise
// outline would fail here, so AddPath fixes the winding first.
bool IsConvex(const std::vector<b2Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    }
    return true;
}

// Takes a counter-clockwise triangle. A point on an edge counts as inside.
bool InTriangle(b2Vec2 q, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

}  // namespace

ShapeBuilder::ShapeBuilder(Vector2 offset, Vector2 scale, b2Transform placement, std::string owner)
    : offset_(offset), scale_(scale), placement_(placement), owner_(std::move(owner)) {}

b2Vec2 ShapeBuilder::Map(Vector2 local) const {
    Vector2 p = (offset_ + local).Scaled(scale_);
    return b2Mul(placement_, b2Vec2(p.x, p.y));
}

void ShapeBuilder::AddBox(Vector2 size) {
    float hx = std::abs(size.x) * 0.5f, hy = std::abs(size.y) * 0.5f;
    AddPath({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
}

void ShapeBuilder::AddCircle(float radius) {
    // A circle cannot be stretched into an ellipse, so the larger axis decides: radius 0.5 at
    // scale (2, -3) gives 1.5.
    float r = radius * std::max(std::abs(scale_.x), std::abs(scale_.y));
    // Written this way round so that a NaN radius is turned away along with zero.
    if (!(r > 0)) return;
    b2CircleShape circle;
    circle.m_p = Map({0, 0});
    circle.m_radius = r;
    shapes_.emplace_back(circle);
}

void ShapeBuilder::AddLine(const std::vector<Vector2>& points) {
    // The last point is not joined to the first, and fewer than two points add nothing.
    for (std::size_t i = 1; i < points.size(); ++i) {
        b2Vec2 a = Map(points[i - 1]), b = Map(points[i]);
        if (b2Distance(a, b) < kMinEdge) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        shapes_.emplace_back(edge);
    }
}

void ShapeBuilder::AddPath(const std::vector<Vector2>& path) {
    std::vector<b2Vec2> p;
    p.reserve(path.size());
    for (Vector2 v : path) p.push_back(Map(v));
    p = Clean(std::move(p));
    if (p.size() < 3 || std::abs(SignedArea(p)) < kMinArea) return;
    // A scale negative on one axis mirrors the outline and flips its winding, so this must come
    // after mapping.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

    if (IsConvex(p)) {
        // A fan from the first point, in pieces of at most 8 vertices.
        for (std::size_t i = 1; i + 1 < p.size();) {
            // With 10 points the first piece is 0 to 7, and the second is 0, 7, 8, 9. Starting
            // again at the last point used makes neighbouring pieces share an edge and leaves no
            // gap.
            std::size_t last = std::min(i + b2_maxPolygonVertices - 2, p.size() - 1);
            std::vector<b2Vec2> piece{p[0]};
            piece.insert(piece.end(), p.begin() + static_cast<std::ptrdiff_t>(i),
                         p.begin() + static_cast<std::ptrdiff_t>(last) + 1);
            AddConvex(piece);
            i = last;
        }
        return;
    }

    // Ear clipping: cut off, one at a time, a corner whose triangle holds no
    // other point of the outline.
    while (p.size() > 3) {
        bool cut = false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            b2Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            // An inward or flat corner has no triangle inside the outline to cut off.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < p.size() && empty; ++j) {
                const b2Vec2& q = p[j];
                if (q == a || q == b || q == c) continue;
                if (InTriangle(q, a, b, c)) empty = false;
            }
            if (!empty) continue;
            AddConvex({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            break;
        }
        // The triangles cut so far stay in shapes_; only the rest is given up.
        if (!cut) {
            Log::Warning("PolygonCollider2D on '" + owner_ + "': a path crosses itself; part of it has no shape");
            return;
        }
    }
    AddConvex(p);
}

void ShapeBuilder::AddConvex(const std::vector<b2Vec2>& points) {
    // Cutting can leave points close together or in line that were not so in the whole outline, so
    // each piece is cleaned and measured again before Set sees it.
    std::vector<b2Vec2> p = Clean(points);
    if (p.size() < 3 || p.size() > b2_maxPolygonVertices || std::abs(SignedArea(p)) < kMinArea) return;
    b2PolygonShape polygon;
    polygon.Set(p.data(), static_cast<int32>(p.size()));
    shapes_.emplace_back(polygon);
}

}  // namespace engine::detail
