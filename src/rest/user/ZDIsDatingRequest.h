#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>

#include "rest/core/ModelBase.h"
#include "rest/user/ZDDatingStatus.h"

namespace Com::Nortaq::ZDClient::Model {

// Whether a user is dating. No operation of the client sends it.
class ZDIsDatingRequest : public ModelBase<ZDIsDatingRequest> {
public:
    explicit ZDIsDatingRequest(std::int64_t userId, ZDDatingStatus datingStatus = {})
        : DatingStatus(datingStatus), UserId(userId) {}

    // The enumeration member comes first in JSON.
    ZDDatingStatus DatingStatus{};
    std::int64_t UserId = 0;

    static constexpr auto members = std::tuple{
        Member("DatingStatus", "dating_status", &ZDIsDatingRequest::DatingStatus, json::Required, json::OmitDefault),
        Member("UserId", "user_id", &ZDIsDatingRequest::UserId, json::Required, json::OmitDefault)};
    // The constructor's order: the user first.
    static constexpr std::array<std::size_t, 2> schema{1, 0};

protected:
    ZDIsDatingRequest() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
