/*
 * Forms the JSON body of the CreateVanityLandUrl operation from a land id and the wanted name,
 * both required texts.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// A readable name wanted in a land's link.
class ZDVanityUrlRequest : public ModelBase<ZDVanityUrlRequest> {
public:
    // The land id has no default although it is optional, so a caller must write it out, even as
    // nullopt. The name may be omitted in the call and then reaches the check unset.
    explicit ZDVanityUrlRequest(std::optional<std::string> landId, std::optional<std::string> vanityName = std::nullopt)
        : LandId(std::move(landId)), VanityName(std::move(vanityName)) {
        CheckRequired();
    }

    std::optional<std::string> LandId;
    std::optional<std::string> VanityName;

    static constexpr auto members = std::tuple{
        Member("LandId", "land_id", &ZDVanityUrlRequest::LandId, json::Required, json::OmitDefault),
        Member("VanityName", "vanity_name", &ZDVanityUrlRequest::VanityName, json::Required, json::OmitDefault)};

protected:
    ZDVanityUrlRequest() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
