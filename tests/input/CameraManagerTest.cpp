/*
 * Checks how CameraManager steers a set of virtual cameras: what they follow, which one is live
 * through its priority, and which plain objects are carried along with the player. The fixture
 * builds a main camera with a brain, two virtual cameras in the manager's list, and a player with
 * a separate camera target. Tests that read the main camera's position run a frame first, since
 * the brain applies the live virtual camera to it during the frame.
 */
#include <gtest/gtest.h>

#include "input/CameraManager.h"
#include "platform/engine/GameObject.h"
#include "player/Player_Controller_Mobile.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::VirtualCamera;

class CameraManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& main = GameObject::Create("Main Camera");
        main.SetTag("MainCamera");
        main.AddComponent<engine::Camera>();
        main.AddComponent<engine::CameraBrain>();
        cameras = &GameObject::Create("Cameras").AddComponent<CameraManager>();
        for (int i = 0; i < 2; ++i) {
            auto& camera = GameObject::Create("Virtual " + std::to_string(i)).AddComponent<VirtualCamera>();
            // Both start with equal priority, so a later change to one of them is enough to decide
            // which is live.
            camera.SetPriority(10);
            cameras->virtualCameras.emplace_back(&camera);
        }
        GameObject& playerObject = GameObject::Create("Player");
        playerObject.transform().SetPosition({5, 6, 0});
        player = &playerObject.AddComponent<Player_Controller_Mobile>();
        target = &GameObject::Create("Follow", &playerObject.transform());
        // One above the player at (5, 6, 0), so the target is at (5, 7, 0) in the world. The
        // difference in y tells following the target from following the player itself.
        target->transform().SetLocalPosition({0, 1, 0});
        player->homeIslandCameraFollow = target;
    }

    // The index is not checked, so only 0 and 1 may be passed.
    VirtualCamera& Virtual(int i) { return *cameras->virtualCameras[static_cast<std::size_t>(i)]; }

    CameraManager* cameras = nullptr;
    Player_Controller_Mobile* player = nullptr;
    GameObject* target = nullptr;
};

TEST_F(CameraManagerTest, VirtualCamerasFollowThePlayersCameraTarget) {
    cameras->SetVirtualCamerasToPlayer(*player);
    EXPECT_EQ(Virtual(0).follow(), &target->transform());
    EXPECT_EQ(Virtual(1).follow(), &target->transform());
    RunFrames(1);
    EXPECT_EQ(CameraManager::MainCamera()->transform().position().x, 5);
    EXPECT_EQ(CameraManager::MainCamera()->transform().position().y, 7);

    GameObject& other = GameObject::Create("Other");
    // A new focus replaces the player's target on both cameras, not just the live one.
    cameras->SetCameraFocus(&other.transform());
    EXPECT_EQ(Virtual(0).follow(), &other.transform());
    EXPECT_EQ(Virtual(1).follow(), &other.transform());
}

TEST_F(CameraManagerTest, FollowersMoveBelowTheTargetKeepingTheirWorldPlace) {
    GameObject& follower = GameObject::Create("Background camera");
    follower.transform().SetPosition({-3, 2, -10});
    cameras->camerasToFollowPlayer.emplace_back(&follower);
    cameras->SetCamerasToFollowPlayer(*player);
    // Attaching must not move the follower, so its local position has to become its offset from
    // the target: (-3, 2, -10) less (5, 7, 0) is (-8, -5, -10). Moving the player from x 5 to 6
    // then takes it from x -3 to -2.
    EXPECT_EQ(follower.transform().parent(), &target->transform());
    EXPECT_EQ(follower.transform().position(), (Vector3{-3, 2, -10}));
    player->gameObject().transform().SetPosition({6, 6, 0});
    EXPECT_EQ(follower.transform().position(), (Vector3{-2, 2, -10}));
}

TEST_F(CameraManagerTest, PriorityOfTheIndexedCameraDrivesTheMainCamera) {
    // Placed away from the other camera, so that x 20 on the main camera can only come from this
    // one.
    Virtual(1).transform().SetPosition({20, 0, 0});
    cameras->SetVirtualCameraPriority(1, 30);
    EXPECT_EQ(Virtual(1).priority(), 30);
    EXPECT_EQ(Virtual(0).priority(), 10);
    RunFrames(1);
    EXPECT_EQ(VirtualCamera::Live(), &Virtual(1));
    EXPECT_EQ(CameraManager::MainCamera()->transform().position().x, 20);
}

// With two cameras listed, 2 is the first index out of range. Both priorities are read back to
// show that 99 was not given to a neighbouring entry.
TEST_F(CameraManagerTest, AnIndexPastTheListLogsAndChangesNothing) {
    cameras->SetVirtualCameraPriority(2, 99);
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "index 2 is higher than "));
    EXPECT_EQ(Virtual(0).priority(), 10);
    EXPECT_EQ(Virtual(1).priority(), 10);
}

}  // namespace
