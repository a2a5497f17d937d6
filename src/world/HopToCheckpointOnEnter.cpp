/*
 * Hops the own player to a checkpoint when it enters the trigger. Start fills in a missing
 * checkpoint from a marker, and the trigger handler ignores everything but the own player's
 * collision component before sending the target point to all clients, this one included.
 */
#include "world/HopToCheckpointOnEnter.h"

#include "platform/engine/Math.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Collisions.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "world/HopToCheckpointMarker.h"

void HopToCheckpointOnEnter::Start() {
    if (checkpoint) return;
    if (auto* marker = gameObject().GetComponentInParent<HopToCheckpointMarker>()) checkpoint = &marker->gameObject();
}

void HopToCheckpointOnEnter::OnTriggerEnter2D(engine::Collider2D& other) {
    Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    engine::GameObject* target = checkpoint.Get();
    if (own == nullptr || target == nullptr) return;
    // Remote players walk through it on this device too; their own devices
    // send their hops.
    auto* collisions = other.gameObject().GetComponent<Player_Collisions>();
    if (collisions == nullptr || own->playerCollisions.Get() != collisions) return;
    Player_Hop* hop = own->playerHop.Get();
    // A player already hopping is left alone, so flying into the trigger does not send a second
    // hop.
    if (hop == nullptr || hop->hopProgress > 0) return;
    auto* view = hop->gameObject().GetComponent<realtime::NetworkView>();
    if (view == nullptr) return;
    // The point is read at the moment of entry, so a checkpoint that has moved is hit where it
    // stands now.
    const engine::Vector3 point = target->transform().position();
    view->RPC("HopToPointRPC", realtime::RpcTarget::All, engine::Vector2{point.x, point.y});
}
