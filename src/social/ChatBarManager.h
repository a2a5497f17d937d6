#pragma once

#include "app/Singleton.h"
#include "platform/engine/Ref.h"
#include "rooms/Pellmoor_Network.h"

// The voice chat bar. So far only how it follows the room layer through a
// visit; its buttons arrive with it.
class ChatBarManager : public Singleton<ChatBarManager> {
public:
    // Remembers the room layer.
    virtual void ListenToPellmoorNetwork(Pellmoor_Network& network) { pellmoorNetwork = &network; }

    // Forgets the room layer at the end of a visit.
    virtual void UnListenToPellmoorNetwork() { pellmoorNetwork = nullptr; }
    // A dropped connection: the bar resets and hides until the room is back.
    virtual void PlayerLeavePellmoor() {}

    engine::Ref<Pellmoor_Network> pellmoorNetwork;
};
