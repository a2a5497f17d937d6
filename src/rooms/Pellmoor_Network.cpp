#include "rooms/Pellmoor_Network.h"

#include "platform/engine/Statics.h"

bool& Pellmoor_Network::initialized() {
    static engine::ResettableStatic<bool> value;
    return value.Get();
}

bool& Pellmoor_Network::_wantsToLeave() {
    static engine::ResettableStatic<bool> value;
    return value.Get();
}
