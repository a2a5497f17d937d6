#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rest/base/TokenResponse.h"
#include "rest/base/TokenType.h"
#include "rest/core/Endpoint.h"

// clang-format off
#define ZD_AGORA_TOKEN_API_OPERATIONS(OPERATION)                                                                \
    OPERATION(GenerateToken, Model::TokenResponse,                                                              \
              (HttpMethod::Get, "/zd-token/agora/{userId}", {}, {"application/json"}),                          \
              (std::int64_t userId, std::optional<Model::TokenType> tokenType,                                  \
               const std::optional<std::string>& channelId),                                                    \
              (userId, tokenType, channelId),                                                                   \
              Arguments().Path("userId", userId).Query("tokenType", tokenType).Query("channelId", channelId))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

ZDCLIENT_REST_INTERFACES(ZDAgoraTokenApi, ZD_AGORA_TOKEN_API_OPERATIONS);

// A voice token of a kind for a user and channel, from the token service.
class ZDAgoraTokenApi : public Client::Endpoint<ZDAgoraTokenApi>, public IZDAgoraTokenApi {
public:
    using Endpoint::Endpoint;

    ZD_AGORA_TOKEN_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_AGORA_TOKEN_API_OPERATIONS
