#include <filesystem>
#include <sstream>
#include <string>

#include "app/BuildManager.h"
#include "app/ContentLoadingScreen.h"
#include "app/LoadSingletonOnCreate.h"
#include "app/LoginScreenLoadManager.h"
#include "app/NetworkManager.h"
#include "app/PlayerManager.h"
#include "app/SceneInformationManager.h"
#include "app/SceneLoadManager.h"
#include "app/SessionUserManager.h"
#include "app/SetPersistent.h"
#include "app/TokenManager.h"
#include "app/TransitionManager.h"
#include "avatar/AssetApi.h"
#include "avatar/AvatarData.h"
#include "avatar/NetworkAvatarConfigManager.h"
#include "avatar/PlayerSkinManager.h"
#include "bridge/HostReceivers.h"
#include "bridge/LumoReceiveMessages.h"
#include "bridge/NativeConnectionManager.h"
#include "bridge/PellmoorNativeCommands.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "scenes/Layers.h"
#include "scenes/SceneCatalog.h"
#include "scenes/Scenes.h"
#include "ui/CanvasGroupFadeTransition.h"
#include "ui/GraphicsManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupWindow.h"
#include "ui/ShowHideTransition.h"

namespace scenes {

namespace {

// A new user's session-user text for development and debug logins. It is
// marked as test data, so outside the Debug build mode it leaves a blank user.
constexpr const char* kSamplePlayerJson =
    R"({"partyId":"","friendsList":[],"user":{"id":1001,"name":"Sample","userName":"sample",)"
    R"("userCode":"SAMPLE","age":"25"},"createAvatar":false,"isTestJson":true})";

// The build mode and the frame pacing, made once by the start scene's loader
// and kept until logout.
engine::TemplatePtr ManagersTemplate() {
    return engine::Templates::FindOrRegister("Managers", [](engine::GameObject& root) {
        root.AddComponent<SetPersistent>();
        root.AddComponent<BuildManager>();
        root.AddComponent<GraphicsManager>();
    });
}

}  // namespace

engine::TemplatePtr ContentLoadingScreenTemplate() {
    return engine::Templates::FindOrRegister("ContentLoadingScreen", [](engine::GameObject& root) {
        auto& loader = root.AddComponent<ContentLoadingScreen>();
        loader.progressText =
            &engine::GameObject::Create("ProgressText", &root.transform()).AddComponent<engine::Text>();
    });
}

namespace {

// The session user, the voice mode and badges, and the next-room state: each
// made once per run (and again after logout) and kept across scenes.
engine::TemplatePtr SessionUserManagerTemplate() {
    return engine::Templates::FindOrRegister("SessionUserManager", [](engine::GameObject& root) {
        root.AddComponent<SessionUserManager>().samplePlayerJson = kSamplePlayerJson;
    });
}

engine::TemplatePtr PlayerManagerTemplate() {
    return engine::Templates::FindOrRegister("PlayerManager", [](engine::GameObject& root) {
        root.AddComponent<PlayerManager>().offlinePlayerTemplate = OfflinePlayerTemplate();
    });
}

engine::TemplatePtr NetworkManagerTemplate() {
    return engine::Templates::FindOrRegister("NetworkManager",
                                             [](engine::GameObject& root) { root.AddComponent<NetworkManager>(); });
}

// The scene router with the content scenes of the catalogue; kept across
// scenes, so it keeps driving a request through the bridge scene.
engine::TemplatePtr SceneLoadManagerTemplate() {
    return engine::Templates::FindOrRegister("SceneLoadManager", [](engine::GameObject& root) {
        root.AddComponent<SetPersistent>();
        auto& router = root.AddComponent<SceneLoadManager>();
        router.SetScenes(kContentScenes);
    });
}

// The host's receivers, kept across scenes from the start scene on: the bridge
// (made once per run and again after logout) and the quit command.
engine::TemplatePtr BridgeTemplate() {
    return engine::Templates::FindOrRegister(std::string(hostreceivers::kBridge), [](engine::GameObject& root) {
        root.AddComponent<NativeConnectionManager>();
    });
}

// Made after the bridge: it asks the host for a token, and the host hears
// "lumoInitialized" first.
engine::TemplatePtr TokenManagerTemplate() {
    return engine::Templates::FindOrRegister("TokenManager", [](engine::GameObject& root) {
        root.AddComponent<SetPersistent>();
        root.AddComponent<TokenManager>();
    });
}

engine::TemplatePtr CommandsTemplate() {
    return engine::Templates::FindOrRegister(std::string(hostreceivers::kCommands), [](engine::GameObject& root) {
        root.AddComponent<SetPersistent>();
        root.AddComponent<PellmoorNativeCommands>();
    });
}

engine::TemplatePtr PickersTemplate() {
    return engine::Templates::FindOrRegister(std::string(hostreceivers::kPickers), [](engine::GameObject& root) {
        root.AddComponent<SetPersistent>();
        root.AddComponent<LumoReceiveMessages>();
    });
}

// The skin catalogue, from the avatar folder of the shipped data; kept until
// logout. Data that cannot be read is logged and leaves the catalogue empty.
engine::TemplatePtr PlayerSkinManagerTemplate() {
    return engine::Templates::FindOrRegister("PlayerSkinManager", [](engine::GameObject& root) {
        auto& catalogue = root.AddComponent<PlayerSkinManager>();
        if (std::optional<std::string> problem = avatardata::Configure(catalogue, avatardata::Folder())) {
            engine::Log::Error("PlayerSkinManager: " + *problem);
        }
    });
}

// The asset-service client, kept until logout, so the record is fetched once
// per login. The categories whose granted skins join the owned items come
// from the avatar folder, one per line; a missing file is logged and leaves
// none.
engine::TemplatePtr AssetApiTemplate() {
    return engine::Templates::FindOrRegister("AssetApi", [](engine::GameObject& root) {
        root.AddComponent<SetPersistent>();
        auto& client = root.AddComponent<AssetApi>();
        const std::string path =
            (std::filesystem::path(avatardata::Folder()) / avatardata::kInventoryCategoriesFile).string();
        const engine::TextAsset* categories = engine::TextAsset::Load(path);
        if (categories == nullptr) {
            engine::Log::Error("AssetApi: " + path + ": cannot be read");
            return;
        }
        std::istringstream lines(categories->text());
        for (std::string line; std::getline(lines, line);) {
            const auto first = line.find_first_not_of(" \t\r");
            if (first == std::string::npos) continue;
            client.InventoryCategories.push_back(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
        }
    });
}

// The item id map of the same folder, read whole. The manager keeps itself
// across scene loads, logout too, so it is made once per run. A map that
// cannot be read is logged and leaves the codes empty: every skin id then
// travels as none.
engine::TemplatePtr NetworkAvatarConfigManagerTemplate() {
    return engine::Templates::FindOrRegister("NetworkAvatarConfigManager", [](engine::GameObject& root) {
        auto& manager = root.AddComponent<NetworkAvatarConfigManager>();
        const std::string path = (std::filesystem::path(avatardata::Folder()) / avatardata::kItemIdsFile).string();
        manager.avatarConfigTextAsset = engine::TextAsset::Load(path);
        if (!manager.avatarConfigTextAsset)
            engine::Log::Error("NetworkAvatarConfigManager: " + path + ": cannot be read");
    });
}

// The black overlay and the load bar of scene changes; kept across scenes.
engine::TemplatePtr TransitionManagerTemplate() {
    return engine::Templates::FindOrRegister("TransitionManager", [](engine::GameObject& root) {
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
    });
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
    loaders.AddComponent<LoadSingletonOnCreate>(TransitionManagerTemplate());
    loaders.AddComponent<LoadSingletonOnCreate>(SessionUserManagerTemplate());
    loaders.AddComponent<LoadSingletonOnCreate>(PlayerManagerTemplate());
    loaders.AddComponent<LoadSingletonOnCreate>(NetworkManagerTemplate());
    loaders.AddComponent<LoadSingletonOnCreate>(PlayerSkinManagerTemplate());
    loaders.AddComponent<LoadSingletonOnCreate>(NetworkAvatarConfigManagerTemplate());
    loaders.AddComponent<LoadSingletonOnCreate>(AssetApiTemplate());
    engine::GameObject::Create("LoginScreenLoadManager").AddComponent<LoginScreenLoadManager>();
    BuildPopups();
}

}  // namespace

void RegisterBuildScenes() {
    ApplyLayers();
    if (!engine::SceneManager::IsRegistered(kLoginScreen)) {
        engine::SceneManager::Register(kLoginScreen, BuildLoginScreen);
    }
    if (!engine::SceneManager::IsRegistered(kEmpty)) {
        engine::SceneManager::Register(kEmpty, BuildEmpty);
    }
    RegisterContentScenes();
}

}  // namespace scenes
