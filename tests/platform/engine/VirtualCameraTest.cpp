/*
 * Checks which virtual camera steers the real one and what it passes on. The fixture builds one
 * camera with a brain; tests add virtual cameras and targets, run a frame and then read the
 * brain's choice and the camera's position and size. The choice and the move happen in the late
 * step, so a change shows only after RunFrames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/VirtualCamera.h"
#include "support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::CameraBrain;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::VirtualCamera;

// Moves its object in the late step, as a follow target often does.
class LateMover : public engine::Component {
public:
    explicit LateMover(Vector3 to) : to_(to) {}
    void LateUpdate() override { transform().SetPosition(to_); }

private:
    Vector3 to_;
};

class VirtualCameraTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& object = GameObject::Create("Main Camera");
        object.SetTag("MainCamera");
        // The z of -10 comes back in the expected positions, since following changes only x and y.
        object.transform().SetPosition({0, 0, -10});
        camera = &object.AddComponent<Camera>();
        brain = &object.AddComponent<CameraBrain>();
    }

    Transform& MakeTarget(const std::string& name, Vector3 position) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        return object.transform();
    }

    VirtualCamera& MakeVirtual(const std::string& name, int priority, float lens, Transform* follow) {
        auto& v = GameObject::Create(name).AddComponent<VirtualCamera>();
        v.SetPriority(priority);
        v.SetLensOrthographicSize(lens);
        v.SetFollow(follow);
        return v;
    }

    // Reads the real camera, not the virtual one, so it holds only once a frame has run.
    void ExpectCamera(Vector3 position, float size) {
        Vector3 p = camera->transform().position();
        EXPECT_FLOAT_EQ(p.x, position.x);
        EXPECT_FLOAT_EQ(p.y, position.y);
        EXPECT_FLOAT_EQ(p.z, position.z);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), size);
    }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityDrivesTheCameraAndDisablingItHandsOver) {
    Transform& home = MakeTarget("home", {1, 2, 0});
    Transform& stage = MakeTarget("stage", {7, -3, 4});
    VirtualCamera& low = MakeVirtual("low", 10, 4, &home);
    VirtualCamera& high = MakeVirtual("high", 20, 7, &stage);

    RunFrames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &high);
    ExpectCamera({7, -3, -10}, 7);  // the camera keeps its own z

    high.SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &low);
    ExpectCamera({1, 2, -10}, 4);

    // Raising a priority takes over at the next late step.
    high.SetEnabled(true);
    // At this point high has 20 and was enabled last, yet 30 wins: priority is compared before the
    // order of enabling.
    low.SetPriority(30);
    RunFrames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &low);

    // Switching off the whole object takes the virtual camera out of the choice just as disabling
    // the component does.
    low.gameObject().SetActive(false);
    RunFrames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &high);
    ExpectCamera({7, -3, -10}, 7);
}

TEST_F(VirtualCameraTest, OnEqualPrioritiesTheOneEnabledLastWins) {
    Transform& a = MakeTarget("a", {1, 0, 0});
    Transform& b = MakeTarget("b", {2, 0, 0});
    VirtualCamera& first = MakeVirtual("first", 10, 5, &a);
    VirtualCamera& second = MakeVirtual("second", 10, 5, &b);
    RunFrames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &second);

    // No frame runs between the two calls, so it is the enabling itself that moves first ahead of
    // second.
    first.SetEnabled(false);
    first.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &first);
    ExpectCamera({1, 0, -10}, 5);
}

TEST_F(VirtualCameraTest, CameraFollowsAMovingTargetInTheSameFrame) {
    Transform& player = MakeTarget("player", {0, 0, 0});
    // The target reaches {3, 4} only in its own LateUpdate. The brain has to read it after that;
    // otherwise the camera would still stand at {0, 0} and trail by a frame.
    player.gameObject().AddComponent<LateMover>(Vector3{3, 4, 0});
    MakeVirtual("follow", 10, 6, &player);

    RunFrames(1);
    ExpectCamera({3, 4, -10}, 6);
}

TEST_F(VirtualCameraTest, WithoutATargetTheVirtualCameraStandsWhereItsObjectIs) {
    Transform& target = MakeTarget("target", {5, 5, 0});
    VirtualCamera& v = MakeVirtual("fixed", 10, 3, &target);
    // This place is not used while a target is followed. Its z of -50 never reaches the camera,
    // which stays at -10.
    v.transform().SetPosition({-2, 8, -50});

    // The target lasts until the end of the frame, so the camera still
    // follows it in that frame's late step.
    engine::Destroy(&target.gameObject());
    RunFrames(1);
    ExpectCamera({5, 5, -10}, 3);
    // Once the frame is over the destroyed target reads as null, so the next late step falls back
    // to the object's own place.
    EXPECT_EQ(v.follow(), nullptr);
    RunFrames(1);
    ExpectCamera({-2, 8, -10}, 3);
}

TEST_F(VirtualCameraTest, NoLiveVirtualCameraLeavesTheCameraAlone) {
    // The size 9 differs from the lens size 3, so a write by the disabled virtual camera would
    // show.
    camera->SetOrthographicSize(9);
    VirtualCamera& v = MakeVirtual("only", 10, 3, nullptr);
    v.SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    ExpectCamera({0, 0, -10}, 9);
}

}  // namespace
