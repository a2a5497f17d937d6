#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

using engine::Input;
using engine::InputDevice;
using engine::KeyCode;
using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

std::string PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "stationary";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "cancelled";
    }
    return "?";
}

std::string Number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// "<finger> <phase> <x>,<y>", with " +<dx>,<dy>" when the finger moved.
std::string Describe(const Touch& touch) {
    std::string text = std::to_string(touch.fingerId) + " " + PhaseName(touch.phase) + " " + Number(touch.position.x) +
                       "," + Number(touch.position.y);
    if (touch.deltaPosition != Vector2{}) {
        text += " +" + Number(touch.deltaPosition.x) + "," + Number(touch.deltaPosition.y);
    }
    return text;
}

// The touch list as the frame sees it, through both ways of reading it.
std::vector<std::string> Listed() {
    std::vector<std::string> listed;
    for (const Touch& touch : Input::touches()) listed.push_back(Describe(touch));
    std::vector<std::string> byIndex;
    for (int i = 0; i < Input::touchCount(); ++i) byIndex.push_back(Describe(Input::GetTouch(i)));
    EXPECT_EQ(listed, byIndex);
    return listed;
}

// What the device is told before a frame, and the list that frame shows.
struct Frame {
    std::function<void()> device;
    std::vector<std::string> listed;
};

struct Timeline {
    const char* name;
    std::vector<Frame> frames;
};

void Nothing() {}

class InputTest : public testsupport::EngineTest {};

TEST_F(InputTest, FingersAreListedFromTheFrameAfterTheyComeDownToTheFrameAfterTheyEnd) {
    const Vector2 a{10, 20};
    const Vector2 b{15, 20};
    const Timeline timelines[] = {
        {"a down and a lift between two frames still show began, then ended, then nothing",
         {{[&] {
               InputDevice::FingerDown(0, a);
               InputDevice::FingerUp(0);
           },
           {"0 began 10,20"}},
          {Nothing, {"0 ended 10,20"}},
          {Nothing, {}}}},
        {"a held finger is stationary until it moves, and a move to where it is moves nothing",
         {{[&] { InputDevice::FingerDown(0, a); }, {"0 began 10,20"}},
          {Nothing, {"0 stationary 10,20"}},
          {[&] { InputDevice::FingerMove(0, b); }, {"0 moved 15,20 +5,0"}},
          {Nothing, {"0 stationary 15,20"}},
          {[&] { InputDevice::FingerMove(0, b); }, {"0 stationary 15,20"}},
          {[] { InputDevice::FingerUp(0); }, {"0 ended 15,20"}},
          {Nothing, {}}}},
        {"moves between two frames add up to one movement",
         {{[&] { InputDevice::FingerDown(0, a); }, {"0 began 10,20"}},
          {[] {
               InputDevice::FingerMove(0, {12, 20});
               InputDevice::FingerMove(0, {18, 25});
           },
           {"0 moved 18,25 +8,5"}}}},
        {"moves after the down wait for the frame after the began one",
         {{[&] {
               InputDevice::FingerDown(0, a);
               InputDevice::FingerMove(0, b);
           },
           {"0 began 10,20"}},
          {Nothing, {"0 moved 15,20 +5,0"}}}},
        {"a move and a lift in one frame end the finger where it moved to",
         {{[&] { InputDevice::FingerDown(0, a); }, {"0 began 10,20"}},
          {[&] {
               InputDevice::FingerMove(0, b);
               InputDevice::FingerUp(0);
           },
           {"0 ended 15,20 +5,0"}},
          {Nothing, {}}}},
        {"a cancelled finger shows its cancel for one frame",
         {{[&] { InputDevice::FingerDown(0, a); }, {"0 began 10,20"}},
          {[] { InputDevice::FingerCancel(0); }, {"0 cancelled 10,20"}},
          {Nothing, {}}}},
        {"a vanished finger leaves the list without an end",
         {{[&] { InputDevice::FingerDown(0, a); }, {"0 began 10,20"}},
          {[] { InputDevice::FingerVanish(0); }, {}},
          {Nothing, {}}}},
        {"a finger that comes down again after its end begins anew in the frame after the end",
         {{[&] {
               InputDevice::FingerDown(0, a);
               InputDevice::FingerUp(0);
               InputDevice::FingerDown(0, b);
           },
           {"0 began 10,20"}},
          {Nothing, {"0 ended 10,20"}},
          {Nothing, {"0 began 15,20"}},
          {Nothing, {"0 stationary 15,20"}}}},
        {"fingers are listed in the order they came down and end on their own",
         {{[&] {
               InputDevice::FingerDown(3, a);
               InputDevice::FingerDown(1, b);
           },
           {"3 began 10,20", "1 began 15,20"}},
          {[] {
               InputDevice::FingerUp(3);
               InputDevice::FingerDown(2, {1, 1});
           },
           {"3 ended 10,20", "1 stationary 15,20", "2 began 1,1"}},
          {Nothing, {"1 stationary 15,20", "2 stationary 1,1"}}}},
        {"calls a device cannot make are dropped",
         {{[&] {
               InputDevice::FingerMove(5, a);
               InputDevice::FingerUp(5);
               InputDevice::FingerVanish(5);
               InputDevice::FingerDown(0, a);
               InputDevice::FingerDown(0, b);
           },
           {"0 began 10,20"}},
          {Nothing, {"0 stationary 10,20"}}}},
    };
    for (const Timeline& timeline : timelines) {
        SCOPED_TRACE(timeline.name);
        engine::World::Reset();
        int frame = 0;
        std::vector<std::string> previous;
        for (const Frame& step : timeline.frames) {
            SCOPED_TRACE("frame " + std::to_string(++frame));
            step.device();
            EXPECT_EQ(Listed(), previous) << "a device call shows only from the next frame";
            RunFrames(1);
            EXPECT_EQ(Listed(), step.listed);
            previous = step.listed;
        }
    }
}

TEST_F(InputTest, GetTouchOutsideTheListThrows) {
    InputDevice::FingerDown(0, {1, 1});
    RunFrames(1);
    EXPECT_NO_THROW(Input::GetTouch(0));
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

// What the mouse button 0 and the key P read in one frame.
struct Switches {
    std::string mouse, key;
    bool operator==(const Switches&) const = default;
};

std::string Read(bool held, bool down, bool up) {
    std::string text = held ? "held" : "free";
    if (down) text += " down";
    if (up) text += " up";
    return text;
}

Switches ReadSwitches() {
    return {Read(Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)),
            Read(Input::GetKey(KeyCode::P), Input::GetKeyDown(KeyCode::P), Input::GetKeyUp(KeyCode::P))};
}

void PrintTo(const Switches& s, std::ostream* out) {
    *out << "mouse " << s.mouse << ", key " << s.key;
}

TEST_F(InputTest, ButtonsAndKeysShowDownAndUpOnlyInTheFrameOfTheChange) {
    struct Row {
        const char* name;
        std::function<void(bool)> set;
    };
    const Row rows[] = {
        {"mouse button 0", [](bool down) { InputDevice::SetMouseButton(0, down); }},
        {"key P", [](bool down) { InputDevice::SetKey(KeyCode::P, down); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::World::Reset();
        auto only = [&](const char* state) {
            Switches s{"free", "free"};
            (std::string(row.name) == "key P" ? s.key : s.mouse) = state;
            return s;
        };
        row.set(true);
        EXPECT_EQ(ReadSwitches(), only("free")) << "not before the next frame";
        RunFrames(1);
        EXPECT_EQ(ReadSwitches(), only("held down"));
        RunFrames(1);
        EXPECT_EQ(ReadSwitches(), only("held"));
        row.set(true);  // pressing what is held changes nothing
        RunFrames(1);
        EXPECT_EQ(ReadSwitches(), only("held"));
        row.set(false);
        RunFrames(1);
        EXPECT_EQ(ReadSwitches(), only("free up"));
        RunFrames(1);
        EXPECT_EQ(ReadSwitches(), only("free"));

        // A press and a release between two frames are both seen.
        row.set(true);
        row.set(false);
        RunFrames(1);
        EXPECT_EQ(ReadSwitches(), only("held down"));
        RunFrames(1);
        EXPECT_EQ(ReadSwitches(), only("free up"));
    }
}

TEST_F(InputTest, OtherMouseButtonsAreKeptApartAndUnknownOnesReadFree) {
    InputDevice::SetMouseButton(1, true);
    InputDevice::SetMouseButton(7, true);
    InputDevice::SetMousePosition({30, 40});
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(0, 0, 0)) << "not before the next frame";
    RunFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(30, 40, 0));
}

// Reads the touch list in FixedUpdate and Update.
class TouchProbe : public engine::Component {
public:
    void FixedUpdate() override { fixed.push_back(Input::touchCount()); }
    void Update() override { updates.push_back(Input::touchCount()); }
    std::vector<int> fixed, updates;
};

TEST_F(InputTest, TheFrameReadsTheListBeforeItsFixedStepsAndAfterItsHostMessages) {
    auto& probe = engine::GameObject::Create("Probe").AddComponent<TouchProbe>();
    RunFixedSteps(1);
    // A message from outside, delivered at the start of the frame, reaches
    // the device before the list is read.
    engine::World::PostBetweenFrames([] { InputDevice::FingerDown(0, {1, 1}); });
    RunFixedSteps(1);
    EXPECT_EQ(probe.fixed, (std::vector<int>{0, 1}));
    EXPECT_EQ(probe.updates, (std::vector<int>{0, 1}));
}

TEST_F(InputTest, AFreshWorldStartsWithNoFingersButtonsOrKeys) {
    InputDevice::FingerDown(0, {1, 1});
    InputDevice::SetMouseButton(0, true);
    InputDevice::SetKey(KeyCode::P, true);
    InputDevice::SetMousePosition({5, 5});
    RunFrames(1);
    InputDevice::FingerDown(1, {2, 2});  // still queued at the reset

    engine::World::Reset();
    EXPECT_THAT(Listed(), ::testing::IsEmpty());
    EXPECT_EQ(ReadSwitches(), (Switches{"free", "free"}));
    RunFrames(1);
    EXPECT_THAT(Listed(), ::testing::IsEmpty());
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(0, 0, 0));

    // A finger that was down before the reset can come down again.
    InputDevice::FingerDown(0, {3, 3});
    RunFrames(1);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"0 began 3,3"}));
}

}  // namespace
