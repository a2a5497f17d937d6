#pragma once

#include <tuple>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The user service's feature switches. None is required, so this one
// constructor also serves the reader: a switch the reply leaves out is off.
// All five are always written.
class ZDFeatureFlags : public ModelBase<ZDFeatureFlags> {
public:
    explicit ZDFeatureFlags(bool appleLoginEnabled = false, bool zendriaEnabled = false,
                            bool askForRatingEnabled = false, bool permissionRequiredEnabled = false,
                            bool zendriaFriendRequestEnabled = false)
        : AppleLoginEnabled(appleLoginEnabled),
          ZendriaEnabled(zendriaEnabled),
          AskForRatingEnabled(askForRatingEnabled),
          PermissionRequiredEnabled(permissionRequiredEnabled),
          ZendriaFriendRequestEnabled(zendriaFriendRequestEnabled) {}

    bool AppleLoginEnabled = false;
    bool ZendriaEnabled = false;
    bool AskForRatingEnabled = false;
    bool PermissionRequiredEnabled = false;
    bool ZendriaFriendRequestEnabled = false;

    static constexpr auto members = std::tuple{
        Member("AppleLoginEnabled", "apple_login_enabled", &ZDFeatureFlags::AppleLoginEnabled),
        Member("ZendriaEnabled", "zendria_enabled", &ZDFeatureFlags::ZendriaEnabled),
        Member("AskForRatingEnabled", "ask_for_rating_enabled", &ZDFeatureFlags::AskForRatingEnabled),
        Member("PermissionRequiredEnabled", "permission_required_enabled", &ZDFeatureFlags::PermissionRequiredEnabled),
        Member("ZendriaFriendRequestEnabled", "zendria_friend_request_enabled",
               &ZDFeatureFlags::ZendriaFriendRequestEnabled)};
};

}  // namespace Com::Nortaq::ZDClient::Model
