#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// One user's discovery settings, age range, preferences, place and distance
// limit. Gender, distance type and preferences are the service's free
// texts. Code that builds one starts from discovery 1, band 4 and the ages
// 18 to 99; a reply read without those keys holds 0.
class ZDUserPreferencesResponse : public ModelBase<ZDUserPreferencesResponse> {
public:
    explicit ZDUserPreferencesResponse(std::int64_t id, std::int32_t discovery = 1, bool isGhost = false,
                                       bool banned = false, std::optional<std::string> gender = std::nullopt,
                                       std::int32_t bandIndex = 4, std::optional<std::string> country = std::nullopt,
                                       std::optional<std::string> distanceType = std::nullopt,
                                       std::int32_t minimumAgeRange = 18, std::int32_t maximumAgeRange = 99,
                                       std::optional<std::vector<std::string>> preference = std::nullopt,
                                       bool onlyFriends = false, double latitude = 0, double longitude = 0,
                                       std::int64_t maxDistance = 0)
        : Id(id),
          Discovery(discovery),
          IsGhost(isGhost),
          Banned(banned),
          Gender(std::move(gender)),
          BandIndex(bandIndex),
          Country(std::move(country)),
          DistanceType(std::move(distanceType)),
          MinimumAgeRange(minimumAgeRange),
          MaximumAgeRange(maximumAgeRange),
          Preference(std::move(preference)),
          OnlyFriends(onlyFriends),
          Latitude(latitude),
          Longitude(longitude),
          MaxDistance(maxDistance) {
        CheckRequired();
    }

    std::int64_t Id = 0;
    std::int32_t Discovery = 0;
    bool IsGhost = false;
    bool Banned = false;
    std::optional<std::string> Gender;
    std::int32_t BandIndex = 0;
    std::optional<std::string> Country;
    std::optional<std::string> DistanceType;
    std::int32_t MinimumAgeRange = 0;
    std::int32_t MaximumAgeRange = 0;
    std::optional<std::vector<std::string>> Preference;
    bool OnlyFriends = false;
    double Latitude = 0;
    double Longitude = 0;
    std::int64_t MaxDistance = 0;

    static constexpr auto members = std::tuple{
        Member("Id", "id", &ZDUserPreferencesResponse::Id, json::Required, json::OmitDefault),
        Member("Discovery", "discovery", &ZDUserPreferencesResponse::Discovery, json::OmitDefault),
        Member("IsGhost", "is_ghost", &ZDUserPreferencesResponse::IsGhost),
        Member("Banned", "banned", &ZDUserPreferencesResponse::Banned),
        Member("Gender", "gender", &ZDUserPreferencesResponse::Gender, json::Required, json::OmitDefault),
        Member("BandIndex", "band_index", &ZDUserPreferencesResponse::BandIndex, json::Required, json::OmitDefault),
        Member("Country", "country", &ZDUserPreferencesResponse::Country, json::Required, json::OmitDefault),
        Member("DistanceType", "distance_type", &ZDUserPreferencesResponse::DistanceType, json::Required,
               json::OmitDefault),
        Member("MinimumAgeRange", "minimum_age_range", &ZDUserPreferencesResponse::MinimumAgeRange, json::Required,
               json::OmitDefault),
        Member("MaximumAgeRange", "maximum_age_range", &ZDUserPreferencesResponse::MaximumAgeRange, json::Required,
               json::OmitDefault),
        Member("Preference", "preference", &ZDUserPreferencesResponse::Preference, json::Required, json::OmitDefault),
        Member("OnlyFriends", "only_friends", &ZDUserPreferencesResponse::OnlyFriends, json::Required),
        Member("Latitude", "latitude", &ZDUserPreferencesResponse::Latitude, json::Required, json::OmitDefault),
        Member("Longitude", "longitude", &ZDUserPreferencesResponse::Longitude, json::Required, json::OmitDefault),
        Member("MaxDistance", "max_distance", &ZDUserPreferencesResponse::MaxDistance, json::OmitDefault)};

protected:
    ZDUserPreferencesResponse() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
