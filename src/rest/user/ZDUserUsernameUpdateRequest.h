/*
 * Wraps one optional string as a JSON body under the key new_username.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The body that gives the session user a new user name.
class ZDUserUsernameUpdateRequest : public ModelBase<ZDUserUsernameUpdateRequest> {
public:
    explicit ZDUserUsernameUpdateRequest(std::optional<std::string> newUsername) : NewUsername(std::move(newUsername)) {
        CheckRequired();
    }

    // An absent name and an empty one are different states; OmitDefault in the table below leaves
    // the absent one out of the JSON.
    std::optional<std::string> NewUsername;

    static constexpr auto members = std::tuple{Member(
        "NewUsername", "new_username", &ZDUserUsernameUpdateRequest::NewUsername, json::Required, json::OmitDefault)};

protected:
    ZDUserUsernameUpdateRequest() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
