/*
 * Checks that a component on the base camera puts the cameras it lists by name into that camera's
 * stack. The scene is built with both matching and misleading names, then run frame by frame, and
 * the stack is read back as object names. The expected result keeps the scene's order, not the
 * list's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/AddCamerasToStackByName.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;

using AddCamerasToStackByNameTest = testsupport::EngineTest;

// An overlay that no longer exists is written as "<gone>", so a dead entry fails the comparison
// instead of being dereferenced.
std::vector<std::string> StackNames(const Camera& camera) {
    std::vector<std::string> names;
    for (const auto& overlay : camera.cameraStack()) names.push_back(overlay ? overlay->gameObject().name() : "<gone>");
    return names;
}

TEST_F(AddCamerasToStackByNameTest, NamedCamerasJoinTheStackInTheOrderTheSceneHoldsThem) {
    auto& base = GameObject::Create("Main Camera").AddComponent<Camera>();
    GameObject::Create("Effects").AddComponent<Camera>();
    GameObject& hidden = GameObject::Create("Menu");
    hidden.AddComponent<Camera>();
    // An inactive object still has to be found: Menu is expected in the stack.
    hidden.SetActive(false);
    GameObject& nested = GameObject::Create("Overlays");
    GameObject::Create("Interface", &nested.transform()).AddComponent<Camera>();
    // Has a camera but is not listed, so it must stay out.
    GameObject::Create("Backdrop").AddComponent<Camera>();
    GameObject::Create("Labels");

    auto& adder = base.gameObject().AddComponent<AddCamerasToStackByName>();
    // Listed out of scene order, with a name that is no camera's and one
    // that names nothing.
    adder.camerasToAdd = {"Interface", "Labels", "Menu", "Nowhere", "Effects"};
    EXPECT_TRUE(base.cameraStack().empty()) << "nothing before the first frame";
    RunFrames(1);
    EXPECT_EQ(StackNames(base), (std::vector<std::string>{"Effects", "Menu", "Interface"}));
    RunFrames(1);
    EXPECT_EQ(base.cameraStack().size(), 3u) << "only once";
}

}  // namespace
