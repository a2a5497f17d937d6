/*
 * Carries the settings between C++ fields and JSON. The public constructor moves its arguments
 * into the fields and then runs the required check, while json::Access, as a friend, can start
 * from the protected default constructor. The members table ties a field to its key and its rules,
 * and schema holds indices into that table, so fields, table, schema and constructor parameters
 * have to change together.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"
#include "rest/user/ZDDistanceType.h"
#include "rest/user/ZDGender.h"

namespace Com::Nortaq::ZDClient::Model {

// The session user's discovery, age, distance and messaging settings. Every
// key must be present on reading, yet the numbers are left out at 0 on
// writing, so a setting of 0 does not read back.
class ZDUserSettings : public ModelBase<ZDUserSettings> {
public:
    explicit ZDUserSettings(std::optional<std::vector<ZDGender>> preference, std::int64_t maxDistance = 0,
                            std::int64_t minimumAgeRange = 0, std::int64_t maximumAgeRange = 0,
                            bool directMessages = false, bool allowDirectMessages = false, bool discovery = false,
                            bool pushNotifications = false, bool hideOnlyFriends = false,
                            ZDDistanceType distanceType = {})
        : DistanceType(distanceType),
          Preference(std::move(preference)),
          MaxDistance(maxDistance),
          MinimumAgeRange(minimumAgeRange),
          MaximumAgeRange(maximumAgeRange),
          DirectMessages(directMessages),
          AllowDirectMessages(allowDirectMessages),
          Discovery(discovery),
          PushNotifications(pushNotifications),
          HideOnlyFriends(hideOnlyFriends) {
        // Stands in the body because the initialisers have filled the fields by then.
        CheckRequired();
    }

    // Enumeration members come first in JSON.
    ZDDistanceType DistanceType{};
    // No list and an empty list are different states here. The table entry has no OmitDefault,
    // unlike those of the three numbers.
    std::optional<std::vector<ZDGender>> Preference;
    std::int64_t MaxDistance = 0;
    std::int64_t MinimumAgeRange = 0;
    std::int64_t MaximumAgeRange = 0;
    bool DirectMessages = false;
    bool AllowDirectMessages = false;
    bool Discovery = false;
    bool PushNotifications = false;
    bool HideOnlyFriends = false;

    // Positions in this tuple are what schema counts: its first entry, 1, is Preference, the
    // constructor's first parameter, and its last, 0, is DistanceType. Moving or inserting an
    // entry therefore means renumbering schema.
    static constexpr auto members = std::tuple{
        Member("DistanceType", "distance_type", &ZDUserSettings::DistanceType, json::Required),
        Member("Preference", "preference", &ZDUserSettings::Preference, json::Required),
        Member("MaxDistance", "max_distance", &ZDUserSettings::MaxDistance, json::Required, json::OmitDefault),
        Member("MinimumAgeRange", "minimum_age_range", &ZDUserSettings::MinimumAgeRange, json::Required,
               json::OmitDefault),
        Member("MaximumAgeRange", "maximum_age_range", &ZDUserSettings::MaximumAgeRange, json::Required,
               json::OmitDefault),
        Member("DirectMessages", "direct_messages", &ZDUserSettings::DirectMessages, json::Required),
        Member("AllowDirectMessages", "allow_direct_messages", &ZDUserSettings::AllowDirectMessages, json::Required),
        Member("Discovery", "discovery", &ZDUserSettings::Discovery, json::Required),
        Member("PushNotifications", "push_notifications", &ZDUserSettings::PushNotifications, json::Required),
        Member("HideOnlyFriends", "hide_only_friends", &ZDUserSettings::HideOnlyFriends, json::Required)};
    // The constructor's order: the distance type last.
    static constexpr std::array<std::size_t, 10> schema{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

protected:
    // Runs no required check, so an object built this way holds plain defaults until something
    // fills it.
    ZDUserSettings() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
