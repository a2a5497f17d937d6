#pragma once

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"
#include "rest/user/ZDBanStatusItem.h"

namespace Com::Nortaq::ZDClient::Model {

// The reply to a ban status question: one item per user asked about.
class ZDBanStatusResponse : public ModelBase<ZDBanStatusResponse> {
public:
    explicit ZDBanStatusResponse(std::optional<std::vector<ZDBanStatusItem>> status) : Status(std::move(status)) {
        CheckRequired();
    }

    std::optional<std::vector<ZDBanStatusItem>> Status;

    static constexpr auto members =
        std::tuple{Member("Status", "status", &ZDBanStatusResponse::Status, json::Required, json::OmitDefault)};

protected:
    ZDBanStatusResponse() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
