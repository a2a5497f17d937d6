#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// A user's stored item record, as the asset service hands it out: the
// record is one JSON text that the avatar code reads itself.
class ZDItemsResponse : public ModelBase<ZDItemsResponse> {
public:
    ZDItemsResponse(std::int64_t userId, std::optional<std::string> assets)
        : UserId(userId), Assets(std::move(assets)) {
        CheckRequired();
    }

    std::int64_t UserId = 0;
    std::optional<std::string> Assets;

    static constexpr auto members =
        std::tuple{Member("UserId", "user_id", &ZDItemsResponse::UserId, json::Required, json::OmitDefault),
                   Member("Assets", "assets", &ZDItemsResponse::Assets, json::Required, json::OmitDefault)};

protected:
    ZDItemsResponse() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
