/*
 * Takes a camera through the life of its target, unset, set, moved and destroyed, and checks after
 * the frames of each stage where the camera stands.
 */
#include <gtest/gtest.h>

#include "input/Camera_Follow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

using Camera_FollowTest = testsupport::EngineTest;

TEST_F(Camera_FollowTest, StandsOnTheTargetAtTheCameraDepthUntilTheTargetIsGone) {
    GameObject& target = GameObject::Create("Player");
    target.transform().SetPosition({3, 4, 5});
    GameObject& camera = GameObject::Create("Camera");
    camera.transform().SetPosition({0, 0, 7});
    auto& follow = camera.AddComponent<Camera_Follow>();

    RunFrames(1);
    EXPECT_EQ(camera.transform().position(), (Vector3{0, 0, 7})) << "no target: left alone";

    follow.target = &target;
    RunFrames(1);
    // Only x and y come from the target. The depth is -10 although the camera began at z 7 and the
    // target stands at z 5.
    EXPECT_EQ(camera.transform().position(), (Vector3{3, 4, -10}));
    target.transform().SetPosition({-1, 2, 0});
    RunFrames(1);
    EXPECT_EQ(camera.transform().position(), (Vector3{-1, 2, -10}));

    engine::Destroy(&target);
    RunFrames(2);
    EXPECT_EQ(camera.transform().position(), (Vector3{-1, 2, -10}));
}

}  // namespace
