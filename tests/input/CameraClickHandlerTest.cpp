/*
 * Taps objects that pass their clicks on to a camera and checks how the handler there reacts: a
 * click on the sky closes an open closet or else makes the own player hop, and other objects cause
 * neither. Recorders take the place of the closet and the hop component and keep the calls they
 * get. The shared trace holds the messages in the order they arrive, so it also shows the route of
 * a click from object to camera.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TouchFixture.h"
#include "input/CameraClickHandler.h"
#include "input/SendClicksToCamera.h"
#include "platform/engine/Log.h"
#include "player/Player_Controller_Mobile.h"
#include "support/StandInRecorders.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using touchtest::Trace;

using touchtest::kRock;

constexpr Vector2 kSky{400, 550};

// A sky across the top of the screen and a rock, both sending their clicks
// to the camera, which handles them and writes what it is sent.
class CameraClickHandlerTest : public touchtest::TouchTest {
protected:
    // The order in which components are added shows in the traces. Sky gets its sender before its
    // recorder, and the camera's message comes before Sky's own touch down; Rock is made by
    // WorldObject before it gets its sender, and its touch down comes first.
    void SetUp() override {
        TouchTest::SetUp();
        camera->AddComponent<CameraClickHandler>();
        Record(*camera);
        sky = &testsupport::BoxObject("Sky", ToWorld(kSky), {8, 1}, false, kTouchLayer);
        sky->SetTag("sky");
        sky->AddComponent<SendClicksToCamera>();
        Record(*sky);
        rock = &WorldObject("Rock", kRock);
        rock->AddComponent<SendClicksToCamera>();
    }

    // The own player, whose hops are recorded.
    testsupport::HopRecorder& OwnPlayer() { return testsupport::OwnPlayerWithRecordedHops(); }

    // The recorder exists in both cases; only the active state of its object tells an open closet
    // from a closed one.
    testsupport::ClosetRecorder& Closet(bool open) {
        GameObject& object = GameObject::Create("Closet");
        auto& closet = object.AddComponent<testsupport::ClosetRecorder>();
        object.SetActive(open);
        return closet;
    }

    GameObject* sky = nullptr;
    GameObject* rock = nullptr;
};

TEST_F(CameraClickHandlerTest, ATapOnTheSkyClosesAnOpenClosetAndOtherwiseHops) {
    // The closet is held as a function, not a pointer, because it must be made after Fresh has set
    // up the scene for the row.
    struct Row {
        const char* name;
        std::function<testsupport::ClosetRecorder*()> closet;
        bool ownPlayer;
        testsupport::Calls closetCalls, hops;
    };
    auto none = []() -> testsupport::ClosetRecorder* { return nullptr; };
    auto open = [this] { return &Closet(true); };
    auto closed = [this] { return &Closet(false); };
    const Row rows[] = {
        {"an open closet is asked to close, replicating the outfit", open, true, {"UserWantsExit(true)"}, {}},
        {"a closed closet is left alone and the own player hops", closed, true, {}, {"HopInPlace()"}},
        {"without a closet the own player hops", none, true, {}, {"HopInPlace()"}},
        {"without an own player nothing happens", none, false, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        testsupport::ClosetRecorder* closet = row.closet();
        testsupport::HopRecorder* hop = row.ownPlayer ? &OwnPlayer() : nullptr;
        Tap(0, kSky);
        if (closet != nullptr) {
            EXPECT_EQ(closet->calls, row.closetCalls);
        }
        if (hop != nullptr) {
            EXPECT_EQ(hop->calls, row.hops);
        }
        // Log and trace are the same for all four rows: the click reaches the camera whether or
        // not anything there reacts to it.
        EXPECT_TRUE(log->Has("MultiTouchTapHandler: touch down on Sky"));
        EXPECT_EQ(trace, (Trace{"Main Camera OnObjectClicked Sky", "Sky OnThisClicked", "Sky OnMyTouchDown 0",
                                "Sky OnMyTouchPressed 0", "Sky OnMyTouchEnded 0"}));
    }
}

// An open closet and an own player are both present, so either reaction would be recorded if the
// handler ignored which object was clicked.
TEST_F(CameraClickHandlerTest, ClicksOnAnythingButTheSkyAreLeftToTheirObjects) {
    auto& closet = Closet(true);
    auto& hop = OwnPlayer();
    Tap(0, kRock);
    EXPECT_THAT(closet.calls, ::testing::IsEmpty());
    EXPECT_THAT(hop.calls, ::testing::IsEmpty());
    EXPECT_EQ(trace, (Trace{"Rock OnMyTouchDown 0", "Main Camera OnObjectClicked Rock", "Rock OnThisClicked",
                            "Rock OnMyTouchPressed 0", "Rock OnMyTouchEnded 0"}));
}

TEST_F(CameraClickHandlerTest, AClickCameraWithoutAReceiverIsOnlyLoggedByThePlatform) {
    GameObject& other = GameObject::Create("Other Camera");
    other.AddComponent<engine::Camera>();
    // Points the sky at a camera that has no handler and no recorder. The error is logged, yet the
    // sky's own messages all still arrive; only the main camera's line is missing from the trace.
    sky->GetComponent<SendClicksToCamera>()->myCamera = other.GetComponent<engine::Camera>();
    auto& hop = OwnPlayer();
    Tap(0, kSky);
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "SendMessage OnObjectClicked has no receiver!"));
    EXPECT_THAT(hop.calls, ::testing::IsEmpty());
    EXPECT_EQ(trace,
              (Trace{"Sky OnThisClicked", "Sky OnMyTouchDown 0", "Sky OnMyTouchPressed 0", "Sky OnMyTouchEnded 0"}));
}

TEST_F(CameraClickHandlerTest, AnEmptyClickCameraIsTheMainCameraFoundAtTheTouch) {
    // Made before any main camera: it finds none at start.
    camera->SetActive(false);
    GameObject& early = testsupport::BoxObject("Early", ToWorld({100, 100}), {1, 1}, false, kTouchLayer);
    auto& sender = early.AddComponent<SendClicksToCamera>();
    // Lets the sender start while no main camera is active, so its field is still empty until the
    // tap below fills it.
    RunFrames(1);
    EXPECT_EQ(sender.myCamera.Get(), nullptr);
    camera->SetActive(true);
    Tap(0, {100, 100});
    EXPECT_EQ(sender.myCamera.Get(), camera->GetComponent<engine::Camera>());
    // Early has no recorder of its own, which leaves the camera's message as the only line.
    EXPECT_EQ(trace, (Trace{"Main Camera OnObjectClicked Early"}));
}

}  // namespace
