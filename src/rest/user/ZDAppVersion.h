#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The application's version text on each phone platform.
class ZDAppVersion : public ModelBase<ZDAppVersion> {
public:
    explicit ZDAppVersion(std::optional<std::string> android, std::optional<std::string> ios = std::nullopt)
        : Android(std::move(android)), Ios(std::move(ios)) {
        CheckRequired();
    }

    std::optional<std::string> Android;
    std::optional<std::string> Ios;

    static constexpr auto members =
        std::tuple{Member("Android", "android", &ZDAppVersion::Android, json::Required, json::OmitDefault),
                   Member("Ios", "ios", &ZDAppVersion::Ios, json::Required, json::OmitDefault)};

protected:
    ZDAppVersion() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
