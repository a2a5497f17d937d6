#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The one member table of a land's list entries (banned users, guests): the
// user's id, and the name and picture the service answers with.
template <typename Derived>
class ZDLandUserEntry : public ModelBase<Derived> {
public:
    std::int64_t UserId = 0;
    std::optional<std::string> UserName;
    std::optional<std::string> UserImage;

    static constexpr auto members =
        std::tuple{Member("UserId", "userId", &ZDLandUserEntry::UserId, json::Required, json::OmitDefault),
                   Member("UserName", "userName", &ZDLandUserEntry::UserName, json::OmitDefault),
                   Member("UserImage", "userImage", &ZDLandUserEntry::UserImage, json::OmitDefault)};

protected:
    ZDLandUserEntry() = default;
    ZDLandUserEntry(std::int64_t userId, std::optional<std::string> userName, std::optional<std::string> userImage)
        : UserId(userId), UserName(std::move(userName)), UserImage(std::move(userImage)) {}
};

// One entry of a land's ban list.
class ZDBannedUser : public ZDLandUserEntry<ZDBannedUser> {
public:
    explicit ZDBannedUser(std::int64_t userId, std::optional<std::string> userName = std::nullopt,
                          std::optional<std::string> userImage = std::nullopt)
        : ZDLandUserEntry(userId, std::move(userName), std::move(userImage)) {}

protected:
    ZDBannedUser() = default;
    friend struct json::Access;
};

// One entry of a land's guest list.
class ZDGuestUser : public ZDLandUserEntry<ZDGuestUser> {
public:
    explicit ZDGuestUser(std::int64_t userId, std::optional<std::string> userName = std::nullopt,
                         std::optional<std::string> userImage = std::nullopt)
        : ZDLandUserEntry(userId, std::move(userName), std::move(userImage)) {}

protected:
    ZDGuestUser() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
