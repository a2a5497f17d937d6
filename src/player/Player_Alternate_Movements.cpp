/*
 * Switches the player between movement styles by writing a whole style into Player_Movement, its
 * rigid body, its object's layer and the colliders. Awake records the values in force as the
 * default style, so it has to run before anything changes them or asks for index -1.
 * SetCurrentMovement picks the style and ApplyStyle writes it. The chosen collider is kept in
 * currentCollider_, which Player_Collisions reads at each fixed step to decide which collider
 * stays on.
 */
#include "player/Player_Alternate_Movements.h"

#include <string>

#include "input/Camera_Sound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Rigidbody2D.h"
#include "player/Player_Movement.h"

void Player_Alternate_Movements::Awake() {
    if (!playerMovement) return;
    engine::GameObject& object = playerMovement->gameObject();
    for (engine::Collider2D* collider : object.GetComponents<engine::Collider2D>()) {
        // With several colliders enabled, the last one found is recorded.
        if (collider->enabled()) currentCollider_ = collider;
    }
    const engine::Rigidbody2D* body = playerMovement->body();
    _originalStyle =
        MovementStyle(playerMovement->maxSpeed, playerMovement->useAcceleration, playerMovement->acceleration,
                      body != nullptr ? body->drag() : 0, object.layer(), currentCollider_.Get());
}

void Player_Alternate_Movements::SetCurrentMovement(int index) {
    if (index == OriginalStyleIndex) {
        currentMovement_ = index;
        ApplyStyle(_originalStyle);
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= otherMovementStyles.size()) {
        engine::Log::Error("Player_Alternate_Movements: no movement style " + std::to_string(index) + " (" +
                           std::to_string(otherMovementStyles.size()) + " set)");
        return;
    }
    currentMovement_ = index;
    ApplyStyle(otherMovementStyles[static_cast<std::size_t>(index)]);
}

// Leaves currentMovement_ alone, so a style applied directly does not change which index the
// bounce sound goes by.
void Player_Alternate_Movements::ApplyStyle(const MovementStyle& style) {
    if (!playerMovement) return;
    playerMovement->maxSpeed = style.maxSpeed;
    playerMovement->useAcceleration = style.useAcceleration;
    playerMovement->acceleration = style.acceleration;
    if (engine::Rigidbody2D* body = playerMovement->body()) body->SetDrag(style.drag);
    playerMovement->gameObject().SetLayer(style.layer);
    if (style.collider) style.collider->SetEnabled(true);
    // A style with no collider makes this null, and Player_Collisions then switches off all the
    // colliders it lists.
    currentCollider_ = style.collider.Get();
    // Styles may share a collider: one that equals the new style's is left on, even when another
    // style lists it too.
    auto switchOff = [&](const engine::Ref<engine::Collider2D>& collider) {
        if (collider && collider->enabled() && collider.Get() != style.collider.Get()) collider->SetEnabled(false);
    };
    switchOff(_originalStyle.collider);
    for (const MovementStyle& other : otherMovementStyles) switchOff(other.collider);
}

void Player_Alternate_Movements::OnCollisionEnter2D(engine::Collision2D& /*collision*/) {
    if (currentMovement_ != kGoKartStyle) return;
    Camera_Sound* sounds = Camera_Sound::OfMainCamera();
    if (sounds == nullptr) return;
    const engine::Vector3 at = transform().position();
    sounds->PlaySoundAtPosition("gokart_bounce", {at.x, at.y}, engine::Random::Range(0.75f, 1.25f));
}
