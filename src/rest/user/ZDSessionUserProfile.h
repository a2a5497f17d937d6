#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"
#include "rest/user/ZDAddress.h"
#include "rest/user/ZDCardModules.h"
#include "rest/user/ZDDatingStatus.h"
#include "rest/user/ZDGame.h"
#include "rest/user/ZDGender.h"
#include "rest/user/ZDProfileApprovalStatus.h"
#include "rest/user/ZDUserDistance.h"

namespace Com::Nortaq::ZDClient::Model {

// The session user's own profile, as the service keeps it. Nothing is
// required: the service may send any subset of its members.
class ZDSessionUserProfile : public ModelBase<ZDSessionUserProfile> {
public:
    explicit ZDSessionUserProfile(
        std::int64_t id = 0, std::optional<ZDProfileApprovalStatus> profileApproved = std::nullopt,
        std::optional<bool> zendriaApproved = std::nullopt, bool isGhost = false, bool isBanned = false,
        std::optional<ZDDatingStatus> isDating = std::nullopt, std::int64_t recosRemaining = 0,
        std::int64_t birthday = 0, std::int64_t age = 0, std::optional<std::string> name = std::nullopt,
        std::optional<std::string> userName = std::nullopt, std::optional<std::string> userCode = std::nullopt,
        std::optional<std::vector<std::string>> photos = std::nullopt,
        std::optional<std::vector<ZDGame>> games = std::nullopt, std::optional<ZDUserDistance> distance = std::nullopt,
        std::optional<ZDAddress> address = std::nullopt, std::optional<ZDCardModules> cardModules = std::nullopt,
        bool isPublicFigure = false, bool isBorderOn = false, bool isBadgeOn = false, bool onlyFriends = false,
        std::optional<std::string> chatColor = std::nullopt, std::optional<ZDGender> gender = std::nullopt,
        bool zendriaBanned = false)
        : ProfileApproved(profileApproved),
          IsDating(isDating),
          Gender(gender),
          Id(id),
          ZendriaApproved(zendriaApproved),
          IsGhost(isGhost),
          IsBanned(isBanned),
          RecosRemaining(recosRemaining),
          Birthday(birthday),
          Age(age),
          Name(std::move(name)),
          UserName(std::move(userName)),
          UserCode(std::move(userCode)),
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
          ZendriaBanned(zendriaBanned) {}

    // Enumeration members come first in JSON.
    std::optional<ZDProfileApprovalStatus> ProfileApproved;
    std::optional<ZDDatingStatus> IsDating;
    std::optional<ZDGender> Gender;
    std::int64_t Id = 0;
    std::optional<bool> ZendriaApproved;
    bool IsGhost = false;
    bool IsBanned = false;
    std::int64_t RecosRemaining = 0;
    std::int64_t Birthday = 0;  // a number, not a date text
    std::int64_t Age = 0;
    std::optional<std::string> Name;
    std::optional<std::string> UserName;
    std::optional<std::string> UserCode;
    std::optional<std::vector<std::string>> Photos;
    std::optional<std::vector<ZDGame>> Games;
    std::optional<ZDUserDistance> Distance;
    std::optional<ZDAddress> Address;
    std::optional<ZDCardModules> CardModules;
    bool IsPublicFigure = false;
    bool IsBorderOn = false;
    bool IsBadgeOn = false;
    bool OnlyFriends = false;
    std::optional<std::string> ChatColor;
    bool ZendriaBanned = false;

    static constexpr auto members = std::tuple{
        Member("ProfileApproved", "profile_approved", &ZDSessionUserProfile::ProfileApproved, json::OmitDefault),
        Member("IsDating", "is_dating", &ZDSessionUserProfile::IsDating, json::OmitDefault),
        Member("Gender", "gender", &ZDSessionUserProfile::Gender),
        Member("Id", "id", &ZDSessionUserProfile::Id, json::OmitDefault),
        Member("ZendriaApproved", "zendria_approved", &ZDSessionUserProfile::ZendriaApproved),
        Member("IsGhost", "is_ghost", &ZDSessionUserProfile::IsGhost),
        Member("IsBanned", "is_banned", &ZDSessionUserProfile::IsBanned),
        Member("RecosRemaining", "recos_remaining", &ZDSessionUserProfile::RecosRemaining, json::OmitDefault),
        Member("Birthday", "birthday", &ZDSessionUserProfile::Birthday, json::OmitDefault),
        Member("Age", "age", &ZDSessionUserProfile::Age, json::OmitDefault),
        Member("Name", "name", &ZDSessionUserProfile::Name, json::OmitDefault),
        Member("UserName", "user_name", &ZDSessionUserProfile::UserName),
        Member("UserCode", "user_code", &ZDSessionUserProfile::UserCode),
        Member("Photos", "photos", &ZDSessionUserProfile::Photos, json::OmitDefault),
        Member("Games", "games", &ZDSessionUserProfile::Games),
        Member("Distance", "distance", &ZDSessionUserProfile::Distance, json::OmitDefault),
        Member("Address", "address", &ZDSessionUserProfile::Address, json::OmitDefault),
        Member("CardModules", "card_modules", &ZDSessionUserProfile::CardModules),
        Member("IsPublicFigure", "is_public_figure", &ZDSessionUserProfile::IsPublicFigure),
        Member("IsBorderOn", "is_border_on", &ZDSessionUserProfile::IsBorderOn),
        Member("IsBadgeOn", "is_badge_on", &ZDSessionUserProfile::IsBadgeOn),
        Member("OnlyFriends", "only_friends", &ZDSessionUserProfile::OnlyFriends),
        Member("ChatColor", "chat_color", &ZDSessionUserProfile::ChatColor, json::OmitDefault),
        Member("ZendriaBanned", "zendria_banned", &ZDSessionUserProfile::ZendriaBanned)};
    // The constructor's order: the three enumerations in their places.
    static constexpr std::array<std::size_t, 24> schema{3,  0,  4,  5,  6,  1,  7,  8,  9,  10, 11, 12,
                                                        13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 2,  23};
};

}  // namespace Com::Nortaq::ZDClient::Model
