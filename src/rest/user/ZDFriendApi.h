#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rest/core/Endpoint.h"
#include "rest/user/ZDFriendUserLiteProfiles.h"

// clang-format off
#define ZD_FRIEND_API_OPERATIONS(OPERATION)                                                                     \
    OPERATION(GetFriendLiteProfilesByTizmoIds, Model::ZDFriendUserLiteProfiles,                                 \
              (HttpMethod::Post, "/zd-user/friends/profiles/findAllByTizmoId", {"application/json"},            \
               {"application/json"}),                                                                           \
              (const std::optional<std::vector<std::int64_t>>& requestBody), (requestBody),                     \
              Arguments().Body("requestBody", requestBody))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

ZDCLIENT_REST_INTERFACES(ZDFriendApi, ZD_FRIEND_API_OPERATIONS);

// The light profiles of a list of users, by user id; the ids go as a bare
// JSON array of numbers, in the caller's order.
class ZDFriendApi : public Client::Endpoint<ZDFriendApi>, public IZDFriendApi {
public:
    using Endpoint::Endpoint;

    ZD_FRIEND_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_FRIEND_API_OPERATIONS
