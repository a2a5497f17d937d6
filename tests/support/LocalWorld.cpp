#include "support/LocalWorld.h"

#include "app/ApiBaseUrlManager.h"
#include "app/BuildManager.h"
#include "app/DeploymentSettings.h"
#include "bridge/NativeConnectionManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "scenes/Scenes.h"
#include "services/LocalDeployment.h"

namespace testsupport {

namespace {
constexpr const char* kConfigPath = "/config-api/v2/";
constexpr const char* kConfigToken = "test-config-token";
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

void LocalWorld::AnswerConfig(std::vector<int> statuses) {
    std::lock_guard lock(mutex_);
    configStatuses_.assign(statuses.begin(), statuses.end());
}

int LocalWorld::NextConfigStatus() {
    std::lock_guard lock(mutex_);
    if (configStatuses_.empty()) return 0;
    int status = configStatuses_.front();
    configStatuses_.pop_front();
    return status;
}

}  // namespace testsupport
