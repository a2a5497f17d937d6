/*
 * Looks the partner up afresh on each call, so the answer follows the map as it changes; callers
 * must check for null.
 */
#include "player/Player_Partner.h"

#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"

Player_Controller_Mobile* Player_Partner::GetPartner() const {
    const auto& players = Player_Controller_Mobile::playersByTizmoId();
    auto found = players.find(Pellmoor_Network::partnerPlayer());
    return found == players.end() ? nullptr : found->second.Get();
}
