#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The body that stores a user's whole item record (one JSON text).
class ZDSetItemsRequest : public ModelBase<ZDSetItemsRequest> {
public:
    ZDSetItemsRequest(std::int64_t userId, std::optional<std::string> assets = std::nullopt)
        : UserId(userId), Assets(std::move(assets)) {}

    std::int64_t UserId = 0;
    std::optional<std::string> Assets;

    static constexpr auto members =
        std::tuple{Member("UserId", "user_id", &ZDSetItemsRequest::UserId, json::Required, json::OmitDefault),
                   Member("Assets", "assets", &ZDSetItemsRequest::Assets, json::OmitDefault)};

protected:
    ZDSetItemsRequest() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
