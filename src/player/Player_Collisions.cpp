/*
 * Decides at each fixed step which of the player's colliders is on and passes the zone flags to
 * Player_Hop. The trigger callbacks only collect: they set flags between fixed steps, and
 * FixedUpdate hands them over and clears them, so a zone has to report again in every physics step
 * to stay in force. EnableColliders is consumed the same way, as an off request lasts for one
 * step.
 */
#include "player/Player_Collisions.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "player/Player_Alternate_Movements.h"
#include "player/Player_Hop.h"

engine::Collider2D* Player_Collisions::GetEnabledCollider() const {
    for (const auto& collider : colliders) {
        if (collider && collider->enabled()) return collider.Get();
    }
    return nullptr;
}

void Player_Collisions::FixedUpdate() {
    if (isMine && !_setMyCollider) {
        // Marked done before the lookup, so a missing layer is not looked up again at each step.
        _setMyCollider = true;
        const int layer = engine::LayerMask::NameToLayer("my_player_collider");
        if (layer >= 0) {
            for (const auto& collider : colliders) {
                if (collider) collider->gameObject().SetLayer(layer);
            }
        }
    }
    const engine::Collider2D* current =
        playerAlternateMovements ? playerAlternateMovements->currentCollider() : nullptr;
    _lastEnabled = _curEnabled;
    for (const auto& collider : colliders) {
        // Only the current style's collider can stay on; without one, all are switched off.
        if (collider) collider->SetEnabled(_curEnabled && collider.Get() == current);
    }
    _curEnabled = true;
    if (playerHop) {
        playerHop->nextJumpIsHighJump = setHighJump;
        playerHop->noJumpAllowed = setNoJump;
    }
    setHighJump = false;
    setNoJump = false;
}

void Player_Collisions::OnTriggerEnter2D(engine::Collider2D& other) {
    const engine::GameObject& area = other.gameObject();
    if (area.CompareTag("beach")) onBeach = true;
    // Stays begin only at the step after the enter.
    OnTriggerStay2D(other);
    if (isMine && area.CompareTag("public_agora")) {
        // The receiver is found by method name, and DontRequireReceiver makes its absence no
        // error.
        gameObject().SendMessage("JoinPublicAgora", engine::SendMessageOptions::DontRequireReceiver);
    }
}

void Player_Collisions::OnTriggerStay2D(engine::Collider2D& other) {
    const engine::GameObject& area = other.gameObject();
    if (area.CompareTag("high_jump_zone")) setHighJump = true;
    if (area.CompareTag("no_jump_zone")) setNoJump = true;
}

void Player_Collisions::OnTriggerExit2D(engine::Collider2D& other) {
    const engine::GameObject& area = other.gameObject();
    if (area.CompareTag("beach")) onBeach = false;
    if (isMine && area.CompareTag("public_agora")) {
        gameObject().SendMessage("LeavePublicAgora", engine::SendMessageOptions::DontRequireReceiver);
    }
}
