#pragma once

#include <optional>

#include "rest/base/ZDGenericResponse.h"
#include "rest/core/Endpoint.h"
#include "rest/user/ZDUserUserCodeUpdateRequest.h"

// clang-format off
#define ZD_USER_CODE_API_OPERATIONS(OPERATION)                                                                  \
    OPERATION(UpdateUserCode, Model::ZDGenericResponse,                                                         \
              (HttpMethod::Post, "/zd-user/usercode/update", {"application/json"}, {"application/json"}),       \
              (const std::optional<Model::ZDUserUserCodeUpdateRequest>& zDUserUserCodeUpdateRequest),           \
              (zDUserUserCodeUpdateRequest),                                                                    \
              Arguments().Body("zDUserUserCodeUpdateRequest", zDUserUserCodeUpdateRequest))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

ZDCLIENT_REST_INTERFACES(ZDUserCodeApi, ZD_USER_CODE_API_OPERATIONS);

// The user-code half of a user's handle: changing it.
class ZDUserCodeApi : public Client::Endpoint<ZDUserCodeApi>, public IZDUserCodeApi {
public:
    using Endpoint::Endpoint;

    ZD_USER_CODE_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_USER_CODE_API_OPERATIONS
