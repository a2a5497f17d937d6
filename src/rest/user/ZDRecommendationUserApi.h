#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rest/core/Endpoint.h"
#include "rest/user/ZDUserProfile.h"

// clang-format off
#define ZD_RECOMMENDATION_USER_API_OPERATIONS(OPERATION)                                                        \
    OPERATION(GetUserProfile, UserProfiles,                                                                     \
              (HttpMethod::Post, "/zd-user/recommendation/profiles", {"application/json"},                      \
               {"application/json"}),                                                                           \
              (const std::optional<std::vector<std::int64_t>>& requestBody,                                     \
               std::optional<std::int64_t> requesterId),                                                        \
              (requestBody, requesterId),                                                                       \
              Arguments().Body("requestBody", requestBody).Query("requesterId", requesterId))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

// Other users' profiles, answered as a bare JSON array.
using UserProfiles = std::vector<Model::ZDUserProfile>;

ZDCLIENT_REST_INTERFACES(ZDRecommendationUserApi, ZD_RECOMMENDATION_USER_API_OPERATIONS);

// The profiles of a list of users (the ids go as a bare JSON array, in the
// caller's order), on behalf of a requesting user when one is given.
class ZDRecommendationUserApi : public Client::Endpoint<ZDRecommendationUserApi>, public IZDRecommendationUserApi {
public:
    using Endpoint::Endpoint;

    ZD_RECOMMENDATION_USER_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_RECOMMENDATION_USER_API_OPERATIONS
