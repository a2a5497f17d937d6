#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/json/Value.h"
#include "rest/core/Endpoint.h"

namespace Com::Nortaq::ZDClient::Api {

// A configuration file's top-level members by name.
using ExternalConfigs = std::map<std::string, json::Value>;

class IZDExternalConfigApiSync : public virtual Client::IApiAccessor {
public:
    virtual std::optional<ExternalConfigs> GetExternalConfigs(const std::optional<std::string>& file) = 0;
    virtual Client::ApiResponse<ExternalConfigs> GetExternalConfigsWithHttpInfo(
        const std::optional<std::string>& file) = 0;
};

class IZDExternalConfigApiAsync : public virtual Client::IApiAccessor {
public:
    virtual engine::Task<std::optional<ExternalConfigs>> GetExternalConfigsAsync(
        const std::optional<std::string>& file, engine::CancellationToken cancellationToken = {}) = 0;
    virtual engine::Task<Client::ApiResponse<ExternalConfigs>> GetExternalConfigsWithHttpInfoAsync(
        const std::optional<std::string>& file, engine::CancellationToken cancellationToken = {}) = 0;
};

class IZDExternalConfigApi : public IZDExternalConfigApiSync, public IZDExternalConfigApiAsync {};

// The configuration service: the world's remote configuration files by name.
class ZDExternalConfigApi : public Client::Endpoint<ZDExternalConfigApi>, public IZDExternalConfigApi {
public:
    using Endpoint::Endpoint;

    inline static const Operation kGetExternalConfigs{
        "GetExternalConfigs", HttpMethod::Get, "/v2/{file}", {}, {"application/json"}};

    std::optional<ExternalConfigs> GetExternalConfigs(const std::optional<std::string>& file) override {
        return DataOf(GetExternalConfigsWithHttpInfo(file));
    }
    Response<ExternalConfigs> GetExternalConfigsWithHttpInfo(const std::optional<std::string>& file) override {
        return Invoke<ExternalConfigs>(kGetExternalConfigs, Arguments().Path("file", file));
    }
    engine::Task<std::optional<ExternalConfigs>> GetExternalConfigsAsync(const std::optional<std::string>& file,
                                                                         Token cancellationToken = {}) override {
        return DataOf(GetExternalConfigsWithHttpInfoAsync(file, cancellationToken));
    }
    engine::Task<Response<ExternalConfigs>> GetExternalConfigsWithHttpInfoAsync(const std::optional<std::string>& file,
                                                                                Token cancellationToken = {}) override {
        return InvokeAsync<ExternalConfigs>(kGetExternalConfigs, Arguments().Path("file", file), cancellationToken);
    }
};

}  // namespace Com::Nortaq::ZDClient::Api
