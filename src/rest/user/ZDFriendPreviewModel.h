#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The short preview of one user; every member is written, an absent one as
// null.
class ZDFriendPreviewModel : public ModelBase<ZDFriendPreviewModel> {
public:
    explicit ZDFriendPreviewModel(std::optional<std::int64_t> userId, std::optional<std::string> photo = std::nullopt,
                                  std::optional<std::string> firstName = std::nullopt,
                                  std::optional<std::string> city = std::nullopt,
                                  std::optional<std::string> userCode = std::nullopt,
                                  std::optional<std::string> firebaseId = std::nullopt)
        : UserId(userId),
          Photo(std::move(photo)),
          FirstName(std::move(firstName)),
          City(std::move(city)),
          UserCode(std::move(userCode)),
          FirebaseId(std::move(firebaseId)) {
        CheckRequired();
    }

    std::optional<std::int64_t> UserId;
    std::optional<std::string> Photo;
    std::optional<std::string> FirstName;
    std::optional<std::string> City;
    std::optional<std::string> UserCode;
    std::optional<std::string> FirebaseId;

    static constexpr auto members =
        std::tuple{Member("UserId", "user_id", &ZDFriendPreviewModel::UserId, json::Required),
                   Member("Photo", "photo", &ZDFriendPreviewModel::Photo, json::Required),
                   Member("FirstName", "first_name", &ZDFriendPreviewModel::FirstName, json::Required),
                   Member("City", "city", &ZDFriendPreviewModel::City, json::Required),
                   Member("UserCode", "user_code", &ZDFriendPreviewModel::UserCode, json::Required),
                   Member("FirebaseId", "firebase_id", &ZDFriendPreviewModel::FirebaseId)};

protected:
    ZDFriendPreviewModel() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
