#pragma once

#include "app/Singleton.h"
#include "platform/engine/Ref.h"
#include "rooms/Pellmoor_Network.h"

// The voice chat bar. So far only how it learns of the room layer it follows
// through a visit; its buttons and its leave handling arrive with it.
class ChatBarManager : public Singleton<ChatBarManager> {
public:
    // Remembers the room layer.
    virtual void ListenToPellmoorNetwork(Pellmoor_Network& network) { pellmoorNetwork = &network; }

    engine::Ref<Pellmoor_Network> pellmoorNetwork;
};
