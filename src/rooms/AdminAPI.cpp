/*
 * Finds banned players in the room and puts them out. Start settles whether the user is an admin
 * and, if so, launches BanCheckLoop, which waits, runs a BanCheckPass and turns an exception from
 * it into a log line. A pass gathers the players' user ids and actor numbers, asks the user
 * service about the ids, then uses the actor numbers to reach those reported as banned. The
 * coroutines are static and take a Ref, as the component can be destroyed while they wait.
 */
#include "rooms/AdminAPI.h"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/NortaqService.h"
#include "app/TokenManager.h"
#include "platform/engine/Find.h"
#include "platform/engine/Log.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/Room.h"
#include "player/Player_Controller_Mobile.h"
#include "rest/user/ZDUserModerationApi.h"
#include "rooms/KickPlayerManager.h"

namespace Api = Com::Nortaq::ZDClient::Api;
namespace Model = Com::Nortaq::ZDClient::Model;

bool AdminAPI::CheckIfUserIsAdmin() {
    return KickPlayerManager::CheckIfUserIsAdmin();
}

void AdminAPI::Start() {
    // A duplicate instance stops here, so it starts no second loop.
    if (IsDuplicate()) return;
    playerIsAdmin = CheckIfUserIsAdmin();
    if (playerIsAdmin) KickUsers();
}

void AdminAPI::KickUsers() {
    // The task is not awaited, so the caller does not wait for the loop's end. A further call
    // starts a further loop beside the first.
    engine::Task<void> loop = BanCheckLoop(engine::Ref<AdminAPI>(this));
    static_cast<void>(loop);
}

engine::Task<void> AdminAPI::BanCheckLoop(engine::Ref<AdminAPI> self) {
    while (self) {
        engine::Log::Info("KickUsers");
        // The wait comes before the pass, so the first check is 3 seconds after the start, and a
        // pass that takes 1 second puts 4 seconds between the starts of two passes.
        engine::Task<void> wait = engine::Tasks::Delay(kPassInterval);
        co_await wait;
        if (!self) co_return;
        std::optional<std::string> failure;
        try {
            engine::Task<void> pass = BanCheckPass(self);
            co_await pass;
        } catch (const std::exception& error) {
            // Copied, as the exception's own text may not outlive the handler.
            failure = error.what();
        } catch (...) {
            failure = "unknown failure";
        }
        if (failure) engine::Log::Error("KickUsers: " + *failure);
    }
}

engine::Task<void> AdminAPI::BanCheckPass(engine::Ref<AdminAPI> self) {
    // Rebuilt in each pass, ahead of the master test, so they follow the room on an admin's client
    // that is not master too.
    self->userToActorNum.clear();
    self->PCMs.clear();
    for (Player_Controller_Mobile* player : engine::FindObjectsOfType<Player_Controller_Mobile>()) {
        const realtime::NetworkView* view = player->photonView();
        if (view == nullptr) throw std::runtime_error("player " + std::to_string(player->tizmoUserId) + " has no view");
        self->PCMs.emplace_back(player);
        // Two controllers with one user id leave the later one's actor number here.
        self->userToActorNum[player->tizmoUserId] = view->OwnerActorNr();
    }
    if (!realtime::Network::Client().IsMasterClient()) co_return;

    // Held by value: the component may be gone once the answer is in.
    const std::map<std::int64_t, int> userToActorNum = self->userToActorNum;
    std::vector<std::int64_t> ids;
    // Map order makes the ids ascending and free of repeats: players 12 and 5 are asked about as
    // 5, 12.
    for (const auto& [id, actor] : userToActorNum) ids.push_back(id);

    TokenManager* tokens = TokenManager::Instance();
    if (tokens == nullptr) throw std::runtime_error("no token manager for the user service");
    engine::Task<TokenManager::ConfigurationPtr> made = tokens->GetApiConfiguration(NortaqService::User);
    const TokenManager::ConfigurationPtr configuration = co_await made;
    if (!self) co_return;
    const auto api = std::make_shared<Api::ZDUserModerationApi>(configuration);
    engine::Task<std::optional<Model::ZDBanStatusResponse>> asked = api->GetUserBanStatusAsync(ids);
    const std::optional<Model::ZDBanStatusResponse> answer = co_await asked;
    if (!self) co_return;
    // A transport failure and an unreadable body come back without data.
    if (!answer || !answer->Status) throw std::runtime_error("no ban status in the user service's answer");

    realtime::RoomClient& client = realtime::Network::Client();
    // The client may have left the room during the awaits; that ends the pass quietly, not as a
    // failure.
    if (!client.InRoom()) co_return;
    for (const Model::ZDBanStatusItem& item : *answer->Status) {
        engine::Log::Info("KickUsers " + item.ToString());
        if (!item.IsBanned) continue;
        // An id the map lacks ends the pass, the items after it included.
        const auto found = userToActorNum.find(item.UserId);
        if (found == userToActorNum.end()) {
            throw std::out_of_range("user " + std::to_string(item.UserId) + " of the answer is not in the room");
        }
        engine::Log::Info("KickUsers " + std::to_string(item.UserId));
        const realtime::Room* room = client.CurrentRoom();
        const realtime::Player* target = room != nullptr ? room->GetPlayer(found->second) : nullptr;
        if (target == nullptr) throw std::out_of_range("actor " + std::to_string(found->second) + " has left the room");
        Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
        if (own == nullptr) throw std::runtime_error("no own player to send the forced leave");
        own->ForceToLeave(*target);
        // Asked again by actor number, as the forced leave may already have taken the player out
        // of the room.
        if (room->GetPlayer(found->second) != nullptr) client.CloseConnection(*target);
    }
}
