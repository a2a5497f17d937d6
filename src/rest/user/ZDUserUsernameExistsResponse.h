/*
 * Holds one flag that JSON carries under the key exists.
 */
#pragma once

#include <tuple>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// Whether the user name asked about is taken.
class ZDUserUsernameExistsResponse : public ModelBase<ZDUserUsernameExistsResponse> {
public:
    // A bool argument has a value on every call, so there is no required check to run here.
    explicit ZDUserUsernameExistsResponse(bool exists) : Exists(exists) {}

    bool Exists = false;

    static constexpr auto members =
        std::tuple{Member("Exists", "exists", &ZDUserUsernameExistsResponse::Exists, json::Required)};

protected:
    ZDUserUsernameExistsResponse() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
