#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "platform/json/Value.h"
#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// One card of a profile: its kind and its content, which the client keeps
// as it was read and never looks into.
class ZDCardModuleItem : public ModelBase<ZDCardModuleItem> {
public:
    explicit ZDCardModuleItem(std::optional<std::string> type = std::nullopt, json::Value payload = {})
        : Type(std::move(type)), Payload(std::move(payload)) {}

    std::optional<std::string> Type;
    json::Value Payload;

    static constexpr auto members =
        std::tuple{Member("Type", "type", &ZDCardModuleItem::Type, json::OmitDefault),
                   Member("Payload", "payload", &ZDCardModuleItem::Payload, json::OmitDefault)};
};

}  // namespace Com::Nortaq::ZDClient::Model
