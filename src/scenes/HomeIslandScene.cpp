#include "input/CameraManager.h"
#include "input/MyInputManager.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/VirtualCamera.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "scenes/ContentScenes.h"
#include "scenes/WorldProps.h"
#include "ui/HomeIslandGUIManager.h"
#include "ui/HomeIslandPopupManager.h"
#include "ui/OnboardingManager.h"
#include "ui/PopupManager.h"
#include "ui/SendMessageToOnboardingManager.h"
#include "world/HomeIslandHUD.h"

namespace scenes {

namespace {

// The HUD's bottom bar in screen pixels, whose height the stick is raised
// by.
constexpr engine::Vector2 kBottomBarSize{1080, 160};
constexpr engine::Vector2 kPopupButtonSize{600, 200};

// The home-island interface: the HUD with its canvas and bottom bar, and
// the home island's own popups, under the GUI manager.
void BuildInterface(MyInputManager& input) {
    engine::GameObject& root = engine::GameObject::Create("HomeIslandGUIManager");
    engine::GameObject& hud = engine::GameObject::Create("HUD", &root.transform());
    engine::GameObject& bar = engine::GameObject::Create("BottomBar", &hud.transform());
    engine::RectTransform::Of(bar).SetSizeDelta(kBottomBarSize);
    input.homeIslandJoystickScootBottomReferenceAndroid = &engine::RectTransform::Of(bar);

    engine::GameObject& container = engine::GameObject::Create("PopupContainer", &root.transform());
    auto& islandPopups = root.AddComponent<HomeIslandPopupManager>();
    islandPopups.popupContainer = &engine::RectTransform::Of(container);
    islandPopups.popupCanvasGroup = &container.AddComponent<engine::CanvasGroup>();

    auto& gui = root.AddComponent<HomeIslandGUIManager>();
    gui.homeIslandPopupManager = &islandPopups;
    gui.hudHomeIsland = &hud;
    gui.hudHomeIslandCanvas = &hud.AddComponent<engine::Canvas>();
    gui.hudHomeIslandCanvasGroup = &hud.AddComponent<engine::CanvasGroup>();
    gui.homeIslandHUD = &hud.AddComponent<HomeIslandHUD>();
}

// A button of an onboarding popup: it closes the popups, then asks the
// onboarding manager for the step (closing first, since closing the popups
// also closes the closet that a step may open).
void OnboardingButton(PopupManager& popups, const char* popup, const char* name, const char* caption,
                      const char* message, engine::Vector2 position) {
    engine::Transform* parent = popups.transform().Find(popup);
    if (parent == nullptr) return;
    engine::GameObject& object = engine::GameObject::Create(name, parent);
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetSizeDelta(kPopupButtonSize);
    rect.SetAnchoredPosition(position);
    object.AddComponent<engine::Image>();
    engine::GameObject::Create("Label", &object.transform()).AddComponent<engine::Text>().SetText(caption);
    auto& send = object.AddComponent<SendMessageToOnboardingManager>();
    send.messageName = message;
    auto& button = object.AddComponent<engine::Button>();
    button.onClick().AddListener(&popups, static_cast<void (PopupManager::*)()>(&PopupManager::ShowPopup));
    button.onClick().AddListener(&send, &SendMessageToOnboardingManager::DoSendMessage);
}

// The onboarding's popups: the first asks for an avatar and opens the
// editor, the dismissable one likewise, and the last asks whether the user
// is happy with the new avatar.
void BuildOnboardingPopups(PopupManager& popups) {
    OnboardingButton(popups, "you_need_avatar", "Button", "Create my avatar", "GotoBodyEditor", {0, 0});
    OnboardingButton(popups, "you_need_avatar_dismissable", "Button", "Create my avatar", "GotoBodyEditor", {0, 0});
    OnboardingButton(popups, "happy_with_avatar", "Yes", "Looks great", "DoneWithFirstAvatar", {0, 120});
    OnboardingButton(popups, "happy_with_avatar", "No", "Start over", "ResetAvatar", {0, -120});
}

// The island's virtual camera, pointed at the player once it is spawned.
void BuildCameras() {
    engine::GameObject& root = engine::GameObject::Create("CameraManager");
    engine::GameObject& follow = engine::GameObject::Create("HomeIslandVirtualCamera", &root.transform());
    follow.transform().SetPosition({kHomeIsland.spawn.x, kHomeIsland.spawn.y, 0});
    auto& virtualCamera = follow.AddComponent<engine::VirtualCamera>();
    root.AddComponent<CameraManager>().virtualCameras = {&virtualCamera};
}

// The house north of the arrival point, whose walls stop the player, and a
// seat beside it.
void BuildGrounds() {
    engine::GameObject& house = engine::GameObject::Create("House");
    house.transform().SetPosition({kHomeIsland.spawn.x, kHomeIsland.spawn.y + 4, 0});
    house.AddComponent<engine::BoxCollider2D>().SetSize({4, 2});
    BuildSeat("Seat", {3.5f, -1, 0}, {3.5f, -2, 0});
}

}  // namespace

// The user's own island, played offline: the HUD, onboarding with its
// popups, and the cameras that follow the offline player.
void BuildHomeIsland(engine::Scene&) {
    ContentSceneObjects objects = BuildContentScene(
        kHomeIsland, {"guard", "you_need_avatar", "you_need_avatar_dismissable", "happy_with_avatar"});
    BuildInterface(objects.input);
    BuildOnboardingPopups(objects.popups);
    BuildCameras();
    BuildGrounds();
    // The objects a new user's onboarding switches off join its list as the
    // island's features that need an avatar land.
    engine::GameObject::Create("OnboardingManager").AddComponent<OnboardingManager>();
}

}  // namespace scenes
