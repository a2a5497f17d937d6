#pragma once

#include <string>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/CircleCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rigidbody2D.h"

namespace testsupport {

// An object at a position with a collider of type C; static until given a body.
template <typename C>
C& ColliderObject(const std::string& name, engine::Vector2 position, bool trigger = false, int layer = 0) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    C& collider = object.AddComponent<C>();
    collider.SetIsTrigger(trigger);
    return collider;
}

inline engine::GameObject& BoxObject(const std::string& name, engine::Vector2 position, engine::Vector2 size,
                                     bool trigger = false, int layer = 0) {
    auto& box = ColliderObject<engine::BoxCollider2D>(name, position, trigger, layer);
    box.SetSize(size);
    return box.gameObject();
}

inline engine::GameObject& CircleObject(const std::string& name, engine::Vector2 position, float radius,
                                        bool trigger = false, int layer = 0) {
    auto& circle = ColliderObject<engine::CircleCollider2D>(name, position, trigger, layer);
    circle.SetRadius(radius);
    return circle.gameObject();
}

inline engine::Rigidbody2D& AddBody(engine::GameObject& object, engine::RigidbodyType2D type,
                                    engine::Vector2 velocity = {}) {
    auto& body = object.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(type);
    body.SetVelocity(velocity);
    return body;
}

}  // namespace testsupport
