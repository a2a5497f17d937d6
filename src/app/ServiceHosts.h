#pragma once

#include <string>
#include <tuple>

#include "platform/json/Member.h"

// The back end's hosts, deployment settings rather than code: the defaults
// here are the deployment's values, and data/service_hosts.json ships the same
// values for a deployment to change without a rebuild (ApiBaseUrlManager::
// LoadHosts). Hosts are a scheme and a host, without a path.
struct ServiceHosts {
    std::string ProdBaseUrl = "https://api.nortaq.com";
    std::string DevBaseUrl = "https://dev-api.nortaq.com";
    // A back end on the developer's own machine.
    std::string LocalBaseUrlStr = "http://localhost:5000";

    static constexpr auto fields = std::tuple{json::Field("ProdBaseUrl", &ServiceHosts::ProdBaseUrl),
                                              json::Field("DevBaseUrl", &ServiceHosts::DevBaseUrl),
                                              json::Field("LocalBaseUrlStr", &ServiceHosts::LocalBaseUrlStr)};
};
