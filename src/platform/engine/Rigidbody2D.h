#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class b2Body;

namespace engine {

namespace detail {
class PhysicsWorld;
}

enum class RigidbodyType2D {
    Dynamic,    // moved by velocity, gravity and collisions
    Kinematic,  // moved only by its velocity and MovePosition; pushes dynamic bodies, nothing pushes it
    Static,     // does not move
};

// A body in the 2D physics world; the colliders on its object and its
// children move with it. Each physics step writes the body's position and
// rotation (about z) to the object's transform; a transform moved by code is
// carried over to the body before the next step. Angles are in degrees.
//
// While the component is disabled, or its object inactive, the body takes no
// part in the world (it keeps its velocity).
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);

    // Moves the body and its object at once.
    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);

    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Linear damping: the share of the speed lost per second, roughly.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    // Multiplies the world's gravity (zero by default: the world is seen from above).
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // Moves the body to the position during the next physics step, sweeping
    // through the space between so that contacts on the way are seen. A
    // kinematic body arrives exactly; a dynamic body is driven toward it and
    // may be stopped by what it hits. Its velocity is left as it was. Does
    // nothing on a static body.
    void MovePosition(Vector2 position);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::PhysicsWorld;

    void CreateBody();
    void ReleaseBody();

    b2Body* body_ = nullptr;
    bool registered_ = false;
    // The transform and the body as last exchanged, to see which side moved.
    Vector3 syncedPosition_{};
    Quaternion syncedRotation_{};
    Vector2 syncedBodyPosition_{};
    float syncedBodyAngle_ = 0;
    std::optional<Vector2> moveTarget_;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_{};
    float angularVelocity_ = 0;
    float drag_ = 0;
    float gravityScale_ = 1;
};

}  // namespace engine
