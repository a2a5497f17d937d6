#pragma once

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"
#include "rest/user/ZDCardModuleItem.h"

namespace Com::Nortaq::ZDClient::Model {

// The cards of a profile, in the order shown.
class ZDCardModules : public ModelBase<ZDCardModules> {
public:
    explicit ZDCardModules(std::optional<std::vector<ZDCardModuleItem>> modules) : Modules(std::move(modules)) {
        CheckRequired();
    }

    std::optional<std::vector<ZDCardModuleItem>> Modules;

    static constexpr auto members =
        std::tuple{Member("Modules", "modules", &ZDCardModules::Modules, json::Required, json::OmitDefault)};

protected:
    ZDCardModules() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
