#include "scenes/ContentScenes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/DefaultSpawnPoint.h"
#include "app/EventManager.h"
#include "app/PauseManager.h"
#include "app/SceneInformationManager.h"
#include "avatar/InventoryPanel.h"
#include "avatar/LootBoxPopup.h"
#include "avatar/OtherPlayerZoomRenderTextureCamera.h"
#include "avatar/PlayerInventoryManager.h"
#include "avatar/PlayerSkinManager.h"
#include "input/AddGraphicRaycasterToMultiTouchHandler.h"
#include "input/CameraClickHandler.h"
#include "input/CameraPanning.h"
#include "input/Camera_Sound.h"
#include "input/MultiTouchTapHandler.h"
#include "input/MyInputManager.h"
#include "input/SendClicksToCamera.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Asset.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Statics.h"
#include "platform/engine/Template.h"
#include "platform/engine/VirtualCamera.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "rooms/AdminAPI.h"
#include "rooms/CullReservedSlots.h"
#include "rooms/KickPlayerManager.h"
#include "rooms/KickPlayerUI.h"
#include "rooms/Pellmoor_Network.h"
#include "rooms/PhotonAnalytics.h"
#include "rooms/TeamRoomJoin.h"
#include "scenes/Closet.h"
#include "scenes/Layers.h"
#include "scenes/Scenes.h"
#include "ui/CanvasGroupFadeTransition.h"
#include "ui/ConnectingPopup.h"
#include "ui/EventSystemManager.h"
#include "ui/PellmoorGUIManager.h"
#include "ui/PopupManager.h"

namespace scenes {

namespace {

// The camera sits in front of the world, which lies at depth 0; the sky
// behind it, far enough around the spawn to fill every view.
constexpr float kCameraDepth = -10;
constexpr float kSkyDepth = 50;
constexpr float kSkySize = 1000;

// The stick, in screen pixels of the controls' canvas: it rests at the
// bottom left, and the touch area that brings it under the finger covers
// the screen's lower left quarter up to kTeleporterAreaTop (fractions of
// the screen).
constexpr engine::Vector2 kStickRest{270, 420};
constexpr float kStickSize = 240;
constexpr float kStickDotSize = 100;
constexpr engine::Vector2 kTeleporterAreaTop{0.5f, 0.4f};
// The stick gives its full value once the finger is this many radii from
// its centre: at the rim of the circle.
constexpr float kStickMovementRange = 1;

// The world sounds every content scene carries: a hop, landing in a seat, a
// refused action, a kart bumping into something, the emotes' sounds (one
// for an emote without a sound of its own) and the skating loop, whose
// volume the skaters copy; length in seconds.
struct WorldSound {
    std::string_view name;
    float length;
    float volume;
};
constexpr WorldSound kWorldSounds[] = {
    {"hop", 0.35f, 0.8f},          {"sit_down", 0.3f, 0.8f},   {"no_can_do", 0.4f, 0.7f},
    {"gokart_bounce", 0.3f, 0.6f}, {"emoji_none", 0.6f, 0.8f}, {"emoji_wave", 0.8f, 0.8f},
    {"emoji_laugh", 0.9f, 0.8f},   {"party_horn", 1.0f, 0.8f}, {"ice_skating", 1.5f, 0.25f},
};

// A rectangle at the stick's rest, anchored to the canvas's bottom left.
void PlaceAtStickRest(engine::GameObject& object) {
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetSizeDelta({kStickSize, kStickSize});
    rect.SetAnchoredPosition(kStickRest);
}

// The on-screen controls on an overlay canvas (its units are screen pixels):
// the touch area that moves the stick under the finger, behind the stick
// itself, the stick's rest point, and the button that stands in for that
// area while a new user has no avatar. The canvas registers itself with the
// touch dispatcher, so the controls take their fingers before the world.
MyInputManager& BuildControls() {
    engine::GameObject& controls = engine::GameObject::Create("Controls");
    controls.SetLayer(kUiLayer);
    controls.AddComponent<engine::Canvas>();
    controls.AddComponent<engine::GraphicRaycaster>();
    controls.AddComponent<AddGraphicRaycasterToMultiTouchHandler>();

    engine::GameObject& area = engine::GameObject::Create("JoystickTeleporter", &controls.transform());
    engine::RectTransform& areaRect = engine::RectTransform::Of(area);
    areaRect.SetAnchorMin({0, 0});
    areaRect.SetAnchorMax(kTeleporterAreaTop);
    areaRect.SetSizeDelta({0, 0});
    // Seen by touches, not by the user.
    area.AddComponent<engine::Image>().SetColor(engine::Color(1, 1, 1, 0));
    auto& teleporter = area.AddComponent<MyOnScreenStickTeleporter>();

    engine::GameObject& stick = engine::GameObject::Create("Joystick", &controls.transform());
    PlaceAtStickRest(stick);
    stick.AddComponent<engine::Image>();
    engine::GameObject& dot = engine::GameObject::Create("JoystickVisual", &stick.transform());
    engine::RectTransform::Of(dot).SetSizeDelta({kStickDotSize, kStickDotSize});
    dot.AddComponent<engine::Image>().SetRaycastTarget(false);
    auto& joystick = stick.AddComponent<MyOnScreenStick>();
    joystick.joystickVisual = &dot;
    joystick.movementRange = kStickMovementRange;

    engine::GameObject& rest = engine::GameObject::Create("ReturnPoint", &controls.transform());
    PlaceAtStickRest(rest);
    teleporter.returnPoint = &rest;
    teleporter.myOnScreenStick = &joystick;

    engine::GameObject& needAvatar = engine::GameObject::Create("PressToNeedAvatar", &controls.transform());
    auto& button = needAvatar.AddComponent<engine::Button>();
    button.SetEnabled(false);

    auto& input = controls.AddComponent<MyInputManager>();
    input.joystick = &joystick;
    input.teleporter = &teleporter;
    input.pressToNeedAvatar = &button;
    return input;
}

// The main camera's own components: the touch dispatcher, which hit-tests
// the world on the touch layer, the handler of taps on the sky, and the
// world sounds, one child of "Sounds" each.
void EquipMainCamera(engine::GameObject& camera) {
    camera.AddComponent<MultiTouchTapHandler>().layerMask = engine::LayerMask(1 << kTouchLayer);
    camera.AddComponent<CameraClickHandler>();
    engine::GameObject& parent = engine::GameObject::Create("Sounds", &camera.transform());
    for (const WorldSound& row : kWorldSounds) {
        engine::GameObject& sound = engine::GameObject::Create(std::string(row.name), &parent.transform());
        auto& source = sound.AddComponent<engine::AudioSource>();
        source.clip = std::make_shared<engine::AudioClip>(std::string(row.name), row.length);
        source.volume = row.volume;
    }
    camera.AddComponent<Camera_Sound>().soundParent = &parent;
}

// The sky behind the world: a tap that reaches it (nothing in front took the
// finger) goes to the camera's click handler.
void BuildSky(const ContentScene& scene) {
    engine::GameObject& sky = engine::GameObject::Create("Sky");
    sky.SetTag("sky");
    sky.SetLayer(kTouchLayer);
    sky.transform().SetPosition({scene.spawn.x, scene.spawn.y, kSkyDepth});
    auto& collider = sky.AddComponent<engine::BoxCollider2D>();
    collider.SetSize({kSkySize, kSkySize});
    // Players walk through it.
    collider.SetIsTrigger(true);
    sky.AddComponent<SendClicksToCamera>();
}

// The admins' tools: the kick tool behind its icon, which stays hidden unless
// the user is an admin, and the ban check.
void BuildAdminTools() {
    engine::GameObject& tool = engine::GameObject::Create("KickPlayerManager");
    tool.AddComponent<engine::Canvas>();
    auto& kick = tool.AddComponent<KickPlayerManager>();
    auto& toggle = tool.AddComponent<KickPlayerUI>();

    engine::GameObject& icon = engine::GameObject::Create("KickToolIcon", &tool.transform());
    toggle.iconSprite = &icon.AddComponent<engine::Image>();
    toggle.menuOpenColor = engine::Color(1, 0.6f, 0.6f);
    icon.AddComponent<engine::Button>().onClick().AddListener(&toggle, &KickPlayerUI::ToggleMenu);
    icon.SetActive(false);
    kick.button = &icon;

    engine::GameObject& view = engine::GameObject::Create("KickPlayerPopup", &tool.transform());
    view.AddComponent<engine::CanvasGroup>();
    view.AddComponent<CanvasGroupFadeTransition>();
    toggle.popupView = &view;
    auto label = [&](const char* name) {
        return &engine::GameObject::Create(name, &view.transform()).AddComponent<engine::Text>();
    };
    kick.m_Dropdown = &engine::GameObject::Create("Players", &view.transform()).AddComponent<engine::Dropdown>();
    kick.m_TizmoIdText = label("TizmoId");
    kick.m_Counter = label("Counter");
    auto& kickButton = engine::GameObject::Create("KickButton", &view.transform()).AddComponent<engine::Button>();
    kickButton.onClick().AddListener(&kick, &KickPlayerManager::KickSelectedUser);
    kick.kickButton = &kickButton;
    // The chosen player's picture: a camera a unit above the player's feet,
    // seeing the world but the interface, drawn into the popup while it is
    // open. One texture serves every room scene's tool: one per scene would
    // keep its pixels after the scene is gone.
    static engine::ResettableStatic<engine::Ref<engine::RenderTexture>> shared;
    if (!*shared) {
        auto& made = engine::Asset::Create<engine::RenderTexture>(256, 256, 24);
        made.SetName("KickPlayerPreview");
        *shared = &made;
    }
    engine::RenderTexture& previewTexture = **shared;
    engine::GameObject& previewCamera = engine::GameObject::Create("PlayerPreviewCamera", &view.transform());
    previewCamera.transform().SetLocalPosition({0, 1, -10});
    auto& camera = previewCamera.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(1.2f);
    camera.SetBackgroundColor(engine::Color::Clear());
    camera.SetCullingMask(~(1 << kUiLayer));
    camera.SetTargetTexture(&previewTexture);
    kick.m_Camera = &previewCamera.AddComponent<OtherPlayerZoomRenderTextureCamera>();
    auto& picture = engine::GameObject::Create("PlayerPreview", &view.transform()).AddComponent<engine::RawImage>();
    picture.SetTexture(&previewTexture);
    picture.SetRaycastTarget(false);
    view.SetActive(false);

    engine::GameObject::Create("AdminAPI").AddComponent<AdminAPI>();
}

// The gift popup's content: the avatar that wears the gift, shown for a few
// seconds; then the content switches itself off, which ends the popup.
class GiftShowing : public engine::Component {
public:
    float showSeconds = 3;

    void OnEnable() override {
        Invoke([this] { gameObject().SetActive(false); }, showSeconds, "end");
    }
};

engine::TemplatePtr GiftContentTemplate() {
    return engine::Templates::FindOrRegister("LootBoxContent", [](engine::GameObject& root) {
        root.AddComponent<GiftShowing>();
        engine::GameObject& avatar = engine::GameObject::Create("Avatar", &root.transform());
        auto& animated = avatar.AddComponent<skeleton::AnimatedSkeleton>();
        // The catalogue's skeleton data: the gift is one of its skins.
        if (const PlayerSkinManager* catalogue = PlayerSkinManager::Instance()) {
            animated.skeletonDataAsset = catalogue->skeletonData;
        }
        avatar.AddComponent<engine::Animator>();
        avatar.AddComponent<engine::MeshRenderer>();
    });
}

}  // namespace

void RegisterContentScenes() {
    for (const ContentScene& row : kContentScenes) {
        const std::string name(row.name);
        if (engine::SceneManager::IsRegistered(name)) continue;
        if (row.ownBuilder != nullptr) {
            engine::SceneManager::Register(name, row.ownBuilder);
        } else {
            engine::SceneManager::Register(name, [&row](engine::Scene&) { BuildContentScene(row); });
        }
    }
}

ContentSceneObjects BuildContentScene(const ContentScene& scene, std::initializer_list<const char*> morePopups) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    // The home island's virtual cameras drive it once the player is spawned.
    camera.AddComponent<engine::CameraBrain>();
    camera.transform().SetPosition({scene.spawn.x, scene.spawn.y, kCameraDepth});
    EquipMainCamera(camera);
    BuildSky(scene);

    auto& information = engine::GameObject::Create("SceneInformationManager").AddComponent<SceneInformationManager>();
    information.sceneInformation = {std::string(scene.contentId), scene.sceneType, scene.roomType, scene.publicSpace,
                                    std::string(scene.RecordName())};

    engine::GameObject& spawn = engine::GameObject::Create("DefaultSpawnPoint");
    spawn.transform().SetPosition(scene.spawn);
    // The room layer draws arrivals from these spots.
    spawn.AddComponent<DefaultSpawnPoint>().spawnPositions = {scene.spawn};

    engine::GameObject::Create("EventManager").AddComponent<EventManager>();
    // Brings the stored inventory up to date as the scene starts.
    engine::GameObject::Create("PlayerInventoryManager").AddComponent<PlayerInventoryManager>();
    engine::GameObject& events = engine::GameObject::Create("EventSystem");
    events.AddComponent<engine::EventSystem>();
    events.AddComponent<EventSystemManager>();

    MyInputManager& input = BuildControls();

    // The host pauses the world while its own screens cover it; a shared room
    // keeps running so that the room and its voice stay connected.
    engine::GameObject::Create("PauseManager").AddComponent<PauseManager>().allowedScenes = {
        std::string(kHomeIsland.name)};

    const bool roomScene = scene.sceneType == SceneType::Regular;
    // The gift popup of the world's content.
    std::vector<const char*> popupNames{"connecting", "loot_box"};
    // The room layer's: a dropped connection, the attempts running out, the
    // wait for the partner's room, the partner gone and the visit ended for
    // it; the welcome once in, and the leave the user confirms.
    if (roomScene) {
        popupNames.insert(popupNames.end(), {"reconnecting", "disconnected", "waiting_for_partner", "partner_long_time",
                                             "disconnecting_partner", "disconnected_partner", "disconnected_inactivity",
                                             "welcome", "leave_ok"});
    }
    popupNames.insert(popupNames.end(), morePopups.begin(), morePopups.end());
    PopupManager& popups = BuildPopups(popupNames);
    InventoryPanel& closet = BuildCloset();
    popups.myOnScreenStickTeleporter = input.teleporter;
    engine::Transform* giftPopup = popups.transform().Find("loot_box");
    auto& lootBox = giftPopup->gameObject().AddComponent<LootBoxPopup>();
    lootBox.popupStartTemplate = GiftContentTemplate();
    popups.lootBoxPopup = &lootBox;
    if (roomScene) {
        // The countdown while the partner is gone.
        engine::Transform* partnerLost = popups.transform().Find("disconnecting_partner");
        popups.partnerDisconnectText =
            &engine::GameObject::Create("PartnerDisconnectText", partnerLost).AddComponent<engine::Text>();
        // Closes the connection popups once the own player is in the room.
        engine::GameObject::Create("ConnectingPopup").AddComponent<ConnectingPopup>().popupManager = &popups;
        // The camera pans once the own player has been placed.
        camera.AddComponent<CameraPanning>().SetEnabled(false);
    }

    // A room scene enters its room at its start.
    if (roomScene) {
        engine::GameObject& rooms = engine::GameObject::Create("Pellmoor_Network");
        auto& network = rooms.AddComponent<Pellmoor_Network>();
        network.teamRoomJoin = &rooms.AddComponent<TeamRoomJoin>();
        network.playerTemplate = NetworkedPlayerTemplate();
        // The master frees reservations of absent users; joins and leaves are logged.
        engine::GameObject::Create("CullReservedSlots").AddComponent<CullReservedSlots>();
        engine::GameObject::Create("PhotonAnalytics").AddComponent<PhotonAnalytics>();
        engine::GameObject& gui = engine::GameObject::Create("PellmoorGUIManager");
        engine::GameObject& mute = engine::GameObject::Create("MuteButton", &gui.transform());
        auto& guiManager = gui.AddComponent<PellmoorGUIManager>();
        guiManager.muteButtonToggle = &mute.AddComponent<engine::Toggle>();
        guiManager.inventoryPanel = &closet;
        BuildAdminTools();
    }
    return {popups, input};
}

}  // namespace scenes
