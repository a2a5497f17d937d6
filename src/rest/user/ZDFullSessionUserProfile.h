#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"
#include "rest/user/ZDSessionUserProfile.h"
#include "rest/user/ZDUserSettings.h"

namespace Com::Nortaq::ZDClient::Model {

// The session user's whole record: profile, settings and the service's
// error text, each written as null when absent.
class ZDFullSessionUserProfile : public ModelBase<ZDFullSessionUserProfile> {
public:
    explicit ZDFullSessionUserProfile(std::optional<ZDSessionUserProfile> profile = std::nullopt,
                                      std::optional<ZDUserSettings> settings = std::nullopt,
                                      std::optional<std::string> error = std::nullopt)
        : Profile(std::move(profile)), Settings(std::move(settings)), Error(std::move(error)) {}

    std::optional<ZDSessionUserProfile> Profile;
    std::optional<ZDUserSettings> Settings;
    std::optional<std::string> Error;

    static constexpr auto members = std::tuple{Member("Profile", "profile", &ZDFullSessionUserProfile::Profile),
                                               Member("Settings", "settings", &ZDFullSessionUserProfile::Settings),
                                               Member("Error", "error", &ZDFullSessionUserProfile::Error)};
};

}  // namespace Com::Nortaq::ZDClient::Model
