#include "app/BuildManager.h"
#include "app/ContentLoadingScreen.h"
#include "app/LoadSingletonOnCreate.h"
#include "app/LoginScreenLoadManager.h"
#include "app/SceneInformationManager.h"
#include "app/SceneLoadManager.h"
#include "app/SetPersistent.h"
#include "app/TokenManager.h"
#include "app/TransitionManager.h"
#include "bridge/HostReceivers.h"
#include "bridge/LumoReceiveMessages.h"
#include "bridge/NativeConnectionManager.h"
#include "bridge/PellmoorNativeCommands.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "scenes/SceneCatalog.h"
#include "scenes/Scenes.h"
#include "ui/CanvasGroupFadeTransition.h"
#include "ui/PopupManager.h"
#include "ui/PopupWindow.h"
#include "ui/ShowHideTransition.h"

namespace scenes {

namespace {

// The persistent managers of the world, made once by the start scene's loader
// and kept until logout.
engine::TemplatePtr ManagersTemplate() {
    if (auto existing = engine::Templates::Find("Managers")) return existing;
    return engine::Templates::Register("Managers", [](engine::GameObject& root) {
        root.AddComponent<SetPersistent>();
        root.AddComponent<BuildManager>();
    });
}

}  // namespace

engine::TemplatePtr ContentLoadingScreenTemplate() {
    if (auto existing = engine::Templates::Find("ContentLoadingScreen")) return existing;
    return engine::Templates::Register("ContentLoadingScreen", [](engine::GameObject& root) {
        auto& loader = root.AddComponent<ContentLoadingScreen>();
        loader.progressText =
            &engine::GameObject::Create("ProgressText", &root.transform()).AddComponent<engine::Text>();
    });
}

namespace {

// The scene router with the content scenes of the catalogue; kept across
// scenes, so it keeps driving a request through the bridge scene.
engine::TemplatePtr SceneLoadManagerTemplate() {
    if (auto existing = engine::Templates::Find("SceneLoadManager")) return existing;
    return engine::Templates::Register("SceneLoadManager", [](engine::GameObject& root) {
        root.AddComponent<SetPersistent>();
        auto& router = root.AddComponent<SceneLoadManager>();
        router.homeIslandScenePath = kHomeIsland.contentId;
        router.pellmoorScenePath = kPellmoor.contentId;
        router.nftScenePath = kNftLand.contentId;
        router.tolvaneScenePath = kTolvaneLand.contentId;
        router.quickJoinScenePath = kQuickJoin.contentId;
        router.vegasScenePath = kVegasLand.contentId;
        router.privateV2ScenePath = kPrivateV2Land.contentId;
        router.oneTileScenePath = kOneTileLand.contentId;
        for (const IdentifiedScene& scene : kJubbChatScenes) {
            router.jubbChatScenes.push_back({std::string(scene.identifier), std::string(scene.contentId)});
        }
        for (const IdentifiedScene& scene : kEventScenes) {
            router.eventScenes.push_back({std::string(scene.identifier), std::string(scene.contentId)});
        }
    });
}

// The host's receivers, kept across scenes from the start scene on: the bridge
// (made once per run and again after logout) and the quit command.
engine::TemplatePtr BridgeTemplate() {
    if (auto existing = engine::Templates::Find("NativeConnectionManager")) return existing;
    return engine::Templates::Register(std::string(hostreceivers::kBridge),
                                       [](engine::GameObject& root) { root.AddComponent<NativeConnectionManager>(); });
}

// Made after the bridge: it asks the host for a token, and the host hears
// "lumoInitialized" first.
engine::TemplatePtr TokenManagerTemplate() {
    if (auto existing = engine::Templates::Find("TokenManager")) return existing;
    return engine::Templates::Register("TokenManager", [](engine::GameObject& root) {
        root.AddComponent<SetPersistent>();
        root.AddComponent<TokenManager>();
    });
}

engine::TemplatePtr CommandsTemplate() {
    if (auto existing = engine::Templates::Find("PellmoorNativeCommands")) return existing;
    return engine::Templates::Register(std::string(hostreceivers::kCommands), [](engine::GameObject& root) {
        root.AddComponent<SetPersistent>();
        root.AddComponent<PellmoorNativeCommands>();
    });
}

engine::TemplatePtr PickersTemplate() {
    if (auto existing = engine::Templates::Find("LumoReceiveMessages")) return existing;
    return engine::Templates::Register(std::string(hostreceivers::kPickers), [](engine::GameObject& root) {
        root.AddComponent<SetPersistent>();
        root.AddComponent<LumoReceiveMessages>();
    });
}

// The black overlay and the load bar of scene changes; kept across scenes.
void BuildTransitionManager() {
    engine::GameObject& root = engine::GameObject::Create("TransitionManager");
    auto& manager = root.AddComponent<TransitionManager>();

    engine::GameObject& overlay = engine::GameObject::Create("BlackOverlay", &root.transform());
    manager.blackOverlay = &overlay.AddComponent<ShowHideTransition>();
    overlay.SetActive(false);

    engine::GameObject& container = engine::GameObject::Create("LoadBarContainer", &root.transform());
    container.AddComponent<ShowHideTransition>();
    manager.loadBarContainer = &container;
    manager.loadBarSlider =
        &engine::GameObject::Create("LoadBar", &container.transform()).AddComponent<engine::Slider>();
    container.SetActive(false);
}

void BuildLoginScreen(engine::Scene&) {
    engine::GameObject::Create("Main Camera").SetTag("MainCamera");
    engine::GameObject::Create("SceneInformationManager")
        .AddComponent<SceneInformationManager>()
        .sceneInformation.sceneType = SceneType::LoginScreen;
    engine::GameObject& loaders = engine::GameObject::Create("Loaders");
    loaders.AddComponent<LoadSingletonOnCreate>(ManagersTemplate());
    loaders.AddComponent<LoadSingletonOnCreate>(ContentLoadingScreenTemplate());
    loaders.AddComponent<LoadSingletonOnCreate>(SceneLoadManagerTemplate());
    loaders.AddComponent<LoadSingletonOnCreate>(BridgeTemplate());
    loaders.AddComponent<LoadSingletonOnCreate>(TokenManagerTemplate());
    loaders.AddComponent<LoadSingletonOnCreate>(CommandsTemplate());
    loaders.AddComponent<LoadSingletonOnCreate>(PickersTemplate());
    BuildTransitionManager();
    engine::GameObject::Create("LoginScreenLoadManager").AddComponent<LoginScreenLoadManager>();
    BuildPopups();
}

}  // namespace

void RegisterBuildScenes() {
    if (!engine::SceneManager::IsRegistered(kLoginScreen)) {
        engine::SceneManager::Register(kLoginScreen, BuildLoginScreen);
    }
    if (!engine::SceneManager::IsRegistered(kEmpty)) {
        engine::SceneManager::Register(kEmpty, BuildEmpty);
    }
    RegisterContentScenes();
}

}  // namespace scenes
