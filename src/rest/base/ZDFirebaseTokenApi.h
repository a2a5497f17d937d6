#pragma once

#include <cstdint>
#include <optional>

#include "rest/base/TokenResponse.h"
#include "rest/core/Endpoint.h"

// clang-format off
#define ZD_FIREBASE_TOKEN_API_OPERATIONS(OPERATION)                                                             \
    OPERATION(GenerateFirebaseToken, Model::TokenResponse,                                                      \
              (HttpMethod::Get, "/zd-token/firebase/{userId}", {}, {"application/json"}),                       \
              (std::int64_t userId), (userId),                                                                  \
              Arguments().Path("userId", userId))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

ZDCLIENT_REST_INTERFACES(ZDFirebaseTokenApi, ZD_FIREBASE_TOKEN_API_OPERATIONS);

// A Firebase token for a user, from the token service.
class ZDFirebaseTokenApi : public Client::Endpoint<ZDFirebaseTokenApi>, public IZDFirebaseTokenApi {
public:
    using Endpoint::Endpoint;

    ZD_FIREBASE_TOKEN_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_FIREBASE_TOKEN_API_OPERATIONS
