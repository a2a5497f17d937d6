#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The body of the item lookup shaped as a room service's web call.
class ZDWebRpcRequest : public ModelBase<ZDWebRpcRequest> {
public:
    ZDWebRpcRequest(std::optional<std::string> appId, std::optional<std::string> appVersion,
                    std::optional<std::string> region, std::optional<std::string> userId)
        : AppId(std::move(appId)),
          AppVersion(std::move(appVersion)),
          Region(std::move(region)),
          UserId(std::move(userId)) {
        CheckRequired();
    }

    std::optional<std::string> AppId;
    std::optional<std::string> AppVersion;
    std::optional<std::string> Region;
    std::optional<std::string> UserId;

    static constexpr auto members =
        std::tuple{Member("AppId", "AppId", &ZDWebRpcRequest::AppId, json::Required),
                   Member("AppVersion", "AppVersion", &ZDWebRpcRequest::AppVersion, json::Required),
                   Member("Region", "Region", &ZDWebRpcRequest::Region, json::Required),
                   Member("UserId", "UserId", &ZDWebRpcRequest::UserId, json::Required)};

protected:
    ZDWebRpcRequest() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
