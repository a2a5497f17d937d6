/*
 * Answers questions about the world client's current room, reading the client afresh on each call
 * and caching nothing. The full room id is stacked from the two shorter names. Player look-ups
 * walk the room's list in order, and the ownership hand-over uses the same list to pick its
 * receiver.
 */
#include "rooms/PhotonUtil.h"

#include "platform/engine/Log.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"

std::string PhotonUtil::GetRegionBasename() {
    const std::string& region = realtime::Network::Client().CloudRegion();
    // Without a "/" find gives npos and substr takes the whole text: "eu/x" becomes "eu", "eu"
    // stays "eu".
    return region.substr(0, region.find('/'));
}

std::string PhotonUtil::GetCurrentFullRoomID() {
    const std::string name = GetCurrentRoomName();
    const std::string region = GetRegionBasename();
    if (name.empty() || region.empty()) return "";
    return region + ":" + name;
}

std::string PhotonUtil::GetCurrentRoomName() {
    realtime::RoomClient& client = realtime::Network::Client();
    realtime::Room* room = client.CurrentRoom();
    if (room == nullptr || room->Name().empty()) return "";
    return client.settings.appVersion + ":" + room->Name();
}

realtime::Player* PhotonUtil::GetPlayerByActorNumber(int actorNumber) {
    realtime::Room* room = realtime::Network::Client().CurrentRoom();
    if (room == nullptr) return nullptr;
    for (realtime::Player* player : room->Players()) {
        if (player->ActorNumber() == actorNumber) return player;
    }
    return nullptr;
}

void PhotonUtil::FindOtherOwner(realtime::NetworkView& view) {
    realtime::RoomClient& client = realtime::Network::Client();
    realtime::Room* room = client.CurrentRoom();
    if (room == nullptr || !view.IsMine()) return;
    const std::string& own = client.LocalPlayer().UserId();
    realtime::Player* other = nullptr;
    for (realtime::Player* player : room->Players()) {
        // No break here, so a later match replaces an earlier one: with own, B, C in the list the
        // view goes to C. Alone in the room, the device keeps it.
        if (player->UserId() != own) other = player;
    }
    if (other == nullptr) return;
    engine::Log::Info("SynchronizedGeneric: Transferring ownership to user " + other->UserId());
    view.TransferOwnership(*other);
}
