#pragma once

#include "platform/realtime/RoomClient.h"

namespace realtime {

// The world's own client of the room service. It is made on first use,
// reset with the engine's statics, and pumped by a frame hook after Update,
// so what arrives in a frame is acted on in the next frame's Update. It
// follows the application's pause: while paused it hears nothing, and after
// its keep-alive the connection closes.
class Network {
public:
    // Preference under which the world's client keeps its best region.
    static constexpr const char* kBestRegionPreference = "realtime.bestRegion";

    static RoomClient& Client();
};

}  // namespace realtime
