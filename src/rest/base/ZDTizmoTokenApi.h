#pragma once

#include <optional>

#include "rest/base/TokenResponse.h"
#include "rest/core/Endpoint.h"

// clang-format off
#define ZD_TIZMO_TOKEN_API_OPERATIONS(OPERATION)                                                                \
    OPERATION(GenerateTizmoToken, Model::TokenResponse,                                                         \
              (HttpMethod::Get, "/zd-token/tizmo", {}, {"application/json"}),                                   \
              (), (),                                                                                           \
              Arguments())
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

ZDCLIENT_REST_INTERFACES(ZDTizmoTokenApi, ZD_TIZMO_TOKEN_API_OPERATIONS);

// The token service's exchange of the host's Firebase ID token (in the
// configuration's "Authorization" header) for the service token.
class ZDTizmoTokenApi : public Client::Endpoint<ZDTizmoTokenApi>, public IZDTizmoTokenApi {
public:
    using Endpoint::Endpoint;

    ZD_TIZMO_TOKEN_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_TIZMO_TOKEN_API_OPERATIONS
