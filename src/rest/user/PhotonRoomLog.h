#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// A realtime room joined or left: the room's own name, the room user ids
// of the players present, and the reporting user.
class PhotonRoomLog : public ModelBase<PhotonRoomLog> {
public:
    explicit PhotonRoomLog(std::optional<std::string> roomName,
                           std::optional<std::vector<std::string>> players = std::nullopt, std::int64_t userId = 0)
        : RoomName(std::move(roomName)), Players(std::move(players)), UserId(userId) {
        CheckRequired();
    }

    std::optional<std::string> RoomName;
    std::optional<std::vector<std::string>> Players;
    std::int64_t UserId = 0;

    static constexpr auto members =
        std::tuple{Member("RoomName", "room_name", &PhotonRoomLog::RoomName, json::Required, json::OmitDefault),
                   Member("Players", "players", &PhotonRoomLog::Players, json::Required, json::OmitDefault),
                   Member("UserId", "user_id", &PhotonRoomLog::UserId, json::Required, json::OmitDefault)};

protected:
    PhotonRoomLog() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
