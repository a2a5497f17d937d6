#pragma once

#include <vector>

#include "platform/engine/Collider2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Player_Alternate_Movements;
class Player_Hop;

// The player's colliders and what the trigger areas under it say: the beach,
// the high-jump and no-jump zones (handed to the hop), the public voice area
// (own player). Trigger callbacks run after the fixed steps of their physics
// step, so a zone reaches the hop one fixed step later.
class Player_Collisions : public engine::Component {
public:
    bool isMine = false;

    // Settings: every collider of the player and its neighbours.
    std::vector<engine::Ref<engine::Collider2D>> colliders;
    engine::Ref<Player_Alternate_Movements> playerAlternateMovements;
    engine::Ref<Player_Hop> playerHop;

    bool onBeach = false;
    // Gathered during the physics step, handed over at the next fixed step.
    bool setHighJump = false;
    bool setNoJump = false;
    // False switches every collider off for one fixed step; the hop writes
    // it directly, as EnableColliders does.
    bool _curEnabled = true;
    // What the last fixed step did.
    bool _lastEnabled = true;
    // The own player's colliders are on "my_player_collider".
    bool _setMyCollider = false;

    void EnableColliders(bool enabled) { _curEnabled = enabled; }
    // The first collider that is on; null for none.
    engine::Collider2D* GetEnabledCollider() const;

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
