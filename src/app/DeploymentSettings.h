#pragma once

#include <string>
#include <tuple>

#include "app/SettingsLoad.h"
#include "platform/json/Member.h"

// The deployment's credentials, content-store addresses and the room
// service's application version. They are settings,
// never code: the defaults here are neutral values for a world run against
// the local services, and a deployment's real values come only from its
// settings file (data/deployment_settings.json, read by Load). None of them
// is ever written to the log.
struct DeploymentSettings {
    // Sent to the configuration service after "Token-V2 ".
    std::string ConfigurationServiceToken = "local-config-token";
    // The Base64 "user:password" a development run signs in with under "Basic".
    std::string DevelopmentCredential = "bG9jYWwtZGV2ZWxvcGVyOmxvY2FsLXBhc3N3b3Jk";
    // The content store's bucket API, ending in "/".
    std::string ContentBucketBaseUrl = "http://localhost:5000/content-store/";
    // Each platform's bucket: its id followed by "/release_by_badge/".
    std::string IOSReleasePath = "ios-bucket/release_by_badge/";
    std::string AndroidReleasePath = "android-bucket/release_by_badge/";
    // The room service's application version: only clients of one version
    // meet, and it is part of the full room id voice names its channels by.
    std::string RoomServiceAppVersion = "1";

    static constexpr auto fields =
        std::tuple{json::Field("ConfigurationServiceToken", &DeploymentSettings::ConfigurationServiceToken),
                   json::Field("DevelopmentCredential", &DeploymentSettings::DevelopmentCredential),
                   json::Field("ContentBucketBaseUrl", &DeploymentSettings::ContentBucketBaseUrl),
                   json::Field("IOSReleasePath", &DeploymentSettings::IOSReleasePath),
                   json::Field("AndroidReleasePath", &DeploymentSettings::AndroidReleasePath),
                   json::Field("RoomServiceAppVersion", &DeploymentSettings::RoomServiceAppVersion)};

    // The settings in force; a fresh world starts from the defaults.
    static DeploymentSettings& Current();
    // Replaces the settings with those of a settings file; keys the file
    // leaves out take the defaults. An unreadable file changes nothing and
    // gives a failed load, logged, that names no value of the file.
    static SettingsLoad Load(const std::string& path);
};
