/*
 * Runs a scene's information manager in a fresh world and reads its effects off the objects around
 * it: the spawned player, the room layer's calls and type, the open popup, the camera and the
 * objects tied to a scene type. A test first picks which managers exist, then Start fills in the
 * scene's descriptor and runs one frame. Table tests reset the world for each row, so nothing made
 * for one row reaches the next. The last two tests do without Start and drive the scene type limit
 * through activation and fixed steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DefaultSpawnPoint.h"
#include "app/LimitBySceneType.h"
#include "app/NetworkManager.h"
#include "app/PlayerManager.h"
#include "app/SceneInformationManager.h"
#include "app/SceneTypeManager.h"
#include "avatar/InventoryPanel.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "player/Player_Controller_Mobile.h"
#include "presence/PublicSpacesManager.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/StandInRecorders.h"
#include "ui/PopupManager.h"
#include "voice/Agora_Manager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The scene's managers are made by each test before the scene's information
// manager; its start runs in the first frame.
class SceneInformationManagerTest : public testsupport::EngineTest {
protected:
    // Both types are written between adding the component and running the frame, so the manager's
    // start already sees them. Changing them on the returned manager comes after start has run.
    SceneInformationManager& Start(SceneType type, TizmoRoomType roomType = TizmoRoomType::None) {
        auto& manager = GameObject::Create("SceneInformationManager").AddComponent<SceneInformationManager>();
        manager.sceneInformation.sceneType = type;
        manager.sceneInformation.roomType = roomType;
        RunFrames(1);
        return manager;
    }

    PopupManager& Popups(const std::string& open) {
        PopupManager& popups = scenes::BuildPopups({"connecting", "guard", "sign_read"});
        if (!open.empty()) popups.ShowPopup(open);
        return popups;
    }

    // The template is in place before a frame runs, so a scene that spawns its player in the first
    // frame finds it.
    PlayerManager& Players() {
        auto& players = GameObject::Create("PlayerManager").AddComponent<PlayerManager>();
        // The start scene's player object.
        players.offlinePlayerTemplate = scenes::OfflinePlayerTemplate();
        return players;
    }

    // The recorder notes the calls made on the room layer, and it can also be held as a plain
    // Pellmoor_Network where a test needs just the room type. The type given here is the one a
    // scene finds on start.
    testsupport::RoomRecorder& Room(TizmoRoomType type = TizmoRoomType::Dating) {
        auto& room = GameObject::Create("Pellmoor_Network").AddComponent<testsupport::RoomRecorder>();
        room.roomType = type;
        return room;
    }

    NetworkManager& Network() { return GameObject::Create("NetworkManager").AddComponent<NetworkManager>(); }
};

TEST_F(SceneInformationManagerTest, EachSceneTypeSpawnsEntersOrNeither) {
    struct Case {
        SceneType type;
        bool spawns;
        bool enters;
    };
    const Case cases[] = {
        {SceneType::HomeIsland, true, false},
        {SceneType::Regular, false, true},
        {SceneType::LoginScreen, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The reset drops the managers and recorded calls of the row before, which is why the
        // whole set is built again inside the loop.
        engine::World::Reset();
        Players();
        NetworkManager& network = Network();
        testsupport::RoomRecorder& room = Room();
        auto& publicSpaces = GameObject::Create("PublicSpaces").AddComponent<PublicSpacesManager>();
        auto& closet = GameObject::Create("Closet").AddComponent<InventoryPanel>();
        GameObject& gridObject = GameObject::Create("Grid", &closet.transform());
        auto& grid = gridObject.AddComponent<engine::GridLayoutGroup>();
        closet.cellLayouts = {&engine::RectTransform::Of(gridObject)};
        // On the home island the grids' bottom padding is this height, cut
        // to whole units.
        GameObject& reference = GameObject::Create("BottomReference", &closet.transform());
        // A height of 37.6 cut to whole units gives 37, where rounding would give 38, so the
        // expected padding tells the two apart.
        engine::RectTransform::Of(reference).SetSizeDelta({50, 37.6f});
        closet.homeIslandGridLayoutBottomReferenceAndroid = &engine::RectTransform::Of(reference);
        GameObject::Create("Voice").AddComponent<Agora_Manager>();
        Start(c.type);
        RunFrames(3);

        EXPECT_EQ(static_cast<bool>(Player_Controller_Mobile::mine()), c.spawns);
        EXPECT_EQ(network.unsetEnterTestSandbox, c.spawns);
        // Once per scene, however many frames follow.
        EXPECT_EQ(room.calls, c.enters ? testsupport::Calls{"EnterPellmoor()"} : testsupport::Calls{});
        EXPECT_EQ(publicSpaces.sceneMode, c.type);
        // The reference exists in all three rows, so the 2 expected outside the home island shows
        // that the scene type decides, not the presence of a reference.
        EXPECT_EQ(grid.padding().bottom, c.type == SceneType::HomeIsland ? 37 : 2);
    }
}

// The network manager is the one manager present. Its land room name and the JubbChat descriptor
// both ask for a room type to be written, though there is no room layer to write it to, and the
// start must pass over that without a warning or an error.
TEST_F(SceneInformationManagerTest, ASceneWithoutAnyOfItsManagersStartsSilently) {
    for (SceneType type : {SceneType::HomeIsland, SceneType::Regular, SceneType::LoginScreen}) {
        SCOPED_TRACE(static_cast<int>(type));
        engine::World::Reset();
        log->Clear();
        Network().nextRoomToJoin = "~NFT~land~Name~7";
        Start(type, TizmoRoomType::JubbChat);
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0);
    }
}

// An open guard survives on the home island alone; the same popup closes in a regular or login
// scene, and other popups close on the home island too. An empty curPopup means that none is open.
TEST_F(SceneInformationManagerTest, LeftOverPopupsCloseExceptTheHomeIslandsGuard) {
    struct Case {
        SceneType type;
        const char* open;
        const char* after;
    };
    const Case cases[] = {
        {SceneType::HomeIsland, "guard", "guard"},
        {SceneType::HomeIsland, "sign_read", ""},
        {SceneType::Regular, "guard", ""},
        {SceneType::LoginScreen, "guard", ""},
        {SceneType::LoginScreen, "generic_dialog", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.open) + " in type " + std::to_string(static_cast<int>(c.type)));
        engine::World::Reset();
        PopupManager& popups = Popups(c.open);
        Start(c.type);
        EXPECT_EQ(popups.curPopup, c.after);
    }
}

// Voice decides what is shown, not whether the room is entered: the recorder expects one
// EnterPellmoor() in both passes. The sign_read popup left open gives way to "connecting" with
// voice and simply closes without it.
TEST_F(SceneInformationManagerTest, ARoomSceneShowsConnectingOnlyWithVoice) {
    for (bool voice : {false, true}) {
        SCOPED_TRACE(voice);
        engine::World::Reset();
        PopupManager& popups = Popups("sign_read");
        testsupport::RoomRecorder& room = Room();
        if (voice) GameObject::Create("Voice").AddComponent<Agora_Manager>();
        Start(SceneType::Regular);
        EXPECT_EQ(popups.curPopup, voice ? "connecting" : "");
        EXPECT_EQ(room.calls, testsupport::Calls{"EnterPellmoor()"});
    }
}

// Three sources compete for the room type. A land room name such as "~NFT~land~Plaza~7" wins, so
// JubbChat in the descriptor over Dating in the room still ends as NftLand. Without one, a
// descriptor type other than None is used, and None leaves the room layer's own value standing.
TEST_F(SceneInformationManagerTest, TheRoomTypeComesFromTheDescriptorAndALandRoomName) {
    struct Case {
        const char* name;
        TizmoRoomType descriptor;
        TizmoRoomType before;
        const char* nextRoom;
        TizmoRoomType after;
    };
    const Case cases[] = {
        {"descriptor type given", TizmoRoomType::JubbChat, TizmoRoomType::Dating, "", TizmoRoomType::JubbChat},
        {"None leaves the room layer's", TizmoRoomType::None, TizmoRoomType::PRIVATE_V2, "", TizmoRoomType::PRIVATE_V2},
        {"land room over the descriptor", TizmoRoomType::JubbChat, TizmoRoomType::Dating, "~NFT~land~Plaza~7",
         TizmoRoomType::NftLand},
        {"land room over None", TizmoRoomType::None, TizmoRoomType::Dating, "~NFT~land~Plaza~7",
         TizmoRoomType::NftLand},
        {"other room names", TizmoRoomType::Dating, TizmoRoomType::JubbChat, "us:globalSpace", TizmoRoomType::Dating},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        Network().nextRoomToJoin = c.nextRoom;
        Pellmoor_Network& room = Room(c.before);
        Start(SceneType::Regular, c.descriptor);
        EXPECT_EQ(room.roomType, c.after);
    }
}

// A spawn point is a default when its comingFromScene is empty; points that name a scene are
// passed over, even if they come later. With no default, the player is expected at the origin and
// the camera stays where it was.
TEST_F(SceneInformationManagerTest, TheLastDefaultSpawnPointPlacesThePlayerAndTheCamera) {
    struct Point {
        const char* comingFromScene;
        Vector3 position;
    };
    struct Case {
        const char* name;
        std::vector<Point> points;
        bool found;
        Vector3 spawn;
    };
    const Case cases[] = {
        {"none", {}, false, {0, 0, 0}},
        {"only an arrival spot", {{"Arcade", {7, 7, 0}}}, false, {0, 0, 0}},
        {"one", {{"", {2, 3, 0}}}, true, {2, 3, 0}},
        {"two: the last", {{"", {1, 1, 0}}, {"", {4, -2, 0}}}, true, {4, -2, 0}},
        {"a default among arrival spots",
         {{"Arcade", {7, 7, 0}}, {"", {-3, 5, 0}}, {"Pool", {8, 8, 0}}},
         true,
         {-3, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        Players();
        // A scaled rig, so that keeping the local depth differs from
        // keeping the world depth.
        GameObject& rig = GameObject::Create("Rig");
        rig.transform().SetPosition({10, 20, 5});
        rig.transform().SetLocalScale({2, 2, 2});
        GameObject& camera = GameObject::Create("Main Camera", &rig.transform());
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        // Through the rig this puts the camera at 10 + 2 * 1 = 12 and 20 + 2 * 1 = 22, the values
        // expected when no default is found. Its world depth is 5 + 2 * -10 = -15; writing -10 as
        // a world depth instead would leave a local depth of (-10 - 5) / 2 = -7.5 and fail the
        // last check.
        camera.transform().SetLocalPosition({1, 1, -10});
        for (const Point& p : c.points) {
            GameObject& point = GameObject::Create("Spawn");
            point.transform().SetPosition(p.position);
            point.AddComponent<DefaultSpawnPoint>().comingFromScene = p.comingFromScene;
        }
        Start(SceneType::HomeIsland);

        // This has to stop the test on failure, because the next line reads through the player.
        ASSERT_TRUE(Player_Controller_Mobile::mine());
        const Vector3 player = Player_Controller_Mobile::mine()->transform().position();
        EXPECT_FLOAT_EQ(player.x, c.spawn.x);
        EXPECT_FLOAT_EQ(player.y, c.spawn.y);
        const Vector3 seen = camera.transform().position();
        EXPECT_FLOAT_EQ(seen.x, c.found ? c.spawn.x : 12);
        EXPECT_FLOAT_EQ(seen.y, c.found ? c.spawn.y : 22);
        EXPECT_FLOAT_EQ(camera.transform().localPosition().z, -10);
    }
}

// Each type is tried with the objects first off and then on, so a switch that merely leaves an
// object alone fails in one of the two passes. LoginScreen has no row, and everything listed for
// the other types must end up off.
TEST_F(SceneInformationManagerTest, TheSceneTypeManagerSwitchesOtherRowsOffThenTheTypesOwnOn) {
    struct Case {
        SceneType type;
        bool shared;
        bool regularOnly;
        bool homeOnly;
    };
    const Case cases[] = {
        {SceneType::Regular, true, true, false},
        {SceneType::HomeIsland, true, false, true},
        {SceneType::LoginScreen, false, false, false},
    };
    for (const Case& c : cases) {
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (before ? " from on" : " from off"));
            engine::World::Reset();
            auto object = [&](const char* name) {
                GameObject& o = GameObject::Create(name);
                o.SetActive(before);
                return &o;
            };
            GameObject* shared = object("shared");
            GameObject* regularOnly = object("regularOnly");
            GameObject* homeOnly = object("homeOnly");
            GameObject& holder = GameObject::Create("Components");
            auto& regularComponent = holder.AddComponent<DefaultSpawnPoint>();
            auto& homeComponent = holder.AddComponent<DefaultSpawnPoint>();
            regularComponent.SetEnabled(before);
            homeComponent.SetEnabled(before);
            // The Regular row will hold a reference to a destroyed object, which the switcher has
            // to get past. The frame run after Destroy lets the removal finish before the row is
            // built.
            engine::Ref<GameObject> gone = object("gone");
            engine::Destroy(gone.Get());
            RunFrames(1);

            auto& switcher = GameObject::Create("SceneTypeManager").AddComponent<SceneTypeManager>();
            // Regular lists "shared" before HomeIsland lists it again: one
            // pass in row order would leave it off in a Regular scene.
            switcher.sceneTypeEnables = {
                {SceneType::Regular, {shared, regularOnly, gone}, {&regularComponent}},
                {SceneType::HomeIsland, {shared, homeOnly}, {&homeComponent}},
            };
            Start(c.type);

            EXPECT_EQ(shared->activeSelf(), c.shared);
            EXPECT_EQ(regularOnly->activeSelf(), c.regularOnly);
            EXPECT_EQ(homeOnly->activeSelf(), c.homeOnly);
            EXPECT_EQ(regularComponent.enabled(), c.type == SceneType::Regular);
            EXPECT_EQ(homeComponent.enabled(), c.type == SceneType::HomeIsland);
        }
    }
}

// The check runs inside SetActive(true): an object limited to another type is already off when the
// call returns. Without scene information there is nothing to compare with, and the object stays
// on.
TEST_F(SceneInformationManagerTest, ALimitedObjectGoesOffWhenEnabledOutsideItsType) {
    struct Case {
        const char* name;
        bool withScene;
        SceneType limit;
        bool active;
    };
    const Case cases[] = {
        {"its own type", true, SceneType::HomeIsland, true},
        {"another type", true, SceneType::Regular, false},
        {"no scene information", false, SceneType::Regular, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        if (c.withScene) {
            GameObject::Create("Scene").AddComponent<SceneInformationManager>().sceneInformation.sceneType =
                SceneType::HomeIsland;
        }
        // Set up switched off, as in a scene build; no fixed step before the check.
        GameObject& limited = GameObject::Create("Limited");
        limited.SetActive(false);
        // The limit is filled in while the object is off, so the check made on switching it on
        // already compares with the right type.
        limited.AddComponent<LimitBySceneType>().sceneType = c.limit;
        limited.SetActive(true);
        EXPECT_EQ(limited.activeSelf(), c.active);
        RunFixedSteps(2);
        EXPECT_EQ(limited.activeSelf(), c.active);
    }
}

// Covers the second moment of checking: an object that is already on when the scene's type changes
// under it.
TEST_F(SceneInformationManagerTest, ALimitedObjectGoesOffAtTheFixedStepAfterTheTypeChanges) {
    auto& scene = GameObject::Create("Scene").AddComponent<SceneInformationManager>();
    scene.sceneInformation.sceneType = SceneType::Regular;
    GameObject& limited = GameObject::Create("Limited");
    limited.AddComponent<LimitBySceneType>().sceneType = SceneType::Regular;
    RunFixedSteps(2);
    EXPECT_TRUE(limited.activeSelf());

    scene.sceneInformation.sceneType = SceneType::LoginScreen;
    // Assigning the type tells nobody, so the object is still on here; the next fixed step
    // compares again and switches it off.
    EXPECT_TRUE(limited.activeSelf());
    RunFixedSteps(1);
    EXPECT_FALSE(limited.activeSelf());
}

}  // namespace
