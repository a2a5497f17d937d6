#pragma once

#include <string>

#include "app/TizmoRoomType.h"

// The presence status record of a shared room, as friends report it. So far
// the members the scene router reads.
struct MyPhotonChatUserStatusMessage {
    std::string region;
    std::string roomName;
    TizmoRoomType roomType = TizmoRoomType::None;
    // The content id of the room's scene.
    std::string scenePath;

    // Region, ":" and room name; "" when either is empty.
    std::string FullRoomID() const { return region.empty() || roomName.empty() ? "" : region + ":" + roomName; }
};
