#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rest/base/ZDGenericResponse.h"
#include "rest/core/Endpoint.h"
#include "rest/user/ZDBanStatusResponse.h"
#include "rest/user/ZDIpAddressBanRequest.h"

// clang-format off
#define ZD_USER_MODERATION_API_OPERATIONS(OPERATION)                                                            \
    OPERATION(BanIpAddress, Model::ZDGenericResponse,                                                           \
              (HttpMethod::Post, "/zd-user/moderation/ban-ip-address", {"application/json"},                    \
               {"application/json"}),                                                                           \
              (const std::optional<Model::ZDIpAddressBanRequest>& zDIpAddressBanRequest),                       \
              (zDIpAddressBanRequest),                                                                          \
              Arguments().Body("zDIpAddressBanRequest", zDIpAddressBanRequest))                                 \
    OPERATION(GetUserBanStatus, Model::ZDBanStatusResponse,                                                     \
              (HttpMethod::Post, "/zd-user/moderation/user-ban-status", {"application/json"},                   \
               {"application/json"}),                                                                           \
              (const std::optional<std::vector<std::int64_t>>& requestBody), (requestBody),                     \
              Arguments().Body("requestBody", requestBody))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

ZDCLIENT_REST_INTERFACES(ZDUserModerationApi, ZD_USER_MODERATION_API_OPERATIONS);

// The user service's moderation: whether users are banned (the user ids go
// as a bare JSON array), and banning IP addresses.
class ZDUserModerationApi : public Client::Endpoint<ZDUserModerationApi>, public IZDUserModerationApi {
public:
    using Endpoint::Endpoint;

    ZD_USER_MODERATION_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_USER_MODERATION_API_OPERATIONS
