/*
 * Turns the stick's value into the velocity of the own player's body. The stick's event stores a
 * scaled input in lastMovementInput, and the fixed step reads that field again each time, so the
 * last value keeps driving the body until another arrives. For another player the step writes no
 * velocity and just takes lastDirection from the synced one. isMine has to be set before
 * SetJoystickInput is called.
 */
#include "player/Player_Movement.h"

#include "input/MyInputManager.h"
#include "input/MyOnScreenStick.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace {

// The unit vector; zero for a vector too short to have a direction.
engine::Vector2 Direction(engine::Vector2 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v * (1 / length) : engine::Vector2{};
}

float SquaredLength(engine::Vector2 v) {
    return v.x * v.x + v.y * v.y;
}

bool Held(engine::KeyCode a, engine::KeyCode b) {
    return engine::Input::GetKey(a) || engine::Input::GetKey(b);
}

// The developer's keys on the desktop: W/A/S/D or the arrows, as a unit
// vector or zero.
engine::Vector2 KeyboardDirection() {
    using engine::KeyCode;
    engine::Vector2 keys{};
    if (Held(KeyCode::W, KeyCode::UpArrow)) keys.y += 1;
    if (Held(KeyCode::S, KeyCode::DownArrow)) keys.y -= 1;
    if (Held(KeyCode::A, KeyCode::LeftArrow)) keys.x -= 1;
    if (Held(KeyCode::D, KeyCode::RightArrow)) keys.x += 1;
    // Opposite keys cancel to zero; two neighbouring keys give (1, 1), cut to about (0.71, 0.71),
    // so a diagonal is no longer than a single key.
    return Direction(keys);
}

}  // namespace

void Player_Movement::Awake() {
    body_ = gameObject().GetComponent<engine::Rigidbody2D>();
    // Until the player turns out to be the own one, its body follows the
    // view's sync and nothing pushes it.
    if (body_ && !isMine) body_->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

void Player_Movement::SetMovementEnabled(bool enabled) {
    // Taken before the field is overwritten: a repeated off leaves the velocity alone.
    const bool stopping = movementEnabled_ && !enabled;
    movementEnabled_ = enabled;
    if (stopping && body_) body_->SetVelocity({});
}

void Player_Movement::SetJoystickInput() {
    if (!isMine) return;
    if (body_) body_->SetBodyType(engine::RigidbodyType2D::Dynamic);
    MyInputManager* input = MyInputManager::Instance();
    // May be called again until a stick exists; listening_ keeps a later call from adding the
    // listener twice.
    if (input == nullptr || !input->joystick || listening_) return;
    input->joystick->onJoystickValues.AddListener(this, &Player_Movement::UpdateMovement);
    listening_ = true;
}

void Player_Movement::UpdateMovement(engine::Vector2 value) {
    lastMovementInput = value * (speedFactor * TimeDeltaTimeFactor);
}

engine::Vector2 Player_Movement::GetLastMovementInput() const {
    if (isMine) return lastMovementInput;
    const engine::Vector2 velocity = GetVelocity();
    // Undoes the y scale first: with maxSpeed 5 and yVelocityScale 0.5, a velocity of (5, 2.5)
    // reads as (1, 1). Neither setting may be 0.
    return {velocity.x / maxSpeed, velocity.y / yVelocityScale / maxSpeed};
}

engine::Vector2 Player_Movement::GetVelocity() const {
    return body_ ? body_->velocity() : engine::Vector2{};
}

bool Player_Movement::IsWalking(float threshold) const {
    return GetVelocity().Magnitude() > threshold;
}

void Player_Movement::FixedUpdate() {
    if (!movementEnabled_) {
        // Lasts for one step, so a caller who wants the player held still has to switch it off
        // again before each one.
        movementEnabled_ = true;
        return;
    }
    if (!body_) return;
    if (!isMine) {
        // Standing still keeps the last direction.
        const engine::Vector2 velocity = body_->velocity();
        // 1e-10 is the square of the limit in Direction, so a velocity that passes here also has a
        // direction.
        if (SquaredLength(velocity) >= 1e-10f) lastDirection = Direction(velocity);
        return;
    }
    const float gain = useAcceleration ? acceleration : maxSpeed;
    if (!(lastMovementInput == engine::Vector2{})) lastDirection = Direction(lastMovementInput);
    engine::Vector2 input = lastMovementInput * gain;
    if (engine::Application::isDesktopDevelopmentRun()) {
        engine::Vector2 keys = KeyboardDirection();
        if (engine::Input::GetKey(engine::KeyCode::LeftShift)) keys = keys * editorSpeedMultiple;
        input = input + keys * (useAcceleration ? acceleration : maxSpeed);
    }
    // Scaled after stick and keys are added, so both slow down alike: without acceleration, W
    // alone at maxSpeed 5 gives 5 * 0.5 = 2.5 upward, while D gives 5 sideways.
    input.y *= yVelocityScale;
    if (!useAcceleration) {
        body_->SetVelocity(input);
        return;
    }
    engine::Vector2 velocity = body_->velocity() + input * engine::Time::fixedDeltaTime();
    // The cap keeps the heading: (6, 8) has length 10 and becomes (3, 4) under a maxSpeed of 5.
    if (velocity.Magnitude() > maxSpeed) velocity = Direction(velocity) * maxSpeed;
    body_->SetVelocity(velocity);
}

void Player_Movement::OnDestroy() {
    MyInputManager* input = MyInputManager::Instance();
    // Without this the stick's event would keep a call into a destroyed player.
    if (input != nullptr && input->joystick)
        input->joystick->onJoystickValues.RemoveListener(this, &Player_Movement::UpdateMovement);
    listening_ = false;
}
