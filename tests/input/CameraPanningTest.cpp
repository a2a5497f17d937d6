#include <gtest/gtest.h>

#include <vector>

#include "input/CameraPanArea.h"
#include "input/CameraPanning.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Time.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "support/EngineFixture.h"
#include "support/PhysicsObjects.h"
#include "support/RoomFixture.h"
#include "world/SitPoint.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A hop component whose seat the test chooses.
class SeatedHop : public Player_Hop {
public:
    SitPoint* GetSitPoint() const override { return seat.Get(); }
    engine::Ref<SitPoint> seat;
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The main camera at the origin with orthographic size 8 and the panning
// component on it.
CameraPanning& MainCameraWithPanning() {
    GameObject& object = GameObject::Create("Main Camera");
    object.SetTag("MainCamera");
    object.AddComponent<engine::Camera>().SetOrthographicSize(8);
    return object.AddComponent<CameraPanning>();
}

// A seat whose camera target is the world point (20, 10) at zoom 2.
SitPoint& OffsetSeat() {
    auto& seat = GameObject::Create("Bench").AddComponent<SitPoint>();
    seat.useCameraOffset = true;
    seat.cameraOffsetIsWorldCoordinate = true;
    seat.cameraOffset = {20, 10};
    seat.cameraZoom = 2;
    return seat;
}

// The camera as above; a player at (4, 2, 2) with a hop component, not yet
// the own player.
class CameraPanningTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        panning = &MainCameraWithPanning();
        camera = panning->gameObject().GetComponent<engine::Camera>();

        GameObject& me = GameObject::Create("Me");
        me.transform().SetPosition({4, 2, 2});
        player = &me.AddComponent<Player_Controller_Mobile>();
        hop = &me.AddComponent<SeatedHop>();
        player->playerHop = hop;
    }

    void BecomeOwnPlayer() { Player_Controller_Mobile::mine() = player; }

    Vector3 CameraAt() const { return camera->transform().position(); }

    engine::Camera* camera = nullptr;
    CameraPanning* panning = nullptr;
    Player_Controller_Mobile* player = nullptr;
    SeatedHop* hop = nullptr;
};

TEST_F(CameraPanningTest, WithoutAnOwnPlayerTheCameraIsNeitherMovedNorSized) {
    camera->transform().SetPosition({1, 2, 3});
    panning->zoom = 2;
    hop->seat = &OffsetSeat();
    RunFrames(3);
    EXPECT_EQ(CameraAt(), (Vector3{1, 2, 3}));
    EXPECT_EQ(camera->orthographicSize(), 8);

    BecomeOwnPlayer();
    RunFrames(1);
    EXPECT_NE(CameraAt(), (Vector3{1, 2, 3}));
    EXPECT_EQ(camera->orthographicSize(), 4) << "the zoom of 2 is the seat's too";

    // Once the own player is gone it stops again.
    engine::Destroy(&player->gameObject());
    RunFrames(1);
    Vector3 left = CameraAt();
    camera->SetOrthographicSize(3);
    RunFrames(2);
    EXPECT_EQ(CameraAt(), left);
    EXPECT_EQ(camera->orthographicSize(), 3);
}

struct FollowCase {
    const char* name;
    float smoothTime;
    Vector3 afterOne, afterTwo;
};

TEST_F(CameraPanningTest, PlainFollowingLerpsTowardsTenBehindThePlayer) {
    // The player is at (4, 2, 2): the camera heads for (4, 2, -8).
    const std::vector<FollowCase> rows = {
        {"a fifth of the way per frame", 0.2f, {0.8f, 0.4f, -1.6f}, {1.44f, 0.72f, -2.88f}},
        {"a smooth time above 1 cuts at once", 1.5f, {4, 2, -8}, {4, 2, -8}},
        {"a smooth time below 0 stays put", -1, {0, 0, 0}, {0, 0, 0}},
    };
    BecomeOwnPlayer();
    for (const FollowCase& row : rows) {
        SCOPED_TRACE(row.name);
        camera->transform().SetPosition({0, 0, 0});
        panning->smoothTime = row.smoothTime;
        RunFrames(1);
        ExpectNear(CameraAt(), row.afterOne);
        RunFrames(1);
        ExpectNear(CameraAt(), row.afterTwo);
        EXPECT_EQ(camera->orthographicSize(), 8) << "no zoom: the size taken at start";
    }
}

TEST_F(CameraPanningTest, WithoutLerpTheCameraIsDampedOverTheFrameTime) {
    BecomeOwnPlayer();
    player->transform().SetPosition({1, 0, 2});
    camera->transform().SetPosition({0, 0, -8});
    panning->useLerp = false;
    // A spring of 0.08 s from rest, 1 away, in 60ths of a second: worked out
    // by hand from omega = 25.
    RunFrames(1);
    ExpectNear(CameraAt(), {0.0661390f, 0, -8});
    EXPECT_NEAR(panning->smoothDampVelocity.x, 6.8666253f, 1e-3f);
    RunFrames(1);
    ExpectNear(CameraAt(), {0.2033444f, 0, -8});
    EXPECT_NEAR(panning->smoothDampVelocity.x, 9.0529044f, 1e-3f);
}

struct SeatCase {
    const char* name;
    bool useCameraOffset;
    bool worldOffset;
    bool disableCameraPan;
    Vector3 afterOne;
    float size;
};

TEST_F(CameraPanningTest, ASeatWithACameraOffsetPansUnlessPanningOffSeatsIsDisabled) {
    // The seat stands at (10, 5); its offset is (10, 5) in its own space or
    // (20, 10) in the world: either way the target is (20, 10) at zoom 2.
    const std::vector<SeatCase> rows = {
        {"a world offset pans towards it", true, true, false, {1, 0.5f, -10}, 8 / 1.05f},
        {"a local offset is carried through the seat", true, false, false, {1, 0.5f, -10}, 8 / 1.05f},
        {"a seat without camera offset is plainly followed", false, true, false, {0.8f, 0.4f, -1.6f}, 8},
        {"disableCameraPan ignores the offset", true, true, true, {0.8f, 0.4f, -1.6f}, 8},
    };
    BecomeOwnPlayer();
    for (const SeatCase& row : rows) {
        SCOPED_TRACE(row.name);
        SitPoint& seat = OffsetSeat();
        seat.transform().SetPosition({10, 5, 0});
        seat.useCameraOffset = row.useCameraOffset;
        seat.cameraOffsetIsWorldCoordinate = row.worldOffset;
        seat.cameraOffset = row.worldOffset ? Vector2{20, 10} : Vector2{10, 5};
        hop->seat = &seat;
        panning->disableCameraPan = row.disableCameraPan;
        camera->transform().SetPosition({0, 0, 0});
        panning->zoom = 1;
        panning->_smoothCooldown = 0;

        RunFrames(1);
        ExpectNear(CameraAt(), row.afterOne);
        EXPECT_NEAR(camera->orthographicSize(), row.size, 1e-4f);
        engine::Destroy(&seat.gameObject());
    }
}

struct EaseFrame {
    const char* name;
    Vector3 camera;
    float zoom;
};

TEST_F(CameraPanningTest, StandingUpFromAnOffsetSeatEasesBackAndThenFollows) {
    // The easing back is lowered by 1/32 s / 0.125 s = a quarter per frame,
    // however many fixed steps the frame holds: with frames of 0.1 s (three
    // or four fixed steps each) it still lasts four frames.
    engine::Time::SetFixedDeltaTime(1.0f / 32);
    panning->smoothCooldownTime = 0.125f;
    BecomeOwnPlayer();
    hop->seat = &OffsetSeat();

    // Worked out by hand: panning closes 0.05 of the distance to (20, 10)
    // and of the zoom to 2; easing back closes k = 1 - 0.95 x amount of the
    // distance to the player's (4, 2) and of the zoom to 1, at depth -10;
    // then following closes a fifth towards (4, 2, -8).
    const std::vector<EaseFrame> frames = {
        {"seated: the first pan", {1, 0.5f, -10}, 1.05f},
        {"seated: the second pan", {1.95f, 0.975f, -10}, 1.0975f},
        {"stood up: amount 1, k 0.05", {2.0525f, 1.02625f, -10}, 1.092625f},
        {"amount 0.75, k 0.2875", {2.6124063f, 1.3062031f, -10}, 1.0659953f},
        {"amount 0.5, k 0.525", {3.3408930f, 1.6704465f, -10}, 1.0313478f},
        {"amount 0.25, k 0.7625", {3.8434621f, 1.9217310f, -10}, 1.0074451f},
        {"following towards ten behind the player", {3.8747697f, 1.9373848f, -9.6f}, 1.0074451f},
        {"following, the zoom left where the easing ended", {3.8998157f, 1.9499079f, -9.28f}, 1.0074451f},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i].name);
        if (i == 2) hop->seat = nullptr;
        RunFrames(1, 0.1f);
        ExpectNear(CameraAt(), frames[i].camera);
        EXPECT_NEAR(panning->zoom, frames[i].zoom, 1e-5f);
        EXPECT_NEAR(camera->orthographicSize(), 8 / frames[i].zoom, 1e-4f);
    }
    EXPECT_EQ(panning->_smoothCooldown, 0);
}

TEST_F(CameraPanningTest, TheSizeIsTakenAtStartAndRewrittenEveryFrame) {
    BecomeOwnPlayer();
    RunFrames(1);
    // Another component changes the size after the follow's start: it holds
    // only until the next frame.
    camera->SetOrthographicSize(3);
    panning->zoom = 0.5f;
    RunFrames(1);
    EXPECT_EQ(camera->orthographicSize(), 16);
}

// The world in a room with one other device; the main camera (size 8) with
// its panning, switched off as a room scene starts.
class CameraPanAreaTest : public testsupport::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        panning = &MainCameraWithPanning();
        camera = panning->gameObject().GetComponent<engine::Camera>();
        panning->SetEnabled(false);

        realtime::RoomClient& world = realtime::Network::Client();
        world.ConnectUsingSettings(*service);
        RunFrames(1);
        world.JoinOrCreateRoom("room", {});
        RunFrames(1);
        realtime::RoomClient& other = Connected("other");
        other.Pump();
        other.JoinRoom("room");
        other.Pump();
        RunFrames(1);
    }

    // A body standing at the point with a networked view, this device's (a
    // scene view: the world is the room's master) or the other device's.
    GameObject& Walker(const char* name, Vector2 at, bool mine) {
        GameObject& walker = testsupport::BoxObject(name, at, {1, 1});
        auto& view = walker.AddComponent<realtime::NetworkView>();
        view.SetSceneViewID(++lastViewId_);
        if (!mine) view.TransferOwnership(*realtime::Network::Client().CurrentRoom()->GetPlayer(2));
        EXPECT_EQ(view.IsMine(), mine);
        testsupport::AddBody(walker, engine::RigidbodyType2D::Kinematic);
        return walker;
    }
    // A walker that is a networked player; when it is this device's, its
    // start makes it the own player.
    Player_Controller_Mobile& Player(const char* name, Vector2 at, bool mine) {
        GameObject& walker = Walker(name, at, mine);
        auto& player = walker.AddComponent<Player_Controller_Mobile>();
        hop = &walker.AddComponent<SeatedHop>();
        player.playerHop = hop;
        return player;
    }

    CameraPanArea& Area(const char* name, Vector2 at, Vector2 target, float zoom) {
        auto& area = testsupport::BoxObject(name, at, {4, 4}, true).AddComponent<CameraPanArea>();
        area.targetPosWorld = target;
        area.targetZoom = zoom;
        return area;
    }

    // Panning starts from the origin at zoom 1, as the room layer switches
    // it on.
    void StartPanning() {
        camera->transform().SetPosition({0, 0, 0});
        panning->SetEnabled(true);
    }

    Vector3 CameraAt() const { return camera->transform().position(); }

    engine::Camera* camera = nullptr;
    CameraPanning* panning = nullptr;
    SeatedHop* hop = nullptr;

private:
    int lastViewId_ = 0;
};

struct StanderCase {
    const char* name;
    bool player;
    bool mine;
    bool wantsPan;
};

TEST_F(CameraPanAreaTest, OnlyTheOwnNetworkedPlayerStandingInTheAreaWantsThePan) {
    const std::vector<StanderCase> rows = {
        {"the own player", true, true, true},
        {"another device's player", true, false, false},
        {"a body of this device's that is no player", false, true, false},
    };
    CameraPanArea& area = Area("Stage", {0, 0}, {30, 0}, 1);
    for (const StanderCase& row : rows) {
        SCOPED_TRACE(row.name);
        GameObject& stander =
            row.player ? Player(row.name, {0, 0}, row.mine).gameObject() : Walker(row.name, {0, 0}, row.mine);
        RunFixedSteps(5);
        EXPECT_EQ(area.wantsPan, row.wantsPan);
        engine::Destroy(&stander);
        RunFixedSteps(3);
        EXPECT_FALSE(area.wantsPan);
    }
}

TEST_F(CameraPanAreaTest, WantsPanFollowsTheLastPhysicsStepAndIsTakenEveryFixedStep) {
    CameraPanArea& area = Area("Stage", {0, 0}, {30, 0}, 1);
    Player_Controller_Mobile& me = Player("Me", {0, 0}, true);
    RunFixedSteps(5);
    ASSERT_TRUE(area.wantsPan);

    me.gameObject().GetComponent<engine::Rigidbody2D>()->SetPosition({10, 0});
    // The first fixed step still carries the step the player stood in.
    RunFixedSteps(1);
    EXPECT_TRUE(area.wantsPan);
    RunFixedSteps(1);
    EXPECT_FALSE(area.wantsPan);
}

TEST_F(CameraPanAreaTest, TheAreaRegisteredLastDecidesAndADestroyedOneLeaves) {
    CameraPanArea& first = Area("First", {0, 0}, {100, 0}, 2);
    CameraPanArea& second = Area("Second", {1, 0}, {0, 100}, 4);
    Player("Me", {0.5f, 0}, true);
    RunFixedSteps(5);
    ASSERT_TRUE(first.wantsPan && second.wantsPan);
    ASSERT_EQ(panning->cameraPanAreas.size(), 2u);

    // A twentieth of the way to (0, 100) and of the zoom to 4, per frame.
    StartPanning();
    RunFixedSteps(1);
    ExpectNear(CameraAt(), {0, 5, -10});
    EXPECT_NEAR(panning->zoom, 1.15f, 1e-5f);
    EXPECT_NEAR(camera->orthographicSize(), 8 / 1.15f, 1e-4f);
    RunFixedSteps(1);
    ExpectNear(CameraAt(), {0, 9.75f, -10});
    EXPECT_NEAR(panning->zoom, 1.2925f, 1e-5f);
    EXPECT_NEAR(camera->orthographicSize(), 8 / 1.2925f, 1e-4f);

    engine::Destroy(&second.gameObject());
    RunFixedSteps(1);
    ASSERT_EQ(panning->cameraPanAreas.size(), 1u);
    EXPECT_TRUE(panning->cameraPanAreas[0].Is(&first));
    Vector3 before = CameraAt();
    float zoomBefore = panning->zoom;
    RunFixedSteps(1);
    ExpectNear(CameraAt(), {before.x + 0.05f * (100 - before.x), before.y * 0.95f, -10});
    EXPECT_NEAR(panning->zoom, zoomBefore + 0.05f * (2 - zoomBefore), 1e-5f);
}

TEST_F(CameraPanAreaTest, ASeatWithACameraOffsetWinsOverTheAreas) {
    Area("Stage", {0, 0}, {0, 100}, 4);
    Player("Me", {0, 0}, true);
    hop->seat = &OffsetSeat();
    RunFixedSteps(5);
    StartPanning();
    RunFixedSteps(1);
    ExpectNear(CameraAt(), {1, 0.5f, -10});
    EXPECT_NEAR(panning->zoom, 1.05f, 1e-5f);

    // Off seats, the area decides again.
    panning->disableCameraPan = true;
    RunFixedSteps(1);
    ExpectNear(CameraAt(), {0.95f, 5.475f, -10});
    EXPECT_NEAR(panning->zoom, 1.1975f, 1e-5f);
}

}  // namespace
