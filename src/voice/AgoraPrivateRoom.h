#pragma once

#include "platform/engine/Component.h"

// A private voice room above seats: whoever sits below it talks only with
// the others seated there. Joining and leaving come with voice itself.
class AgoraPrivateRoom : public engine::Component {
public:
    virtual void ConnectToAgoraPrivateRoom() {}
    virtual void DisconnectFromAgoraPrivateRoom() {}
};
