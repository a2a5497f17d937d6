/*
 * Reports the user's room joins and leaves to the user log service. Each room callback goes
 * through PostLog, which gathers the room name, the players' ids and the session user into a
 * record, and Send then fetches the API configuration and posts it. The room name is remembered at
 * the join so that later leave reports can carry it.
 */
#include "rooms/PhotonAnalytics.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/NortaqService.h"
#include "app/SessionUserManager.h"
#include "app/TokenManager.h"
#include "platform/realtime/Network.h"
#include "rest/user/ZDUserLogApi.h"

namespace {

namespace Api = Com::Nortaq::ZDClient::Api;
namespace Model = Com::Nortaq::ZDClient::Model;

}  // namespace

void PhotonAnalytics::OnJoinedRoom() {
    static_cast<void>(PostLog(true));
}

void PhotonAnalytics::OnLeftRoom() {
    static_cast<void>(PostLog(false));
}

void PhotonAnalytics::OnDestroy() {
    static_cast<void>(PostLog(false));
}

engine::Task<void> PhotonAnalytics::PostLog(bool entry) {
    realtime::Room* room = realtime::Network::Client().CurrentRoom();
    std::vector<std::string> players;
    if (room != nullptr) {
        for (const realtime::Player* player : room->Players()) players.push_back(player->UserId());
    }
    // Set on entry only: at a leave there may be no current room, and the record then has the
    // remembered name with an empty player list.
    if (entry && room != nullptr) _roomName = room->Name();
    const SessionUserManager* session = SessionUserManager::Instance();
    // Without a session the report goes out with user id 0.
    const std::int64_t userId = session != nullptr ? session->GetUserId() : 0;
    return Send(entry, Model::PhotonRoomLog(_roomName, std::move(players), userId));
}

// The record is taken by value so that it lives in the coroutine across both waits, after PostLog
// has returned.
engine::Task<void> PhotonAnalytics::Send(bool entry, Model::PhotonRoomLog record) {
    TokenManager* tokens = TokenManager::Instance();
    if (tokens == nullptr) co_return;
    try {
        engine::Task<TokenManager::ConfigurationPtr> made = tokens->GetApiConfiguration(NortaqService::User);
        TokenManager::ConfigurationPtr configuration = co_await made;
        if (!configuration) co_return;
        Api::ZDUserLogApi api(configuration);
        engine::Task<std::optional<Model::ZDGenericResponse>> sent =
            entry ? api.LogPhotonRoomJoinEventAsync(record) : api.LogPhotonRoomLeaveEventAsync(record);
        co_await sent;
    } catch (...) {
        // A report is worth no retry and no message.
    }
}
