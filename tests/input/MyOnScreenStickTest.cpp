/*
 * Plays fingers on an on-screen stick and its teleporter by hand and checks the values sent and
 * the places of stick and dot; a last table covers the component that moves and rescales the
 * stick. A finger is one shared touch record: it is sent once as a touch-down, then its phase and
 * position are changed before a frame runs, and the stick reads them from the record it kept.
 * Values from the stick's listener pile up in one list, so tests clear it or remember its size to
 * see what a step added.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "input/FixOnscreenStickInEditor.h"
#include "input/MyOnScreenStick.h"
#include "input/MyOnScreenStickTeleporter.h"
#include "input/MyTouch.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OnDemandRendering.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiFixture.h"
#include "support/EngineFixture.h"
#include "ui/PopupManager.h"

namespace {

using engine::GameObject;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

constexpr float kTolerance = 1e-3f;

// Takes "OnMyTouchDown" as a clickable beside the stick would.
class TouchDownRecorder : public engine::Component {
public:
    TouchDownRecorder() {
        // The handler stores the shared pointer itself, so a test can check that it got the very
        // record the stick was sent.
        Answer<std::shared_ptr<MyTouch>>("OnMyTouchDown",
                                         [this](std::shared_ptr<MyTouch>& touch) { touches.push_back(touch); });
    }
    std::vector<std::shared_ptr<MyTouch>> touches;
};

// Another writer of the render pace: notes what the frame's updates left and
// slows the pace down again, so that only a stick that writes every frame
// brings it back.
class RenderPaceWatcher : public engine::Component {
public:
    void LateUpdate() override {
        // The read has to come before the write; the other way round each entry would be the
        // watcher's own 3.
        seen.push_back(engine::OnDemandRendering::renderFrameInterval());
        engine::OnDemandRendering::SetRenderFrameInterval(3);
    }
    std::vector<int> seen;
};

// A stick 200 pixels wide (radius 100) centred at (300, 400) on an overlay
// canvas, with its dot, reaching full deflection at its rim; the teleporter's
// area covers the canvas and rests the stick at (150, 250). The dispatcher's
// side is played by hand: a record is sent "OnMyTouchDown" and then changed
// between frames.
class MyOnScreenStickTest : public testsupport::EngineTest {
protected:
    static constexpr Vector2 kCentre{300, 400};
    static constexpr Vector3 kRest{150, 250, 0};

    void SetUp() override {
        EngineTest::SetUp();
        canvas = &GameObject::Create("Controls");
        canvas->AddComponent<engine::Canvas>();
        GameObject& stickObject = GameObject::Create("Joystick", &canvas->transform());
        engine::RectTransform::Of(stickObject).SetSizeDelta({200, 200});
        stickObject.transform().SetPosition(Vector3(kCentre));
        stick = &stickObject.AddComponent<MyOnScreenStick>();
        stick->movementRange = 1;
        dot = &GameObject::Create("Dot", &stickObject.transform());
        stick->joystickVisual = dot;
        stick->onJoystickValues.AddListener([this](Vector2 value) { values.push_back(value); });
        RunFrames(1);
    }

    MyOnScreenStickTeleporter& AddTeleporter() {
        GameObject& area = GameObject::Create("JoystickTeleporter", &canvas->transform());
        auto& teleporter = area.AddComponent<MyOnScreenStickTeleporter>();
        GameObject& rest = GameObject::Create("ReturnPoint", &area.transform());
        // Set as a world position, so it holds wherever the area itself lies. Callers run a frame
        // or a fixed step before the first press, and the stick is then at rest here.
        rest.transform().SetPosition(kRest);
        teleporter.returnPoint = &rest;
        teleporter.myOnScreenStick = stick;
        return teleporter;
    }

    // Delivers the touch-down before it returns and runs no frame. The returned record is the one
    // the receiver was handed, so later changes to it reach the stick without another message.
    static std::shared_ptr<MyTouch> Press(GameObject& target, Vector2 screen, int fingerId = 0) {
        auto touch = std::make_shared<MyTouch>();
        touch->touch.fingerId = fingerId;
        touch->touch.position = screen;
        touch->touch.phase = TouchPhase::Began;
        target.SendMessage("OnMyTouchDown", touch, engine::SendMessageOptions::DontRequireReceiver);
        return touch;
    }
    void Step(MyTouch& touch, TouchPhase phase, Vector2 screen) {
        // Phase and position are written before the frame so that the stick sees both in it. They
        // stay in the record afterwards: frames run later without a new Step show the same phase
        // again.
        touch.touch.phase = phase;
        touch.touch.position = screen;
        RunFrames(1);
    }
    void Step(MyTouch& touch, TouchPhase phase) { Step(touch, phase, touch.touch.position); }

    Vector3 StickPosition() const { return stick->transform().position(); }
    Vector3 DotPosition() const { return dot->transform().position(); }
    int ZerosSince(size_t from) const {
        int zeros = 0;
        // Adds one for each exact zero at index from or later; a from equal to the size of the
        // list gives 0.
        for (size_t i = from; i < values.size(); ++i) zeros += values[i] == Vector2{0, 0};
        return zeros;
    }

    GameObject* canvas = nullptr;
    MyOnScreenStick* stick = nullptr;
    GameObject* dot = nullptr;
    std::vector<Vector2> values;
};

// The interface tests' comparison, naming what is compared.
template <typename V>
void ExpectNear(V actual, std::type_identity_t<V> expected, const std::string& what) {
    // The expected type follows from the actual value alone, so calls can pass a braced list such
    // as {0, 1}. The trace adds the text to a failure reported inside the helper.
    SCOPED_TRACE(what);
    uitest::ExpectNear(actual, expected, kTolerance);
}

TEST_F(MyOnScreenStickTest, TheRadiusIsHalfTheLaidOutWidthInWorldUnits) {
    EXPECT_FLOAT_EQ(stick->radius, 100);

    // 80 wide under a scale of 1.5 is 120 world units, half of it 60; taking the height of 300
    // instead would give 150.
    GameObject& scaled = GameObject::Create("Scaled", &canvas->transform());
    scaled.transform().SetLocalScale({1.5f, 1, 1});
    GameObject& wide = GameObject::Create("Wide", &scaled.transform());
    engine::RectTransform::Of(wide).SetSizeDelta({80, 300});
    auto& other = wide.AddComponent<MyOnScreenStick>();
    RunFrames(1);
    EXPECT_FLOAT_EQ(other.radius, 60) << "the width only, through the parent's scale";
}

TEST_F(MyOnScreenStickTest, PushingGivesTheFingersOffsetOverTheLimitCappedAtLengthOne) {
    struct Case {
        const char* name;
        float movementRange;
        Vector2 offset;  // of the finger from the centre, after it lands on it
        Vector2 value;
        Vector2 dotOffset;
    };
    // The limit is the radius times movementRange, and the value is the offset divided by it,
    // capped at length 1. Offset (300, 400) is 500 long against a limit of 100, so the value is
    // (0.6, 0.8) and the dot stops at (60, 80). With a range of 2.5 the limit is 250, just the
    // length of (-150, 200); with 50 it is 5000, so 2500 down gives -0.5.
    for (const Case& c : {
             Case{"inside the limit", 1, {30, -40}, {0.3f, -0.4f}, {30, -40}},
             Case{"exactly at the rim", 1, {0, 100}, {0, 1}, {0, 100}},
             Case{"past the rim, stopped there in the finger's direction", 1, {300, 400}, {0.6f, 0.8f}, {60, 80}},
             Case{"far past the rim", 1, {-3000, 0}, {-1, 0}, {-100, 0}},
             Case{"a wider range reaches past the element", 2.5f, {-150, 200}, {-0.6f, 0.8f}, {-150, 200}},
             Case{"the default range needs fifty radii", 50, {0, -2500}, {0, -0.5f}, {0, -2500}},
         }) {
        values.clear();
        stick->movementRange = c.movementRange;
        // The finger lands 10 pixels off the centre, so the first row also shows that offsets
        // count from the centre: 30 gives 0.3, where counting from the landing point would give
        // 0.2.
        auto touch = Press(stick->gameObject(), kCentre + Vector2{10, 0});
        RunFrames(1);
        Step(*touch, TouchPhase::Moved, kCentre + c.offset);
        ASSERT_FALSE(values.empty()) << c.name;
        ExpectNear(values.back(), c.value, c.name);
        ExpectNear(DotPosition(), Vector3(kCentre + c.dotOffset), c.name);
        Step(*touch, TouchPhase::Ended);
        ExpectNear(DotPosition(), Vector3(kCentre), std::string(c.name) + ": the dot goes back on release");
    }
}

TEST_F(MyOnScreenStickTest, ThroughItsCameraTheStickWorksInWorldUnits) {
    GameObject& cameraObject = GameObject::Create("UICamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    GameObject& worldStick = GameObject::Create("WorldStick");
    // No canvas here: a width of 2 gives a radius of 1 world unit, and fingers come in as screen
    // points that the stick has to turn back through uiCamera.
    engine::RectTransform::Of(worldStick).SetSizeDelta({2, 2});
    worldStick.transform().SetPosition({1, -2, 0});
    auto& other = worldStick.AddComponent<MyOnScreenStick>();
    other.uiCamera = &camera;
    other.movementRange = 1;
    std::vector<Vector2> seen;
    other.onJoystickValues.AddListener([&seen](Vector2 value) { seen.push_back(value); });
    RunFrames(1);
    auto screenOf = [&camera](Vector3 world) { return static_cast<Vector2>(camera.WorldToScreenPoint(world)); };

    auto touch = Press(worldStick, screenOf({1.5f, -2, 0}));
    EXPECT_TRUE(other.dragging) << "half a unit from a centre one unit from the rim";
    // The centre is at (1, -2), so the finger is now 3 units straight above it and the value is
    // cut to length 1.
    Step(*touch, TouchPhase::Moved, screenOf({1, 1, 0}));
    ASSERT_FALSE(seen.empty());
    ExpectNear(seen.back(), {0, 1}, "three units up, capped at one");
}

TEST_F(MyOnScreenStickTest, AFingerHeldStillKeepsTheLastValueUntilItMovesOrLifts) {
    auto touch = Press(stick->gameObject(), kCentre);
    RunFrames(1);
    Step(*touch, TouchPhase::Moved, kCentre + Vector2{50, 0});
    const size_t afterMove = values.size();
    // Listeners hear nothing while the finger rests, so whoever takes the values has to hold on to
    // the last one.
    for (int i = 0; i < 5; ++i) Step(*touch, TouchPhase::Stationary);
    EXPECT_EQ(values.size(), afterMove) << "nothing new while the finger rests";
    ExpectNear(values.back(), {0.5f, 0}, "the last value stands");
    ExpectNear(DotPosition(), Vector3(kCentre + Vector2{50, 0}), "the dot stays pushed");

    // -20 over the limit of 100 is -0.2, and x returns to 0: the value comes from the finger's
    // present place, not from its way there.
    Step(*touch, TouchPhase::Moved, kCentre + Vector2{0, -20});
    ExpectNear(values.back(), {0, -0.2f}, "moving again");
    Step(*touch, TouchPhase::Ended);
    EXPECT_EQ(values.back(), (Vector2{0, 0}));
}

TEST_F(MyOnScreenStickTest, AFingerOnTheCornerOutsideTheCircleIsForwardedAndMovesNothing) {
    auto& edge = GameObject::Create("EdgeClicks").AddComponent<TouchDownRecorder>();
    stick->forwardEdgeClicks = &edge.gameObject();

    // (90, 90) is about 127 from the centre: beyond the radius of 100, yet inside the element's
    // 200-pixel square.
    auto touch = Press(stick->gameObject(), kCentre + Vector2{90, 90});
    ASSERT_EQ(edge.touches.size(), 1U);
    EXPECT_EQ(edge.touches[0], touch) << "the same shared record";
    EXPECT_FALSE(stick->dragging);
    EXPECT_EQ(stick->myTouch, touch) << "the stick keeps the finger";

    // Both points are inside the circle, about 14 and exactly 80 from the centre, but whether a
    // finger drags is settled at its touch-down.
    Step(*touch, TouchPhase::Moved, kCentre + Vector2{10, 10});
    Step(*touch, TouchPhase::Moved, kCentre + Vector2{-80, 0});
    EXPECT_TRUE(values.empty()) << "moving back over the circle does not start a drag";
    ExpectNear(DotPosition(), Vector3(kCentre), "the dot never moved");

    Step(*touch, TouchPhase::Ended);
    EXPECT_EQ(values, std::vector<Vector2>{Vector2(0, 0)});
    EXPECT_EQ(stick->myTouch, nullptr);
    EXPECT_EQ(edge.touches.size(), 1U) << "only the touch-down is forwarded";
}

TEST_F(MyOnScreenStickTest, WithoutAnEdgeReceiverAFingerOutsideTheCircleIsOnlyKept) {
    // About 134 from the centre, so outside, and forwardEdgeClicks is left unset; the touch-down
    // has to pass without a receiver.
    auto touch = Press(stick->gameObject(), kCentre + Vector2{-95, 95});
    EXPECT_EQ(stick->myTouch, touch);
    Step(*touch, TouchPhase::Moved, kCentre);
    EXPECT_TRUE(values.empty());
    Step(*touch, TouchPhase::Canceled);
    EXPECT_EQ(values, std::vector<Vector2>{Vector2(0, 0)});
}

TEST_F(MyOnScreenStickTest, EveryWayAFingerLetsGoSendsZeroExactlyOnce) {
    struct Case {
        const char* name;
        std::function<void(MyTouch&)> letGo;
    };
    for (const Case& c : {
             Case{"lifted", [this](MyTouch& touch) { Step(touch, TouchPhase::Ended); }},
             Case{"cancelled by the device", [this](MyTouch& touch) { Step(touch, TouchPhase::Canceled); }},
             Case{"released by CancelTouch, twice",
                  [this](MyTouch& /*touch*/) {
                      // The first call lets go and sends the zero; the second finds no finger and
                      // has to stay silent.
                      stick->CancelTouch();
                      stick->CancelTouch();
                  }},
         }) {
        values.clear();
        auto touch = Press(stick->gameObject(), kCentre);
        RunFrames(1);
        Step(*touch, TouchPhase::Moved, kCentre + Vector2{0, 70});
        // A finger landing on the centre can send a zero of its own, so counting starts only after
        // the push.
        const size_t before = values.size();
        c.letGo(*touch);
        EXPECT_EQ(values.size(), before + 1) << c.name;
        EXPECT_EQ(values.back(), (Vector2{0, 0})) << c.name;
        EXPECT_FALSE(stick->dragging) << c.name;
        EXPECT_EQ(stick->myTouch, nullptr) << c.name;
        ExpectNear(DotPosition(), Vector3(kCentre), c.name);

        // The dispatcher's record lives on in the test; the stick is done with it.
        Step(*touch, TouchPhase::Ended);
        // An ended record and a further CancelTouch both come after the release; a stick that
        // still listened to either would push the count of zeros past one.
        stick->CancelTouch();
        RunFrames(3);
        EXPECT_EQ(ZerosSince(before), 1) << c.name;
    }
}

TEST_F(MyOnScreenStickTest, TheTeleporterBringsTheStickUnderTheFingerAndBackToItsRestPoint) {
    auto& teleporter = AddTeleporter();
    RunFrames(1);
    ExpectNear(StickPosition(), kRest, "at rest before the first frame");

    // The finger lands on the area, not on the stick. Within this one message the teleporter moves
    // the stick there and passes it the record, so the checks below need no frame.
    auto touch = Press(teleporter.gameObject(), {700, 900});
    ExpectNear(StickPosition(), Vector3{700, 900, 0}, "under the finger at once");
    EXPECT_TRUE(stick->dragging) << "from its centre";
    EXPECT_EQ(stick->myTouch, touch);
    EXPECT_EQ(values, std::vector<Vector2>{Vector2(0, 0)}) << "the first drag step, from the centre";

    RunFrames(1);
    // 200 pixels up against a limit of 100, so the value is capped, and the stick keeps its centre
    // at the landing point instead of following the finger.
    Step(*touch, TouchPhase::Moved, {700, 1100});
    ExpectNear(values.back(), {0, 1}, "pushed up past the rim");
    ExpectNear(StickPosition(), Vector3{700, 900, 0}, "the stick stays where it landed");

    const size_t beforeLift = values.size();
    Step(*touch, TouchPhase::Ended);
    ExpectNear(StickPosition(), kRest, "back at rest");
    EXPECT_EQ(stick->myTouch, nullptr);
    RunFrames(2);
    EXPECT_EQ(values.size(), beforeLift + 1);
    EXPECT_EQ(values.back(), (Vector2{0, 0}));
}

TEST_F(MyOnScreenStickTest, TheTeleporterTakesOneFingerAtATimeAndNoneWhileDisabled) {
    auto& teleporter = AddTeleporter();
    RunFrames(1);
    auto any = std::make_shared<MyTouch>();
    EXPECT_TRUE(teleporter.WantsTouch(any)) << "idle";

    auto first = Press(teleporter.gameObject(), {500, 500});
    RunFrames(1);
    EXPECT_FALSE(teleporter.WantsTouch(any)) << "holding a finger";
    Step(*first, TouchPhase::Ended);
    EXPECT_TRUE(teleporter.WantsTouch(any)) << "idle again after the lift";

    teleporter.SetEnabled(false);
    EXPECT_FALSE(teleporter.WantsTouch(any)) << "disabled";
    teleporter.SetEnabled(true);
    EXPECT_TRUE(teleporter.WantsTouch(any));
}

TEST_F(MyOnScreenStickTest, APopupReleasesThePushedStickAndSendsItHome) {
    auto& teleporter = AddTeleporter();
    GameObject& popupRoot = GameObject::Create("Popups");
    GameObject::Create("a", &popupRoot.transform()).SetActive(false);
    auto& popups = popupRoot.AddComponent<PopupManager>();
    popups.myOnScreenStickTeleporter = &teleporter;
    RunFixedSteps(1);

    auto touch = Press(teleporter.gameObject(), {600, 700});
    RunFixedSteps(1);
    Step(*touch, TouchPhase::Moved, {650, 700});
    ExpectNear(values.back(), {0.5f, 0}, "pushed");

    const size_t beforePopup = values.size();
    popups.ShowPopup("a");
    // The finger rests on the glass, neither lifted nor cancelled, so the zero that follows can
    // only come from the popup.
    touch->touch.phase = TouchPhase::Stationary;
    RunFixedSteps(1);
    EXPECT_EQ(values.size(), beforePopup + 1);
    EXPECT_EQ(values.back(), (Vector2{0, 0}));
    ExpectNear(StickPosition(), kRest, "sent home");
    EXPECT_EQ(stick->myTouch, nullptr);
    EXPECT_TRUE(teleporter.WantsTouch(touch)) << "the finger is dropped";

    RunFixedSteps(3);
    Step(*touch, TouchPhase::Moved, {700, 800});
    Step(*touch, TouchPhase::Ended);
    EXPECT_EQ(values.size(), beforePopup + 1) << "the finger still on the glass moves nothing and its lift is silent";
}

TEST_F(MyOnScreenStickTest, TheStickRestoresTheRenderPaceEveryFrameHeldOrNot) {
    // The watcher slows the pace to 3 at the end of each frame, so a single later frame in which
    // nothing restored it would put a 3 among the eight entries.
    auto& watcher = GameObject::Create("Pace").AddComponent<RenderPaceWatcher>();
    RunFrames(2);
    auto touch = Press(stick->gameObject(), kCentre);
    RunFrames(1);
    Step(*touch, TouchPhase::Moved, kCentre + Vector2{10, 0});
    Step(*touch, TouchPhase::Stationary);
    Step(*touch, TouchPhase::Ended);
    RunFrames(2);
    // The graphics settings' pace is every frame too, so held and idle agree.
    EXPECT_EQ(watcher.seen, std::vector<int>(8, 1)) << "idle twice, held three frames, the release frame, idle twice";
}

class FixOnscreenStickInEditorTest : public testsupport::EngineTest {};

TEST_F(FixOnscreenStickInEditorTest, OnlyADesktopDevelopmentRunMovesAndRescalesTheStick) {
    struct Case {
        const char* name;
        engine::RuntimePlatform platform;
        bool developmentRun;
        bool fixed;
    };
    for (const Case& c : {
             Case{"desktop development run", engine::RuntimePlatform::Desktop, true, true},
             Case{"desktop, not a development run", engine::RuntimePlatform::Desktop, false, false},
             Case{"phone development run", engine::RuntimePlatform::Android, true, false},
             Case{"phone", engine::RuntimePlatform::IPhonePlayer, false, false},
         }) {
        engine::Application::SetPlatform(c.platform);
        engine::Application::SetDevelopmentRun(c.developmentRun);
        GameObject& oldParent = GameObject::Create("Canvas");
        oldParent.transform().SetPosition({100, 100, 0});
        GameObject& newParent = GameObject::Create("EditorCanvas");
        newParent.transform().SetPosition({-50, 20, 0});
        GameObject& stickObject = GameObject::Create("Joystick", &oldParent.transform());
        stickObject.transform().SetLocalPosition({5, 6, 0});
        stickObject.transform().SetLocalScale({2, 2, 2});
        auto& fix = stickObject.AddComponent<FixOnscreenStickInEditor>();
        fix.newParent = &newParent;
        RunFrames(1);

        const engine::Transform* parent = stickObject.transform().parent();
        EXPECT_EQ(parent, c.fixed ? &newParent.transform() : &oldParent.transform()) << c.name;
        // Keeping the local place moves the stick in the world: from (105, 106) under the old
        // parent to (-45, 26) under the new one.
        EXPECT_EQ(stickObject.transform().localPosition(), (Vector3{5, 6, 0})) << c.name << ": the local place is kept";
        const Vector3 scale = c.fixed ? Vector3{10, 10, 10} : Vector3{2, 2, 2};
        EXPECT_EQ(stickObject.transform().localScale(), scale) << c.name;

        // Starting from 3 shows that 10 is a set value and not a factor, since the change from 2
        // to 10 alone could also be a multiplication by 5.
        stickObject.transform().SetLocalScale({3, 3, 3});
        RunFrames(1);
        EXPECT_EQ(stickObject.transform().localScale(), (c.fixed ? scale : Vector3{3, 3, 3}))
            << c.name << ": set again after the frame's updates";
    }
}

}  // namespace
