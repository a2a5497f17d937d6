#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// A friend's light profile, as the friends panel shows it. Every member is
// written, absent ones as null. Made in code, the two flags always hold a
// value (false when none is given); read from a reply, they stay absent when
// the reply has none.
class ZDFriendLightPreviewModel : public ModelBase<ZDFriendLightPreviewModel> {
public:
    explicit ZDFriendLightPreviewModel(std::optional<std::int64_t> userId,
                                       std::optional<std::string> photo = std::nullopt,
                                       std::optional<std::string> firstName = std::nullopt,
                                       std::optional<std::string> city = std::nullopt,
                                       std::optional<std::string> userCode = std::nullopt,
                                       std::optional<std::string> firebaseId = std::nullopt,
                                       std::optional<bool> banned = false, std::optional<bool> isGhost = false,
                                       std::optional<std::string> minifiedProfilePicture = std::nullopt)
        : UserId(userId),
          Photo(std::move(photo)),
          FirstName(std::move(firstName)),
          City(std::move(city)),
          UserCode(std::move(userCode)),
          FirebaseId(std::move(firebaseId)),
          Banned(banned.value_or(false)),
          IsGhost(isGhost.value_or(false)),
          MinifiedProfilePicture(std::move(minifiedProfilePicture)) {
        CheckRequired();
    }

    std::optional<std::int64_t> UserId;
    std::optional<std::string> Photo;
    std::optional<std::string> FirstName;
    std::optional<std::string> City;
    std::optional<std::string> UserCode;
    std::optional<std::string> FirebaseId;
    std::optional<bool> Banned;
    std::optional<bool> IsGhost;
    std::optional<std::string> MinifiedProfilePicture;

    static constexpr auto members =
        std::tuple{Member("UserId", "user_id", &ZDFriendLightPreviewModel::UserId, json::Required),
                   Member("Photo", "photo", &ZDFriendLightPreviewModel::Photo, json::Required),
                   Member("FirstName", "first_name", &ZDFriendLightPreviewModel::FirstName, json::Required),
                   Member("City", "city", &ZDFriendLightPreviewModel::City, json::Required),
                   Member("UserCode", "user_code", &ZDFriendLightPreviewModel::UserCode, json::Required),
                   Member("FirebaseId", "firebase_id", &ZDFriendLightPreviewModel::FirebaseId),
                   Member("Banned", "banned", &ZDFriendLightPreviewModel::Banned),
                   Member("IsGhost", "is_ghost", &ZDFriendLightPreviewModel::IsGhost),
                   Member("MinifiedProfilePicture", "minified_profile_picture",
                          &ZDFriendLightPreviewModel::MinifiedProfilePicture)};

protected:
    ZDFriendLightPreviewModel() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
