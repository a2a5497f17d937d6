/*
 * Exercises how a popup manager shows, fades, holds back and closes its popups, and how connection
 * notices close by themselves on top of that. A test passes the manager a name, lets frames
 * advance the popup fades or fixed steps advance the background fade, the stick handling and the
 * connection check, and then reads curPopup, object states and fade progress. curPopup changes at
 * once while a fade takes time, so a check that a faded popup is gone needs enough frames first.
 * The second fixture extends the first with a network, a room and the connection check.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Messenger.h"
#include "app/NetworkManager.h"
#include "avatar/InventoryPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"
#include "support/EngineFixture.h"
#include "support/StandInRecorders.h"
#include "ui/CanvasGroupFadeTransition.h"
#include "ui/ConnectingPopup.h"
#include "ui/FullScreenUIRenderTextureCamerasManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupManagerDoesntControlTransition.h"
#include "ui/PopupWindow.h"

namespace {

using engine::GameObject;
using Type = PopupWindow::Type;

// Global because the messenger is given a plain function, which cannot carry state of its own;
// SetUp puts it back to 0 for each test.
int gBroadcasts = 0;
void CountBroadcast() {
    ++gBroadcasts;
}

// A manager with the tap-out panel and popups "a", "b", "photo_upload" and
// "welcome", each fading in and out over a quarter second.
class PopupManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gBroadcasts = 0;
        root = &GameObject::Create("Popups");
        close = &GameObject::Create("close", &root->transform());
        for (const char* name : {"a", "b", "photo_upload", "welcome"}) Popup(name);
        // Has to come after the popups: on waking, the manager collects the transitions of its
        // children, and one made later is not among them unless Awake() runs again.
        popups = &root->AddComponent<PopupManager>();
    }

    CanvasGroupFadeTransition& Popup(const std::string& name) {
        auto& object = GameObject::Create(name, &root->transform());
        object.AddComponent<engine::CanvasGroup>();
        auto& fade = object.AddComponent<CanvasGroupFadeTransition>();
        // A quarter second and its half are exact in binary, so a frame of 0.125 seconds moves the
        // progress by 0.5.
        fade.fadeInTime = fade.fadeOutTime = 0.25f;
        object.SetActive(false);
        return fade;
    }

    GameObject& Child(const std::string& name) { return root->transform().Find(name)->gameObject(); }
    ShowHideTransition& Fade(const std::string& name) { return *Child(name).GetComponent<ShowHideTransition>(); }
    // Call it once per popup, as each call adds another window. A popup without a window is
    // treated as tap-outtable.
    PopupWindow& Window(const std::string& name, Type type) {
        auto& window = Child(name).AddComponent<PopupWindow>();
        window.type = type;
        return window;
    }

    GameObject* root = nullptr;
    GameObject* close = nullptr;
    PopupManager* popups = nullptr;
};

TEST_F(PopupManagerTest, ShowingTheNameAlreadyShownDoesNothing) {
    popups->ShowPopup("a");
    RunFrames(20);
    Child("a").SetActive(false);  // hidden by other means

    // curPopup still holds "a", so the call ends before it touches the object, although that has
    // been switched off.
    popups->ShowPopup("a");
    RunFrames(2);
    EXPECT_FALSE(Child("a").activeSelf());
    EXPECT_EQ(popups->curPopup, "a");

    popups->ShowPopup("");
    EXPECT_EQ(popups->curPopup, "");
    popups->ShowPopup("");  // the empty name is a name like any other
    // Switched on without the manager's knowledge, so that only a close that really runs can hide
    // it again.
    Child("b").SetActive(true);
    popups->ShowPopup();  // no name at all always closes
    RunFrames(20);
    EXPECT_FALSE(Child("b").activeSelf());
}

TEST_F(PopupManagerTest, TapOutPanelAndTapBackgroundFollowTheWindowKind) {
    struct Case {
        bool hasWindow;
        Type type;
        bool panel;
        bool tapCloses;
    };
    const Case cases[] = {
        {false, Type::TapOuttable, true, true},    {true, Type::TapOuttable, true, true},
        {true, Type::NonTapOuttable, true, false}, {true, Type::CanKeepPlaying, false, false},
        {true, Type::Welcome, false, false},
    };
    auto& window = Window("b", Type::TapOuttable);
    for (const Case& c : cases) {
        // The 10 tells the case without a window from the windowed case of the same type in a
        // failure message.
        SCOPED_TRACE(static_cast<int>(c.type) + (c.hasWindow ? 0 : 10));
        window.type = c.type;
        const std::string name = c.hasWindow ? "b" : "a";
        popups->ShowPopup(name);
        EXPECT_EQ(close->activeSelf(), c.panel);
        EXPECT_EQ(popups->GetCurPopupType(), c.hasWindow ? c.type : Type::TapOuttable);
        popups->OnTapBackground();
        EXPECT_EQ(popups->curPopup, c.tapCloses ? "" : name);
        // Needed for the kinds that a tap does not close: "b" would still be current, and showing
        // it again in the next case would do nothing and leave the panel as it was.
        popups->ShowPopup();
    }
}

TEST_F(PopupManagerTest, CurPopupWindowOutlivesClosing) {
    auto& window = Window("b", Type::NonTapOuttable);
    popups->ShowPopup("b");
    popups->ShowPopup();
    EXPECT_EQ(popups->curPopupWindow.Get(), &window);
    // Closing keeps the pointer to the last window. Showing another popup replaces it, here with
    // null because "a" has no window.
    popups->ShowPopup("a");
    EXPECT_EQ(popups->curPopupWindow.Get(), nullptr);
}

TEST_F(PopupManagerTest, ANewPopupWaitsUntilTheOldOneHasFadedOut) {
    popups->ShowPopup("a");
    RunFrames(1, 0.25f);
    ASSERT_FLOAT_EQ(Fade("a").progress, 1);

    // After 0.125 of its 0.25 seconds "a" stands at 0.5. The next frame ends its fade and switches
    // it off, yet "b" gets no progress in that frame either and moves only in the one after.
    popups->ShowPopup("b");
    RunFrames(1, 0.125f);
    EXPECT_FLOAT_EQ(Fade("a").progress, 0.5f);
    EXPECT_FLOAT_EQ(Fade("b").progress, 0) << "held back while a fades out";
    RunFrames(1, 0.125f);
    EXPECT_FALSE(Child("a").activeSelf());
    EXPECT_FLOAT_EQ(Fade("b").progress, 0);
    RunFrames(1, 0.125f);
    EXPECT_GT(Fade("b").progress, 0);
}

TEST_F(PopupManagerTest, APopupThatKeepsPlayingDoesNotHoldTheNextBack) {
    Window("a", Type::CanKeepPlaying);
    popups->ShowPopup("a");
    RunFrames(1, 0.25f);
    popups->ShowPopup("b");
    // Half the fade time gives 0.5 in the first frame; held back as in the test above, "b" would
    // still be at 0.
    RunFrames(1, 0.125f);
    EXPECT_FLOAT_EQ(Fade("b").progress, 0.5f);
}

TEST_F(PopupManagerTest, TransitionsMarkedOffLimitsAreNotHeld) {
    auto& free = Popup("free");
    free.gameObject().AddComponent<PopupManagerDoesntControlTransition>();
    // The popup "free" was made after the manager woke up, so the list is emptied and collected
    // again. It must then hold the four popups from SetUp without "free".
    popups->_transitions.clear();
    popups->Awake();
    for (const auto& t : popups->_transitions) EXPECT_NE(t.Get(), &free);
    EXPECT_EQ(popups->_transitions.size(), 4u);
}

TEST_F(PopupManagerTest, BackgroundFadesOutInThirteenStepsAndShrinksBelowATenth) {
    auto& group = GameObject::Create("HUD").AddComponent<engine::CanvasGroup>();
    popups->fadeTheseForPopups = {&group};
    // The state moves by 0.08 per step and starts one step up: 0.08 plus 12 times 0.08 is 1.04,
    // which is limited to 1.
    EXPECT_FLOAT_EQ(popups->_canvasGroupsFadeState, 0.08f);
    RunFixedSteps(12);
    ASSERT_FLOAT_EQ(popups->_canvasGroupsFadeState, 1);

    popups->ShowPopup("a");
    // 12 steps of 0.08 leave 0.04, so alpha reaches 0 only in step 13, where it is limited to 0.
    // The scale drops one step earlier: step 11 has 0.12 and keeps scale 1, step 12 has 0.04 and
    // gets scale 0.
    for (int step = 1; step <= 13; ++step) {
        RunFixedSteps(1);
        SCOPED_TRACE(step);
        const float alpha = group.alpha();
        EXPECT_EQ(alpha == 0, step == 13);
        EXPECT_EQ(group.transform().localScale().x, alpha >= 0.1f ? 1 : 0);
    }
    RunFixedSteps(3);
    EXPECT_EQ(group.alpha(), 0);

    popups->ShowPopup();
    // Two steps up from exactly 0 give 0.16, which is over a tenth, so the scale is back at 1. A
    // state that had run on below 0 would come up short here.
    RunFixedSteps(2);
    EXPECT_FLOAT_EQ(group.alpha(), 0.16f);
    EXPECT_EQ(group.transform().localScale().x, 1);
}

TEST_F(PopupManagerTest, APopupThatKeepsPlayingLeavesTheBackgroundVisible) {
    auto& group = GameObject::Create("HUD").AddComponent<engine::CanvasGroup>();
    popups->fadeTheseForPopups = {&group};
    RunFixedSteps(12);
    Window("a", Type::CanKeepPlaying);
    popups->ShowPopup("a");
    // With an ordinary popup, five steps would bring alpha down to 0.6.
    RunFixedSteps(5);
    EXPECT_EQ(group.alpha(), 1);
}

TEST_F(PopupManagerTest, TheSticksTouchIsCancelledWhilePopupOrClosetIsUp) {
    auto& stick = GameObject::Create("Stick").AddComponent<testsupport::StickRecorder>();
    popups->myOnScreenStickTeleporter = &stick;
    RunFixedSteps(2);
    EXPECT_TRUE(stick.calls.empty());
    Window("a", Type::CanKeepPlaying);
    popups->ShowPopup("a");
    // The touch is cancelled anew in each step while something is up: these two steps give two
    // calls, and the one step with the closet open adds the third.
    RunFixedSteps(2);
    EXPECT_EQ(stick.calls, testsupport::Calls(2, "CancelTouch()")) << "any popup, also one that keeps playing";
    popups->ShowPopup();
    // The closet hides itself when first shown; the next showing opens it.
    auto& closet = GameObject::Create("Closet").AddComponent<InventoryPanel>();
    closet.gameObject().SetActive(true);
    RunFixedSteps(1);
    EXPECT_EQ(stick.calls, testsupport::Calls(3, "CancelTouch()"));
    closet.gameObject().SetActive(false);
    RunFixedSteps(1);
    EXPECT_EQ(stick.calls, testsupport::Calls(3, "CancelTouch()"));
}

TEST_F(PopupManagerTest, ShowingAPopupHidesTheCloset) {
    auto& closet = GameObject::Create("Closet").AddComponent<InventoryPanel>();
    closet.gameObject().SetActive(true);
    // Without this check the test could pass just because the closet had never opened.
    ASSERT_TRUE(closet.gameObject().activeSelf());
    popups->ShowPopup("a");
    EXPECT_FALSE(closet.gameObject().activeSelf());
}

TEST_F(PopupManagerTest, AWindowStandsInForWelcomeUntilAnotherPopupIsShown) {
    auto& elsewhere = GameObject::Create("Elsewhere");
    auto& window = elsewhere.AddComponent<PopupWindow>();
    // The window's object takes over the name "welcome" although it is not a child of the popups,
    // and the child of that name stays off.
    window.ShowWelcomePopupAgain();
    EXPECT_EQ(popups->curPopup, "welcome");
    EXPECT_TRUE(elsewhere.activeSelf());
    EXPECT_FALSE(Child("welcome").activeSelf());

    popups->ShowPopup("a");
    EXPECT_FALSE(elsewhere.activeSelf());
    EXPECT_FALSE(popups->welcomeObject);
    popups->ShowPopup("welcome");
    EXPECT_TRUE(Child("welcome").activeSelf());
}

TEST_F(PopupManagerTest, AWelcomeWindowRegistersItselfAndWaitsSwitchedOff) {
    auto& welcome = GameObject::Create("Welcome2");
    welcome.AddComponent<PopupWindow>().type = Type::Welcome;
    RunFrames(1);
    EXPECT_FALSE(welcome.activeSelf());
    EXPECT_EQ(popups->welcomeObject.Get(), &welcome);
    popups->ShowPopup("welcome");
    EXPECT_TRUE(welcome.activeSelf());
    EXPECT_FALSE(close->activeSelf());
    welcome.GetComponent<PopupWindow>()->WelcomePopupDone();
    EXPECT_EQ(popups->curPopup, "");
}

TEST_F(PopupManagerTest, AnUnknownNameIsLoggedAndShowsNothing) {
    popups->ShowPopup("a");
    // A name that is not found must leave the current popup's name untouched, so curPopup keeps
    // "a" instead of becoming "nope" or empty.
    popups->ShowPopup("nope");
    EXPECT_EQ(popups->curPopup, "a");
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "PopupManager: no popup named nope"));
}

TEST_F(PopupManagerTest, ShowGenericDialogSetsItsTexts) {
    Popup("generic_dialog");
    auto& labels = GameObject::Create("Labels");
    auto& header = GameObject::Create("H", &labels.transform()).AddComponent<engine::Text>();
    auto& text = GameObject::Create("T", &labels.transform()).AddComponent<engine::Text>();
    auto& button = GameObject::Create("B", &labels.transform()).AddComponent<engine::Text>();
    popups->genericHeader = &header;
    popups->genericText = &text;
    popups->genericButtonText = &button;
    popups->ShowGenericDialog("Oops", "It broke", "OK");
    EXPECT_EQ(popups->curPopup, "generic_dialog");
    EXPECT_EQ(header.text() + text.text() + button.text(), "OopsIt brokeOK");
}

TEST_F(PopupManagerTest, ClosingThePhotoUploadBroadcastsAndRequiresAListener) {
    popups->ShowPopup("photo_upload");
    // A broadcast without a listener throws. Closing sends it before hiding anything, so the popup
    // stays current and its object stays on.
    EXPECT_THROW(popups->ShowPopup(), MessengerInternal::BroadcastException);
    EXPECT_EQ(popups->curPopup, "photo_upload") << "the failure ends it before the popups are hidden";
    EXPECT_TRUE(Child("photo_upload").activeSelf());

    Messenger::AddListener("CLOSE_PHOTO_UPLOAD_POPUP", &CountBroadcast);
    popups->ShowPopup("a");
    EXPECT_EQ(gBroadcasts, 0) << "only closing every popup broadcasts";
    popups->ShowPopup("photo_upload");
    popups->ShowPopup("");
    EXPECT_EQ(gBroadcasts, 1);
    // The messenger is used through static calls, not through an object of this fixture, so the
    // listener is taken out by hand.
    Messenger::RemoveListener("CLOSE_PHOTO_UPLOAD_POPUP", &CountBroadcast);
}

TEST_F(PopupManagerTest, ChoosingAPhotoClosesThenBroadcasts) {
    popups->ShowPopup("photo_upload");
    Messenger::AddListener("CLOSE_PHOTO_UPLOAD_POPUP", &CountBroadcast);
    // Closing and its message come first and succeed; the gallery message then throws because
    // nobody listens to it yet.
    EXPECT_THROW(popups->OnChoosePhotoClick(), MessengerInternal::BroadcastException);
    EXPECT_EQ(popups->curPopup, "");

    Messenger::AddListener("OPEN_PHOTO_GALLERY", &CountBroadcast);
    // The photo popup is already closed, so this call sends the gallery message alone. With the
    // close message from the first call that makes 2.
    popups->OnChoosePhotoClick();
    EXPECT_EQ(gBroadcasts, 2);
    Messenger::RemoveListener("CLOSE_PHOTO_UPLOAD_POPUP", &CountBroadcast);
    Messenger::RemoveListener("OPEN_PHOTO_GALLERY", &CountBroadcast);
}

TEST_F(PopupManagerTest, TheLeaveButtonAsksToLeave) {
    popups->OnLeaveButton();
    EXPECT_TRUE(Pellmoor_Network::_wantsToLeave());
}

TEST_F(PopupManagerTest, CamerasRunOnlyWhileAWindowAsksForThem) {
    auto& cameras = GameObject::Create("Cameras").AddComponent<FullScreenUIRenderTextureCamerasManager>();
    auto& first = GameObject::Create("Cam0", &cameras.transform());
    auto& second = GameObject::Create("Cam1", &cameras.transform());
    // Each entry belongs to the camera child at the same index: entry 0 is false and keeps Cam0
    // off, entry 1 is true and turns Cam1 on.
    Window("a", Type::TapOuttable).fullScreenRenderTextureCamerasUsed = {false, true};
    popups->ShowPopup("a");
    RunFrames(1);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    popups->ShowPopup();
    RunFrames(30);
    EXPECT_FALSE(second.activeSelf());
}

// The connection notices close once the own player is in a ready room.
class ConnectingPopupTest : public PopupManagerTest {
protected:
    void SetUp() override {
        PopupManagerTest::SetUp();
        for (const char* name : {"connecting", "reconnecting"}) Popup(name);
        popups->_transitions.clear();
        network = &GameObject::Create("Network").AddComponent<NetworkManager>();
        room = &GameObject::Create("Room").AddComponent<Pellmoor_Network>();
        connecting = &GameObject::Create("Connecting").AddComponent<ConnectingPopup>();
        connecting->popupManager = popups;
        Player_Controller_Mobile::mine() = &GameObject::Create("Me").AddComponent<Player_Controller_Mobile>();
    }
    // Connection and room change together, so these tests do not tell what one of the two alone
    // would do.
    void Ready(bool ready) {
        network->Connected = ready;
        Pellmoor_Network::initialized() = ready;
    }

    NetworkManager* network = nullptr;
    Pellmoor_Network* room = nullptr;
    ConnectingPopup* connecting = nullptr;
};

TEST_F(ConnectingPopupTest, WelcomeOnceInPairAndLandRoomsOnly) {
    struct Case {
        TizmoRoomType type;
        const char* after;
    };
    for (const Case c : {Case{TizmoRoomType::JubbChat, ""}, Case{TizmoRoomType::Dating, "welcome"},
                         Case{TizmoRoomType::NftLand, "welcome"}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // One object serves all cases, so the hold time and the welcome flag are set anew; with
        // the flag left on from the dating case, the next case could miss its welcome.
        connecting->holdTime = 0.25f;
        connecting->_didDisplayWelcome = false;
        room->roomType = c.type;
        Ready(false);
        popups->ShowPopup("connecting");
        // 20 steps are 0.4 seconds, longer than the hold time. The popup still holds for 13 steps
        // after that, so the time counts from the moment the room is ready.
        RunFixedSteps(20);
        EXPECT_EQ(popups->curPopup, "connecting") << "waits for the room";
        Ready(true);
        RunFixedSteps(13);
        EXPECT_EQ(popups->curPopup, "connecting") << "holds a quarter second";
        // Counted from the first ready step, step 13 comes at 0.24 seconds and step 14 at 0.26,
        // the first one past 0.25.
        RunFixedSteps(1);
        EXPECT_EQ(popups->curPopup, c.after);
        popups->ShowPopup();
    }
}

TEST_F(ConnectingPopupTest, AReconnectClosesWithoutWelcomeAndWithoutWaiting) {
    room->roomType = TizmoRoomType::Dating;
    Ready(true);
    popups->ShowPopup("connecting");
    RunFixedSteps(14);
    ASSERT_EQ(popups->curPopup, "welcome");

    // The room is still of a type that gets a welcome, yet this notice closes in the first step
    // and nothing follows it.
    popups->ShowPopup("reconnecting");
    RunFixedSteps(1);
    EXPECT_EQ(popups->curPopup, "");
}

TEST_F(ConnectingPopupTest, LeavesOtherPopupsAlone) {
    Ready(true);
    popups->ShowPopup("a");
    // 20 steps are more than the 14 after which a connecting notice would have closed.
    RunFixedSteps(20);
    EXPECT_EQ(popups->curPopup, "a");
}

}  // namespace
