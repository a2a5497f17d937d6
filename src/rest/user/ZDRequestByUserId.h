#pragma once

#include <cstdint>
#include <tuple>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The body that names the one user an operation acts on.
class ZDRequestByUserId : public ModelBase<ZDRequestByUserId> {
public:
    explicit ZDRequestByUserId(std::int64_t userId) : UserId(userId) {}

    std::int64_t UserId = 0;

    static constexpr auto members =
        std::tuple{Member("UserId", "user_id", &ZDRequestByUserId::UserId, json::Required, json::OmitDefault)};

protected:
    ZDRequestByUserId() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
