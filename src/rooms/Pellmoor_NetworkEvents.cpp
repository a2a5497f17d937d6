/*
 * Handles the room's custom events and tells the host who is present. RequestProfile sends a user
 * id to the actor controlling that user's player and counts the open request; the asked client
 * answers through OnProfileRequestEvent, and the answer comes back through OnEvent to
 * OnProfileReceivedEvent, which uses up the count, checks the sender and hands the JSON to the
 * host. Outfit requests follow the same event path but keep no count. Separately, players entering
 * or leaving rebuild the list for voice-space rooms. The request counts are the state that ties
 * sending, answering and leaving together.
 */
#include <string>
#include <vector>

#include "app/BuildManager.h"
#include "app/PlayerJsonClass.h"
#include "app/SessionUserManager.h"
#include "avatar/AvatarConfig.h"
#include "avatar/Spine_Player_Controller.h"
#include "bridge/NativeProxy.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"

namespace {

realtime::RoomClient& Client() {
    return realtime::Network::Client();
}

// Null both for an actor without an entry and for an entry whose reference yields no player, so
// callers need a single check.
Player_Controller_Mobile* PlayerOfActor(int actor) {
    auto& players = Player_Controller_Mobile::fromActorNumber();
    auto found = players.find(actor);
    return found == players.end() ? nullptr : found->second.Get();
}

// An answer goes to the one actor that asked.
realtime::RaiseEventOptions ToActor(int actor) {
    realtime::RaiseEventOptions options;
    options.targetActors = {actor};
    return options;
}

// Used for the log text: "a" and "b" give "[a, b]", and an empty list gives "[]".
std::string Joined(const std::vector<std::string>& texts) {
    std::string joined = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) joined += (i == 0 ? "" : ", ") + texts[i];
    return joined + "]";
}

}  // namespace

// Goes from user id to player, then to its network view, then to the controlling actor, since
// events are addressed by actor number and not by user id. A gap anywhere in that chain ends as
// actor -1 and returns false before anything is sent.
bool Pellmoor_Network::RequestProfile(int userId) {
    auto& players = Player_Controller_Mobile::playersByTizmoId();
    auto found = players.find(userId);
    Player_Controller_Mobile* player = found == players.end() ? nullptr : found->second.Get();
    realtime::NetworkView* view = player != nullptr ? player->photonView() : nullptr;
    const int actor = view != nullptr ? view->ControllerActorNr() : -1;
    if (actor <= 0) return false;
    if (!Client().RaiseEvent(kProfileRequestEvent, realtime::Value(userId), ToActor(actor), {.reliable = true})) {
        return false;
    }
    // Counted per actor and only after a successful send, so a failed send leaves no opening for
    // an answer. Two requests to actor 7 make the count 2: the first answer lowers it to 1, the
    // second removes the entry, and a third is dropped.
    ++openProfileRequests_[actor];
    return true;
}

void Pellmoor_Network::OnEvent(const realtime::EventData& event) {
    switch (event.code) {
        case kProfileRequestEvent:
            OnProfileRequestEvent(event);
            break;
        case kProfileResponseEvent:
            OnProfileReceivedEvent(event);
            break;
        case kAvatarConfigRequestEvent:
            OnAvatarConfigRequestEvent(event);
            break;
        case kAvatarConfigResponseEvent:
            OnAvatarConfigResponseEvent(event);
            break;
        default:
            break;
    }
}

// Answers only when the id asked for is this session's own user; a request with content of another
// type, or for someone else, gets no reply.
void Pellmoor_Network::OnProfileRequestEvent(const realtime::EventData& event) {
    const std::int32_t* wanted = event.content.As<std::int32_t>();
    SessionUserManager* session = SessionUserManager::Instance();
    if (wanted == nullptr || session == nullptr || *wanted != session->GetUserId()) return;
    engine::Log::Info("received Request for profile");
    // A test record is never sent out. The asker gets no answer, so its count for this actor stays
    // open until the actor leaves or the asker joins another room.
    if (session->sessionUser && session->sessionUser->isTestJson) return;
    Client().RaiseEvent(kProfileResponseEvent, realtime::Value(session->sessionUserJson.value_or("")),
                        ToActor(event.sender), {.reliable = true});
}

void Pellmoor_Network::OnProfileReceivedEvent(const realtime::EventData& event) {
    const std::string* json = event.content.As<std::string>();
    engine::Log::Info("Received User JSON info: " + (json != nullptr ? *json : event.content.ToString()));

    // Whatever the asked actor sends back uses up its request, so one
    // request never lets through more than one answer.
    auto open = openProfileRequests_.find(event.sender);
    if (open == openProfileRequests_.end()) {
        engine::Log::Warning("Dropped a profile answer from #" + std::to_string(event.sender) +
                             ": nothing was asked of it");
        return;
    }
    // The entry is erased at zero because the lookup above takes the mere presence of an entry as
    // an open request. This runs before the content is checked, so an unreadable answer is spent
    // too.
    if (--open->second == 0) openProfileRequests_.erase(open);
    if (json == nullptr) return;

    // Only the sender's own record is taken: nobody answers for another user.
    const realtime::Room* room = Client().CurrentRoom();
    const realtime::Player* sender = room != nullptr ? room->GetPlayer(event.sender) : nullptr;
    const json::Result<PlayerJsonClass> record = PlayerJsonClass::FromJson(*json);
    // Room user ids are compared as decimal text: a record with id 42 passes only if the sender's
    // user id is "42". The test for a failed parse must stay ahead of the access to the record's
    // user.
    if (sender == nullptr || !record || std::to_string(record->user.id) != sender->UserId()) {
        engine::Log::Warning("Dropped a profile answer from #" + std::to_string(event.sender) +
                             ": it is not the record of the sender's user");
        return;
    }
    NativeProxy::TappedPlayer(*json);
    // The host has already been told by now; a sender without a player here merely means there is
    // nowhere to keep the JSON.
    if (Player_Controller_Mobile* player = PlayerOfActor(event.sender)) player->fullUserJson = *json;
}

void Pellmoor_Network::OnAvatarConfigRequestEvent(const realtime::EventData& event) {
    if (BuildManager::IsDebugMode() || engine::Application::isDevelopmentRun()) {
        engine::Log::Info("Received Request for AvatarConfig");
    }
    Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    const Spine_Player_Controller* outfit = own != nullptr ? own->spinePlayerController.Get() : nullptr;
    // Before the own outfit is shown there is nothing to answer with.
    if (outfit == nullptr || !outfit->avatarConfig) return;
    // Unreliable: a lost answer leaves the requester with the outfit it has.
    Client().RaiseEvent(kAvatarConfigResponseEvent,
                        realtime::Value::Custom(AvatarConfig::AvatarConfigCompact(*outfit->avatarConfig)),
                        ToActor(event.sender), {.reliable = false});
}

// The outfit is applied to the sender's own player, found by actor number, so the content does not
// choose whose look changes.
void Pellmoor_Network::OnAvatarConfigResponseEvent(const realtime::EventData& event) {
    const auto* record = event.content.AsCustom<AvatarConfig::AvatarConfigCompact>();
    Player_Controller_Mobile* player = PlayerOfActor(event.sender);
    if (player == nullptr || !player->spinePlayerController) return;
    // An answer that could not be read changes nothing.
    if (record == nullptr) {
        engine::Log::Warning("Dropped an outfit answer from #" + std::to_string(event.sender) +
                             ": its outfit could not be read");
        return;
    }
    const realtime::NetworkView* view = player->photonView();
    if (view == nullptr || view->Owner() == nullptr) return;
    player->spinePlayerController->OnPhotonInstantiate(*record, true);
}

// ---------------------------------------------------------------------------
// Who is in the room

void Pellmoor_Network::UpdatePlayerList() {
    if (roomType != TizmoRoomType::JubbChat) return;
    const realtime::Room* room = Client().CurrentRoom();
    if (room == nullptr) return;
    SessionUserManager* session = SessionUserManager::Instance();
    // The own JSON takes the first place even when there is none, as an empty text, so the host
    // can rely on index 0 being the local user.
    std::vector<std::string> list{session != nullptr ? session->sessionUserJson.value_or("") : ""};
    const int localActor = Client().LocalPlayer().ActorNumber();
    for (const realtime::Player* player : room->Players()) {
        if (player->ActorNumber() == localActor) continue;
        auto found = player->CustomProperties().find("myJSON");
        // Players whose "myJSON" is missing or not a string are left out, and the count follows
        // the list, not the room: four people in the room, one of the others without it, are
        // reported as 3.
        if (found == player->CustomProperties().end()) continue;
        if (const std::string* json = found->second.As<std::string>()) list.push_back(*json);
    }
    updatePlayersInRoom(list, static_cast<int>(list.size()));
}

void Pellmoor_Network::updatePlayersInRoom(const std::vector<std::string>& playerJsons, int count) {
    if (BuildManager::IsEditorDebuging()) {
        engine::Log::Info("EXTERN: updatePlayersInRoom(" + Joined(playerJsons) + ", " + std::to_string(count) + ")");
    } else {
        NativeProxy::UpdatePlayersInRoom(playerJsons, count);
    }
}

void Pellmoor_Network::OnPlayerEnteredRoom(const realtime::Player& player) {
    engine::Log::Info("Player Entered Room: " + player.UserId());
    UpdatePlayerList();
}

void Pellmoor_Network::OnPlayerLeftRoom(const realtime::Player& player) {
    engine::Log::Info("Player Left Room: " + player.UserId());
    // Gone, the asked actor will never answer.
    openProfileRequests_.erase(player.ActorNumber());
    UpdatePlayerList();
}
