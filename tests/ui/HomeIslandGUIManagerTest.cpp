/*
 * Checks when the home island HUD is switched on, depending on scene type, open popups, the closet
 * and the tutorial, and how its canvas group takes input. Tests call Build for the manager and its
 * HUD, then AddPopups where popups matter. Scene loads are followed by frames, while popup, closet
 * and tutorial changes are followed by fixed steps, so a test has to run the right kind of step
 * before it looks at the HUD.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneInformationManager.h"
#include "avatar/InventoryPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Tween.h"
#include "support/EngineFixture.h"
#include "ui/HomeIslandGUIManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupWindow.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

// A manager kept across scenes with its HUD root, canvas and group, and two
// registered scenes: the home island and a shared room.
class HomeIslandGUIManagerTest : public testsupport::EngineTest {
protected:
    // Registering a scene just stores how to fill it; the objects are made when a test loads the
    // scene by name.
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("Island", [](engine::Scene&) {
            GameObject::Create("Scene").AddComponent<SceneInformationManager>().sceneInformation.sceneType =
                SceneType::HomeIsland;
        });
        SceneManager::Register("Room", [](engine::Scene&) {
            GameObject::Create("Scene").AddComponent<SceneInformationManager>().sceneInformation.sceneType =
                SceneType::Regular;
        });
    }

    // Stands in for a first scene that is already loaded, so it makes the scene information before
    // the manager. The HUD is a child of the kept object and therefore survives scene loads with
    // it.
    void Build(SceneType sceneType) {
        GameObject::Create("Scene").AddComponent<SceneInformationManager>().sceneInformation.sceneType = sceneType;
        GameObject& object = GameObject::Create("GUI");
        ASSERT_TRUE(engine::DontDestroyOnLoad(object));
        hud = &GameObject::Create("HUD", &object.transform());
        gui = &object.AddComponent<HomeIslandGUIManager>();
        gui->hudHomeIsland = hud;
        gui->hudHomeIslandCanvas = &hud->AddComponent<engine::Canvas>();
        gui->hudHomeIslandCanvasGroup = &hud->AddComponent<engine::CanvasGroup>();
        gui->homeIslandHUD = &hud->AddComponent<HomeIslandHUD>();
    }

    // Adds three windows of different types and one child without a PopupWindow, all hidden. The
    // popup manager goes on last, when its children are in place.
    void AddPopups() {
        GameObject& object = GameObject::Create("Popups");
        const std::vector<std::pair<const char*, PopupWindow::Type>> windows = {
            {"guard", PopupWindow::Type::NonTapOuttable},
            {"sign_read", PopupWindow::Type::TapOuttable},
            {"photo_label", PopupWindow::Type::CanKeepPlaying},
        };
        for (const auto& [name, type] : windows) {
            GameObject& child = GameObject::Create(name, &object.transform());
            child.AddComponent<PopupWindow>().type = type;
            child.SetActive(false);
        }
        GameObject::Create("bare", &object.transform()).SetActive(false);
        popups = &object.AddComponent<PopupManager>();
    }

    HomeIslandGUIManager* gui = nullptr;
    GameObject* hud = nullptr;
    PopupManager* popups = nullptr;
};

TEST_F(HomeIslandGUIManagerTest, TheHudShowsOnlyWithoutBlockingPopupsAndClosets) {
    struct Case {
        std::string popup;
        bool closetOpen;
        bool hudOn;
    };
    // Two of the window types hide the HUD, and so does the bare child that has no type; the type
    // that lets play go on leaves it showing. An open closet hides it even then.
    const std::vector<Case> cases = {
        {"", false, true},
        {"guard", false, false},
        {"sign_read", false, false},
        {"bare", false, false},
        {"photo_label", false, true},
        {"", true, false},
        {"photo_label", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup + (c.closetOpen ? " with the closet open" : ""));
        // Each row gets a fresh world. The pairs still balance, as the test framework's own SetUp
        // comes before the first TearDown and its TearDown after the last SetUp.
        TearDown();
        SetUp();
        Build(SceneType::HomeIsland);
        AddPopups();
        GameObject& closet = GameObject::Create("Closet");
        closet.AddComponent<InventoryPanel>();
        // The closet is still active in this frame, so its panel has started before a row closes
        // it.
        RunFrames(1);
        popups->ShowPopup(c.popup);
        closet.SetActive(c.closetOpen);
        RunFixedSteps(1);
        EXPECT_EQ(hud->activeSelf(), c.hudOn);
    }
}

TEST_F(HomeIslandGUIManagerTest, SceneLoadsSwitchTheHudByTheSceneType) {
    Build(SceneType::Regular);
    RunFrames(1);
    EXPECT_FALSE(hud->activeSelf());
    // Logged for the scene the manager starts in, with no load asked for yet.
    EXPECT_TRUE(log->Has("Calling OnSceneLoadedFunction"));

    SceneManager::LoadScene("Island");
    // Two frames leave time for the load to take place and for the manager to react to it.
    RunFrames(2);
    EXPECT_TRUE(hud->activeSelf());
    SceneManager::LoadScene("Room");
    RunFrames(2);
    EXPECT_FALSE(hud->activeSelf());

    // Once disabled the manager no longer follows scene loads.
    gui->SetEnabled(false);
    SceneManager::LoadScene("Island");
    RunFrames(2);
    EXPECT_FALSE(hud->activeSelf());
    gui->SetEnabled(true);
    // Checked without running a frame: enabling alone brings the HUD in line with the island,
    // which was loaded while the manager was off.
    EXPECT_TRUE(hud->activeSelf());
}

TEST_F(HomeIslandGUIManagerTest, OutsideTheHomeIslandPopupsAloneDecideOnceThePopupManagerExists) {
    Build(SceneType::Regular);
    // Without a popup manager the HUD stays hidden, as the scene type has it.
    RunFixedSteps(2);
    EXPECT_FALSE(hud->activeSelf());

    AddPopups();
    RunFixedSteps(1);
    // No popup is open, so the HUD comes on although the scene is still a regular one.
    EXPECT_TRUE(hud->activeSelf());
}

TEST_F(HomeIslandGUIManagerTest, TheHudCanvasDrawsBelowTheTutorialWhileItShows) {
    Build(SceneType::HomeIsland);
    RunFixedSteps(1);
    EXPECT_EQ(gui->hudHomeIslandCanvas->sortingOrder(), 300);
    gui->SetTutorialShowing(true);
    // A fixed step follows the switch so that the manager can apply the new order.
    RunFixedSteps(1);
    EXPECT_EQ(gui->hudHomeIslandCanvas->sortingOrder(), -100);
    gui->SetTutorialShowing(false);
    RunFixedSteps(1);
    EXPECT_EQ(gui->hudHomeIslandCanvas->sortingOrder(), 300);
}

TEST_F(HomeIslandGUIManagerTest, InputAndVisibilityOfTheHudGroup) {
    Build(SceneType::HomeIsland);
    engine::CanvasGroup& group = *gui->hudHomeIslandCanvasGroup;
    // No frame runs in this test, so both calls must act at once. This one switches input and
    // leaves alpha alone; the visibility call further down switches alpha and raycasts and leaves
    // interactable alone.
    gui->SetHomeIslandHud(false);
    EXPECT_FALSE(group.interactable());
    EXPECT_FALSE(group.blocksRaycasts());
    EXPECT_EQ(group.alpha(), 1);
    gui->SetHomeIslandHud(true);
    EXPECT_TRUE(group.interactable());
    EXPECT_TRUE(group.blocksRaycasts());

    gui->HomeIslandHubVisible(false);
    EXPECT_EQ(group.alpha(), 0);
    EXPECT_FALSE(group.blocksRaycasts());
    EXPECT_TRUE(group.interactable());
    gui->HomeIslandHubVisible(true);
    EXPECT_EQ(group.alpha(), 1);
    EXPECT_TRUE(group.blocksRaycasts());
}

TEST_F(HomeIslandGUIManagerTest, DestroyingTheManagerStopsTheHudAnimation) {
    Build(SceneType::HomeIsland);
    engine::CanvasGroup& group = *gui->hudHomeIslandCanvasGroup;
    gui->hudAnimationTween =
        engine::Tweens::FloatTo([&] { return group.alpha(); }, [&](float a) { group.SetAlpha(a); }, 0, 1);
    // A copy of the handle, since the manager holding the other one is destroyed below.
    engine::Tween tween = gui->hudAnimationTween;
    RunFor(0.5);
    engine::Destroy(&gui->gameObject());
    RunFrames(1);
    // Stopped half a second in, the tween is inactive without having completed. Left running, it
    // would go on calling the two lambdas for a canvas group that was destroyed along with the
    // manager.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
}

}  // namespace
