/*
 * Chooses, fetches and holds the remote configuration, and derives from it the address the content
 * store loads from. The constructor starts with the built-in release address, so RemoteUrl has an
 * answer before any fetch. DoFetchConfigs picks a file by build mode, reads the document and
 * passes its platform address to SetPath, which builds the full address. The getters read the held
 * document and fall back to defaults while there is none.
 */
#include "app/RemoteConfigs.h"

#include <exception>
#include <string_view>
#include <utility>

#include "app/DeploymentSettings.h"
#include "app/TokenManager.h"
#include "platform/bundles/ContentStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "rest/core/ApiException.h"

namespace {

namespace Client = Com::Nortaq::ZDClient::Client;
namespace Api = Com::Nortaq::ZDClient::Api;
using DebugMode = RemoteConfigs::DebugMode;

bool IsAndroid() {
    return engine::Application::platform() == engine::RuntimePlatform::Android;
}

// Without a BuildManager the mode is None, which selects the production file and the version
// badge.
DebugMode CurrentMode() {
    BuildManager* build = BuildManager::Instance();
    return build != nullptr ? build->debugMode : DebugMode::None;
}

std::string CurrentVersion() {
    BuildManager* build = BuildManager::Instance();
    return build != nullptr ? build->versionNumber : std::string();
}

// Builds a response without data. Callers pass status 0 when no answer came, so they need no
// headers or body either.
RemoteConfigs::ConfigResponse Failure(int status, std::optional<Client::HeaderMultimap> headers,
                                      std::optional<std::string> body, std::string message) {
    RemoteConfigs::ConfigResponse response(status, std::move(headers), std::nullopt, std::move(body));
    response.SetErrorText(std::move(message));
    return response;
}

}  // namespace

std::string RemoteConfigs::DefaultConfig::_baseUrl() {
    return DeploymentSettings::Current().ContentBucketBaseUrl;
}

std::string RemoteConfigs::DefaultConfig::_iOSProdUrl() {
    return DeploymentSettings::Current().IOSReleasePath;
}

std::string RemoteConfigs::DefaultConfig::_androidProdUrl() {
    return DeploymentSettings::Current().AndroidReleasePath;
}

std::string RemoteConfigs::DefaultConfig::ProdUrl() {
    return IsAndroid() ? _androidProdUrl() : _iOSProdUrl();
}

// The two settings are joined as they stand, with no separator added between them.
std::string RemoteConfigs::DefaultConfig::FallBackUrl() {
    return _baseUrl() + ProdUrl();
}

RemoteConfigs::RemoteConfigs() : _remoteUrl(DefaultConfig::FallBackUrl()) {}

void RemoteConfigs::OnFirstUse() {
    // The store gets a function, not a string, so an address set later by SetPath is what the next
    // call returns.
    bundles::ContentStore::SetRemoteUrlSource(&RemoteConfigs::RemoteUrl);
    if (engine::Application::isDevelopmentRun()) {
        // The fetch is not awaited here; its outcome shows in the held document and address, not
        // in this response.
        engine::Task<ConfigResponse> startup = DoFetchConfigs();
        static_cast<void>(startup);
    }
}

engine::Task<RemoteConfigs::ConfigResponse> RemoteConfigs::DoFetchConfigs() {
    // The endpoint is made once and reused by later fetches. It has to be tested again after the
    // await, because another fetch may have run meanwhile.
    if (!_api) {
        engine::Task<std::shared_ptr<Client::Configuration>> made = TokenManager::GetExternalConfigConfiguration(false);
        std::shared_ptr<Client::Configuration> configuration = co_await made;
        // Of two first fetches, the first to get here makes the endpoint.
        if (!_api) _api = std::make_shared<Api::ZDExternalConfigApi>(configuration);
    }
    const std::string file =
        GetEnvironmentId(engine::Application::isDevelopmentRun() ? DebugMode::Debug : CurrentMode());

    std::optional<ConfigResponse> failure;
    std::optional<ConfigResponse> answer;
    // The handlers differ in what they keep: a service refusal carries its own status, headers and
    // body, while other exceptions leave just a text and status 0. Callers therefore get a
    // response instead of an exception from the request.
    try {
        engine::Task<ConfigResponse> sent = _api->GetExternalConfigsWithHttpInfoAsync(file);
        answer.emplace(co_await sent);
    } catch (const Client::ApiException& error) {
        failure = Failure(error.ErrorCode(), error.Headers(), error.ErrorContent(), error.Message());
    } catch (const std::exception& error) {
        failure = Failure(0, std::nullopt, std::nullopt, error.what());
    } catch (...) {
        failure = Failure(0, std::nullopt, std::nullopt, "Unknown error fetching " + file);
    }
    if (failure) co_return std::move(*failure);

    ConfigResponse response = std::move(*answer);
    // Another status that raised no exception goes back as it came, and the document and address
    // from an earlier fetch stay in force.
    if (response.StatusCode() != 200) co_return response;
    auto read = json::Read<RemoteConfig>(response.RawContent().value_or(""));
    if (!read) {
        response.SetErrorText(read.error());
        co_return response;
    }
    // Reached only with a readable document. If its address for this platform is null or empty,
    // the new switches and limits still apply while the old address remains.
    _config = std::move(read).value();
    SetPath(IsAndroid() ? _config->AndroidContentUrl : _config->IOSContentUrl, CurrentVersion());
    co_return response;
}

void RemoteConfigs::SetPath(const std::optional<std::string>& baseAddress, const std::string& version) {
    if (!baseAddress || baseAddress->empty()) return;
    const DebugMode mode = CurrentMode();
    const bool latest = mode == DebugMode::Debug || mode == DebugMode::DebugConsoleOnly;
    // The parts are joined without separators, so the base must end where the badge begins: base
    // "B/" in Debug mode gives "B/latest/entry_by_path/content/?path=".
    _remoteUrl = *baseAddress + (latest ? DefaultConfig::DebugBadge : version) + DefaultConfig::DefaultSearchMethod;
    engine::Log::Info("Setting Remote URL: " + _remoteUrl + "\nFor environment: " + _environmentId +
                      "\nFor Mode: " + std::string(BuildManager::ModeName(_debugMode)));
}

std::string RemoteConfigs::RemoteUrl() {
    return Instance()._remoteUrl;
}

// Several modes share a file: both debug modes use the development one, and None counts as
// Release.
std::string RemoteConfigs::GetEnvironmentId(DebugMode mode) {
    _debugMode = mode;
    switch (mode) {
        case DebugMode::Debug:
        case DebugMode::DebugConsoleOnly:
            _environmentId = RemoteEnvironments::DevEnvId;
            break;
        case DebugMode::Beta:
            _environmentId = RemoteEnvironments::BetaEnvId;
            break;
        case DebugMode::None:
        case DebugMode::Release:
            _environmentId = RemoteEnvironments::ProdEnvId;
            break;
    }
    return _environmentId;
}

// A null name in the document also gives the default.
std::string RemoteConfigs::getPublicSpaceName() const {
    return _config && _config->GlobalSpace ? *_config->GlobalSpace : publicSpaceName;
}

std::int32_t RemoteConfigs::getPublicSpaceSize() const {
    return _config ? _config->GlobalSpaceMaxSize : publicSpaceSize;
}

std::int32_t RemoteConfigs::getPublicSpaceDefaultMaster() const {
    return _config && _config->GlobalSpaceMasterId != 0 ? _config->GlobalSpaceMasterId : publicSpaceMasterId;
}

bool RemoteConfigs::IsEnableAgoraPrivateRoom() const {
    return _config && _config->EnableAgoraPrivateRoom;
}

bool RemoteConfigs::IsEnableAgoraPrivateZone() const {
    return _config && _config->EnableAgoraPrivateZone;
}

bool RemoteConfigs::IsNftLandEnabled() const {
    return _config && _config->EnableNFTLand;
}

// The list is kept as raw JSON in the document and is converted on each call, by writing it to
// text and reading that into AdminIDList. A list that cannot be read also gives none, so callers
// cannot tell that case from a missing document.
std::optional<std::vector<std::int32_t>> RemoteConfigs::getAdminIDList() const {
    if (!_config) return std::nullopt;
    const std::string text = _config->AdminIds.dump();
    engine::Log::Info("admin list: " + text);
    auto read = json::Read<AdminIDList>(text);
    if (!read) return std::nullopt;
    return std::move(read).value().id;
}
