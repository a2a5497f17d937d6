#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "avatar/InventoryPanel.h"
#include "input/CameraClickHandler.h"
#include "input/CameraPanning.h"
#include "input/Camera_Sound.h"
#include "input/MultiTouchTapHandler.h"
#include "input/MyInputManager.h"
#include "input/MyOnScreenStick.h"
#include "input/SendClicksToCamera.h"
#include "input/VertPlusOrthoSize.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Scene.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "player/Player_Movement.h"
#include "player/Pseudo3DPlatform.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/Layers.h"
#include "scenes/SceneCatalog.h"
#include "scenes/Scenes.h"
#include "services/ScriptedPeer.h"
#include "support/RoomEntryFixture.h"
#include "support/SoundRecorder.h"
#include "support/StandInRecorders.h"
#include "ui/PellmoorGUIManager.h"
#include "voice/Agora_Manager.h"
#include "world/HopToCheckpointOnEnter.h"
#include "world/SitPoint.h"

namespace {

using engine::GameObject;
using engine::InputDevice;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::UnorderedElementsAre;

// The world's controls as the scene builders make them: the main camera's
// dispatcher, click handler and sounds, the sky, the stick on its canvas,
// and in a room the camera following the own player.
class WorldControlsTest : public testsupport::RoomEntryTest {
protected:
    // The world as user 43 in the room "plaza" of the pair world, with its
    // own player placed.
    void EnterRoom() {
        SignIn(43);
        ASSERT_TRUE(EnterHandedOver("plaza", "us", scenes::kPellmoor));
        Run(0.5);
        ASSERT_NE(Mine(), nullptr);
    }

    static Player_Controller_Mobile* Mine() { return Player_Controller_Mobile::mine().Get(); }

    // The screen point of a world point, through the main camera.
    static Vector2 OnScreen(engine::Vector3 world) {
        engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // A finger that comes down at the point and lifts there.
    void Tap(Vector2 point) {
        InputDevice::FingerDown(0, point);
        Run(0.1);
        InputDevice::FingerUp(0);
        Run(0.1);
    }

    // The own player's hops, recorded.
    testsupport::HopRecorder& RecordHops() {
        auto& hops = Mine()->gameObject().AddComponent<testsupport::HopRecorder>();
        Mine()->playerHop = &hops;
        return hops;
    }
};

TEST_F(WorldControlsTest, EveryContentSceneCarriesTheCamerasControlsTheSkyAndTheStick) {
    for (const scenes::ContentScene& row : scenes::kContentScenes) {
        const std::string name(row.name);
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine::SceneManager::LoadScene(name));
        Run(0.1);

        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        auto* touches = camera->gameObject().GetComponent<MultiTouchTapHandler>();
        ASSERT_NE(touches, nullptr);
        EXPECT_EQ(touches->layerMask.value, 1 << scenes::kTouchLayer);
        EXPECT_EQ(engine::LayerMask::LayerToName(scenes::kTouchLayer), "Touch");
        EXPECT_NE(camera->gameObject().GetComponent<CameraClickHandler>(), nullptr);
        // The size the follow writes every frame is the main camera's own.
        EXPECT_EQ(camera->gameObject().GetComponent<VertPlusOrthoSize>(), nullptr);
        EXPECT_EQ(camera->gameObject().GetComponent<CameraPanning>() != nullptr, row.sceneType == SceneType::Regular);

        auto* sounds = camera->gameObject().GetComponent<Camera_Sound>();
        ASSERT_NE(sounds, nullptr);
        ASSERT_NE(sounds->soundParent.Get(), nullptr);
        std::vector<std::string> names;
        for (engine::AudioSource* source : sounds->soundParent->GetComponentsInChildren<engine::AudioSource>()) {
            names.push_back(source->gameObject().name());
            EXPECT_NE(source->clip, nullptr) << source->gameObject().name();
        }
        EXPECT_THAT(names, IsSupersetOf({"hop", "sit_down", "no_can_do", "gokart_bounce", "emoji_none"}));

        // The sky lies behind everything on the touch layer and clicks the
        // camera.
        GameObject* sky = nullptr;
        for (SendClicksToCamera* clicks : engine::FindObjectsOfType<SendClicksToCamera>()) {
            if (clicks->gameObject().CompareTag("sky")) sky = &clicks->gameObject();
        }
        ASSERT_NE(sky, nullptr);
        EXPECT_EQ(sky->layer(), scenes::kTouchLayer);
        ASSERT_NE(sky->GetComponent<engine::Collider2D>(), nullptr);

        // The canvases have registered with the dispatcher: the popups' and
        // the closet's, which cover the controls, before the controls'.
        MyInputManager* input = MyInputManager::Instance();
        ASSERT_NE(input, nullptr);
        std::vector<std::string> canvases;
        for (const auto& raycaster : touches->graphicRaycasters) canvases.push_back(raycaster->gameObject().name());
        EXPECT_THAT(canvases, UnorderedElementsAre("Popups", "Closet", input->gameObject().name()));
        ASSERT_FALSE(canvases.empty());
        EXPECT_EQ(canvases.back(), input->gameObject().name());

        // The closet, hidden until somebody opens it; a room's interface
        // names it.
        InventoryPanel* closet = InventoryPanel::Instance();
        ASSERT_NE(closet, nullptr);
        EXPECT_TRUE(closet->everEnabledBefore);
        EXPECT_FALSE(closet->gameObject().activeInHierarchy());
        if (row.sceneType == SceneType::Regular) {
            ASSERT_NE(PellmoorGUIManager::Instance(), nullptr);
            EXPECT_EQ(PellmoorGUIManager::Instance()->inventoryPanel.Get(), closet);
        }
        ASSERT_NE(input->teleporter.Get(), nullptr);
        EXPECT_EQ(input->teleporter->myOnScreenStick.Get(), input->joystick.Get());
    }
}

TEST_F(WorldControlsTest, AFingerOnTheSkyAsksTheOwnPlayerToHopOrClosesAnOpenCloset) {
    EnterRoom();
    testsupport::HopRecorder& hops = RecordHops();
    const engine::Vector3 player = Mine()->transform().position();
    // Above the player: clear of the controls in the screen's lower left.
    const Vector2 sky = OnScreen(player + engine::Vector3{1, 3, 0});

    Tap(sky);
    EXPECT_TRUE(LogMentions("MultiTouchTapHandler: touch down on Sky"));
    EXPECT_THAT(hops.calls, ElementsAre("HopInPlace()"));

    GameObject& closetObject = GameObject::Create("InventoryPanel");
    auto& closet = closetObject.AddComponent<testsupport::ClosetRecorder>();
    // Hidden at once on its first showing, as the scene's closet does; open
    // it.
    closetObject.SetActive(true);
    Run(0.1);
    Tap(sky);
    EXPECT_THAT(closet.calls, ElementsAre("UserWantsExit(true)"));
    EXPECT_THAT(hops.calls, ElementsAre("HopInPlace()"));

    // A closed closet lets the sky hop again.
    closetObject.SetActive(false);
    Tap(sky);
    EXPECT_THAT(hops.calls, ElementsAre("HopInPlace()", "HopInPlace()"));
}

TEST_F(WorldControlsTest, TheStickTurnsAHeldFingerIntoAValueAndTheAreaAroundItBringsItUnderTheFinger) {
    EnterRoom();
    MyInputManager* input = MyInputManager::Instance();
    MyOnScreenStick& stick = *input->joystick;
    std::vector<Vector2> values;
    stick.onJoystickValues.AddListener([&](Vector2 v) { values.push_back(v); });
    const engine::Vector3 rest = stick.transform().position();
    const Vector2 centre{rest.x, rest.y};

    // Pushed right past its rim: the full value; lifted: (0, 0) once.
    InputDevice::FingerDown(1, centre);
    Run(0.1);
    InputDevice::FingerMove(1, centre + Vector2{stick.radius * 2, 0});
    Run(0.1);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().x, 1, 1e-4);
    EXPECT_NEAR(values.back().y, 0, 1e-4);
    InputDevice::FingerUp(1);
    Run(0.1);
    EXPECT_EQ(values.back().x, 0);
    EXPECT_EQ(values.back().y, 0);
    EXPECT_TRUE(LogMentions("MultiTouchTapHandler: touch down on Joystick"));

    // A finger beside the stick, within the area, brings it there; the lift
    // sends it back to its rest.
    const Vector2 beside = centre + Vector2{-150, 200};
    InputDevice::FingerDown(2, beside);
    Run(0.1);
    EXPECT_NEAR(stick.transform().position().x, beside.x, 1e-3);
    EXPECT_NEAR(stick.transform().position().y, beside.y, 1e-3);
    InputDevice::FingerUp(2);
    Run(0.1);
    EXPECT_NEAR(stick.transform().position().x, rest.x, 1e-3);
    EXPECT_NEAR(stick.transform().position().y, rest.y, 1e-3);
}

TEST_F(WorldControlsTest, TheCameraFollowsTheOwnPlayerOncePlaced) {
    EnterRoom();
    Mine()->transform().SetPosition({4, 1, 0});
    Run(1);
    const engine::Vector3 at = engine::Camera::main()->transform().position();
    EXPECT_NEAR(at.x, 4, 1e-3);
    EXPECT_NEAR(at.y, 1, 1e-3);
    EXPECT_NEAR(at.z, -10, 1e-3);
}

TEST_F(WorldControlsTest, AHopSoundPlaysUnlessVoiceIsConnectedInTheRoom) {
    EnterRoom();
    testsupport::SoundRecorder sounds;
    GameObject& camera = engine::Camera::main()->gameObject();

    camera.SendMessage("PlaySound", std::string("hop"));
    Run(0.1);
    EXPECT_THAT(sounds.TakeLines(), ElementsAre("hop started"));

    GameObject::Create("Agora_Manager").AddComponent<Agora_Manager>().connectionState = VoiceConnectionState::Connected;
    camera.SendMessage("PlaySound", std::string("hop"));
    Run(0.1);
    EXPECT_THAT(sounds.TakeLines(), IsEmpty());
}

// The pair world's grounds as its builder makes them: two benches of two
// seats on the touch layer, one seat turning the camera; the stage with its
// step, a pit, the beach, the quiet corner and the checkpoint.
TEST_F(WorldControlsTest, ThePairWorldHasItsBenchesStageAndAreas) {
    EnterRoom();
    const int touch = engine::LayerMask::NameToLayer("Touch");
    int offsetSeats = 0;
    for (const char* uid : {"-50,200", "50,200", "100,350", "200,350"}) {
        SCOPED_TRACE(uid);
        SitPoint* seat = SitPoint::ByUidOrNull(uid);
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(seat->gameObject().layer(), touch);
        EXPECT_NE(seat->gameObject().GetComponent<SendClicksToCamera>(), nullptr);
        const engine::Collider2D* collider = seat->gameObject().GetComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(collider->isTrigger());
        EXPECT_EQ(seat->returnPoint(), seat->transform().position() - engine::Vector3(0, 1, 0));
        if (seat->useCameraOffset) {
            ++offsetSeats;
            EXPECT_EQ(seat->cameraZoom, 1.25f);
        }
    }
    EXPECT_EQ(offsetSeats, 1);

    ASSERT_NE(Pseudo3DPlatform::Find(11), nullptr);
    EXPECT_EQ(Pseudo3DPlatform::Find(11)->height, 3);
    ASSERT_NE(Pseudo3DPlatform::Find(12), nullptr);
    EXPECT_GT(Pseudo3DPlatform::Find(12)->height, 0);
    EXPECT_LT(Pseudo3DPlatform::Find(12)->height, 3);
    ASSERT_NE(Pseudo3DPlatform::Find(13), nullptr);
    EXPECT_LT(Pseudo3DPlatform::Find(13)->height, 0);
    for (const char* tag : {"beach", "no_jump_zone"}) {
        int areas = 0;
        for (engine::Collider2D* collider : engine::FindObjectsOfType<engine::Collider2D>()) {
            if (!collider->gameObject().CompareTag(tag)) continue;
            ++areas;
            EXPECT_TRUE(collider->isTrigger()) << tag;
        }
        EXPECT_EQ(areas, 1) << tag;
    }
    auto checkpoints = engine::FindObjectsOfType<HopToCheckpointOnEnter>();
    ASSERT_EQ(checkpoints.size(), 1u);
    EXPECT_NE(checkpoints[0]->checkpoint.Get(), nullptr);
}

// A finger on a seat hops the own player onto it through the room; a finger
// on the sky then hops it there, as the pair world lets it.
TEST_F(WorldControlsTest, AFingerOnASeatSeatsTheOwnPlayerAndOnTheSkyHopsItThere) {
    EnterRoom();
    SitPoint* seat = SitPoint::ByUidOrNull("-50,200");
    ASSERT_NE(seat, nullptr);
    Tap(OnScreen(seat->transform().position()));
    Run(1);
    Player_Hop& hop = *Mine()->playerHop;
    EXPECT_EQ(hop.GetSitPoint(), seat);
    EXPECT_EQ(Mine()->transform().position(), seat->transform().position());

    Tap(OnScreen(seat->transform().position() + engine::Vector3{1.5f, 2.5f, 0}));
    EXPECT_GT(hop.zPos, 0);
    EXPECT_EQ(hop.GetSitPoint(), seat);
}

// The room's player template: full deflection walks at 5 units a second
// (up and down at half of it); the own player's colliders are on its own
// layer, another player's copy is tagged "Player" on theirs and moved only
// by its owner's stream.
TEST_F(WorldControlsTest, PlayersWalkAtTheirSpeedOnTheirLayers) {
    EnterRoom();
    MyOnScreenStick& stick = *MyInputManager::Instance()->joystick;
    engine::Rigidbody2D& body = *Mine()->playerMovement->body();
    stick.onJoystickValues.Invoke({-1, 0});
    Run(0.2);
    EXPECT_NEAR(body.velocity().x, -5, 1e-4);
    EXPECT_NEAR(body.velocity().y, 0, 1e-4);
    stick.onJoystickValues.Invoke({0, -1});
    Run(0.2);
    EXPECT_NEAR(body.velocity().y, -2.5, 1e-4);
    stick.onJoystickValues.Invoke({0, 0});
    Run(0.1);
    EXPECT_EQ(Mine()->gameObject().layer(), engine::LayerMask::NameToLayer("my_player_collider"));

    localservices::ScriptedPeer& partner = Peer("44");
    partner.JoinByName("plaza");
    Run(0.5);
    ASSERT_TRUE(partner.SpawnPlayer("Ben", 43, {-3, 0, 0}));
    Run(0.5);
    const auto& players = Player_Controller_Mobile::playersByTizmoId();
    ASSERT_TRUE(players.contains(44));
    GameObject& copy = players.at(44)->gameObject();
    EXPECT_TRUE(copy.CompareTag("Player"));
    EXPECT_EQ(copy.layer(), engine::LayerMask::NameToLayer("player_collider"));
    EXPECT_EQ(players.at(44)->playerMovement->body()->bodyType(), engine::RigidbodyType2D::Kinematic);
}

// On the desktop in a development run the space key hops the own player in
// place; elsewhere it does nothing.
TEST_F(WorldControlsTest, TheSpaceKeyHopsTheOwnPlayerOnlyInADesktopDevelopmentRun) {
    EnterRoom();
    Player_Hop& hop = *Mine()->playerHop;
    for (const bool development : {false, true}) {
        engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
        engine::Application::SetDevelopmentRun(development);
        InputDevice::SetKey(engine::KeyCode::Space, true);
        Run(0.1);
        InputDevice::SetKey(engine::KeyCode::Space, false);
        EXPECT_EQ(hop.zPos > 0, development) << (development ? "a development run" : "a release run");
        Run(1);
    }
}

TEST_F(WorldControlsTest, OnTheHomeIslandTheStickAndItsRestSitAboveTheBottomBar) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(std::string(scenes::kHomeIsland.name)));
    Run(0.2);
    MyInputManager* input = MyInputManager::Instance();
    ASSERT_NE(input, nullptr);
    auto corners = input->homeIslandJoystickScootBottomReferenceAndroid->GetWorldCorners();
    const float bar = corners[2].y - corners[0].y;
    ASSERT_GT(bar, 0);
    const float stick = input->joystick->transform().position().y;
    const float rest = input->teleporter->returnPoint->transform().position().y;
    EXPECT_EQ(stick, rest);

    // Another scene type puts both back down by the bar's height.
    input->SetSceneMode(SceneType::Regular);
    Run(0.1);
    EXPECT_NEAR(input->joystick->transform().position().y, stick - bar, 1e-3);
    EXPECT_NEAR(input->teleporter->returnPoint->transform().position().y, rest - bar, 1e-3);
}

}  // namespace
