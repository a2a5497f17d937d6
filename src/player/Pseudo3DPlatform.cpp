/*
 * Gives flat colliders a height and lets moving ones take their players along. A platform
 * registers under its id at Start, and on each fixed step its collider becomes passable or solid
 * for the own player's zPos. While a player overlaps it as a trigger, the platform claims the
 * player and lifts them to its height. Carry relies on that: it finds its riders by the claimed
 * platform and an exactly equal zPos.
 */
#include "player/Pseudo3DPlatform.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Statics.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "player/Player_Movement.h"

Pseudo3DPlatform::Registry& Pseudo3DPlatform::netIdToPlatform() {
    static engine::ResettableStatic<Registry> value;
    return value.Get();
}

Pseudo3DPlatform* Pseudo3DPlatform::Find(int id) {
    const Registry& registry = netIdToPlatform();
    const auto found = registry.find(id);
    return found != registry.end() ? found->second.Get() : nullptr;
}

void Pseudo3DPlatform::Start() {
    collider2d = gameObject().GetComponent<engine::Collider2D>();
    _oldHeight = _oldHeight2 = height;
    if (netId == -1) {
        engine::Log::Error(
            "All platforms need a netID! Please run context menu -> Set Unique IDs on any Pseudo3DPlatform to assign "
            "them automatically.");
        return;
    }
    // The first platform with an id keeps it; a later one stays out of the registry but still
    // collides and lifts.
    if (Find(netId) != nullptr) {
        engine::Log::Error("Platform netId overlap: " + std::to_string(netId) +
                           ". Please use context menu -> Set Unique IDs on any Pseudo3DPlatform.");
        return;
    }
    netIdToPlatform()[netId] = this;
    registered_ = true;
}

void Pseudo3DPlatform::FixedUpdate() {
    const Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    if (own != nullptr && own->playerHop && collider2d) {
        // The height two steps ago too: a rising platform must not turn
        // solid under the player it has not yet lifted.
        collider2d->SetIsTrigger(own->playerHop->zPos >= std::min(height, _oldHeight2));
    }
    // The older value moves first; in the other order both would hold the current height.
    _oldHeight2 = _oldHeight;
    _oldHeight = height;
}

void Pseudo3DPlatform::OnTriggerStay2D(engine::Collider2D& other) {
    const auto* player = other.gameObject().GetComponent<Player_Controller_Mobile>();
    if (player == nullptr || !player->playerHop) return;
    Player_Hop& hop = *player->playerHop;
    const Pseudo3DPlatform* current = hop.GetPlatform();
    const float currentHeight = current != nullptr ? current->height : 0;
    // A pit only while nothing else is under the player.
    if (height > currentHeight || (height < 0 && !hop.onTopPlatform)) hop.onTopPlatform = this;
    if (height > hop.zPos) hop.zPos = height;
}

void Pseudo3DPlatform::OnDestroy() {
    if (!registered_) return;
    Registry& registry = netIdToPlatform();
    const auto found = registry.find(netId);
    // Erases the entry just when it is this platform's own, so another one stored under the id
    // stays.
    if (found != registry.end() && found->second.Get() == this) registry.erase(found);
}

void MovingPlatform::Start() {
    const engine::Vector3 position = transform().position();
    _oldWorldPos = {position.x, position.y};
    _pseudo3DPlatform = gameObject().GetComponent<Pseudo3DPlatform>();
    _oldHeight = _pseudo3DPlatform ? _pseudo3DPlatform->height : 0;
}

void MovingPlatform::FixedUpdate() {
    Carry();
}

void MovingPlatform::Update() {
    Carry();
}

void MovingPlatform::Carry() {
    if (!_pseudo3DPlatform) return;
    const engine::Vector3 position = transform().position();
    const engine::Vector2 now{position.x, position.y};
    const engine::Vector2 delta = now - _oldWorldPos;
    const float height = _pseudo3DPlatform->height;
    // A move shorter than 1e-5 returns without updating _oldWorldPos, so slow drift adds up until
    // it is large enough to carry. It also makes a second call without movement harmless.
    if (delta.x * delta.x + delta.y * delta.y < 1e-10f && height == _oldHeight) return;
    for (const auto& [id, player] : Player_Controller_Mobile::playersByTizmoId()) {
        if (!player || !player->playerHop) continue;
        Player_Hop& hop = *player->playerHop;
        // Exactly on the old height: a player in the air is not carried.
        if (hop.zPos != _oldHeight || hop.GetPlatformForMovingPlatforms() != _pseudo3DPlatform.Get()) continue;
        if (player->playerMovement && player->playerMovement->body() != nullptr) {
            engine::Transform& carried = player->playerMovement->body()->transform();
            const engine::Vector3 at = carried.position();
            carried.SetPosition({at.x + delta.x, at.y + delta.y, 0});
        }
        // Set to the very same float, so that the exact comparison above holds again on the next
        // move.
        hop.zPos = height;
    }
    // Stored after the loop, which still needs the old height to recognise the riders.
    _oldWorldPos = now;
    _oldHeight = height;
}
