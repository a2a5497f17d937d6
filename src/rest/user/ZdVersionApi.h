/*
 * Describes one GET without parameters, which fetches the version model as JSON, and builds the
 * interfaces and the endpoint class from that single entry.
 */
#pragma once

#include <optional>

#include "rest/core/Endpoint.h"
#include "rest/user/ZDAppVersion.h"

// clang-format off
#define ZD_VERSION_API_OPERATIONS(OPERATION)                                                                    \
    OPERATION(GetAppVersion, Model::ZDAppVersion,                                                               \
              (HttpMethod::Get, "/zd-user/app-version", {}, {"application/json"}),                              \
              (), (),                                                                                           \
              Arguments())
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

ZDCLIENT_REST_INTERFACES(ZdVersionApi, ZD_VERSION_API_OPERATIONS);

// The application's version per phone platform.
class ZdVersionApi : public Client::Endpoint<ZdVersionApi>, public IZdVersionApi {
public:
    using Endpoint::Endpoint;

    // Expands the same list as the interfaces above, so an added operation reaches both; it has to
    // stay ahead of the #undef that ends the list's life.
    ZD_VERSION_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_VERSION_API_OPERATIONS
