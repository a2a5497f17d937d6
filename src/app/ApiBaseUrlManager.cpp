/*
 * Builds service addresses by joining a host with a path prefix. The hosts sit in one resettable
 * record that the accessors hand out by mutable reference, so a write through them or a successful
 * LoadHosts changes every address built afterwards, while addresses already returned are copies
 * and keep the old host.
 */
#include "app/ApiBaseUrlManager.h"

#include <array>
#include <optional>
#include <utility>

#include "app/BuildManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Statics.h"
#include "platform/json/Json.h"

namespace {

ServiceHosts& Hosts() {
    static engine::ResettableStatic<ServiceHosts> hosts;
    return hosts.Get();
}

}  // namespace

std::string& ApiBaseUrlManager::ProdBaseUrl() {
    return Hosts().ProdBaseUrl;
}

std::string& ApiBaseUrlManager::DevBaseUrl() {
    return Hosts().DevBaseUrl;
}

std::string& ApiBaseUrlManager::LocalBaseUrlStr() {
    return Hosts().LocalBaseUrlStr;
}

SettingsLoad ApiBaseUrlManager::LoadHosts(const std::string& path) {
    const std::string failure = "Cannot read service hosts from " + path;
    const std::optional<std::string> text = engine::AtomicFile::Read(path);
    if (!text) return SettingsLoad::Failed(failure);
    auto read = json::Read<ServiceHosts>(*text);
    if (!read) return SettingsLoad::Failed(failure + ": " + read.error());
    // Reached only after the whole text has parsed, so a failure above leaves the current hosts as
    // they were.
    Hosts() = std::move(read).value();
    return {};
}

const std::string& ApiBaseUrlManager::UrlPrefix(NortaqService service) {
    // Indexed by the service's value; the table covers every member.
    static const std::array<std::string, 8> prefixes{"/user-api",         "/token-api", "/asset-api", "/friends-api",
                                                     "/notification-api", "/nft-api",   "/event-api", "/config-api"};
    // The order of the table must follow the enum's values; a value of 8 or more makes at() throw
    // std::out_of_range.
    return prefixes.at(static_cast<std::size_t>(service));
}

std::string ApiBaseUrlManager::GetBaseUrlStatic(NortaqService service) {
    // Without a BuildManager instance IsDebugMode is false, so outside a development run the
    // production host is used.
    const bool development =
        service != NortaqService::Config && (BuildManager::IsDebugMode() || engine::Application::isDevelopmentRun());
    return (development ? DevBaseUrl() : ProdBaseUrl()) + UrlPrefix(service);
}

std::string ApiBaseUrlManager::GetBaseUrl(NortaqService service) {
    return GetBaseUrlStatic(service);
}

std::string ApiBaseUrlManager::GetBaseUrl(NortaqService service, bool useLocal) {
    return useLocal ? LocalBaseUrlStr() + UrlPrefix(service) : GetBaseUrlStatic(service);
}
