#include "app/ApiBaseUrlManager.h"

#include <array>
#include <fstream>
#include <sstream>

#include "app/BuildManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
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

bool ApiBaseUrlManager::LoadHosts(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        engine::Log::Error("Cannot read service hosts from " + path);
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto read = json::Read<ServiceHosts>(text.str());
    if (!read) {
        engine::Log::Error("Cannot read service hosts from " + path + ": " + read.error());
        return false;
    }
    Hosts() = std::move(read).value();
    return true;
}

const std::string& ApiBaseUrlManager::UrlPrefix(NortaqService service) {
    // Indexed by the service's value; the table covers every member.
    static const std::array<std::string, 8> prefixes{"/user-api",         "/token-api", "/asset-api", "/friends-api",
                                                     "/notification-api", "/nft-api",   "/event-api", "/config-api"};
    return prefixes.at(static_cast<std::size_t>(service));
}

std::string ApiBaseUrlManager::GetBaseUrlStatic(NortaqService service) {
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
