#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/realtime/RoomCallbacks.h"
#include "platform/realtime/RoomClient.h"

class AvatarConfig;
class Player_Controller_Mobile;

// A room client's events as lines, handed to a sink as the client hears
// them: "connected to master", "joined room "pair" in us with 2 players",
// "join failed 32758 Game does not exist", "player entered 43", "player left 43",
// "disconnected ClientTimeout". It listens from construction to destruction,
// so it must not outlive the client.
class RoomEvents : private realtime::RoomCallbacks {
public:
    RoomEvents(realtime::RoomClient& client, std::function<void(const std::string&)> sink);
    ~RoomEvents() override;
    RoomEvents(const RoomEvents&) = delete;
    RoomEvents& operator=(const RoomEvents&) = delete;

private:
    void OnConnectedToMaster() override;
    void OnDisconnected(realtime::DisconnectCause cause) override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(short code, const std::string& message) override;
    // A random join that finds no room is a failed join too.
    void OnJoinRandomFailed(short code, const std::string& message) override;
    void OnPlayerEnteredRoom(const realtime::Player& player) override;
    void OnPlayerLeftRoom(const realtime::Player& player) override;

    realtime::RoomClient& client_;
    std::function<void(const std::string&)> sink_;
};

// The networked players the world holds, as lines of what changed since the
// last call: "42 appears (own)", "43 appears", "43 wears Tops/Hoodie Green,
// Hair/Long, none" once its outfit arrives or changes, "43 is gone". `shown`
// keeps the user ids seen so far with the outfit text last told.
std::vector<std::string> PlayerChanges(std::map<int, std::string>& shown);

// The players the world holds, by user id: the networked ones and, on the
// home island, the own player, which is set up outside the room's registry.
std::map<int, const Player_Controller_Mobile*> WorldPlayers();

// The outfit a player shows; nullptr when it shows none.
const AvatarConfig* ShownOutfit(const Player_Controller_Mobile& player);
// What a player shows: "wears Tops/Hoodie Green, Hair/Long, none" (its skin
// ids in order, "none" where nothing is worn), "wears nothing" for an outfit
// without ids, or "shows no outfit".
std::string OutfitText(const Player_Controller_Mobile& player);
// The same for an outfit: "wears ..." or "wears nothing".
std::string OutfitText(const AvatarConfig& outfit);
