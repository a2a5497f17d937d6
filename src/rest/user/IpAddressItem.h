#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// One address to ban, the user it belongs to and, if given, why.
class IpAddressItem : public ModelBase<IpAddressItem> {
public:
    explicit IpAddressItem(std::optional<std::string> ipAddress, std::int64_t userId = 0,
                           std::optional<std::string> reason = std::nullopt)
        : IpAddress(std::move(ipAddress)), UserId(userId), Reason(std::move(reason)) {
        CheckRequired();
    }

    std::optional<std::string> IpAddress;
    std::int64_t UserId = 0;
    std::optional<std::string> Reason;

    static constexpr auto members =
        std::tuple{Member("IpAddress", "ip_address", &IpAddressItem::IpAddress, json::Required, json::OmitDefault),
                   Member("UserId", "user_id", &IpAddressItem::UserId, json::Required, json::OmitDefault),
                   Member("Reason", "reason", &IpAddressItem::Reason, json::OmitDefault)};

protected:
    IpAddressItem() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
