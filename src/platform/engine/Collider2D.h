#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

namespace detail {
class PhysicsWorld;
class ShapeBuilder;
}  // namespace detail

// A 2D shape in the physics world. It belongs to the body of the nearest
// Rigidbody2D on its object or a parent; without one it is a static body of
// its own, placed where its object is. The shape follows its object's scale
// and, on a child of the body's object, its placement relative to that object.
//
// A trigger takes no part in collisions: it reports overlaps through
// OnTriggerEnter2D / OnTriggerStay2D / OnTriggerExit2D to the components of
// both objects. A disabled collider is not in the world at all; switching it
// off (or deactivating or destroying its object) while it touches something
// ends those contacts with an exit at the next physics step.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    // The shape's centre relative to its object, in the object's local units.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The body this collider moves with; nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when a setting of their shape changes.
    void ShapeChanged() { shapeDirty_ = true; }
    // Adds the shape in the collider's local units (offset not yet applied).
    virtual void BuildShapes(detail::ShapeBuilder& shapes) const = 0;

private:
    friend class detail::PhysicsWorld;

    std::uint64_t id_ = 0;  // creation order in the physics world; orders contacts
    bool registered_ = false;
    bool shapeDirty_ = true;
    Rigidbody2D* host_ = nullptr;  // the body's component when fixtures exist on a Rigidbody2D
    b2Body* ownBody_ = nullptr;    // the static body of a collider without a Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    std::vector<float> placementKey_;  // what the built shape depends on, to see when to rebuild
    Vector3 ownBodyPosition_{};
    Quaternion ownBodyRotation_{};
    int layer_ = 0;  // the layer the contact filter last saw
    Vector2 offset_{};
    bool isTrigger_ = false;
};

}  // namespace engine
