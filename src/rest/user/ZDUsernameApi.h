/*
 * Describes four HTTP calls on user names in one operation list and expands that list twice, first
 * for the interfaces and then for the endpoint class. An entry gives the operation's name, its
 * answer model, the request line with the media types, the parameters, the same parameters as bare
 * names, and how they go into the request. The update is a POST with a JSON body; the other three
 * are GETs. The list macro is undefined at the end, so both expansions must come before that.
 */
#pragma once

#include <optional>
#include <string>

#include "rest/base/ZDGenericResponse.h"
#include "rest/core/Endpoint.h"
#include "rest/user/ZDFriendPreviewModel.h"
#include "rest/user/ZDGuestPreviewModel.h"
#include "rest/user/ZDUserUsernameExistsResponse.h"
#include "rest/user/ZDUserUsernameUpdateRequest.h"

// clang-format off
#define ZD_USERNAME_API_OPERATIONS(OPERATION)                                                                   \
    OPERATION(FindGuestUserByUsernameAndCode, Model::ZDGuestPreviewModel,                                       \
              (HttpMethod::Get, "/zd-user/username/findUser/guest/{userCode}", {}, {"application/json"}),       \
              (const std::optional<std::string>& userCode, const std::optional<std::string>& username),         \
              (userCode, username),                                                                             \
              Arguments().Path("userCode", userCode).Query("username", username, Need::Required))               \
    OPERATION(FindUserByUsername, Model::ZDFriendPreviewModel,                                                  \
              (HttpMethod::Get, "/zd-user/username/findUser/{userCode}", {}, {"application/json"}),             \
              (const std::optional<std::string>& userCode, const std::optional<std::string>& username),         \
              (userCode, username),                                                                             \
              Arguments().Path("userCode", userCode).Query("username", username, Need::Required))               \
    OPERATION(UpdateUsername, Model::ZDGenericResponse,                                                         \
              (HttpMethod::Post, "/zd-user/username/update", {"application/json"}, {"application/json"}),       \
              (const std::optional<Model::ZDUserUsernameUpdateRequest>& zDUserUsernameUpdateRequest),           \
              (zDUserUsernameUpdateRequest),                                                                    \
              Arguments().Body("zDUserUsernameUpdateRequest", zDUserUsernameUpdateRequest))                     \
    OPERATION(UsernameExists, Model::ZDUserUsernameExistsResponse,                                              \
              (HttpMethod::Get, "/zd-user/username/exists", {}, {"application/json"}),                          \
              (const std::optional<std::string>& username), (username),                                         \
              Arguments().Query("username", username, Need::Required))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

// Has to precede the class, which names IZDUsernameApi as a base. Model:: in the list is looked up
// where the macro is expanded, so both expansions need to stay inside Com::Nortaq::ZDClient.
ZDCLIENT_REST_INTERFACES(ZDUsernameApi, ZD_USERNAME_API_OPERATIONS);

// The user-name half of a user's handle: whether a name is taken, finding a
// user by code and name, and renaming. The code goes in the path, the name
// in the query, although the find operations' names say it the other way.
class ZDUsernameApi : public Client::Endpoint<ZDUsernameApi>, public IZDUsernameApi {
public:
    using Endpoint::Endpoint;

    // With code 42 and name ann, FindGuestUserByUsernameAndCode asks for
    // /zd-user/username/findUser/guest/42?username=ann. The name is optional by type but marked
    // Need::Required in the list, a mark the code in the path does not carry.
    ZD_USERNAME_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_USERNAME_API_OPERATIONS
