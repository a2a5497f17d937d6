#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"
#include "rest/user/ZDAddress.h"
#include "rest/user/ZDCardModules.h"
#include "rest/user/ZDGame.h"
#include "rest/user/ZDUserDistance.h"

namespace Com::Nortaq::ZDClient::Model {

// Another user's profile as the service shows it to the session user. Its
// gender is free text here, whatever the service sends.
class ZDUserProfile : public ModelBase<ZDUserProfile> {
public:
    explicit ZDUserProfile(std::int64_t id, std::int64_t age = 0, std::optional<std::string> name = std::nullopt,
                           std::optional<std::string> userName = std::nullopt,
                           std::optional<std::vector<std::string>> photos = std::nullopt,
                           std::optional<std::vector<ZDGame>> games = std::nullopt,
                           std::optional<ZDUserDistance> distance = std::nullopt,
                           std::optional<ZDAddress> address = std::nullopt,
                           std::optional<ZDCardModules> cardModules = std::nullopt,
                           std::optional<bool> isPublicFigure = std::nullopt,
                           std::optional<bool> isBorderOn = std::nullopt, std::optional<bool> isBadgeOn = std::nullopt,
                           std::optional<bool> onlyFriends = std::nullopt,
                           std::optional<std::string> chatColor = std::nullopt, bool directMessageAvailable = false,
                           std::optional<std::string> gender = std::nullopt)
        : Id(id),
          Age(age),
          Name(std::move(name)),
          UserName(std::move(userName)),
          Photos(std::move(photos)),
          Games(std::move(games)),
          Distance(std::move(distance)),
          Address(std::move(address)),
          CardModules(std::move(cardModules)),
          IsPublicFigure(isPublicFigure),
          IsBorderOn(isBorderOn),
          IsBadgeOn(isBadgeOn),
          OnlyFriends(onlyFriends),
          ChatColor(std::move(chatColor)),
          DirectMessageAvailable(directMessageAvailable),
          Gender(std::move(gender)) {
        CheckRequired();
    }

    std::int64_t Id = 0;
    std::int64_t Age = 0;
    std::optional<std::string> Name;
    std::optional<std::string> UserName;
    std::optional<std::vector<std::string>> Photos;
    std::optional<std::vector<ZDGame>> Games;
    std::optional<ZDUserDistance> Distance;
    std::optional<ZDAddress> Address;
    std::optional<ZDCardModules> CardModules;
    std::optional<bool> IsPublicFigure;
    std::optional<bool> IsBorderOn;
    std::optional<bool> IsBadgeOn;
    std::optional<bool> OnlyFriends;
    std::optional<std::string> ChatColor;
    bool DirectMessageAvailable = false;
    std::optional<std::string> Gender;

    static constexpr auto members =
        std::tuple{Member("Id", "id", &ZDUserProfile::Id, json::Required, json::OmitDefault),
                   Member("Age", "age", &ZDUserProfile::Age, json::Required, json::OmitDefault),
                   Member("Name", "name", &ZDUserProfile::Name, json::Required, json::OmitDefault),
                   Member("UserName", "user_name", &ZDUserProfile::UserName, json::Required),
                   Member("Photos", "photos", &ZDUserProfile::Photos, json::Required, json::OmitDefault),
                   Member("Games", "games", &ZDUserProfile::Games, json::Required),
                   Member("Distance", "distance", &ZDUserProfile::Distance, json::Required, json::OmitDefault),
                   Member("Address", "address", &ZDUserProfile::Address, json::Required, json::OmitDefault),
                   Member("CardModules", "card_modules", &ZDUserProfile::CardModules),
                   Member("IsPublicFigure", "is_public_figure", &ZDUserProfile::IsPublicFigure, json::Required),
                   Member("IsBorderOn", "is_border_on", &ZDUserProfile::IsBorderOn, json::Required),
                   Member("IsBadgeOn", "is_badge_on", &ZDUserProfile::IsBadgeOn, json::Required),
                   Member("OnlyFriends", "only_friends", &ZDUserProfile::OnlyFriends, json::Required),
                   Member("ChatColor", "chat_color", &ZDUserProfile::ChatColor, json::Required),
                   Member("DirectMessageAvailable", "direct_message_available", &ZDUserProfile::DirectMessageAvailable),
                   Member("Gender", "gender", &ZDUserProfile::Gender)};

protected:
    ZDUserProfile() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
