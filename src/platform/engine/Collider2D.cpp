#include "platform/engine/Collider2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody2D.h"

namespace engine {

Collider2D::~Collider2D() {
    if (registered_) {
        if (auto* world = detail::PhysicsWorld::Existing()) world->RemoveCollider(*this, false);
    }
}

void Collider2D::SetOffset(Vector2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    // Contacts carry on and change kind at the next step: an exit of the old
    // kind, then an enter of the new one.
    for (b2Fixture* fixture : fixtures_) fixture->SetSensor(trigger);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (host_ != nullptr) return host_;
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

void Collider2D::OnEnable() {
    detail::PhysicsWorld::Get().AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (auto* world = detail::PhysicsWorld::Existing()) world->RemoveCollider(*this, true);
}

}  // namespace engine
