#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/TextMap.h"
#include "rest/core/Endpoint.h"
#include "rest/user/ZDFeatureFlags.h"

// clang-format off
#define ZD_UTILITY_API_OPERATIONS(OPERATION)                                                                    \
    OPERATION(GetFeatureFlags, Model::ZDFeatureFlags,                                                           \
              (HttpMethod::Get, "/zd-user/feature-flags", {}, {"application/json"}),                            \
              (), (),                                                                                           \
              Arguments())                                                                                      \
    OPERATION(GetSignedUrls, SignedUrls,                                                                        \
              (HttpMethod::Post, "/zd-user/signed-urls", {"application/json"}, {"application/json"}),           \
              (const std::optional<std::vector<std::string>>& requestBody), (requestBody),                      \
              Arguments().Body("requestBody", requestBody))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

// Each key asked to its signed address, answered as a JSON object of texts
// in the service's order.
using SignedUrls = json::TextMap;

ZDCLIENT_REST_INTERFACES(ZdUtilityApi, ZD_UTILITY_API_OPERATIONS);

// The user service's feature switches, and signed addresses for a list of
// keys (sent as a bare JSON array of texts).
class ZdUtilityApi : public Client::Endpoint<ZdUtilityApi>, public IZdUtilityApi {
public:
    using Endpoint::Endpoint;

    ZD_UTILITY_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_UTILITY_API_OPERATIONS
