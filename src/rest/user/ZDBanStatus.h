#pragma once

#include <cstdint>
#include <tuple>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// A user's ban state without the approval flag.
class ZDBanStatus : public ModelBase<ZDBanStatus> {
public:
    explicit ZDBanStatus(std::int64_t userId = 0, bool isBanned = false) : UserId(userId), IsBanned(isBanned) {}

    std::int64_t UserId = 0;
    bool IsBanned = false;

    static constexpr auto members = std::tuple{Member("UserId", "user_id", &ZDBanStatus::UserId, json::OmitDefault),
                                               Member("IsBanned", "is_banned", &ZDBanStatus::IsBanned)};
};

}  // namespace Com::Nortaq::ZDClient::Model
