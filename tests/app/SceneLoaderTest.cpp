/*
 * Drives the sub-scene switcher, and the portal that sets it off, through counted frames and
 * physics steps. Two registered scenes each hold a base object with spawn points keyed by the
 * scene the player comes from. A test loads World first, asks for a move, then steps frames,
 * because the player's arrival comes later than the call. Announced switches are gathered in a
 * static list that is cleared before each test. The portal tests reuse this world and add a room
 * with a second client, so that a walker's view can belong to either device.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DefaultSpawnPoint.h"
#include "app/SceneLoader.h"
#include "app/ScenePortal.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Scene.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomService.h"
#include "support/EngineFixture.h"
#include "support/PhysicsObjects.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;

// Stands for the sub-scene switcher's children that react to a switch.
class ChangeListener : public engine::Component {
public:
    // Static because the listener is created inside a scene builder, where no test holds a pointer
    // to it. It outlives a test, so SetUp must empty it.
    static inline std::vector<std::string> heard;
    void Awake() override {
        Answer<std::string>("OnChangeScene", [](const std::string& name) { heard.push_back(name); });
    }
};

// The spot is keyed by the scene being left, not by the one that holds it: the spot at (5, 5)
// under Beach is for a player coming from World. As a child of the base it is switched on and off
// with its sub-scene.
void AddSpawnPoint(GameObject& parent, const char* comingFrom, Vector3 at) {
    GameObject& spot = GameObject::Create(std::string("From ") + comingFrom, &parent.transform());
    spot.transform().SetPosition(at);
    spot.AddComponent<DefaultSpawnPoint>().comingFromScene = comingFrom;
}

class SceneLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ChangeListener::heard.clear();
        engine::SceneManager::Register("World", [](engine::Scene&) {
            GameObject& loaderObject = GameObject::Create("SceneLoader");
            loaderObject.AddComponent<SceneLoader>().targetFrameRate = 30;
            GameObject::Create("Listener", &loaderObject.transform()).AddComponent<ChangeListener>();
            GameObject& base = GameObject::Create("World");
            base.AddComponent<SceneBase>();
            AddSpawnPoint(base, "Beach", {1, 1, 0});
        });
        // Beach brings no switcher of its own, since it is loaded beside World, whose switcher
        // stays in charge. The Forest spot comes first, so simply taking the first spot would land
        // the player at (9, 9) instead of (5, 5).
        engine::SceneManager::Register("Beach", [](engine::Scene&) {
            GameObject& base = GameObject::Create("Beach");
            base.AddComponent<SceneBase>();
            AddSpawnPoint(base, "Forest", {9, 9, 0});
            AddSpawnPoint(base, "World", {5, 5, 0});
        });
    }

    // Must run before a test uses loader or player, which are null until then.
    void LoadWorld() {
        engine::SceneManager::LoadScene("World");
        RunFrames(2);
        loader = SceneLoader::Instance();
        ASSERT_NE(loader, nullptr);
        player = &GameObject::Create("Player");
        engine::DontDestroyOnLoad(*player);
    }

    SceneLoader* loader = nullptr;
    GameObject* player = nullptr;
};

TEST_F(SceneLoaderTest, SetsFrameRateAndRegistersStartingSubScene) {
    LoadWorld();
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(loader->sceneId, "World");
    EXPECT_EQ(loader->allBases.count("World"), 1u);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(SceneLoaderTest, UnregisteredSubSceneLoadsAdditivelyAndObjectLandsOnItsSpot) {
    LoadWorld();
    loader->MoveToScene("Beach", player);
    EXPECT_EQ(ChangeListener::heard, std::vector<std::string>{"Beach"});
    EXPECT_FALSE(loader->allBases["World"]->activeSelf());
    // The scene being left is remembered until the object has landed, since it decides which spot
    // is used.
    EXPECT_EQ(loader->teleportFrom, "World");

    // The first frame must leave the player at its starting x of 0; the second places it at (5, 5)
    // and clears teleportFrom.
    RunFrames(1);
    EXPECT_EQ(player->transform().position().x, 0) << "waits a frame";
    RunFrames(1);
    EXPECT_EQ(loader->sceneId, "Beach");
    EXPECT_EQ(player->transform().position().x, 5);
    EXPECT_EQ(player->transform().position().y, 5);
    EXPECT_FALSE(loader->teleportFrom.has_value());
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);

    // Back to a registered sub-scene: switched on, not loaded again.
    loader->MoveToScene("World", player);
    // Checked before any frame runs: for a sub-scene that is already registered, the switch and
    // the new sceneId are complete when the call returns. Only the player's move to x 1, the Beach
    // spot under World, still needs frames.
    EXPECT_TRUE(loader->allBases["World"]->activeSelf());
    EXPECT_FALSE(loader->allBases["Beach"]->activeSelf());
    EXPECT_EQ(loader->sceneId, "World");
    RunFrames(2);
    EXPECT_EQ(player->transform().position().x, 1);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
}

TEST_F(SceneLoaderTest, LaterSwitcherDestroysItself) {
    LoadWorld();
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<SceneLoader>();
    RunFrames(1);
    EXPECT_EQ(SceneLoader::Instance(), loader);
    // The whole object has to go, not just its second component, so the lookup is by object name.
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

TEST_F(SceneLoaderTest, SceneBaseProblemsAreLogged) {
    struct Case {
        const char* baseName;  // nullptr: none
        const char* error;
    };
    for (const Case& c : {Case{nullptr, "Don't forget to add SceneBase to your scene!"},
                          Case{"Elsewhere", "SceneBase name should match scene name."}}) {
        SCOPED_TRACE(c.error);
        std::string sceneName = std::string("Bad") + (c.baseName ? c.baseName : "None");
        // The case is copied into the builder, so the builder doesn't depend on the loop variable.
        // The scenes are named BadNone and BadElsewhere, and neither has a base of the same name.
        engine::SceneManager::Register(sceneName, [c](engine::Scene&) {
            if (c.baseName != nullptr) GameObject::Create(c.baseName).AddComponent<SceneBase>();
            GameObject::Create("SceneLoader").AddComponent<SceneLoader>();
        });
        engine::SceneManager::LoadScene(sceneName);
        RunFrames(2);
        EXPECT_TRUE(log->Has(LogLevel::Error, c.error));
        EXPECT_NE(SceneLoader::Instance(), nullptr) << "the switcher goes on";
    }
}

TEST_F(SceneLoaderTest, SceneBaseSetsPlayerSelfCollisions) {
    engine::LayerMask::SetLayerName(9, "player_collider");
    for (bool ignore : {true, false}) {
        GameObject& base = GameObject::Create("Base");
        // Kept inactive while the component is added, so that the flag is already set when the
        // component wakes.
        base.SetActive(false);
        base.AddComponent<SceneBase>().ignorePvpCollisionsInThisScene = ignore;
        base.SetActive(true);
        EXPECT_EQ(engine::Physics2D::GetIgnoreLayerCollision(9, 9), ignore);
        engine::Destroy(&base);
        RunFrames(1);
    }
}

}  // namespace

namespace {

// Walks a body into a portal's trigger and reports whether the portal moved it.
class ScenePortalTest : public SceneLoaderTest {
protected:
    // A walker whose view is this device's (a scene view, controlled by the
    // world's client as the room's master) or another device's (handed to it).
    GameObject& Walker(const char* name, bool mine) {
        // Has an effect on the first walker only; later calls find the client already in the room.
        EnterRoom();
        GameObject& walker = testsupport::BoxObject(name, {-3, 0}, {1, 1});
        auto& view = walker.AddComponent<realtime::NetworkView>();
        view.SetSceneViewID(++lastViewId_);
        // Player 2 is the other client, which joins after the world's client has made the room.
        if (!mine) view.TransferOwnership(*realtime::Network::Client().CurrentRoom()->GetPlayer(2));
        EXPECT_EQ(view.IsMine(), mine);
        testsupport::AddBody(walker, engine::RigidbodyType2D::Kinematic, {10, 0});
        return walker;
    }
    // The order matters: the world's client makes the room, so it is the master and player 1, and
    // the other client follows as player 2. Frames drive the world's client, while the other one
    // has to be pumped by hand after each request. The last frame lets the world's client learn of
    // player 2 before a view is handed over.
    void EnterRoom() {
        realtime::RoomClient& world = realtime::Network::Client();
        if (world.InRoom()) return;
        world.ConnectUsingSettings(service_);
        RunFrames(1);
        world.JoinOrCreateRoom("room", {});
        RunFrames(1);
        other_.ConnectUsingSettings(service_);
        other_.Pump();
        other_.JoinRoom("room");
        other_.Pump();
        RunFrames(1);
    }
    void AddPortal() { testsupport::BoxObject("Portal", {0, 0}, {1, 1}, true).AddComponent<ScenePortal>("Beach"); }

    // Declared before the other client, so it is destroyed after the client that connects to it.
    realtime::RoomService service_;
    realtime::RoomClient other_{"other"};
    int lastViewId_ = 0;
};

TEST_F(ScenePortalTest, TheOwnPlayerWalkingInIsMovedToThePortalsSubScene) {
    LoadWorld();
    AddPortal();
    GameObject& own = Walker("Own", true);
    RunFixedSteps(20);
    EXPECT_EQ(ChangeListener::heard, std::vector<std::string>{"Beach"});
    // The steps may end before or after the landing, so either a pending teleport of this walker
    // or a finished switch is accepted.
    EXPECT_TRUE(loader->objectToTeleport.Is(&own) || loader->sceneId == "Beach");
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(ScenePortalTest, SomeoneElsesPlayerIsNotMoved) {
    LoadWorld();
    AddPortal();
    Walker("Other", false);
    RunFixedSteps(20);
    EXPECT_TRUE(ChangeListener::heard.empty());
}

TEST_F(ScenePortalTest, WithoutACurrentSubSceneItSaysSoAndStillMoves) {
    LoadWorld();
    AddPortal();
    // Cleared after loading, because the switcher fills it in when the world starts.
    loader->sceneId.reset();
    Walker("Own", true);
    RunFixedSteps(20);
    EXPECT_TRUE(log->Has(LogLevel::Error, "Error: SceneLoader.sceneId was null."));
    EXPECT_EQ(ChangeListener::heard, std::vector<std::string>{"Beach"});
}

}  // namespace
