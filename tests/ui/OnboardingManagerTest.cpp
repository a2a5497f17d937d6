/*
 * Takes a user who may still need an avatar from the stored onboarding state through popups and
 * closet to "finished". Each test describes a start in a Situation, has Build make the scene from
 * it, runs frames or fixed steps, and reads the popup name, the switched objects, the preferences
 * and the recorded outfit calls. Build must come before the first frame, since the onboarding
 * manager acts on the preferences and lists it finds when it starts. User actions are played by
 * switching the closet object directly and by sending operations by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/SceneInformationManager.h"
#include "app/SessionUserManager.h"
#include "avatar/InventoryPanel.h"
#include "avatar/Spine_Player_Controller.h"
#include "input/MyInputManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "player/Player_Controller_Mobile.h"
#include "support/EngineFixture.h"
#include "support/StandInRecorders.h"
#include "ui/OnboardingManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupWindow.h"
#include "ui/SendMessageToOnboardingManager.h"

namespace {

using engine::GameObject;
using engine::Preferences;
using ::testing::ElementsAre;

// The defaults describe a first start on the home island with the host asking for an avatar, and a
// test names just what differs. An empty storedState writes no preference at all, which is a
// different case from a stored "new".
struct Situation {
    std::optional<std::string> storedState = std::nullopt;
    bool avatarStored = false;
    bool hostAsksForAvatar = true;
    SceneType sceneType = SceneType::HomeIsland;
};

// A home island with its popups, the closet (closed), the input controls, the
// own player with outline and outfit, and an onboarding manager that switches
// one object off.
class OnboardingManagerTest : public testsupport::EngineTest {
protected:
    void Build(const Situation& setup) {
        if (setup.storedState) Preferences::SetString("onboarding", *setup.storedState);
        if (setup.avatarStored) Preferences::SetString("AvatarConfig", "{}");

        GameObject& popupObject = GameObject::Create("Popups");
        for (const char* name : {"guard", "you_need_avatar", "you_need_avatar_dismissable", "happy_with_avatar"}) {
            GameObject& child = GameObject::Create(name, &popupObject.transform());
            child.AddComponent<PopupWindow>().type = PopupWindow::Type::NonTapOuttable;
            child.SetActive(false);
        }
        popups = &popupObject.AddComponent<PopupManager>();

        GameObject& closetObject = GameObject::Create("Closet");
        closet = &closetObject.AddComponent<InventoryPanel>();
        closetObject.SetActive(false);

        GameObject& inputObject = GameObject::Create("Input");
        input = &inputObject.AddComponent<MyInputManager>();
        input->teleporter =
            &GameObject::Create("Teleporter", &inputObject.transform()).AddComponent<MyOnScreenStickTeleporter>();
        input->pressToNeedAvatar =
            &GameObject::Create("NeedAvatar", &inputObject.transform()).AddComponent<engine::Button>();
        // The button starts disabled while the teleporter stays enabled, so WalkingBlocked() is
        // false until something switches both.
        input->pressToNeedAvatar->SetEnabled(false);

        GameObject::Create("Scene").AddComponent<SceneInformationManager>().sceneInformation.sceneType =
            setup.sceneType;
        GameObject::Create("Session").AddComponent<SessionUserManager>().sessionUser->createAvatar =
            setup.hostAsksForAvatar;

        GameObject& player = GameObject::Create("Player");
        // mine() gives access to a slot that belongs to no instance, so the test's player has to
        // be put in by hand.
        Player_Controller_Mobile::mine() = &player.AddComponent<Player_Controller_Mobile>();
        outline = &GameObject::Create("Outline", &player.transform());
        outline->SetActive(false);
        outfit = &GameObject::Create("Skin", &player.transform()).AddComponent<testsupport::OutfitRecorder>();
        outfit->outlineSprite = outline;

        GameObject& onboardingObject = GameObject::Create("Onboarding");
        onboarding = &onboardingObject.AddComponent<OnboardingManager>();
        switchedOff = &GameObject::Create("Chat bar");
        // The list must be filled before the first frame, because the manager switches these
        // objects off when it starts, not when it is added.
        onboarding->deactivateAtStart.emplace_back(switchedOff);
        sender = &onboardingObject.AddComponent<SendMessageToOnboardingManager>();
    }

    bool OutlineShown() const { return outline->activeSelf() && !outfit->gameObject().activeSelf(); }
    // Blocked means that the stick teleporter is off and the button asking for an avatar is on;
    // one without the other does not count.
    bool WalkingBlocked() const { return !input->teleporter->enabled() && input->pressToNeedAvatar->enabled(); }
    void Send(const std::string& name) {
        sender->messageName = name;
        sender->DoSendMessage();
    }

    // Null until Build has run and set anew by each Build, so a test that restarts the fixture in
    // a loop must call Build again before using them.
    PopupManager* popups = nullptr;
    InventoryPanel* closet = nullptr;
    MyInputManager* input = nullptr;
    GameObject* outline = nullptr;
    testsupport::OutfitRecorder* outfit = nullptr;
    OnboardingManager* onboarding = nullptr;
    GameObject* switchedOff = nullptr;
    SendMessageToOnboardingManager* sender = nullptr;
};

// A missing preference and a stored "new" must end alike: "new" is written back, the guard is up
// and the listed object is off. A stored "finished" leaves the popup name empty and the object on.
TEST_F(OnboardingManagerTest, StartReadsTheStoredStateAndGuardsOnlyANewUser) {
    struct Case {
        std::optional<std::string> stored;
        std::string state;
        std::string popup;
        bool objectsOn;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "new", "guard", false},
        {"new", "new", "guard", false},
        {"finished", "finished", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("none"));
        // The framework has already called SetUp once before the body, so each case ends that
        // fixture and starts a fresh one. The last one is ended by the framework.
        TearDown();
        SetUp();
        Build({.storedState = c.stored, .sceneType = SceneType::Regular});
        RunFrames(1);
        EXPECT_EQ(onboarding->onboardingState(), c.state);
        EXPECT_EQ(Preferences::GetString("onboarding"), c.state);
        EXPECT_TRUE(log->Has("Setting onboardingState to " + c.state));
        EXPECT_EQ(popups->curPopup, c.popup);
        EXPECT_EQ(switchedOff->activeSelf(), c.objectsOn);
        EXPECT_EQ(onboarding->_deactivatedObjects, !c.objectsOn);
    }
}

// Guarded, in the closet, asked, finished: the whole road of a user the host
// asks to make an avatar.
TEST_F(OnboardingManagerTest, HostAskingForAnAvatarLeadsThroughTheClosetToFinished) {
    Build({});
    // 70 steps of 0.02 seconds are 1.4 seconds, still too early for the prompt. The 10 steps below
    // make it 1.6 seconds, by which time the prompt must be up; the exact step between is left
    // open.
    RunFixedSteps(70);
    EXPECT_EQ(popups->curPopup, "guard");
    EXPECT_TRUE(OutlineShown());
    EXPECT_TRUE(onboarding->IsBusy());
    EXPECT_FALSE(switchedOff->activeSelf());

    RunFixedSteps(10);
    EXPECT_EQ(popups->curPopup, "you_need_avatar");
    // The wait for the closet to close begins with the prompt, before the closet has even been
    // opened.
    EXPECT_TRUE(onboarding->_waitingForInventoryPanelClose);
    EXPECT_TRUE(onboarding->IsBusy());
    EXPECT_FALSE(switchedOff->activeSelf());

    // The popup's button opens the closet.
    popups->ShowPopup();
    closet->gameObject().SetActive(true);
    RunFixedSteps(1);
    EXPECT_FALSE(OutlineShown());
    EXPECT_TRUE(switchedOff->activeSelf());
    EXPECT_EQ(popups->curPopup, "");

    closet->gameObject().SetActive(false);
    Preferences::SetString("AvatarConfig", "{}");
    RunFixedSteps(1);
    EXPECT_EQ(popups->curPopup, "happy_with_avatar");
    // The avatar configuration is stored by now, but the state is still "new", so it does not
    // count as an avatar yet.
    EXPECT_FALSE(onboarding->HasAvatar());

    Send("DoneWithFirstAvatar");
    EXPECT_EQ(onboarding->onboardingState(), "finished");
    EXPECT_EQ(Preferences::GetString("onboarding"), "finished");
    // ElementsAre also fixes the order: the preferences are saved before the asset service, and no
    // other call is recorded.
    EXPECT_THAT(outfit->calls, ElementsAre("SaveAvatarConfigToPreferences()", "SaveAvatarConfigToAssetService()"));
    EXPECT_FALSE(WalkingBlocked());
    EXPECT_TRUE(onboarding->HasAvatar());
    EXPECT_FALSE(onboarding->IsBusy());
}

TEST_F(OnboardingManagerTest, ResetAvatarGoesBackIntoTheBodyEditor) {
    Build({});
    RunFixedSteps(80);
    popups->ShowPopup("happy_with_avatar");

    Send("ResetAvatar");
    EXPECT_THAT(outfit->calls, ElementsAre("ResetSkin()"));
    EXPECT_TRUE(closet->bodyEditMode);
    EXPECT_TRUE(closet->gameObject().activeSelf());
    EXPECT_FALSE(OutlineShown());
    // The prompt had already set this flag, so the reset must leave it on for the next closing of
    // the closet.
    EXPECT_TRUE(onboarding->_waitingForInventoryPanelClose);
}

TEST_F(OnboardingManagerTest, WithoutTheHostAskingPopupsCloseAndGroundTouchesAskForAnAvatar) {
    // A stored avatar is not enough while the state is still new.
    Build({.avatarStored = true, .hostAsksForAvatar = false});
    // The first step takes the guard away and blocks walking instead; the switched-off object is
    // required to be back only after the second step.
    RunFixedSteps(1);
    EXPECT_EQ(popups->curPopup, "");
    EXPECT_TRUE(WalkingBlocked());
    EXPECT_FALSE(onboarding->IsBusy());
    EXPECT_FALSE(OutlineShown());
    RunFixedSteps(1);
    EXPECT_TRUE(switchedOff->activeSelf());

    Send("DoneWithFirstAvatarNoUpdate");
    EXPECT_FALSE(WalkingBlocked());
    EXPECT_EQ(onboarding->onboardingState(), "finished");
    EXPECT_TRUE(outfit->calls.empty());
}

TEST_F(OnboardingManagerTest, NoPromptAwayFromTheHomeIsland) {
    Build({.sceneType = SceneType::Regular});
    // 200 steps are 4 seconds, far beyond the 1.6 seconds within which the home island shows its
    // prompt.
    RunFixedSteps(200);
    EXPECT_EQ(popups->curPopup, "guard");
    EXPECT_TRUE(onboarding->IsBusy());
    EXPECT_FALSE(switchedOff->activeSelf());
}

// The answer tells whether an avatar is missing, not whether the dialog was opened: with the guard
// up the call still answers true but leaves the guard in place.
TEST_F(OnboardingManagerTest, DismissableDialogShowsOnlyWithoutAPopupAndAnswersForMissingAvatars) {
    struct Case {
        const char* name;
        bool hasAvatar;
        bool popupUp;
        bool answer;
        std::string popup;
    };
    const std::vector<Case> cases = {
        {"no avatar, no popup", false, false, true, "you_need_avatar_dismissable"},
        {"no avatar, popup up", false, true, true, "guard"},
        {"avatar, no popup", true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build({.storedState = c.hasAvatar ? "finished" : "new",
               .avatarStored = c.hasAvatar,
               .sceneType = SceneType::Regular});
        RunFrames(1);
        // A new user gets the guard in the first frame, so the case without a popup has to close
        // it first.
        if (!c.popupUp) popups->ShowPopup();
        EXPECT_EQ(onboarding->TryOpenDismissableCharacterCreationDialog(), c.answer);
        EXPECT_EQ(popups->curPopup, c.popup);
    }
}

TEST_F(OnboardingManagerTest, AUserWithAnAvatarIsNotBusyWhileTheClosetIsOpen) {
    Build({.storedState = "finished", .avatarStored = true});
    RunFrames(1);
    onboarding->GotoBodyEditor();
    EXPECT_TRUE(closet->gameObject().activeSelf());
    EXPECT_FALSE(onboarding->IsBusy());
}

TEST_F(OnboardingManagerTest, SendMessageRoutesByNameAndReportsWhatNobodyAnswers) {
    Build({.sceneType = SceneType::Regular});
    RunFrames(1);
    EXPECT_EQ(sender->messageName, "DoneWithFirstAvatar");

    Send("GotoBodyEditor");
    EXPECT_TRUE(closet->bodyEditMode);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);

    Send("NoSuchOperation");
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "SendMessage NoSuchOperation has no receiver!"));

    // This destroys the old sender as well, since it sits on the same object, so the replacement
    // goes on an object of its own.
    engine::Destroy(&onboarding->gameObject());
    GameObject& button = GameObject::Create("Button");
    sender = &button.AddComponent<SendMessageToOnboardingManager>();
    RunFrames(1);
    log->Clear();
    Send("DoneWithFirstAvatar");
    EXPECT_TRUE(log->Has(engine::LogLevel::Error,
                         "SendMessageToOnboardingManager: no onboarding manager for DoneWithFirstAvatar"));
}

}  // namespace
