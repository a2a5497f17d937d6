#include "support/LocalWorld.h"

#include <fstream>

#include "app/ApiBaseUrlManager.h"
#include "app/BuildManager.h"
#include "app/DeploymentSettings.h"
#include "app/RemoteConfigs.h"
#include "bridge/NativeConnectionManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/json/Value.h"
#include "scenes/Scenes.h"
#include "services/LocalDeployment.h"
#include "support/RunFramesUntil.h"

namespace testsupport {

namespace {
constexpr const char* kConfigPath = "/config-api/v2/";
constexpr const char* kConfigToken = "test-config-token";
constexpr const char* kBanStatusPath = "/moderation/user-ban-status";
}  // namespace

LocalWorld::LocalWorld() {
    DeploymentSettings::Current().ConfigurationServiceToken = kConfigToken;
    services.SetConfigurationToken(kConfigToken);
    for (auto& route : services.Routes()) {
        if (route.pattern.find(kConfigPath) != std::string::npos) {
            auto inner = route.handler;
            route.handler = [this, inner](const httplib::Request& req, httplib::Response& res) {
                ++configRequests;
                if (int status = NextConfigStatus()) {
                    res.status = status;
                    res.set_content(R"({"error":"busy"})", "application/json");
                    return;
                }
                inner(req, res);
            };
        }
        server.Route(route.method, route.pattern, route.handler);
    }
    for (auto& route : users.Routes()) {
        if (route.pattern.find(kBanStatusPath) != std::string::npos) {
            auto inner = route.handler;
            route.handler = [this, inner](const httplib::Request& req, httplib::Response& res) {
                if (std::optional<CannedReply> reply = NextBanStatus()) {
                    res.status = reply->status;
                    res.set_content(reply->body, "application/json");
                    return;
                }
                inner(req, res);
            };
        }
        server.Route(route.method, route.pattern, route.handler);
    }
    for (auto& route : store.Routes()) server.Route(route.method, route.pattern, route.handler);
    server.Start();
    localservices::PointWorldAt(server.Url(), services, store);
}

LocalWorld::~LocalWorld() {
    store.Stop();
    server.Stop();
}

void LocalWorld::LoadStartScene() {
    scenes::RegisterBuildScenes();
    engine::SceneManager::LoadScene(scenes::kLoginScreen);
    engine::World::Step(engine::Time::fixedDeltaTime());
    build = BuildManager::Instance();
    build->debugMode = BuildManager::DebugMode::Release;
    build->versionNumber = "1.2.3";
    bridge = NativeConnectionManager::Instance();
}

bool LocalWorld::FetchAdmins(const std::vector<std::int32_t>& admins) {
    std::ifstream file(WORLD_DATA_DIR "/remote_config.json");
    json::Value document = json::Value::parse(file);
    document["ADMIN_ID_LIST"] = {{"id", admins}};
    services.SetConfigFile(RemoteConfigs::RemoteEnvironments::ProdEnvId, document.dump());
    engine::Task<RemoteConfigs::ConfigResponse> fetch = RemoteConfigs::Instance().DoFetchConfigs();
    if (!RunFramesUntil([&] { return fetch.IsCompleted(); })) return false;
    return RemoteConfigs::Instance().getAdminIDList() == admins;
}

void LocalWorld::AnswerConfig(std::vector<int> statuses) {
    std::lock_guard lock(mutex_);
    configStatuses_.assign(statuses.begin(), statuses.end());
}

void LocalWorld::AnswerBanStatus(std::vector<CannedReply> replies) {
    std::lock_guard lock(mutex_);
    banStatuses_.assign(replies.begin(), replies.end());
}

std::optional<LocalWorld::CannedReply> LocalWorld::NextBanStatus() {
    std::lock_guard lock(mutex_);
    if (banStatuses_.empty()) return std::nullopt;
    CannedReply reply = banStatuses_.front();
    banStatuses_.pop_front();
    return reply;
}

int LocalWorld::NextConfigStatus() {
    std::lock_guard lock(mutex_);
    if (configStatuses_.empty()) return 0;
    int status = configStatuses_.front();
    configStatuses_.pop_front();
    return status;
}

}  // namespace testsupport
