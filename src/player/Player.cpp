/*
 * Turns the held arrow or W/A/S/D key into a velocity for the object's own rigid body. Awake looks
 * the body up once, and Update rewrites its velocity from zero each frame, so letting go of the
 * keys stops it; without a body Update does nothing.
 */
#include "player/Player.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace {

bool Held(engine::KeyCode a, engine::KeyCode b) {
    return engine::Input::GetKey(a) || engine::Input::GetKey(b);
}

}  // namespace

void Player::Awake() {
    body_ = gameObject().GetComponent<engine::Rigidbody2D>();
}

void Player::Update() {
    if (!body_) return;
    using engine::KeyCode;
    const float step = speed * engine::Time::deltaTime();
    engine::Vector2 velocity{};
    // Down before up before left before right: one key moves at a time.
    if (Held(KeyCode::DownArrow, KeyCode::S)) {
        velocity = {0, -step};
    } else if (Held(KeyCode::UpArrow, KeyCode::W)) {
        velocity = {0, step};
    } else if (Held(KeyCode::LeftArrow, KeyCode::A)) {
        velocity = {-step, 0};
    } else if (Held(KeyCode::RightArrow, KeyCode::D)) {
        velocity = {step, 0};
    }
    body_->SetVelocity(velocity);
    // Contacts can spin the body, so its spin and angle are both reset.
    body_->SetAngularVelocity(0);
    body_->SetRotation(0);
}
