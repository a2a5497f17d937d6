#include <gtest/gtest.h>

#include "input/MyInputManager.h"
#include "input/MyOnScreenStick.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiFixture.h"
#include "ui/SlidingUIPanel.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using uitest::ExpectNear;

constexpr float kEighth = 0.125f;

// A panel on a canvas that slides up from 500 below its place in half a
// second, linearly, and an input manager with its stick.
class SlidingUIPanelTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas("Canvas");
        rect = &MakeRect("Panel", canvas, {10, 20}, {300, 200});
        panel = &rect->gameObject().AddComponent<SlidingUIPanel>();
        panel->slideTime = 0.5f;
        panel->slideEase = 21;
        panel->slideDist = {0, -500};
        panel->onSlideIn.AddListener([this] { ++slidIn; });
        panel->onSlideAway.AddListener([this] { ++slidAway; });

        auto& input = GameObject::Create("Input").AddComponent<MyInputManager>();
        stick = &GameObject::Create("Stick", &input.transform());
        input.joystick = &stick->AddComponent<MyOnScreenStick>();
    }

    engine::RectTransform* rect = nullptr;
    SlidingUIPanel* panel = nullptr;
    GameObject* stick = nullptr;
    int slidIn = 0;
    int slidAway = 0;
};

TEST_F(SlidingUIPanelTest, StartsAwayAndSlidesInOverSlideTime) {
    RunFrames(1, kEighth);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "a panel that is not sliding in goes away";
    ExpectNear(rect->anchoredPosition(), {10, -480});

    panel->SlideIn();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_TRUE(panel->Opened());
    EXPECT_FALSE(stick->activeSelf());
    RunFrames(1, kEighth);
    ExpectNear(rect->anchoredPosition(), {10, -355});
    RunFrames(3, kEighth);
    ExpectNear(rect->anchoredPosition(), {10, 20});
    EXPECT_FLOAT_EQ(panel->_slideProgress, 1);
    EXPECT_EQ(slidIn, 1);
}

TEST_F(SlidingUIPanelTest, SlideAwayWhileSlidingInReversesFromWhereItIs) {
    RunFrames(1, kEighth);
    panel->SlideIn();
    RunFrames(2, kEighth);
    ExpectNear(rect->anchoredPosition(), {10, -230});

    panel->SlideAway();
    EXPECT_TRUE(stick->activeSelf());
    EXPECT_TRUE(panel->Opened()) << "open until fully away";
    RunFrames(1, kEighth);
    ExpectNear(rect->anchoredPosition(), {10, -355});
    EXPECT_TRUE(panel->gameObject().activeSelf());
    RunFrames(1, kEighth);
    ExpectNear(rect->anchoredPosition(), {10, -480});
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(panel->Opened());
    EXPECT_EQ(slidIn, 1);
    EXPECT_EQ(slidAway, 1);
}

TEST_F(SlidingUIPanelTest, RepeatedCallsInTheSameDirectionCallTheListenersOnce) {
    RunFrames(1, kEighth);
    panel->SlideIn();
    panel->SlideIn();
    RunFrames(1, kEighth);
    panel->SlideAway();
    panel->SlideAway();
    EXPECT_EQ(slidIn, 1);
    EXPECT_EQ(slidAway, 1);
}

TEST_F(SlidingUIPanelTest, TheEaseShapesTheSlide) {
    panel->slideEase = 0;  // quadratic in
    RunFrames(1, kEighth);
    panel->SlideIn();
    RunFrames(2, kEighth);
    // A quarter of the way at half the time.
    ExpectNear(rect->anchoredPosition(), {10, -355});
}

TEST_F(SlidingUIPanelTest, WorksWithoutAnInputManagerOrItsStick) {
    MyInputManager::Instance()->joystick = nullptr;
    RunFrames(1, kEighth);
    panel->SlideIn();
    panel->SlideAway();
    engine::Destroy(&MyInputManager::Instance()->gameObject());
    RunFrames(1, kEighth);
    panel->SlideIn();
    panel->SlideAway();
    RunFrames(5, kEighth);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

}  // namespace
