#pragma once

#include <string>

namespace realtime {
class NetworkView;
class Player;
}  // namespace realtime

// Names of the world client's current room and look-ups of its players, for
// voice, the sync components and the networked world objects.
class PhotonUtil {
public:
    // The region connected to up to its first "/" (all of it without one);
    // "" while no region is known.
    static std::string GetRegionBasename();
    // Region base, ":", application version, ":", room name; "" outside a
    // room, for a room without a name and while the region is unknown.
    // Voice channels are named after it.
    static std::string GetCurrentFullRoomID();
    // Application version, ":", room name; "" outside a room and for a room
    // without a name.
    static std::string GetCurrentRoomName();
    // The first player of the room's list with that actor number, or null.
    static realtime::Player* GetPlayerByActorNumber(int actorNumber);
    // When this device controls the view: hands it to the last player of the
    // room's list whose user id is not the own one. Nobody else: nothing.
    static void FindOtherOwner(realtime::NetworkView& view);
};
