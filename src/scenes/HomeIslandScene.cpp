#include <optional>
#include <utility>

#include "avatar/HappyWithAvatarPopup.h"
#include "avatar/PlayerSkinManager.h"
#include "input/CameraManager.h"
#include "input/MyInputManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Asset.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/VirtualCamera.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/AnimatedSkeleton.h"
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
// The avatar over the happy-with-avatar question's buttons, in the popup's
// pixels: the catalogue's avatar is about two world units tall.
constexpr engine::Vector3 kPopupAvatarPosition{0, 260, 0};
constexpr float kPopupAvatarScale = 150;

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

// The avatar's greeting: it waits in "idle" and waves once on "hello", then
// goes back to waiting.
engine::AnimatorController& GreetingController() {
    auto& controller = engine::Asset::Create<engine::AnimatorController>();
    controller.SetName("HappyWithAvatar");
    controller.parameters = {{.name = HappyWithAvatarPopup::kHelloTrigger,
                              .type = engine::AnimatorParameterType::Trigger,
                              .defaultFloat = 0,
                              .defaultInt = 0,
                              .defaultBool = false}};
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.states = {{.name = HappyWithAvatarPopup::kIdleState, .length = 2, .loop = true, .speed = 1},
                    {.name = "hello", .length = 1.5f, .loop = false, .speed = 1}};
    layer.transitions = {{.from = HappyWithAvatarPopup::kIdleState,
                          .to = "hello",
                          .conditions = {engine::AnimatorCondition::Trigger(HappyWithAvatarPopup::kHelloTrigger)},
                          .exitTime = std::nullopt},
                         {.from = "hello", .to = HappyWithAvatarPopup::kIdleState, .conditions = {}, .exitTime = 1.0f}};
    controller.layers = {std::move(layer)};
    return controller;
}

// The question's content: a copy of the own avatar on a skeleton of the
// catalogue's data, greeting each time the popup shows.
void BuildHappyWithAvatar(PopupManager& popups) {
    engine::Transform* parent = popups.transform().Find("happy_with_avatar");
    if (parent == nullptr) return;
    engine::GameObject& avatar = engine::GameObject::Create("Avatar", parent);
    avatar.transform().SetLocalPosition(kPopupAvatarPosition);
    avatar.transform().SetLocalScale({kPopupAvatarScale, kPopupAvatarScale, 1});
    auto& animated = avatar.AddComponent<skeleton::AnimatedSkeleton>();
    if (const PlayerSkinManager* catalogue = PlayerSkinManager::Instance()) {
        animated.skeletonDataAsset = catalogue->skeletonData;
    }
    auto& animator = avatar.AddComponent<engine::Animator>();
    animator.SetController(&GreetingController());
    avatar.AddComponent<engine::MeshRenderer>();
    auto& content = avatar.AddComponent<HappyWithAvatarPopup>();
    content.animatedSkeleton = &animated;
    content.animator = &animator;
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
    BuildHappyWithAvatar(objects.popups);
    BuildCameras();
    BuildGrounds();
    // The objects a new user's onboarding switches off join its list as the
    // island's features that need an avatar land.
    engine::GameObject::Create("OnboardingManager").AddComponent<OnboardingManager>();
}

}  // namespace scenes
