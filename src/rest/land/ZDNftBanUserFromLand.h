/*
 * Forms the JSON body of the BanUserFromLand operation from three required 64-bit ids.
 */
#pragma once

#include <cstdint>
#include <tuple>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The owner's request to ban one user from the owner's land.
class ZDNftBanUserFromLand : public ModelBase<ZDNftBanUserFromLand> {
public:
    // The three ids share one type, so the compiler accepts them in the wrong order. They go
    // owner, land, banned user: (7, 20, 31) asks on behalf of owner 7 to ban user 31 from land 20.
    explicit ZDNftBanUserFromLand(std::int64_t ownerUserId, std::int64_t landId = 0, std::int64_t banUserId = 0)
        : OwnerUserId(ownerUserId), LandId(landId), BanUserId(banUserId) {}

    std::int64_t OwnerUserId = 0;
    std::int64_t LandId = 0;
    std::int64_t BanUserId = 0;

    static constexpr auto members = std::tuple{
        Member("OwnerUserId", "ownerUserId", &ZDNftBanUserFromLand::OwnerUserId, json::Required, json::OmitDefault),
        Member("LandId", "landId", &ZDNftBanUserFromLand::LandId, json::Required, json::OmitDefault),
        Member("BanUserId", "banUserId", &ZDNftBanUserFromLand::BanUserId, json::Required, json::OmitDefault)};

protected:
    ZDNftBanUserFromLand() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
