/*
 * Holds the 2D physics settings and answers overlap and ray queries against the Box2D world. A
 * query uses the world that exists, finds nothing when there is none, and syncs it first so that
 * fixtures match the current transforms. Overlaps then narrow in two passes, a bounding box search
 * followed by an exact test, and share one sort order. Overlaps and rays go through the same
 * filter for layers and triggers. The layer matrix kept here is read back by the world when it
 * decides whether two fixtures may touch.
 */
#include "platform/engine/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/Collider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Log.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Statics.h"

namespace engine {

namespace {

struct Settings {
    Vector2 gravity{};
    bool queriesHitTriggers = true;
    // Bit b of entry a: layers a and b do not collide. Kept symmetric.
    std::array<unsigned, LayerMask::kLayerCount> ignored{};
};

ResettableStatic<Settings> gSettings;

using detail::PhysicsWorld;

bool ValidLayer(int layer) {
    return layer >= 0 && layer < LayerMask::kLayerCount;
}

// Returns the fixture's collider, or null when it has none, its object's layer is outside the
// mask, or it is a sensor while trigger hits are switched off.
Collider2D* Accept(b2Fixture* fixture, int layerMask) {
    Collider2D* collider = PhysicsWorld::ColliderOf(fixture);
    if (collider == nullptr) return nullptr;
    if (!LayerMask(layerMask).Contains(collider->gameObject().layer())) return nullptr;
    if (fixture->IsSensor() && !gSettings->queriesHitTriggers) return nullptr;
    return collider;
}

// Every accepted collider with a piece in the box that passes the test, in
// the documented order.
template <typename Test>
std::vector<Collider2D*> Collect(const b2AABB& box, int layerMask, Test test) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (world == nullptr) return {};
    world->Sync();
    std::vector<Collider2D*> found;
    world->Query(box, [&](b2Fixture* fixture) {
        Collider2D* collider = Accept(fixture, layerMask);
        // A collider can own several fixtures, so the list is searched first to add it once.
        if (collider != nullptr && test(fixture) && std::find(found.begin(), found.end(), collider) == found.end()) {
            found.push_back(collider);
        }
        return true;
    });
    // Creation order breaks ties in z, so the result does not depend on the order in which Box2D
    // visits the fixtures.
    std::sort(found.begin(), found.end(), [](Collider2D* a, Collider2D* b) {
        float za = a->transform().position().z, zb = b->transform().position().z;
        return za != zb ? za < zb : PhysicsWorld::OrderOf(*a) < PhysicsWorld::OrderOf(*b);
    });
    return found;
}

Collider2D* First(const std::vector<Collider2D*>& found) {
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> OverlapShape(const b2Shape& shape, const b2Transform& pose, int layerMask) {
    b2AABB box;
    // The bounding box only preselects. A fixture in a corner of a circle's box but clear of the
    // circle is dropped by b2TestOverlap.
    shape.ComputeAABB(&box, pose, 0);
    return Collect(box, layerMask, [&](b2Fixture* fixture) {
        return b2TestOverlap(&shape, 0, fixture->GetShape(), 0, pose, fixture->GetBody()->GetTransform());
    });
}

// How far a ray from the origin must reach to pass every collider.
float Reach(b2World& world, b2Vec2 origin) {
    // A fixture's box encloses its shape, so no hit can lie beyond the farthest corner. From the
    // origin, a single box from (1, 0) to (3, 4) has its farthest corner at distance 5, and the
    // result is 6.
    float reach = 0;
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (!body->IsEnabled()) continue;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            const b2AABB& box = fixture->GetAABB(0);
            for (b2Vec2 corner : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                                  b2Vec2(box.upperBound.x, box.lowerBound.y)}) {
                reach = std::max(reach, b2Distance(origin, corner));
            }
        }
    }
    // The extra unit keeps the ray from having zero length when there are no fixtures.
    return reach + 1;
}

}  // namespace

Vector2 Physics2D::gravity() {
    return gSettings->gravity;
}

void Physics2D::SetGravity(Vector2 gravity) {
    gSettings->gravity = gravity;
}

bool Physics2D::queriesHitTriggers() {
    return gSettings->queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    gSettings->queriesHitTriggers = hit;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Rejected before the shifts below, which are undefined for a negative count or one past the
    // width of the type. The matrix stays as it was.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("IgnoreLayerCollision: layers must be in 0..31, not " + std::to_string(layerA) + " and " +
                   std::to_string(layerB));
        return;
    }
    // Both mirrored entries change together, so a lookup gives the same answer in either order.
    // For layers 2 and 5, a is 4 and b is 32: entry 2 gains bit 5 and entry 5 gains bit 2.
    auto& ignored = gSettings->ignored;
    unsigned a = 1u << layerA, b = 1u << layerB;
    if (ignore) {
        ignored[static_cast<std::size_t>(layerA)] |= b;
        ignored[static_cast<std::size_t>(layerB)] |= a;
    } else {
        ignored[static_cast<std::size_t>(layerA)] &= ~b;
        ignored[static_cast<std::size_t>(layerB)] &= ~a;
    }
    if (auto* world = PhysicsWorld::Existing()) world->RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return ((gSettings->ignored[static_cast<std::size_t>(layerA)] >> layerB) & 1u) != 0;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    b2Vec2 p(point.x, point.y);
    // A point is searched as a box of no size; TestPoint then decides on the real shape.
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    return Collect(box, layerMask, [&](b2Fixture* fixture) { return fixture->TestPoint(p); });
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    return First(OverlapPointAll(point, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    return OverlapShape(circle, b2Transform(b2Vec2(center.x, center.y), b2Rot(0)), layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    return First(OverlapCircleAll(center, radius, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask) {
    b2PolygonShape box;
    // SetAsBox takes half extents, and a negative size counts as its absolute value: (4, -2)
    // becomes 2 and 1.
    box.SetAsBox(std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f);
    float radians = angle * std::numbers::pi_v<float> / 180.0f;
    return OverlapShape(box, b2Transform(b2Vec2(center.x, center.y), b2Rot(radians)), layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) {
    return First(OverlapBoxAll(center, size, angle, layerMask));
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    float length = direction.Magnitude();
    // The negated comparisons also catch NaN, which fails every ordering test, so a NaN length or
    // distance gives no hit.
    if (world == nullptr || !(length > 0) || !(distance > 0)) return {};
    world->Sync();
    b2Vec2 from(origin.x, origin.y);
    b2Vec2 unit(direction.x / length, direction.y / length);
    const bool unbounded = !std::isfinite(distance);
    // Box2D needs a finite end point, so an infinite ray is cut just past the farthest fixture
    // box.
    const float reach = unbounded ? Reach(world->world(), from) : distance;

    struct Nearest final : b2RayCastCallback {
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* collider = Accept(fixture, layerMask);
            if (collider == nullptr) return -1;  // look past it
            // Overwriting is right here: returning the fraction shortens the ray, so a later
            // report is nearer than this one.
            hit.collider = collider;
            hit.point = {point.x, point.y};
            hit.normal = {normal.x, normal.y};
            hit.fraction = fraction;
            return fraction;  // only nearer hits from now on
        }
        int layerMask = 0;
        RaycastHit2D hit;
    } nearest;
    nearest.layerMask = layerMask;
    world->world().RayCast(&nearest, from, from + reach * unit);
    RaycastHit2D hit = nearest.hit;
    if (!hit) return {};
    // The fraction refers to the ray actually cast: 0.25 on a reach of 8 gives a distance of 2. It
    // must be used before the next line clears it for unbounded rays.
    hit.distance = hit.fraction * reach;
    if (unbounded) hit.fraction = 0;
    return hit;
}

}  // namespace engine
