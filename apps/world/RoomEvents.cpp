/*
 * Turns room callbacks and the state of the world's players into lines of text. The event half
 * runs by push: the object registers itself with the client, and its callbacks format a line and
 * call the sink before they return. The player half runs by pull: the free functions read the
 * player registry when called and keep nothing between calls, so PlayerChanges finds differences
 * only through the map its caller passes in again.
 */
#include "RoomEvents.h"

#include <utility>

#include "avatar/AvatarConfig.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Controller_Mobile.h"

namespace {

// A room that does not publish user ids shows its players by actor number.
std::string Named(const realtime::Player& player) {
    return player.UserId().empty() ? "#" + std::to_string(player.ActorNumber()) : player.UserId();
}

}  // namespace

RoomEvents::RoomEvents(realtime::RoomClient& client, std::function<void(const std::string&)> sink)
    : client_(client), sink_(std::move(sink)) {
    // Registration comes last, once sink_ is set, because a callback calls it without a check; the
    // sink must therefore hold a callable.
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

std::vector<std::string> PlayerChanges(std::map<int, std::string>& shown) {
    // What a player shows before its outfit arrives, told by nothing.
    static const std::string kNoOutfit = "shows no outfit";
    std::vector<std::string> lines;
    const Player_Controller_Mobile::Registry& players = Player_Controller_Mobile::playersByTizmoId();
    // Departures are told first. An id still in the registry with an empty handle is kept here and
    // skipped below, so it yields no line until the handle fills or the id goes.
    for (auto it = shown.begin(); it != shown.end();) {
        if (players.contains(it->first)) {
            ++it;
            continue;
        }
        lines.push_back(std::to_string(it->first) + " is gone");
        it = shown.erase(it);
    }
    for (const auto& [id, player] : players) {
        if (!player) continue;
        // A new id starts with the no-outfit text, so a player without an outfit yields only
        // "appears", while a dressed one yields "appears" and then its outfit.
        const auto [entry, appeared] = shown.try_emplace(id, kNoOutfit);
        if (appeared) lines.push_back(std::to_string(id) + " appears" + (player->IsMine() ? " (own)" : ""));
        std::string outfit = OutfitText(*player);
        if (outfit == entry->second) continue;
        lines.push_back(std::to_string(id) + " " + outfit);
        entry->second = std::move(outfit);
    }
    return lines;
}

std::map<int, const Player_Controller_Mobile*> WorldPlayers() {
    std::map<int, const Player_Controller_Mobile*> players;
    for (const auto& [id, player] : Player_Controller_Mobile::playersByTizmoId()) {
        if (player) players.emplace(id, player.Get());
    }
    const Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    // An own player with a NetworkView is left to the registry; emplace also keeps a registry
    // entry that already has the same id.
    if (own != nullptr && own->gameObject().GetComponent<realtime::NetworkView>() == nullptr) {
        players.emplace(own->ThisPlayer().user.id, own);
    }
    return players;
}

const AvatarConfig* ShownOutfit(const Player_Controller_Mobile& player) {
    const Spine_Player_Controller* outfit = player.spinePlayerController.Get();
    return outfit != nullptr && outfit->avatarConfig ? &*outfit->avatarConfig : nullptr;
}

std::string OutfitText(const Player_Controller_Mobile& player) {
    const AvatarConfig* outfit = ShownOutfit(player);
    // This text must equal kNoOutfit in PlayerChanges, or a fresh player without an outfit would
    // get a second line.
    return outfit != nullptr ? OutfitText(*outfit) : "shows no outfit";
}

std::string OutfitText(const AvatarConfig& outfit) {
    if (outfit.skinIds().empty()) return "wears nothing";
    std::string text = "wears";
    const char* separator = " ";
    for (const AvatarConfig::SkinText& id : outfit.skinIds()) {
        text += separator;
        text += id.value_or("none");
        separator = ", ";
    }
    return text;
}
