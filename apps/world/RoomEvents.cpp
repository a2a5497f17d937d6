#include "RoomEvents.h"

#include <utility>

namespace {

// A room that does not publish user ids shows its players by actor number.
std::string Named(const realtime::Player& player) {
    return player.UserId().empty() ? "#" + std::to_string(player.ActorNumber()) : player.UserId();
}

}  // namespace

RoomEvents::RoomEvents(realtime::RoomClient& client, std::function<void(const std::string&)> sink)
    : client_(client), sink_(std::move(sink)) {
    client_.AddCallbackTarget(this);
}

RoomEvents::~RoomEvents() {
    client_.RemoveCallbackTarget(this);
}

void RoomEvents::OnConnectedToMaster() {
    sink_("connected to master");
}

void RoomEvents::OnDisconnected(realtime::DisconnectCause cause) {
    sink_(std::string("disconnected ") + realtime::ToString(cause));
}

void RoomEvents::OnJoinedRoom() {
    const realtime::Room* room = client_.CurrentRoom();
    if (room == nullptr) return;
    const int players = room->PlayerCount();
    sink_("joined room \"" + room->Name() + "\" in " + client_.CloudRegion() + " with " + std::to_string(players) +
          (players == 1 ? " player" : " players"));
}

void RoomEvents::OnJoinRoomFailed(short code, const std::string& message) {
    sink_("join failed " + std::to_string(code) + " " + message);
}

void RoomEvents::OnJoinRandomFailed(short code, const std::string& message) {
    OnJoinRoomFailed(code, message);
}

void RoomEvents::OnPlayerEnteredRoom(const realtime::Player& player) {
    sink_("player entered " + Named(player));
}

void RoomEvents::OnPlayerLeftRoom(const realtime::Player& player) {
    sink_("player left " + Named(player));
}
