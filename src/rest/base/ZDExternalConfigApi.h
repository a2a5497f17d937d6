#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/json/Value.h"
#include "rest/core/Endpoint.h"

// clang-format off
#define ZD_EXTERNAL_CONFIG_API_OPERATIONS(OPERATION)                                                            \
    OPERATION(GetExternalConfigs, ExternalConfigs,                                                              \
              (HttpMethod::Get, "/v2/{file}", {}, {"application/json"}),                                        \
              (const std::optional<std::string>& file), (file),                                                 \
              Arguments().Path("file", file))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

// A configuration file's top-level members by name.
using ExternalConfigs = std::map<std::string, json::Value>;

ZDCLIENT_REST_INTERFACES(ZDExternalConfigApi, ZD_EXTERNAL_CONFIG_API_OPERATIONS);

// The configuration service: the world's remote configuration files by name.
class ZDExternalConfigApi : public Client::Endpoint<ZDExternalConfigApi>, public IZDExternalConfigApi {
public:
    using Endpoint::Endpoint;

    ZD_EXTERNAL_CONFIG_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_EXTERNAL_CONFIG_API_OPERATIONS
