/*
 * Describes two profile reads and two cache invalidations in one operation list, from which both
 * the interfaces and the endpoint class are built. The reads are GETs that share an answer model
 * and an optional version, passed as a header and not in the path. The invalidations are POSTs
 * that answer with the generic response. A changed entry reaches interfaces and class together, as
 * neither writes out the operations by hand.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "rest/base/ZDGenericResponse.h"
#include "rest/core/Endpoint.h"
#include "rest/user/ZDFullSessionUserProfile.h"

// clang-format off
#define ZD_USER_VERSIONED_API_OPERATIONS(OPERATION)                                                             \
    OPERATION(GetFullUserProfile, Model::ZDFullSessionUserProfile,                                              \
              (HttpMethod::Get, "/zd-user/profile/session-user/by-id/{userId}", {}, {"application/json"}),      \
              (std::int64_t userId, std::optional<std::int32_t> X_API_VERSION = std::nullopt),                  \
              (userId, X_API_VERSION),                                                                          \
              Arguments().Path("userId", userId).Header("X-API-VERSION", X_API_VERSION))                        \
    OPERATION(GetSessionUserProfile, Model::ZDFullSessionUserProfile,                                           \
              (HttpMethod::Get, "/zd-user/profile/session-user", {}, {"application/json"}),                     \
              (std::optional<std::int32_t> X_API_VERSION = std::nullopt), (X_API_VERSION),                      \
              Arguments().Header("X-API-VERSION", X_API_VERSION))                                               \
    OPERATION(InvalidateAllSessionUserProfileCache, Model::ZDGenericResponse,                                   \
              (HttpMethod::Post, "/zd-user/profile/session-user/cache/invalidate/all", {},                      \
               {"application/json"}),                                                                           \
              (), (),                                                                                           \
              Arguments())                                                                                      \
    OPERATION(InvalidateSessionUserProfileCache, Model::ZDGenericResponse,                                      \
              (HttpMethod::Post, "/zd-user/profile/session-user/cache/invalidate", {"application/json"},        \
               {"application/json"}),                                                                           \
              (const std::optional<std::vector<std::int64_t>>& requestBody), (requestBody),                     \
              Arguments().Body("requestBody", requestBody))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

// The version's default of nullopt stands in the list's parameter group; the group of bare names
// after it repeats the parameters without types or defaults.
ZDCLIENT_REST_INTERFACES(ZdUserVersionedApi, ZD_USER_VERSIONED_API_OPERATIONS);

// The session users' full records, the caller's or any user's by id,
// optionally at an API version ("X-API-VERSION", sent only when given), and
// dropping the service's cached copies of them, for some users or for all.
class ZdUserVersionedApi : public Client::Endpoint<ZdUserVersionedApi>, public IZdUserVersionedApi {
public:
    using Endpoint::Endpoint;

    // GetFullUserProfile(42, 2) asks for /zd-user/profile/session-user/by-id/42 with X-API-VERSION
    // set to 2. The two invalidations differ by more than the path's /all: the one for some users
    // posts a JSON list of ids, the one for all users has neither parameters nor a request media
    // type.
    ZD_USER_VERSIONED_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_USER_VERSIONED_API_OPERATIONS
