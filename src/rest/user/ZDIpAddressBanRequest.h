#pragma once

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"
#include "rest/user/IpAddressItem.h"

namespace Com::Nortaq::ZDClient::Model {

// The addresses to ban.
class ZDIpAddressBanRequest : public ModelBase<ZDIpAddressBanRequest> {
public:
    explicit ZDIpAddressBanRequest(std::optional<std::vector<IpAddressItem>> ipAddresses)
        : IpAddresses(std::move(ipAddresses)) {
        CheckRequired();
    }

    std::optional<std::vector<IpAddressItem>> IpAddresses;

    static constexpr auto members = std::tuple{
        Member("IpAddresses", "ip_addresses", &ZDIpAddressBanRequest::IpAddresses, json::Required, json::OmitDefault)};

protected:
    ZDIpAddressBanRequest() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
