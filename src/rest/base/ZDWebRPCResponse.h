#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"
#include "rest/user/ZDBanStatus.h"

namespace Com::Nortaq::ZDClient::Model {

// The reply of the item lookup shaped as a room service's web call.
class ZDWebRPCResponse : public ModelBase<ZDWebRPCResponse> {
public:
    ZDWebRPCResponse(std::int64_t resultCode, std::optional<std::string> message, std::optional<ZDBanStatus> data)
        : ResultCode(resultCode), Message(std::move(message)), Data(std::move(data)) {
        CheckRequired();
    }

    std::int64_t ResultCode = 0;
    std::optional<std::string> Message;
    std::optional<ZDBanStatus> Data;

    static constexpr auto members =
        std::tuple{Member("ResultCode", "ResultCode", &ZDWebRPCResponse::ResultCode, json::Required, json::OmitDefault),
                   Member("Message", "Message", &ZDWebRPCResponse::Message, json::Required, json::OmitDefault),
                   Member("Data", "Data", &ZDWebRPCResponse::Data, json::Required, json::OmitDefault)};

protected:
    ZDWebRPCResponse() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
