#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/BuildManager.h"
#include "app/Singleton.h"
#include "platform/engine/Task.h"
#include "platform/json/Member.h"
#include "platform/json/Value.h"
#include "rest/base/ZDExternalConfigApi.h"
#include "rest/core/ApiResponse.h"

// The remote configuration document of one build mode. Keys are matched
// exactly and undeclared ones are ignored; a document without a required key
// cannot be read (text and object keys may hold null).
struct RemoteConfig {
    std::optional<std::string> GlobalSpace;
    std::int32_t GlobalSpaceMasterId = 0;
    std::int32_t GlobalSpaceMaxSize = 0;
    bool EnableAgoraPrivateRoom = false;
    bool EnableAgoraPrivateZone = false;
    bool EnableNFTLand = false;
    // Base addresses of each platform's content store; the version badge is
    // appended directly.
    std::optional<std::string> AndroidContentUrl;
    std::optional<std::string> IOSContentUrl;
    // Read but not used: the search suffix is built in.
    std::optional<std::string> ContentSearchMethod;
    // {"id": [user ids]}, read by RemoteConfigs::getAdminIDList.
    json::Value AdminIds;
    // Bytes.
    std::int64_t MaxAllowedImageSize = 0;
    // Milliseconds.
    std::int64_t BannerImageRepeatInterval = 0;
    // Seconds.
    float LoadingBarInterval = 0;
    // 0 to 1.
    float LoadingBarMaxValue = 0;

    static constexpr auto members = std::tuple{
        json::Member("GLOBAL_SPACE", &RemoteConfig::GlobalSpace, json::Required),
        json::Member("GLOBAL_SPACE_MASTER_ID", &RemoteConfig::GlobalSpaceMasterId, json::Required),
        json::Member("GLOBAL_SPACE_MAX_SIZE", &RemoteConfig::GlobalSpaceMaxSize, json::Required),
        json::Member("AGORA_PRIVATE_ROOM_ENABLED", &RemoteConfig::EnableAgoraPrivateRoom),
        json::Member("AGORA_PRIVATE_ZONE_ENABLED", &RemoteConfig::EnableAgoraPrivateZone, json::Required),
        json::Member("NFT_LAND_ENABLED", &RemoteConfig::EnableNFTLand, json::Required),
        json::Member("REMOTE_URL_ANDROID", &RemoteConfig::AndroidContentUrl, json::Required),
        json::Member("REMOTE_URL_IOS", &RemoteConfig::IOSContentUrl, json::Required),
        json::Member("SEARCH_METHOD", &RemoteConfig::ContentSearchMethod, json::Required),
        json::Member("ADMIN_ID_LIST", &RemoteConfig::AdminIds, json::Required),
        json::Member("MAX_ALLOWED_IMAGE_SIZE", &RemoteConfig::MaxAllowedImageSize, json::Required),
        json::Member("BANNER_IMAGE_REPEAT_INTERVAL", &RemoteConfig::BannerImageRepeatInterval, json::Required),
        json::Member("LOADING_BAR_INTERVAL", &RemoteConfig::LoadingBarInterval, json::Required),
        json::Member("LOADING_BAR_MAX_VALUE", &RemoteConfig::LoadingBarMaxValue, json::Required)};
};

// The world's remote configuration: fetched from the configuration service,
// it gives the content store's address and the switches and limits read
// across the world. Without a document the getters answer built-in defaults.
// One plain object for the whole run, made on first use; in a development
// run, making it also starts a fetch.
class RemoteConfigs : public Singleton<RemoteConfigs, SingletonRule::MadeOnFirstUse> {
public:
    using DebugMode = BuildManager::DebugMode;
    using ConfigResponse = Com::Nortaq::ZDClient::Client::ApiResponse<Com::Nortaq::ZDClient::Api::ExternalConfigs>;

    struct AdminIDList {
        std::vector<std::int32_t> id;

        static constexpr auto fields = std::tuple{json::Field("id", &AdminIDList::id)};
    };

    // The document's file name per build mode.
    struct RemoteEnvironments {
        static constexpr const char* DevEnvId = "lumo-udev.json";
        static constexpr const char* BetaEnvId = "lumo-ubeta.json";
        static constexpr const char* ProdEnvId = "lumo-uprod.json";
    };

    // The built-in content-store addresses. The bucket addresses are
    // deployment settings (DeploymentSettings).
    struct DefaultConfig {
        static constexpr const char* DefaultSearchMethod = "/entry_by_path/content/?path=";
        static constexpr const char* DebugBadge = "latest";
        static constexpr const char* BetaBadge = "Beta";

        // The release path of the platform's bucket: Android's on Android,
        // iOS's on any other platform.
        static std::string ProdUrl();
        // The bucket base address followed by ProdUrl.
        static std::string FallBackUrl();

    private:
        static std::string _baseUrl();
        static std::string _iOSProdUrl();
        static std::string _androidProdUrl();
    };

    // Fetches the document of the current build mode (the development file in
    // a development run). Always completes with a response: a refusal (400 and
    // above) as its status with the failure's message as error text, no
    // answer as status 0, and a 200 whose document cannot be read with the
    // reader's message as error text. Only a readable 200 replaces the held
    // document and sets the content address.
    engine::Task<ConfigResponse> DoFetchConfigs();

    // The content address becomes base + badge + the search suffix, the badge
    // being "latest" in the Debug and DebugConsoleOnly modes and the version
    // otherwise. A missing or empty base changes nothing.
    void SetPath(const std::optional<std::string>& baseAddress, const std::string& version);

    // The current content address, for the content store.
    static std::string RemoteUrl();

    const std::optional<RemoteConfig>& Config() const { return _config; }

    // The document's file name for a build mode; records both for the log.
    std::string GetEnvironmentId(DebugMode mode);

    std::string getPublicSpaceName() const;
    // As configured, 0 included.
    std::int32_t getPublicSpaceSize() const;
    // A configured 0 means the default.
    std::int32_t getPublicSpaceDefaultMaster() const;
    bool IsEnableAgoraPrivateRoom() const;
    bool IsEnableAgoraPrivateZone() const;
    bool IsNftLandEnabled() const;
    // None without a document.
    std::optional<std::vector<std::int32_t>> getAdminIDList() const;

    // The defaults while no document is held.
    std::string publicSpaceName = "globalSpace_fallback";
    std::int32_t publicSpaceSize = 50;
    std::int32_t publicSpaceMasterId = 1;

private:
    friend Singleton;
    RemoteConfigs();
    void OnFirstUse();

    std::shared_ptr<Com::Nortaq::ZDClient::Api::ZDExternalConfigApi> _api;
    std::optional<RemoteConfig> _config;
    std::string _remoteUrl;
    std::string _environmentId;
    DebugMode _debugMode = DebugMode::None;
};
