#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The short preview of a user that a land's guest list shows.
class ZDGuestPreviewModel : public ModelBase<ZDGuestPreviewModel> {
public:
    explicit ZDGuestPreviewModel(std::optional<std::int64_t> userId, std::optional<std::string> photo = std::nullopt,
                                 std::optional<std::string> firstName = std::nullopt)
        : UserId(userId), Photo(std::move(photo)), FirstName(std::move(firstName)) {
        CheckRequired();
    }

    std::optional<std::int64_t> UserId;
    std::optional<std::string> Photo;
    std::optional<std::string> FirstName;

    static constexpr auto members =
        std::tuple{Member("UserId", "user_id", &ZDGuestPreviewModel::UserId, json::Required),
                   Member("Photo", "photo", &ZDGuestPreviewModel::Photo, json::Required),
                   Member("FirstName", "first_name", &ZDGuestPreviewModel::FirstName, json::Required)};

protected:
    ZDGuestPreviewModel() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
