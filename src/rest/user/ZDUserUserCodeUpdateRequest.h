/*
 * Wraps one optional string as a JSON body under the key new_user_code.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The body that gives the session user a new user code.
class ZDUserUserCodeUpdateRequest : public ModelBase<ZDUserUserCodeUpdateRequest> {
public:
    explicit ZDUserUserCodeUpdateRequest(std::optional<std::string> newUserCode) : NewUserCode(std::move(newUserCode)) {
        // Reached once NewUserCode has its value; a model that starts from the protected default
        // constructor skips this call.
        CheckRequired();
    }

    std::optional<std::string> NewUserCode;

    static constexpr auto members = std::tuple{Member(
        "NewUserCode", "new_user_code", &ZDUserUserCodeUpdateRequest::NewUserCode, json::Required, json::OmitDefault)};

protected:
    ZDUserUserCodeUpdateRequest() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
