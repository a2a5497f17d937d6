#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"
#include "rest/user/ZDFriendLightPreviewModel.h"

namespace Com::Nortaq::ZDClient::Model {

// The light profiles the friends lookup found, and the service's error text.
// Both keys must be in a reply, even when null.
class ZDFriendUserLiteProfiles : public ModelBase<ZDFriendUserLiteProfiles> {
public:
    explicit ZDFriendUserLiteProfiles(std::optional<std::vector<ZDFriendLightPreviewModel>> friendProfiles,
                                      std::optional<std::string> error = std::nullopt)
        : FriendProfiles(std::move(friendProfiles)), Error(std::move(error)) {
        CheckRequired();
    }

    std::optional<std::vector<ZDFriendLightPreviewModel>> FriendProfiles;
    std::optional<std::string> Error;

    static constexpr auto members =
        std::tuple{Member("FriendProfiles", "friendProfiles", &ZDFriendUserLiteProfiles::FriendProfiles, json::Required,
                          json::OmitDefault),
                   Member("Error", "error", &ZDFriendUserLiteProfiles::Error, json::Required, json::OmitDefault)};

protected:
    ZDFriendUserLiteProfiles() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
