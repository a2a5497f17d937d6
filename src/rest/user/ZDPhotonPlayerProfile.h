#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The short profile of a realtime room's player: the user's id and first
// name, both always written, an absent one as null.
class ZDPhotonPlayerProfile : public ModelBase<ZDPhotonPlayerProfile> {
public:
    explicit ZDPhotonPlayerProfile(std::optional<std::int64_t> userId,
                                   std::optional<std::string> firstName = std::nullopt)
        : UserId(userId), FirstName(std::move(firstName)) {
        CheckRequired();
    }

    std::optional<std::int64_t> UserId;
    std::optional<std::string> FirstName;

    static constexpr auto members =
        std::tuple{Member("UserId", "user_id", &ZDPhotonPlayerProfile::UserId, json::Required),
                   Member("FirstName", "first_name", &ZDPhotonPlayerProfile::FirstName, json::Required)};

protected:
    ZDPhotonPlayerProfile() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
