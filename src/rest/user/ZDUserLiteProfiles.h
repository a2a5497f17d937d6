#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"
#include "rest/user/ZDFriendPreviewModel.h"

namespace Com::Nortaq::ZDClient::Model {

// The previews of the users a look-up found, with the service's error text.
class ZDUserLiteProfiles : public ModelBase<ZDUserLiteProfiles> {
public:
    explicit ZDUserLiteProfiles(std::optional<std::vector<ZDFriendPreviewModel>> profiles,
                                std::optional<std::string> error = std::nullopt)
        : Profiles(std::move(profiles)), Error(std::move(error)) {
        CheckRequired();
    }

    std::optional<std::vector<ZDFriendPreviewModel>> Profiles;
    std::optional<std::string> Error;

    static constexpr auto members =
        std::tuple{Member("Profiles", "profiles", &ZDUserLiteProfiles::Profiles, json::Required, json::OmitDefault),
                   Member("Error", "error", &ZDUserLiteProfiles::Error, json::Required, json::OmitDefault)};

protected:
    ZDUserLiteProfiles() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
