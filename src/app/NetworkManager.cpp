/*
 * Shifts room types through two slots: after setting a type and then None, that type is current.
 */
#include "app/NetworkManager.h"

#include "rooms/Pellmoor_Network.h"

void NetworkManager::SetNextRoomType(TizmoRoomType type) {
    currentRoomType_ = nextRoomType_;
    nextRoomType_ = type;
}

::Pellmoor_Network* NetworkManager::Pellmoor_Network() {
    return ::Pellmoor_Network::Instance();
}
