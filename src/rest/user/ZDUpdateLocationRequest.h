#pragma once

#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"
#include "rest/user/ZDLocation.h"

namespace Com::Nortaq::ZDClient::Model {

// The body that moves a user to a new position.
class ZDUpdateLocationRequest : public ModelBase<ZDUpdateLocationRequest> {
public:
    explicit ZDUpdateLocationRequest(std::int64_t userId, std::optional<ZDLocation> location = std::nullopt)
        : UserId(userId), Location(std::move(location)) {
        CheckRequired();
    }

    std::int64_t UserId = 0;
    std::optional<ZDLocation> Location;

    static constexpr auto members = std::tuple{
        Member("UserId", "user_id", &ZDUpdateLocationRequest::UserId, json::Required, json::OmitDefault),
        Member("Location", "location", &ZDUpdateLocationRequest::Location, json::Required, json::OmitDefault)};

protected:
    ZDUpdateLocationRequest() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
