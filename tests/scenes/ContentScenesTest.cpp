/*
 * Loads each scene of the catalogue table by name, one after another within a single test, and
 * compares what was built with the scene's table row. The row's scene type decides which popups,
 * managers and room layers must be present and which must be absent. A recorder object made before
 * the first load survives the scene changes and notes the calls that reach the room layer. The
 * stored inventory also carries over from row to row, while the log and the recorded calls are
 * cleared before each load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/DefaultSpawnPoint.h"
#include "app/EventManager.h"
#include "app/PauseManager.h"
#include "app/SceneInformationManager.h"
#include "avatar/PlayerInventoryManager.h"
#include "input/CameraManager.h"
#include "input/MyInputManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/EventSystem.h"
#include "rooms/Pellmoor_Network.h"
#include "rooms/TeamRoomJoin.h"
#include "scenes/ContentScenes.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/StandInRecorders.h"
#include "ui/EventSystemManager.h"
#include "ui/HomeIslandGUIManager.h"
#include "ui/OnboardingManager.h"
#include "ui/PellmoorGUIManager.h"
#include "ui/PopupManager.h"

namespace {

using ::testing::ElementsAre;

class ContentScenesTest : public testsupport::EngineTest {
protected:
    // The base fixture is set up first; the scenes are registered after it, before the test body
    // loads them by name.
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterBuildScenes();
    }
};

TEST_F(ContentScenesTest, EveryCatalogueSceneBuildsByNameWithItsDescriptor) {
    // Kept across the scenes and made first, the recorder stays the room
    // layer's instance; each room scene's own one is kept beside it.
    engine::GameObject& roomObject = engine::GameObject::Create("Room");
    // The loop uses the reference to the recorder after every load, so its object must outlive the
    // scene changes; otherwise the second row would already touch a destroyed component.
    ASSERT_TRUE(engine::DontDestroyOnLoad(roomObject));
    auto& room = roomObject.AddComponent<testsupport::RoomRecorder>();
    // An inventory in its older form, brought up to date by the first scene.
    engine::Preferences::SetString("PlayerInventory", R"({"items":["Tops/Tee","Shoes/Boot"]})");
    // A failed ASSERT leaves the whole test, so the rows after it go unchecked; a failed EXPECT
    // lets the loop go on.
    for (const scenes::ContentScene& row : scenes::kContentScenes) {
        const std::string name(row.name);
        SCOPED_TRACE(name);
        log->Clear();
        // Without this the calls would add up: a second room scene would see "EnterPellmoor()"
        // twice and fail the check for exactly one.
        room.calls.clear();
        ASSERT_TRUE(engine::SceneManager::LoadScene(name));
        RunFrames(2);
        ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), name);

        SceneInformationManager* information = SceneInformationManager::Instance();
        ASSERT_NE(information, nullptr);
        const SceneDescriptor& descriptor = information->SceneInformation();
        EXPECT_EQ(descriptor.sceneAssetReference, row.contentId);
        EXPECT_EQ(descriptor.sceneType, row.sceneType);
        EXPECT_EQ(descriptor.roomType, row.roomType);
        EXPECT_EQ(descriptor.publicSpace, row.publicSpace);
        // The seats' voice rooms tell a land by its record's name.
        std::string lowered = descriptor.name;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, which a signed char can hold for non-ASCII bytes.
        for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Comparing two booleans checks both directions: a land without "nft" in its name fails,
        // and so does any other scene that has it.
        EXPECT_EQ(lowered.find("nft") != std::string::npos, row.landSubType.has_value()) << descriptor.name;

        // What the scene start needs: a main camera on the default spawn
        // point, the popups, and in a room scene the room layer, entered.
        auto points = engine::FindObjectsOfType<DefaultSpawnPoint>();
        // Exactly one is required before points[0] is read; a spawn point left over from the
        // previous scene would make it two.
        ASSERT_EQ(points.size(), 1u);
        EXPECT_TRUE(points[0]->comingFromScene.empty());
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->transform().position().x, points[0]->transform().position().x);
        EXPECT_EQ(camera->transform().position().y, points[0]->transform().position().y);
        PopupManager* popups = PopupManager::Instance();
        ASSERT_NE(popups, nullptr);
        for (const char* popup : {"generic_dialog", "connecting"}) {
            EXPECT_NE(popups->transform().Find(popup), nullptr) << popup;
        }
        const bool homeIsland = row.sceneType == SceneType::HomeIsland;
        // These four must exist on the home island and be missing from every other scene.
        for (const char* popup : {"guard", "you_need_avatar", "you_need_avatar_dismissable", "happy_with_avatar"}) {
            EXPECT_EQ(popups->transform().Find(popup) != nullptr, homeIsland) << popup;
        }
        const bool roomScene = row.sceneType == SceneType::Regular;
        EXPECT_EQ(popups->transform().Find("disconnected") != nullptr, roomScene);
        EXPECT_FALSE(log->Has("singleton already exists. Destroying"));
        EXPECT_EQ(Pellmoor_Network::Instance(), &room);
        std::vector<Pellmoor_Network*> layers = engine::FindObjectsOfType<Pellmoor_Network>();
        // The kept recorder is itself found as a room layer, so a room scene counts two, the
        // recorder and its own, and other scenes count one.
        ASSERT_EQ(layers.size(), roomScene ? 2u : 1u);
        for (Pellmoor_Network* layer : layers) {
            if (layer == &room) continue;
            // The scene's own layer carries its pair matchmaking.
            ASSERT_NE(layer->teamRoomJoin.Get(), nullptr);
            EXPECT_EQ(&layer->teamRoomJoin->gameObject(), &layer->gameObject());
        }
        if (roomScene) {
            EXPECT_THAT(room.calls, ElementsAre("EnterPellmoor()"));
            // Checked for room scenes alone, as nothing here resets the recorder's value between
            // rows.
            EXPECT_EQ(room.roomType, row.roomType);
        } else {
            EXPECT_TRUE(room.calls.empty());
        }
        EXPECT_EQ(PellmoorGUIManager::Instance() != nullptr, row.sceneType == SceneType::Regular);

        // Every scene's inventory, brought up to date as it starts.
        EXPECT_NE(PlayerInventoryManager::Instance(), nullptr);
        // "Tops/Tee" is filed whole under "Tops", the part before its slash. From the second row
        // on the stored text already has this form, so the check then shows that a later scene
        // leaves it unchanged.
        EXPECT_EQ(engine::Preferences::GetString("PlayerInventory"),
                  R"({"_categorizedItems":{"Tops":["Tops/Tee"],"Shoes":["Shoes/Boot"]}})");

        // Every scene's hub, interface events, controls and pause manager.
        EXPECT_NE(engine::FindObjectOfType<EventManager>(), nullptr);
        EXPECT_NE(EventSystemManager::Instance(), nullptr);
        EXPECT_NE(engine::EventSystem::current(), nullptr);
        MyInputManager* input = MyInputManager::Instance();
        ASSERT_NE(input, nullptr);
        EXPECT_NE(input->joystick.Get(), nullptr);
        ASSERT_NE(input->teleporter.Get(), nullptr);
        // Both must point at the same teleporter object, not merely each have one.
        EXPECT_EQ(popups->myOnScreenStickTeleporter.Get(), input->teleporter.Get());
        ASSERT_NE(PauseManager::Instance(), nullptr);
        EXPECT_THAT(PauseManager::Instance()->allowedScenes, ElementsAre("HomeIsland"));

        // The home island's interface, onboarding and cameras.
        EXPECT_EQ(OnboardingManager::Instance() != nullptr, homeIsland);
        EXPECT_EQ(CameraManager::Instance() != nullptr, homeIsland);
        HomeIslandGUIManager* gui = HomeIslandGUIManager::Instance();
        // An ASSERT, because the branch below dereferences the pointer.
        ASSERT_EQ(gui != nullptr, homeIsland);
        if (homeIsland) {
            EXPECT_NE(gui->HomeIslandHUD(), nullptr);
            EXPECT_NE(gui->homeIslandPopupManager.Get(), nullptr);
            EXPECT_NE(input->homeIslandJoystickScootBottomReferenceAndroid.Get(), nullptr);
            // A new user is guarded until the island knows a session user.
            EXPECT_EQ(popups->curPopup, "guard");
        }
        // Counts from the clearing at the top of the row, so it covers this scene's load and its
        // two frames, and no earlier scene's errors.
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    }
}

}  // namespace
