/*
 * Checks how pointer input becomes events on objects, and how listener lists behave while they
 * change. Small components write what they receive into one shared log, whose order is then
 * compared with the expected sequence. Input comes either straight from calls on the event system,
 * which act at once, or from the simulated device, whose fingers are read when a frame runs.
 * Presses and clicks climb to the nearest handler, drags look for theirs separately, and enter and
 * exit reach the objects above the hit as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/PointerEventData.h"

namespace {

using engine::Component;
using engine::EventSystem;
using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Events = std::vector<std::string>;

// Records the events it takes as "<name> <event>".
class Recording : public Component {
protected:
    Recording(Events& events, std::string name) : events_(events), name_(std::move(name)) {}
    void Add(const std::string& what) { events_.push_back(name_ + " " + what); }

private:
    // A reference to the test's own list, so that several recorders write into one sequence. The
    // list has to outlive the components.
    Events& events_;
    std::string name_;
};

// Takes drags only, as a scroll view does.
class DragTaker : public Recording,
                  public engine::IInitializePotentialDragHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    DragTaker(Events& events, std::string name) : Recording(events, std::move(name)) {}
    void OnInitializePotentialDrag(PointerEventData&) override { Add("may drag"); }
    void OnBeginDrag(PointerEventData& e) override {
        // Logs where the press began, not where the threshold was passed. Rounding to a whole
        // number keeps the text free of decimals.
        Add("begin drag from " + std::to_string(std::lround(e.pressPosition.x)));
    }
    // Only the movement since the last drag event, so the steps of one drag add up to its whole
    // length.
    void OnDrag(PointerEventData& e) override { Add("drag " + std::to_string(std::lround(e.delta.x))); }
    void OnEndDrag(PointerEventData&) override { Add("end drag"); }
};

// Takes every pointer event.
class Recorder : public DragTaker,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler {
public:
    using DragTaker::DragTaker;
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
};

// Takes presses and clicks only, as a button does; may throw on a click.
class ClickTaker : public Recording, public engine::IPointerDownHandler, public engine::IPointerClickHandler {
public:
    ClickTaker(Events& events, std::string name, bool throws = false)
        : Recording(events, std::move(name)), throws_(throws) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerClick(PointerEventData&) override {
        // Logged before the throw, so the log proves that the handler was reached.
        Add("click");
        if (throws_) throw std::runtime_error("click went wrong");
    }

private:
    bool throws_;
};

class EventSystemTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }

    engine::Canvas* canvas = nullptr;
    // Shared by the recorders of a test. SetUp does not empty it, so a test that checks several
    // sequences clears it in between.
    Events log_;
};

TEST_F(EventSystemTest, ATapGoesToTheNearestHandlerAboveTheHitElement) {
    auto& panel = MakeImage("Panel", *canvas, {}, {300, 300});
    panel.gameObject().AddComponent<Recorder>(log_, "panel");
    // Lies in front of the panel and takes the hit but handles nothing, so the events go up to its
    // parent.
    auto& icon = MakeImage("Icon", panel, {}, {50, 50});

    events->Click(kCentre);
    EXPECT_THAT(log_,
                ElementsAre("panel enter", "panel down", "panel may drag", "panel up", "panel click", "panel exit"));

    // A handler on the element itself is nearer; drags still go up.
    log_.clear();
    icon.gameObject().AddComponent<ClickTaker>(log_, "icon");
    events->Click(kCentre);
    // The icon now takes the press and the click. Its release is not passed on to the panel, even
    // though the icon has no handler for it; enter and exit still reach the panel.
    EXPECT_THAT(log_, ElementsAre("panel enter", "icon down", "panel may drag", "icon click", "panel exit"));
}

TEST_F(EventSystemTest, ADragPastTheThresholdEndsThePressWithoutAClick) {
    auto& list = MakeImage("List", *canvas, {}, {400, 400});
    list.gameObject().AddComponent<DragTaker>(log_, "list");
    // The item takes presses and its parent takes drags, so one pointer has two different
    // receivers.
    MakeImage("Item", list, {}, {100, 100}).gameObject().AddComponent<ClickTaker>(log_, "item");
    auto& button = MakeImage("Button", list, {150, 0}).gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });

    // Moving less than the threshold is still a tap.
    events->Drag(kCentre, {kCentre.x + 9, kCentre.y});
    EXPECT_THAT(log_, ElementsAre("item down", "list may drag", "item click"));

    log_.clear();
    events->Drag(kCentre, {kCentre.x + 45, kCentre.y}, 3);
    // 45 in three steps gives 15 each. The first step already passes the threshold, so it both
    // begins the drag and is reported as movement. The item gets no click, although the pointer is
    // still within its half width of 50.
    EXPECT_THAT(log_, ElementsAre("item down", "list may drag", "list begin drag from 400", "list drag 15",
                                  "list drag 15", "list drag 15", "list end drag"));

    // A pressed button lets go once the drag begins.
    Vector2 onButton{kCentre.x + 150, kCentre.y};
    events->PointerDown(onButton);
    EXPECT_EQ(button.currentSelectionState(), engine::SelectionState::Pressed);
    // The list above the button takes this drag, and with that the press is taken from the button
    // before any release.
    events->PointerMove({onButton.x, onButton.y + 20});
    EXPECT_NE(button.currentSelectionState(), engine::SelectionState::Pressed);
    // Back on the spot that was pressed; even so no click follows, because the press ended when
    // the drag began.
    events->PointerUp(onButton);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, EnterAndExitStopAtTheObjectsBothShare) {
    auto& group = MakeImage("Group", *canvas, {}, {400, 100});
    group.gameObject().AddComponent<Recorder>(log_, "group");
    MakeImage("Left", group, {-100, 0}).gameObject().AddComponent<Recorder>(log_, "left");
    MakeImage("Right", group, {100, 0}).gameObject().AddComponent<Recorder>(log_, "right");
    constexpr int kMouse = EventSystem::kMousePointerId;

    events->PointerMove({kCentre.x - 100, kCentre.y}, kMouse);
    // Left and right share the group, so moving between them logs neither an exit nor an enter for
    // it.
    events->PointerMove({kCentre.x + 100, kCentre.y}, kMouse);
    // Between the two children but still on the group: only right is left.
    events->PointerMove({kCentre.x, kCentre.y}, kMouse);
    events->PointerMove({10, 10}, kMouse);
    // Entering runs from the hit element upwards, so left comes before group. The group's exit
    // comes only with the move off the whole image.
    EXPECT_THAT(log_, ElementsAre("left enter", "group enter", "left exit", "right enter", "right exit", "group exit"));
}

TEST_F(EventSystemTest, PointerIsOverAnElementWhileItIsThere) {
    MakeImage("Panel", *canvas);
    constexpr int kMouse = EventSystem::kMousePointerId;
    EXPECT_FALSE(events->IsPointerOverGameObject(0));

    events->PointerDown(kCentre, 0);
    // A second finger beside the panel; each pointer id is followed on its own.
    events->PointerDown({10, 10}, 1);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_FALSE(events->IsPointerOverGameObject(1));
    // A finger is gone once lifted, so it is over nothing, even though it was released on the
    // panel.
    events->PointerUp(kCentre, 0);
    EXPECT_FALSE(events->IsPointerOverGameObject(0));

    // The mouse stays where it is after a click.
    events->Click(kCentre, kMouse);
    EXPECT_TRUE(events->IsPointerOverGameObject(kMouse));
    EXPECT_NE(events->pointerData(kMouse), nullptr);
    // The finger's data goes with its release, while the mouse keeps its own between clicks.
    EXPECT_EQ(events->pointerData(0), nullptr);
}

TEST_F(EventSystemTest, ATapOnASelectableSelectsItUntilATapElsewhere) {
    auto& button = MakeImage("Button", *canvas).gameObject().AddComponent<engine::Button>();
    events->Click(kCentre);
    EXPECT_EQ(events->currentSelectedGameObject(), &button.gameObject());
    events->Click({10, 10});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    // Selecting by code has to end in the same state as a tap.
    button.Select();
    EXPECT_EQ(button.currentSelectionState(), engine::SelectionState::Selected);
    engine::Destroy(&button.gameObject());
    // The object goes at the end of the frame. After that the selection must read as null and not
    // point at what was destroyed.
    RunFrames(1);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    auto& panel = MakeImage("Panel", *canvas);
    panel.gameObject().AddComponent<ClickTaker>(log_, "first", true);
    panel.gameObject().AddComponent<ClickTaker>(log_, "second");

    events->Click(kCentre);
    // Both handlers on one object get the event, in the order they were added. The first one
    // throws on its click, and the second click is still delivered.
    EXPECT_THAT(log_, ElementsAre("first down", "second down", "first click", "second click"));
    EXPECT_TRUE(log->Has(engine::LogLevel::Exception, "Interface event: click went wrong"));
}

TEST_F(EventSystemTest, ListenersOnDestroyedObjectsAreSkipped) {
    // Adds to a counter outside itself, so the total can still be read after the component is
    // gone.
    class Target : public Component {
    public:
        explicit Target(int& calls) : calls_(calls) {}
        void Hit(int amount) { calls_ += amount; }

    private:
        int& calls_;
    };
    int calls = 0;
    auto& target = GameObject::Create("Target").AddComponent<Target>(calls);
    engine::Event<int> changed;
    changed.AddListener(&target, &Target::Hit);
    changed.Invoke(2);
    EXPECT_EQ(calls, 2);

    engine::Destroy(&target.gameObject());
    RunFrames(1);
    changed.Invoke(5);
    EXPECT_EQ(calls, 2);
    // The listener is skipped but not taken out of the list, so it still counts.
    EXPECT_EQ(changed.listenerCount(), 1);
}

TEST_F(EventSystemTest, ListenersRemovedOrAddedDuringACallTakeEffectAtOnceOrNextTime) {
    engine::Event<> event;
    Events calls;
    // Filled in only after the first listener is added. That listener captures it by reference and
    // so sees the real id when it runs.
    int second = 0;
    event.AddListener([&] {
        calls.push_back("first");
        // Removal during the call works at once: second is next in line but no longer runs.
        event.RemoveListener(second);
        // A listener added during the call waits for the next one. The inner function uses calls,
        // which outlives both invocations.
        event.AddListener([&] { calls.push_back("added"); });
    });
    second = event.AddListener([&] { calls.push_back("second"); });

    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("first"));
    calls.clear();
    // 1 is the id of the first listener. Without this it would run again and add one more
    // listener; what remains is the one added during the first call.
    event.RemoveListener(1);
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("added"));
}

}  // namespace

namespace {

TEST_F(EventSystemTest, TheDevicesFingersPressMoveAndReleaseFrameByFrame) {
    using engine::InputDevice;
    // The position is captured by value, because the parameter is gone by the time the returned
    // function runs.
    auto down = [](Vector2 at) { return [=] { InputDevice::FingerDown(0, at); }; };
    auto move = [](Vector2 to) { return [=] { InputDevice::FingerMove(0, to); }; };
    // One story per row: what the device does before each frame, and the log expected at the end.
    struct Row {
        const char* name;
        std::vector<std::function<void()>> frames;
        Events events;
    };
    // In the drag row the panel is both pressed and dragged, so it keeps its press until the
    // finger lifts: up comes before end drag, and no click. The empty step in the first row holds
    // the finger still for a frame, which adds no event.
    const Row rows[] = {
        {"a finger lifted over the element clicks it",
         {down(kCentre), [] {}, [] { InputDevice::FingerUp(0); }},
         {"panel enter", "panel down", "panel may drag", "panel up", "panel click", "panel exit"}},
        {"a finger moved past the threshold drags what it pressed, which then is no click",
         {down(kCentre), move({kCentre.x + 30, kCentre.y}), [] { InputDevice::FingerUp(0); }},
         {"panel enter", "panel down", "panel may drag", "panel begin drag from 400", "panel drag 30", "panel up",
          "panel end drag", "panel exit"}},
        {"a cancelled finger lets go without a click",
         {down(kCentre), [] { InputDevice::FingerCancel(0); }},
         {"panel enter", "panel down", "panel may drag", "panel up", "panel exit"}},
        {"a finger that leaves the list without an end lets go without a click",
         {down(kCentre), [] { InputDevice::FingerVanish(0); }},
         {"panel enter", "panel down", "panel may drag", "panel up", "panel exit"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Builds the whole scene anew for every row, so no finger or panel is carried over from
        // the row before. The log is emptied afterwards because it belongs to the test object,
        // which stays the same.
        TearDown();
        SetUp();
        log_.clear();
        MakeImage("Panel", *canvas, {}, {300, 300}).gameObject().AddComponent<Recorder>(log_, "panel");
        for (const auto& device : row.frames) {
            // The device only notes the change; the event system acts on it in the frame that
            // follows.
            device();
            RunFrames(1);
        }
        // One more frame without input, so that an event sent late or twice would show up in the
        // log.
        RunFrames(1);
        EXPECT_EQ(log_, row.events);
        EXPECT_FALSE(events->IsPointerOverGameObject(0));
    }
}

TEST_F(EventSystemTest, ADeviceFingerClicksAButton) {
    auto& button = MakeImage("Button", *canvas, {}, {200, 100}).gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    // A finger id other than 0, which must arrive unchanged as the pointer id.
    engine::InputDevice::FingerDown(3, kCentre);
    RunFrames(1);
    EXPECT_EQ(button.currentSelectionState(), engine::SelectionState::Pressed);
    EXPECT_TRUE(events->IsPointerOverGameObject(3));
    // The click needs a frame of its own: press and release are read in two separate frames.
    engine::InputDevice::FingerUp(3);
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(button.currentSelectionState(), engine::SelectionState::Pressed);
}

}  // namespace
