/*
 * Plays scripted fingers, or a mouse and a key standing in for them, to the touch dispatcher and
 * compares the messages that scene objects receive. A test changes the device state first and then
 * runs a frame, in which the dispatcher reads that state, finds the object under the finger and
 * sends to it. The messages gather in the shared trace in the order sent, so most checks compare
 * whole sequences, including the order within one frame. The table tests call Fresh before each
 * row, so that one row's messages do not count in the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TouchFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Selectable.h"
#include "support/StandInRecorders.h"

namespace {

using engine::GameObject;
using engine::InputDevice;
using engine::KeyCode;
using engine::Vector2;
using touchtest::Trace;

using touchtest::kEmpty;
using touchtest::kRock;
using touchtest::kTree;

// Another place that still counts as over the rock: the timelines that move a finger here expect
// Rock to go on receiving messages and the tap to survive.
constexpr Vector2 kRockEdge{540, 310};

// Adds two world objects to the touch fixture, at places far enough apart that a finger at one is
// not over the other. Tests reach them through the pointers to change their layer, give them
// receivers or destroy them.
class MultiTouchTapHandlerTest : public touchtest::TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        rock = &WorldObject("Rock", kRock);
        tree = &WorldObject("Tree", kTree);
    }

    GameObject* rock = nullptr;
    GameObject* tree = nullptr;
};

// What the device does before one frame.
using Device = std::function<void()>;

// One row of the finger table. Each entry of frames is followed by exactly one frame, so an entry
// that changes nothing still lets a held finger be reported once more.
struct Timeline {
    const char* name;
    std::vector<Device> frames;
    Trace messages;
};

// A tap is OnMyTouchPressed, sent just before OnMyTouchEnded, and it needs the finger to have come
// down on the object and stayed over it until the end. Messages go to whatever is under the finger
// in that frame, so an object the finger leaves is not told of it.
TEST_F(MultiTouchTapHandlerTest, FingersAreToldToTheObjectsUnderThemFrameByFrame) {
    auto down = [](int id, Vector2 at) { return [=] { InputDevice::FingerDown(id, at); }; };
    auto move = [](int id, Vector2 to) { return [=] { InputDevice::FingerMove(id, to); }; };
    auto up = [](int id) { return [=] { InputDevice::FingerUp(id); }; };
    Device hold = [] {};
    const Timeline timelines[] = {
        {"a finger held and moved over one object and lifted there taps it",
         {down(0, kRock), move(0, kRockEdge), hold, up(0)},
         {"Rock OnMyTouchDown 0", "Rock OnMyTouchContinued 0", "Rock OnMyTouchContinued 0", "Rock OnMyTouchPressed 0",
          "Rock OnMyTouchEnded 0"}},
        {"a tap however long it is held",
         {down(0, kRock), hold, hold, hold, hold, up(0)},
         {"Rock OnMyTouchDown 0", "Rock OnMyTouchContinued 0", "Rock OnMyTouchContinued 0", "Rock OnMyTouchContinued 0",
          "Rock OnMyTouchContinued 0", "Rock OnMyTouchPressed 0", "Rock OnMyTouchEnded 0"}},
        {"a cancelled finger still taps what it never left",
         {down(0, kRock), [] { InputDevice::FingerCancel(0); }},
         {"Rock OnMyTouchDown 0", "Rock OnMyTouchPressed 0", "Rock OnMyTouchEnded 0"}},
        {"a finger that slides off and back on is no tap",
         {down(0, kRock), move(0, kEmpty), move(0, kRock), up(0)},
         {"Rock OnMyTouchDown 0", "Rock OnMyTouchContinued 0", "Rock OnMyTouchEnded 0"}},
        {"a finger that slides onto another object ends there without a tap",
         {down(0, kRock), move(0, kTree), up(0)},
         {"Rock OnMyTouchDown 0", "Tree OnMyTouchContinued 0", "Tree OnMyTouchEnded 0"}},
        {"a finger that slides off in the frame it lifts is no tap",
         {down(0, kRock),
          [] {
              // Both changes fall into one frame, so the dispatcher sees the finger end at its new
              // place. The tree gets the end although it never got a down or a continue, and the
              // rock hears nothing more.
              InputDevice::FingerMove(0, kTree);
              InputDevice::FingerUp(0);
          }},
         {"Rock OnMyTouchDown 0", "Tree OnMyTouchEnded 0"}},
        {"a finger that comes down on empty space and slides on is never down there and never taps",
         {down(0, kEmpty), move(0, kRock), hold, up(0)},
         {"Rock OnMyTouchContinued 0", "Rock OnMyTouchContinued 0", "Rock OnMyTouchEnded 0"}},
        {"two fingers are dispatched apart; ending one leaves the other's tap",
         {[] {
              // Both fingers come down before the same frame, and the messages follow in the order
              // of their ids. In the next frame finger 1 is held while finger 0 lifts, and the
              // continue for finger 1 comes before the press and end of finger 0.
              InputDevice::FingerDown(0, kRock);
              InputDevice::FingerDown(1, kTree);
          },
          up(0), hold, up(1)},
         {"Rock OnMyTouchDown 0", "Tree OnMyTouchDown 1", "Tree OnMyTouchContinued 1", "Rock OnMyTouchPressed 0",
          "Rock OnMyTouchEnded 0", "Tree OnMyTouchContinued 1", "Tree OnMyTouchPressed 1", "Tree OnMyTouchEnded 1"}},
        {"a vanished finger goes on as held where it was; its id coming down again starts afresh",
         {down(0, kRock), [] { InputDevice::FingerVanish(0); }, hold, down(0, kTree), up(0)},
         {"Rock OnMyTouchDown 0", "Rock OnMyTouchContinued 0", "Rock OnMyTouchContinued 0", "Tree OnMyTouchContinued 0",
          "Tree OnMyTouchDown 0", "Tree OnMyTouchPressed 0", "Tree OnMyTouchEnded 0"}},
    };
    for (const Timeline& timeline : timelines) {
        SCOPED_TRACE(timeline.name);
        Fresh();
        for (const Device& device : timeline.frames) {
            device();
            RunFrames(1);
        }
        // The order within a frame matters too. In the last row the id comes down again on the
        // tree while its old touch is still held, so that frame sends the tree a continue for the
        // old touch and then a down for the new one.
        EXPECT_EQ(trace, timeline.messages);
    }
}

// Who takes a finger, in front of what.
struct Layout {
    const char* name;
    std::function<void()> build;
    // Also the name expected in the dispatcher's log line, so it has to match the object's name
    // exactly.
    const char* taker;  // "nothing" for none
};

// Each layout puts different things at the rock's place and taps there once. The builders run
// after Fresh and read the rock pointer only then, so they change the rock of their own row.
TEST_F(MultiTouchTapHandlerTest, CanvasesAreAskedInListOrderBeforeTheWorldAndRefusalsFallThrough) {
    // Gives an object a receiver that turns fingers away. What then takes the finger shows where
    // the search goes on.
    auto refusing = [](GameObject& object) { object.AddComponent<touchtest::Gate>().wants = false; };
    const Layout layouts[] = {
        {"a world object on the touch layer takes it", [] {}, "Rock"},
        {"a canvas element in front of the world takes it", [&] { Element(OverlayCanvas("Hud"), "Badge", kRock); },
         "Badge"},
        {"a willing receiver on the element takes it",
         [&] { Element(OverlayCanvas("Hud"), "Badge", kRock).AddComponent<touchtest::Gate>(); }, "Badge"},
        {"the first canvas of the list comes first, whatever is drawn on top",
         [&] {
             // Hud is made first and Popup has the higher number, 10 against 0. Badge still takes
             // the finger, because the place in the dispatcher's list decides and not the drawing
             // order.
             Element(OverlayCanvas("Hud", 0), "Badge", kRock);
             Element(OverlayCanvas("Popup", 10), "Card", kRock);
         },
         "Badge"},
        {"a refusing element lets it through to the next canvas",
         [&] {
             refusing(Element(OverlayCanvas("Hud"), "Badge", kRock));
             Element(OverlayCanvas("Popup"), "Card", kRock);
         },
         "Card"},
        {"refusals on every canvas leave it to the world",
         [&] {
             refusing(Element(OverlayCanvas("Hud"), "Badge", kRock));
             refusing(Element(OverlayCanvas("Popup"), "Card", kRock));
         },
         "Rock"},
        {"behind a refusing front element the same canvas is not asked again",
         [&] {
             // Backing is made before Badge and so lies behind it. Only the front element of a
             // canvas is asked: once Badge refuses, the search leaves this canvas and ends at the
             // rock without trying Backing.
             auto& hud = OverlayCanvas("Hud");
             Element(hud, "Backing", kRock);
             refusing(Element(hud, "Badge", kRock));
         },
         "Rock"},
        {"a canvas on an inactive object is passed over",
         [&] {
             auto& hud = OverlayCanvas("Hud");
             Element(hud, "Badge", kRock);
             hud.gameObject().SetActive(false);
         },
         "Rock"},
        {"a canvas the dispatcher does not list is not asked",
         [&] { Element(OverlayCanvas("Hud", 0, false), "Badge", kRock); }, "Rock"},
        {"a world object with the plain receiver never takes it", [&] { rock->AddComponent<MultiTouchTapReceiver>(); },
         "nothing"},
        {"a world object whose receiver refuses is no object at all", [&] { refusing(*rock); }, "nothing"},
        {"a world object whose receiver wants it takes it", [&] { rock->AddComponent<touchtest::Gate>(); }, "Rock"},
        {"a world object on another layer is not seen", [&] { rock->SetLayer(0); }, "nothing"},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        Fresh();
        layout.build();
        Tap(0, kRock);
        std::string taker = layout.taker;
        // The log line tells a finger that found nothing from one that was not handled at all; an
        // empty trace alone would fit both.
        EXPECT_TRUE(log->Has("MultiTouchTapHandler: touch down on " + taker));
        if (taker == "nothing") {
            EXPECT_THAT(trace, ::testing::IsEmpty());
        } else {
            // The tap has no frame in which the finger is merely held, so no OnMyTouchContinued
            // stands between the down and the press.
            EXPECT_EQ(trace,
                      (Trace{taker + " OnMyTouchDown 0", taker + " OnMyTouchPressed 0", taker + " OnMyTouchEnded 0"}));
        }
    }
}

// Canvases can be given to the dispatcher by name instead of being put in its list. The test
// covers the list this produces and then, by tapping, the effect of its order.
TEST_F(MultiTouchTapHandlerTest, CanvasesNamedForTheDispatcherGoInFrontAtStartInactiveOnesToo) {
    auto& listed = OverlayCanvas("Listed");
    Element(listed, "OnListed", kRock);
    auto& late = OverlayCanvas("Late", 0, false);
    Element(late, "OnLate", kTree);
    auto& hidden = OverlayCanvas("Hidden", 0, false);
    Element(hidden, "OnHidden", kRock);
    hidden.gameObject().SetActive(false);
    // The names have to be set before the first frame, since the dispatcher looks them up at its
    // start. They are given here as Hidden, Late but end up as Late, Hidden, so the order of the
    // names does not decide the order of asking.
    dispatcher->graphicRaycastersByName = {"Hidden", "Late"};

    RunFrames(1);
    std::vector<std::string> names;
    for (const auto& raycaster : dispatcher->graphicRaycasters) names.push_back(raycaster->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Late", "Hidden", "Listed"})) << "in the order found, then the list";
    EXPECT_EQ(dispatcher->eventSystem.Get(), events);

    Tap(0, kTree);
    Tap(0, kRock);  // the hidden canvas is passed over while inactive
    // Hidden is already in the list ahead of Listed, so activating it is enough for it to take the
    // next tap at the same place.
    hidden.gameObject().SetActive(true);
    Tap(0, kRock);
    EXPECT_EQ(trace, (Trace{"OnLate OnMyTouchDown 0", "OnLate OnMyTouchPressed 0", "OnLate OnMyTouchEnded 0",
                            "OnListed OnMyTouchDown 0", "OnListed OnMyTouchPressed 0", "OnListed OnMyTouchEnded 0",
                            "OnHidden OnMyTouchDown 0", "OnHidden OnMyTouchPressed 0", "OnHidden OnMyTouchEnded 0"}));
}

// A finger is reported once, when it comes down, whether or not anything lies under it.
TEST_F(MultiTouchTapHandlerTest, EveryNewFingerIsLoggedAndHandedToTheLogGesture) {
    auto& gesture = GameObject::Create("Logs").AddComponent<testsupport::LogsRecorder>();
    InputDevice::FingerDown(0, kTree);
    InputDevice::FingerDown(1, kEmpty);
    // The fingers are held for three frames, yet the counts below stay at one for each down.
    RunFrames(3);
    InputDevice::FingerUp(0);
    RunFrames(1);
    // Id 0 was lifted before, so its return counts as a new finger and gives the third call.
    InputDevice::FingerDown(0, kRock);
    RunFrames(1);

    EXPECT_EQ(gesture.calls, (testsupport::Calls{"TrackTouchForCheatCode(0)", "TrackTouchForCheatCode(1)",
                                                 "TrackTouchForCheatCode(0)"}));
    EXPECT_EQ(log->CountOf("MultiTouchTapHandler: touch down on Tree"), 1);
    EXPECT_EQ(log->CountOf("MultiTouchTapHandler: touch down on nothing"), 1);
    EXPECT_EQ(log->CountOf("MultiTouchTapHandler: touch down on Rock"), 1);
}

// The dispatcher updates one shared record per finger instead of handing out copies, so a receiver
// that holds on to it can follow the finger even after it has moved to another object.
TEST_F(MultiTouchTapHandlerTest, AReceiverThatKeepsTheRecordSeesItsLaterStateToTheEnd) {
    auto& rockLog = *rock->GetComponent<touchtest::TouchLog>();
    InputDevice::FingerDown(0, kRock);
    RunFrames(1);
    std::shared_ptr<MyTouch> kept = rockLog.kept;
    ASSERT_NE(kept, nullptr);
    // This is the object that would get the tap if the finger lifted now. It is set at the down
    // and cleared when the finger leaves.
    EXPECT_EQ(kept->possibleButtonPress.Get(), rock);

    InputDevice::FingerMove(0, kTree);
    RunFrames(1);
    EXPECT_EQ(kept->touch.phase, engine::TouchPhase::Moved);
    EXPECT_EQ(kept->touch.position, kTree);
    EXPECT_EQ(kept->possibleButtonPress.Get(), nullptr) << "lost for good once the finger left";

    // Returning and lifting in one frame puts the finger back over the rock at its end, the case
    // in which a tap could wrongly come back.
    InputDevice::FingerMove(0, kRock);
    InputDevice::FingerUp(0);
    RunFrames(1);
    EXPECT_EQ(kept->touch.phase, engine::TouchPhase::Ended);
    EXPECT_EQ(kept->possibleButtonPress.Get(), nullptr) << "never gained back";
    // The dispatcher has let go of the ended touch; the record lives on here through the kept
    // pointer.
    EXPECT_TRUE(dispatcher->myTouches.empty());
}

TEST_F(MultiTouchTapHandlerTest, AnObjectDestroyedUnderAHeldFingerGetsNothingFromTheNextFrameOn) {
    InputDevice::FingerDown(0, kRock);
    RunFrames(1);
    engine::Destroy(rock);
    RunFrames(1);  // destruction takes effect at the end of this frame
    // This is the first frame without the rock. Nothing lies behind it, so neither this frame nor
    // the lift adds a message, but the touch must still be removed from the dispatcher's list.
    RunFrames(1);
    InputDevice::FingerUp(0);
    RunFrames(1);
    EXPECT_EQ(trace, (Trace{"Rock OnMyTouchDown 0", "Rock OnMyTouchContinued 0"}));
    EXPECT_TRUE(dispatcher->myTouches.empty());

    // Destroyed with a finger on a canvas element, the element behind it
    // takes the finger but never the tap.
    auto& hud = OverlayCanvas("Hud");
    Element(hud, "Backing", kTree);
    GameObject& badge = Element(hud, "Badge", kTree);
    // The trace still holds the rock's messages from the first half.
    trace.clear();
    InputDevice::FingerDown(0, kTree);
    RunFrames(1);
    engine::Destroy(&badge);
    RunFrames(1);
    // The lift falls in the first frame without Badge, so Backing gets the end without a continue
    // before it.
    InputDevice::FingerUp(0);
    RunFrames(1);
    EXPECT_EQ(trace, (Trace{"Badge OnMyTouchDown 0", "Badge OnMyTouchContinued 0", "Backing OnMyTouchEnded 0"}));
}

// The marker shows where a screen position lands in the world. The expected numbers fit 100 pixels
// to a unit with (400, 300) at the origin: (600, 100) gives (2, -2), and (350, 450) gives (-0.5,
// 1.5).
TEST_F(MultiTouchTapHandlerTest, TheDebugMarkerFollowsEveryWorldHitTest) {
    GameObject& marker = GameObject::Create("Marker");
    dispatcher->screenToWorldPointHelper = &marker;
    InputDevice::FingerDown(0, {600, 100});
    RunFrames(1);
    EXPECT_NEAR(marker.transform().position().x, 2, 1e-4);
    EXPECT_NEAR(marker.transform().position().y, -2, 1e-4);
    InputDevice::FingerMove(0, {350, 450});
    RunFrames(1);
    EXPECT_NEAR(marker.transform().position().x, -0.5, 1e-4);
    EXPECT_NEAR(marker.transform().position().y, 1.5, 1e-4);
}

// Desktop development runs play two fingers with the mouse and the P key.
struct MouseTimeline {
    const char* name;
    std::vector<Device> frames;
    Trace messages;
};

// The simulated fingers go through the same dispatch as real ones, so the message rules are the
// same. Finger 0 takes the pointer's place in each frame, while finger 1 keeps the place the
// pointer had when P went down.
TEST_F(MultiTouchTapHandlerTest, ADesktopDevelopmentRunPlaysFingersWithTheMouseAndThePKey) {
    auto pointer = [](Vector2 at) { return [=] { InputDevice::SetMousePosition(at); }; };
    auto button = [](bool down) { return [=] { InputDevice::SetMouseButton(0, down); }; };
    auto key = [](bool down) { return [=] { InputDevice::SetKey(KeyCode::P, down); }; };
    // Joins two device changes into one entry, so that they reach the dispatcher in the same
    // frame.
    auto both = [](Device a, Device b) {
        return [=] {
            a();
            b();
        };
    };
    Device hold = [] {};
    const MouseTimeline timelines[] = {
        {"the left button is finger 0 and follows the pointer",
         {pointer(kRock), button(true), pointer(kRockEdge), hold, button(false)},
         {"Rock OnMyTouchDown 0", "Rock OnMyTouchContinued 0", "Rock OnMyTouchContinued 0", "Rock OnMyTouchPressed 0",
          "Rock OnMyTouchEnded 0"}},
        {"finger 0 dragged off loses its tap",
         {both(pointer(kRock), button(true)), pointer(kTree), button(false)},
         {"Rock OnMyTouchDown 0", "Tree OnMyTouchContinued 0", "Tree OnMyTouchEnded 0"}},
        {"the P key is finger 1 and stays where it began",
         {both(pointer(kRock), key(true)), pointer(kTree), key(false)},
         {"Rock OnMyTouchDown 1", "Rock OnMyTouchContinued 1", "Rock OnMyTouchPressed 1", "Rock OnMyTouchEnded 1"}},
        {"device fingers are not read",
         {[] { InputDevice::FingerDown(0, kRock); }, [] { InputDevice::FingerUp(0); }},
         {}},
    };
    for (const MouseTimeline& timeline : timelines) {
        SCOPED_TRACE(timeline.name);
        Fresh();
        // Set after Fresh, so that nothing Fresh sets up can undo it for this row.
        MakeDesktopDevelopmentRun();
        for (const Device& device : timeline.frames) {
            device();
            RunFrames(1);
        }
        EXPECT_EQ(trace, timeline.messages);
    }
}

// Both conditions are needed. The first pass is a development run on Android and the second a
// desktop run without development, so each pass fails exactly one of them.
TEST_F(MultiTouchTapHandlerTest, OutsideADesktopDevelopmentRunTheMouseIsNoFinger) {
    for (bool desktop : {false, true}) {
        SCOPED_TRACE(desktop ? "a desktop run without development" : "a development run on a phone");
        Fresh();
        engine::Application::SetPlatform(desktop ? engine::RuntimePlatform::Desktop : engine::RuntimePlatform::Android);
        engine::Application::SetDevelopmentRun(!desktop);
        InputDevice::SetMousePosition(kRock);
        InputDevice::SetMouseButton(0, true);
        InputDevice::SetKey(KeyCode::P, true);
        RunFrames(2);
        EXPECT_THAT(trace, ::testing::IsEmpty());
        // The mouse button and the key are still held over the rock here, yet only the device
        // finger on the tree leaves messages.
        Tap(0, kTree);
        EXPECT_EQ(trace, (Trace{"Tree OnMyTouchDown 0", "Tree OnMyTouchPressed 0", "Tree OnMyTouchEnded 0"}));
    }
}

// The button and the dispatcher both handle the same finger, and neither takes it from the other:
// the button shows as pressed and clicks once, and its object still gets the full tap.
TEST_F(MultiTouchTapHandlerTest, OneFingerPressesAButtonAndReachesTheDispatcherAsOnAPhone) {
    auto& hud = OverlayCanvas("Hud");
    GameObject& play = Element(hud, "Play", kRock);
    auto& button = play.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });

    InputDevice::FingerDown(0, kRock);
    RunFrames(1);
    EXPECT_EQ(button.currentSelectionState(), engine::SelectionState::Pressed);
    InputDevice::FingerUp(0);
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(trace, (Trace{"Play OnMyTouchDown 0", "Play OnMyTouchPressed 0", "Play OnMyTouchEnded 0"}));
}

}  // namespace
