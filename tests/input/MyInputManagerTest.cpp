/*
 * Checks how an input manager switches its child controls off and on, shifts the stick and its
 * rest point with the scene type, and swaps the teleporter for the no-avatar button. A test
 * changes the popup, the closet or the scene type, lets the engine run, and reads back active
 * flags or local positions. Visibility is checked after fixed steps and the height shift after a
 * frame, so a test has to run the matching kind of step before it looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "avatar/InventoryPanel.h"
#include "input/MyInputManager.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"
#include "ui/PopupManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// An input manager whose children are the stick, the teleporter area and the
// no-avatar button, under a parent scaled by 2 so that world and local
// heights differ; the home island's bar is 120 world units high.
class MyInputManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.transform().SetLocalScale({2, 2, 2});
        GameObject& object = GameObject::Create("Input", &canvas.transform());
        // The object stays inactive while its children and fields are put in place, and goes
        // active only when the manager has everything it is handed here.
        object.SetActive(false);
        input = &object.AddComponent<MyInputManager>();
        GameObject& stickObject = GameObject::Create("Stick", &object.transform());
        stickObject.transform().SetLocalPosition({10, 50, 3});
        input->joystick = &stickObject.AddComponent<MyOnScreenStick>();
        GameObject& area = GameObject::Create("Teleporter", &object.transform());
        input->teleporter = &area.AddComponent<MyOnScreenStickTeleporter>();
        rest = &GameObject::Create("Rest", &area.transform());
        // The rest point starts at 80 and the stick at 50, so a test can tell from which of the
        // two heights a shift is counted.
        rest->transform().SetLocalPosition({-4, 80, 1});
        input->teleporter->returnPoint = rest;
        GameObject& button = GameObject::Create("NeedAvatar", &object.transform());
        input->pressToNeedAvatar = &button.AddComponent<engine::Button>();
        GameObject& bar = GameObject::Create("Bar");
        auto& rect = engine::RectTransform::Of(bar);
        rect.SetSizeDelta({300, 120});
        input->homeIslandJoystickScootBottomReferenceAndroid = &rect;
        object.SetActive(true);

        popups = &GameObject::Create("Popups").AddComponent<PopupManager>();
        window = &GameObject::Create("Window").AddComponent<PopupWindow>();
        closet = &GameObject::Create("Closet").AddComponent<InventoryPanel>();
        closet->gameObject().SetActive(false);
    }

    std::vector<bool> ChildrenActive() const {
        std::vector<bool> active;
        for (int i = 0; i < input->transform().childCount(); ++i) {
            active.push_back(input->transform().GetChild(i).gameObject().activeSelf());
        }
        return active;
    }
    // Three is the number of children that SetUp makes; a further child there would make every
    // comparison with this list fail.
    static std::vector<bool> All(bool on) { return std::vector<bool>(3, on); }

    Vector3 StickLocal() const { return input->joystick->transform().localPosition(); }
    Vector3 RestLocal() const { return rest->transform().localPosition(); }

    MyInputManager* input = nullptr;
    GameObject* rest = nullptr;
    PopupManager* popups = nullptr;
    PopupWindow* window = nullptr;
    InventoryPanel* closet = nullptr;
};

TEST_F(MyInputManagerTest, ControlsAreOffWhileABlockingPopupIsUpOrTheClosetIsOpen) {
    using Type = PopupWindow::Type;
    struct Case {
        const char* name;
        std::string popup;
        bool hasWindow;
        Type type;
        bool closetOpen;
        bool on;
    };
    for (const Case& c : {Case{"nothing", "", false, Type::TapOuttable, false, true},
                          Case{"keep playing", "emotes", true, Type::CanKeepPlaying, false, true},
                          Case{"tap-outtable", "generic_dialog", true, Type::TapOuttable, false, false},
                          Case{"non-tap-outtable", "connecting", true, Type::NonTapOuttable, false, false},
                          Case{"welcome", "welcome", true, Type::Welcome, false, false},
                          Case{"no window", "connecting", false, Type::CanKeepPlaying, false, false},
                          Case{"closet", "", false, Type::TapOuttable, true, false},
                          Case{"keep playing and closet", "emotes", true, Type::CanKeepPlaying, true, false},
                          // A window left from an earlier popup counts for nothing once all are closed.
                          Case{"closed", "", true, Type::NonTapOuttable, false, true}}) {
        popups->curPopup = c.popup;
        window->type = c.type;
        // With hasWindow false a popup is named but its window is null, which has to block the
        // controls just as a blocking window does.
        popups->curPopupWindow = c.hasWindow ? window : nullptr;
        closet->gameObject().SetActive(c.closetOpen);
        RunFixedSteps(1);
        EXPECT_EQ(ChildrenActive(), All(c.on)) << c.name;
        // Closing everything brings the controls back in the next fixed step.
        popups->curPopup.clear();
        // curPopupWindow is left as the row set it, so after the welcome row a blocking window is
        // still in place and the empty name alone brings the controls back.
        closet->gameObject().SetActive(false);
        RunFixedSteps(1);
        EXPECT_EQ(ChildrenActive(), All(true)) << c.name;
    }
}

TEST_F(MyInputManagerTest, ControlsStayOnWithoutPopupManagerOrCloset) {
    engine::Destroy(&popups->gameObject());
    engine::Destroy(&closet->gameObject());
    RunFixedSteps(3);
    EXPECT_EQ(ChildrenActive(), All(true));
}

TEST_F(MyInputManagerTest, AnUnchangedWishDoesNotSwitchTheChildrenAgain) {
    // Switching one child behind the manager's back shows when it writes: were the flags set in
    // each fixed step, the stick would be on again after three of them.
    input->joystick->gameObject().SetActive(false);
    RunFixedSteps(3);
    EXPECT_EQ(ChildrenActive(), (std::vector<bool>{false, true, true}));

    popups->curPopup = "connecting";
    RunFixedSteps(1);
    input->joystick->gameObject().SetActive(true);
    RunFixedSteps(3);
    EXPECT_EQ(ChildrenActive(), (std::vector<bool>{true, false, false}));
}

TEST_F(MyInputManagerTest, TheHomeIslandRaisesTheStickAndItsRestPointByTheBarHeight) {
    // 120 world units are 60 local ones under the parent scaled by 2.
    input->SetSceneMode(SceneType::HomeIsland);
    EXPECT_EQ(StickLocal(), (Vector3{10, 50, 3})) << "applied only in the late step";
    RunFrames(1);
    // 50 + 120 / 2 = 110, with x and z untouched.
    EXPECT_EQ(StickLocal(), (Vector3{10, 110, 3}));
    // From the stick's height at creation, not the rest point's own.
    EXPECT_EQ(RestLocal(), (Vector3{-4, 110, 1}));

    // The same scene type again does nothing.
    input->joystick->transform().SetLocalPosition({10, 7, 3});
    // 7 is a height that neither scene type gives, so finding it again after a frame shows that
    // nothing was written.
    input->SetSceneMode(SceneType::HomeIsland);
    RunFrames(1);
    EXPECT_EQ(StickLocal(), (Vector3{10, 7, 3}));

    // Leaving the island puts the stick's height at creation on both, so the rest point ends at 50
    // and not at the 80 it was built with.
    input->SetSceneMode(SceneType::Regular);
    RunFrames(1);
    EXPECT_EQ(StickLocal(), (Vector3{10, 50, 3}));
    EXPECT_EQ(RestLocal(), (Vector3{-4, 50, 1}));
}

TEST_F(MyInputManagerTest, TheStartingSceneTypeIsTheLoginScreen) {
    input->joystick->transform().SetLocalPosition({10, 7, 3});
    // No scene type has been set before, yet this counts as a repeat and leaves the 7 alone.
    input->SetSceneMode(SceneType::LoginScreen);
    RunFrames(1);
    EXPECT_EQ(StickLocal(), (Vector3{10, 7, 3}));
    // A refresh outside the home island puts the stick back at its height at creation.
    input->JoystickOffsetRefresh();
    EXPECT_EQ(StickLocal(), (Vector3{10, 50, 3}));
}

TEST_F(MyInputManagerTest, TheNoAvatarButtonTakesTheTeleportersPlace) {
    for (bool needs : {true, false, true}) {
        input->SetNeedsAvatar(needs);
        // These are the components' own enabled flags, apart from the objects' active flags that
        // popups and the closet switch.
        EXPECT_EQ(input->teleporter->enabled(), !needs);
        EXPECT_EQ(input->pressToNeedAvatar->enabled(), needs);
    }
}

}  // namespace
