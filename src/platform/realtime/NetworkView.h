#pragma once

#include "platform/engine/Component.h"

namespace realtime {

// The networked identity of an object shared through a room: whose device
// owns it. The room client sets `isMine` for the objects this device owns.
class NetworkView : public engine::Component {
public:
    bool isMine = false;

    bool IsMine() const { return isMine; }
};

}  // namespace realtime
