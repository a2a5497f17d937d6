/*
 * Ties a component to a Box2D body that may not exist yet. Setters for type, velocity, drag and
 * gravity store the value and pass it on when there is a body, so CreateBody can start from
 * whatever was set earlier. Position and rotation have no field of their own: without a body they
 * are read from the transform. Angles are degrees here and radians in Box2D, so each crossing goes
 * through kDegToRad.
 */
#include "platform/engine/Rigidbody2D.h"

#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// The default branch covers Dynamic.
b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

// Covers a component that is still registered when it is destroyed. Existing() can give null, in
// which case there is nothing to leave.
Rigidbody2D::~Rigidbody2D() {
    if (registered_) {
        if (auto* world = detail::PhysicsWorld::Existing()) world->RemoveBody(*this);
    }
}

void Rigidbody2D::OnEnable() {
    detail::PhysicsWorld::Get().EnableBody(*this);
}

void Rigidbody2D::OnDisable() {
    // The b2Body is kept, only switched off, so its velocity survives until it is enabled again.
    if (body_ != nullptr) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (!registered_) return;
    if (auto* world = detail::PhysicsWorld::Existing()) world->RemoveBody(*this);
}

// Overwrites body_, so a previous body must be released first.
void Rigidbody2D::CreateBody() {
    Transform& t = transform();
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.position.Set(t.position().x, t.position().y);
    def.angle = detail::PhysicsWorld::AngleOf(t.rotation());
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.linearDamping = drag_;
    def.gravityScale = gravityScale_;
    body_ = detail::PhysicsWorld::Get().world().CreateBody(&def);
    // Both sides start out as already exchanged; otherwise the new body could look like a move.
    syncedPosition_ = t.position();
    syncedRotation_ = t.rotation();
    syncedBodyPosition_ = Vector2(body_->GetPosition().x, body_->GetPosition().y);
    syncedBodyAngle_ = body_->GetAngle();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    if (body_ != nullptr) body_->SetType(ToBox2D(type));
}

Vector2 Rigidbody2D::position() const {
    if (body_ == nullptr) return Vector2(transform().position());
    return {body_->GetPosition().x, body_->GetPosition().y};
}

void Rigidbody2D::SetPosition(Vector2 position) {
    Transform& t = transform();
    // Box2D knows only x and y, so the object's z is carried over.
    t.SetPosition(Vector3(position.x, position.y, t.position().z));
    if (body_ == nullptr) return;
    body_->SetTransform(b2Vec2(position.x, position.y), body_->GetAngle());
    // Records the move as exchanged, so it is not taken for a fresh change on either side.
    syncedPosition_ = t.position();
    syncedBodyPosition_ = position;
}

float Rigidbody2D::rotation() const {
    if (body_ == nullptr) return transform().eulerAngles().z;
    // Box2D does not wrap angles: after two full turns this gives 720, not 0.
    return body_->GetAngle() / kDegToRad;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = transform();
    Vector3 euler = t.eulerAngles();
    euler.z = degrees;
    t.SetEulerAngles(euler);
    if (body_ == nullptr) return;
    body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
    syncedRotation_ = t.rotation();
    syncedBodyAngle_ = body_->GetAngle();
}

Vector2 Rigidbody2D::velocity() const {
    if (body_ == nullptr) return velocity_;
    return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    // The stored value stays untouched too, so a velocity set while static does not appear after a
    // switch to Dynamic.
    if (type_ == RigidbodyType2D::Static) return;
    velocity_ = velocity;
    if (body_ != nullptr) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
    if (body_ == nullptr) return angularVelocity_;
    return body_->GetAngularVelocity() / kDegToRad;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (type_ == RigidbodyType2D::Static) return;
    angularVelocity_ = degreesPerSecond;
    if (body_ != nullptr) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetDrag(float drag) {
    // Negative damping would speed the body up; -2 is stored as 0.
    drag_ = drag < 0 ? 0 : drag;
    if (body_ != nullptr) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_ != nullptr) body_->SetGravityScale(scale);
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (type_ == RigidbodyType2D::Static) return;
    // Only notes the target; a second call before it is used replaces the first.
    moveTarget_ = position;
}

}  // namespace engine
