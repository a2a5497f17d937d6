#pragma once

#include <vector>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Math.h"

namespace engine {

// One point of a contact between two colliders. The normal points from the
// other collider toward the one receiving the callback.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    // Negative while the shapes overlap.
    float separation = 0;
};

// What OnCollisionEnter2D / OnCollisionExit2D receive. `collider` and
// `rigidbody` are the other side's; `otherCollider` and `otherRigidbody` the
// receiving side's own. A rigidbody is nullptr for a static collider, or once
// it is destroyed. An exit carries no contact points.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    std::vector<ContactPoint2D> contacts;

    // The other side's object.
    GameObject& gameObject() const { return collider->gameObject(); }
    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
