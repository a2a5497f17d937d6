#include "app/ContentLoadingScreen.h"
#include "app/LoadSingletonOnCreate.h"
#include "app/LoginScreenLoadManager.h"
#include "app/SetPersistent.h"
#include "app/TransitionManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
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
    return engine::Templates::Register("Managers",
                                       [](engine::GameObject& root) { root.AddComponent<SetPersistent>(); });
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

// One popup of the popup manager: a child found by its name, fading as a group.
engine::GameObject& Popup(engine::GameObject& manager, const char* name, PopupWindow::Type type) {
    engine::GameObject& popup = engine::GameObject::Create(name, &manager.transform());
    popup.AddComponent<engine::CanvasGroup>();
    popup.AddComponent<CanvasGroupFadeTransition>();
    popup.AddComponent<PopupWindow>().type = type;
    popup.SetActive(false);
    return popup;
}

// The start scene's popups: the tap-out panel and the generic dialog, which
// the content loader shows when a download fails.
void BuildPopups() {
    engine::GameObject& root = engine::GameObject::Create("Popups");
    engine::GameObject& close = engine::GameObject::Create("close", &root.transform());
    close.AddComponent<ShowHideTransition>();
    close.SetActive(false);

    engine::GameObject& dialog = Popup(root, "generic_dialog", PopupWindow::Type::NonTapOuttable);
    auto text = [&](const char* name) {
        return &engine::GameObject::Create(name, &dialog.transform()).AddComponent<engine::Text>();
    };
    engine::Text* header = text("Header");
    engine::Text* body = text("Text");
    engine::Text* button = text("ButtonText");

    auto& popups = root.AddComponent<PopupManager>();
    popups.genericHeader = header;
    popups.genericText = body;
    popups.genericButtonText = button;
}

void BuildLoginScreen(engine::Scene&) {
    engine::GameObject::Create("Main Camera").SetTag("MainCamera");
    engine::GameObject& loaders = engine::GameObject::Create("Loaders");
    loaders.AddComponent<LoadSingletonOnCreate>(ManagersTemplate());
    loaders.AddComponent<LoadSingletonOnCreate>(ContentLoadingScreenTemplate());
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
}

}  // namespace scenes
