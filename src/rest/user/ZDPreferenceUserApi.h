#pragma once

#include <cstdint>
#include <optional>

#include "rest/core/Endpoint.h"
#include "rest/user/ZDUserPreferencesResponse.h"

// clang-format off
#define ZD_PREFERENCE_USER_API_OPERATIONS(OPERATION)                                                            \
    OPERATION(GetUserPreferences, Model::ZDUserPreferencesResponse,                                             \
              (HttpMethod::Get, "/zd-user/recommendation/preference/{userId}", {}, {"application/json"}),       \
              (std::int64_t userId), (userId),                                                                  \
              Arguments().Path("userId", userId))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

ZDCLIENT_REST_INTERFACES(ZDPreferenceUserApi, ZD_PREFERENCE_USER_API_OPERATIONS);

// One user's preferences, as the recommendations use them.
class ZDPreferenceUserApi : public Client::Endpoint<ZDPreferenceUserApi>, public IZDPreferenceUserApi {
public:
    using Endpoint::Endpoint;

    ZD_PREFERENCE_USER_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_PREFERENCE_USER_API_OPERATIONS
