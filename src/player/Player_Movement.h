#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody2D.h"
#include "player/PlayerChannels.h"

// Stick input to body velocity on the isometric ground: moving up the screen
// is slower than moving sideways. Only the own player is driven; another
// player's body is moved by its view's sync and only read here. Switched
// off, it runs no fixed step and the stick drives nothing.
class Player_Movement : public engine::Component {
public:
    // Settings. speedFactor is the gain from stick value to input; the
    // movement styles overwrite the speed and acceleration.
    float speedFactor = 1;
    float maxSpeed = 5;
    bool useAcceleration = false;
    float acceleration = 1;
    bool isMine = false;
    // On the y of every velocity written; the divisor when another player's
    // velocity is turned back into input.
    float yVelocityScale = 0.5f;
    float editorSpeedMultiple = 4;
    ::InputChannel inputChannel;
    // Scale of stick values into input.
    float TimeDeltaTimeFactor = 0.03f;

    engine::Vector2 lastMovementInput{};
    // The unit direction of the latest input (own player) or of the motion
    // (another player).
    engine::Vector2 lastDirection{1, 1};

    const ::InputChannel& InputChannel() const { return inputChannel; }
    engine::Rigidbody2D* body() const { return body_.Get(); }

    // While false the next fixed step moves nothing and turns it back on;
    // switching it off stops the body.
    bool movementEnabled() const { return movementEnabled_; }
    void SetMovementEnabled(bool enabled);

    // Connects the on-screen stick to this player; the own player only.
    virtual void SetJoystickInput();
    // The stick's value, of length at most 1.
    void UpdateMovement(engine::Vector2 value);

    // Own player: the latest input; another player: its velocity as input.
    engine::Vector2 GetLastMovementInput() const;
    engine::Vector2 GetVelocity() const;
    bool IsWalking(float threshold) const;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Rigidbody2D> body_;
    bool movementEnabled_ = true;
    bool listening_ = false;
};
