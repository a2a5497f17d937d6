#pragma once

#include <limits>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class Collider2D;

// The nearest hit of a ray. Reads as false when nothing was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    // The surface normal at the hit, pointing out of the collider.
    Vector2 normal;
    float distance = 0;
    // distance / the ray's length; 0 for a ray of unbounded length.
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
};

// The 2D physics world's settings, layer collision matrix and queries.
//
// The world is stepped by the engine's fixed step: FixedUpdate, then the
// physics step, then the trigger and collision callbacks of that step.
//
// Queries see the world as code has left it: transforms moved and colliders
// changed since the last step are taken into account. They find enabled
// colliders on active objects whose object's layer is in the mask. When
// several colliders match, the single-result queries return the one with the
// lowest transform z, then the one created first; the "All" variants list
// every match in that order. A ray starting inside a collider does not hit it.
class Physics2D {
public:
    static constexpr int kAllLayers = -1;

    // Zero by default: the world is seen from above.
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);

    // Whether queries (overlaps and raycasts) report trigger colliders. On by
    // default, so touch and overlap tests find trigger areas; switch it off to
    // let rays pass through triggers.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Layers 0..31. Colliders on an ignored pair of layers neither collide nor
    // report triggers; existing contacts between them end at the next step.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = kAllLayers);
    // A box of the given full size, turned by angle degrees about its centre.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                                  int layerMask = kAllLayers);

    // The nearest collider along the ray; the direction need not be of unit length.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers);
};

}  // namespace engine
