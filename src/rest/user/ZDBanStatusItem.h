#pragma once

#include <cstdint>
#include <tuple>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// One user's moderation state in a ban status reply. All three keys must be
// in the reply, the approval flag too, though nothing reads it.
class ZDBanStatusItem : public ModelBase<ZDBanStatusItem> {
public:
    explicit ZDBanStatusItem(std::int64_t userId, bool isBanned = false, bool isApproved = false)
        : UserId(userId), IsBanned(isBanned), IsApproved(isApproved) {}

    std::int64_t UserId = 0;
    bool IsBanned = false;
    bool IsApproved = false;

    static constexpr auto members =
        std::tuple{Member("UserId", "user_id", &ZDBanStatusItem::UserId, json::Required, json::OmitDefault),
                   Member("IsBanned", "is_banned", &ZDBanStatusItem::IsBanned, json::Required),
                   Member("IsApproved", "is_approved", &ZDBanStatusItem::IsApproved, json::Required)};

protected:
    ZDBanStatusItem() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
