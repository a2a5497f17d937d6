#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rest/base/ZDGenericResponse.h"
#include "rest/core/Endpoint.h"
#include "rest/user/ZDFullSessionUserProfile.h"
#include "rest/user/ZDRequestByUserId.h"
#include "rest/user/ZDUpdateLocationRequest.h"
#include "rest/user/ZDUserLiteProfiles.h"

// clang-format off
#define ZD_USER_API_OPERATIONS(OPERATION)                                                                       \
    OPERATION(ApproveUserProfile, Model::ZDGenericResponse,                                                     \
              (HttpMethod::Post, "/zd-user/profile/approve", {"application/json"}, {"application/json"}),       \
              (const std::optional<Model::ZDRequestByUserId>& zDRequestByUserId), (zDRequestByUserId),          \
              Arguments().Body("zDRequestByUserId", zDRequestByUserId))                                         \
    OPERATION(DeleteUser, Model::ZDGenericResponse,                                                             \
              (HttpMethod::Post, "/zd-user/profile/delete-user", {"application/json"}, {"application/json"}),   \
              (const std::optional<Model::ZDRequestByUserId>& zDRequestByUserId), (zDRequestByUserId),          \
              Arguments().Body("zDRequestByUserId", zDRequestByUserId))                                         \
    OPERATION(GetApprovedUserIds, UserIds,                                                                      \
              (HttpMethod::Post, "/zd-user/profile/approved", {"application/json"}, {"application/json"}),      \
              (const std::optional<std::vector<std::int64_t>>& requestBody), (requestBody),                     \
              Arguments().Body("requestBody", requestBody))                                                     \
    OPERATION(GetLiteProfilesByFirebaseIds, Model::ZDUserLiteProfiles,                                          \
              (HttpMethod::Post, "/zd-user/profiles/all/findByFirebaseId", {"application/json"},                \
               {"application/json"}),                                                                           \
              (const std::optional<std::vector<std::string>>& requestBody), (requestBody),                      \
              Arguments().Body("requestBody", requestBody))                                                     \
    OPERATION(GetLiteProfilesByTizmoIds, Model::ZDUserLiteProfiles,                                             \
              (HttpMethod::Post, "/zd-user/profiles/all/findByTizmoId", {"application/json"},                   \
               {"application/json"}),                                                                           \
              (const std::optional<std::vector<std::int64_t>>& requestBody), (requestBody),                     \
              Arguments().Body("requestBody", requestBody))                                                     \
    OPERATION(SetUserToNeedsReview, Model::ZDGenericResponse,                                                   \
              (HttpMethod::Post, "/zd-user/profile/needs-review", {"application/json"}, {"application/json"}),  \
              (const std::optional<Model::ZDRequestByUserId>& zDRequestByUserId), (zDRequestByUserId),          \
              Arguments().Body("zDRequestByUserId", zDRequestByUserId))                                         \
    OPERATION(UpdateLocation, Model::ZDFullSessionUserProfile,                                                  \
              (HttpMethod::Post, "/zd-user/profile/update-location", {"application/json"},                      \
               {"application/json"}),                                                                           \
              (const std::optional<Model::ZDUpdateLocationRequest>& zDUpdateLocationRequest),                   \
              (zDUpdateLocationRequest),                                                                        \
              Arguments().Body("zDUpdateLocationRequest", zDUpdateLocationRequest))                             \
    OPERATION(UpdateProfile, Model::ZDFullSessionUserProfile,                                                   \
              (HttpMethod::Post, "/zd-user/profile/session-user", {"application/json"}, {"application/json"}),  \
              (const std::optional<Model::ZDFullSessionUserProfile>& zDFullSessionUserProfile),                 \
              (zDFullSessionUserProfile),                                                                       \
              Arguments().Body("zDFullSessionUserProfile", zDFullSessionUserProfile))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

// User ids, sent and answered as a bare JSON array.
using UserIds = std::vector<std::int64_t>;

ZDCLIENT_REST_INTERFACES(ZDUserApi, ZD_USER_API_OPERATIONS);

// The user service's profile operations: approval and review, deletion, the
// session user's profile and position, and previews of users by id.
class ZDUserApi : public Client::Endpoint<ZDUserApi>, public IZDUserApi {
public:
    using Endpoint::Endpoint;

    ZD_USER_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_USER_API_OPERATIONS
