/*
 * Drives toggles, toggle groups, sliders and dropdowns through simulated pointer events and direct
 * setter calls, then checks the resulting state. Apart from the pointer-following slider test, the
 * tests also attach a listener that appends to a local vector. Comparing that vector as an ordered
 * list catches a notification that is missing, repeated or out of order. The controls are built on
 * the canvas made in SetUp, and one placed at the default position lies under kCentre, where the
 * clicks land.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"

namespace {

using engine::Dropdown;
using engine::Slider;
using engine::Toggle;
using engine::ToggleGroup;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ValueControlsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }

    // The listener keeps a reference to the vector passed in, so that vector must outlive any
    // notification from the toggle. The name is captured by copy and prefixes the entries, which
    // lets several toggles share one list.
    Toggle& MakeToggle(const std::string& name, uitest::Vector2 position, std::vector<std::string>& changes) {
        auto& toggle = MakeImage(name, *canvas, position).gameObject().AddComponent<Toggle>();
        toggle.onValueChanged().AddListener(
            [&changes, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }

    // Null until SetUp has run; MakeToggle dereferences it.
    engine::Canvas* canvas = nullptr;
};

TEST_F(ValueControlsTest, ToggleFlipsOnClickAndReportsOnlyChanges) {
    std::vector<std::string> changes;
    Toggle& toggle = MakeToggle("T", {}, changes);
    auto& check = MakeImage("Check", toggle, {}, {10, 10});
    // The mark lies over the toggle at the click position. Leaving it out of raycasts lets the
    // click meet the toggle's own image.
    check.SetRaycastTarget(false);
    toggle.SetGraphic(&check);
    EXPECT_EQ(check.tintColor().a, 0);

    events->Click(kCentre);
    EXPECT_TRUE(toggle.isOn());
    // The alpha is read only after 0.2 seconds of frames, which leaves time for a fade to finish.
    RunFor(0.2);
    EXPECT_EQ(check.tintColor().a, 1);

    // Setting the state it already has reports nothing, and the next two calls switch it off
    // silently. The click then switches it on and reports, while the click after
    // SetInteractable(false) does nothing. Hence two "T on" entries with no "T off" between them.
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOnWithoutNotify(false);
    events->Click(kCentre);
    toggle.SetInteractable(false);
    events->Click(kCentre);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_THAT(changes, ElementsAre("T on", "T on"));
}

TEST_F(ValueControlsTest, ToggleGroupKeepsOneOn) {
    auto& group = canvas->gameObject().AddComponent<ToggleGroup>();
    std::vector<std::string> changes;
    Toggle& a = MakeToggle("A", {-200, 0}, changes);
    Toggle& b = MakeToggle("B", {0, 0}, changes);
    Toggle& c = MakeToggle("C", {200, 0}, changes);
    for (Toggle* t : {&a, &b, &c}) t->SetGroup(&group);
    RunFrames(1);
    // A group that starts with none on switches its first one on.
    EXPECT_THAT(changes, ElementsAre("A on"));

    // The first click moves the group from A to B, and the toggle losing its place reports before
    // the one gaining it.
    events->Click(kCentre);
    events->Click(kCentre);  // the last one on stays on
    EXPECT_THAT(group.ActiveToggles(), ElementsAre(&b));
    EXPECT_THAT(changes, ElementsAre("A on", "A off", "B on"));

    changes.clear();
    // Once switching off is allowed, the same click that was refused above turns B off and leaves
    // the group empty. Setting toggles from code still obeys the group: switching A on switches C
    // off first.
    group.SetAllowSwitchOff(true);
    events->Click(kCentre);
    EXPECT_FALSE(group.AnyTogglesOn());
    c.SetIsOn(true);
    a.SetIsOn(true);
    EXPECT_THAT(group.ActiveToggles(), ElementsAre(&a));
    EXPECT_THAT(changes, ElementsAre("B off", "C on", "C off", "A on"));

    changes.clear();
    group.SetAllowSwitchOff(false);
    // The false argument suppresses notifications, which is why the list stays empty. The call
    // clears the group even though switching off by click is forbidden again.
    group.SetAllTogglesOff(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_THAT(changes, IsEmpty());
}

TEST_F(ValueControlsTest, SliderKeepsItsValueInRangeAndReportsOnlyChanges) {
    auto& slider = MakeImage("Slider", *canvas, {}, {200, 20}).gameObject().AddComponent<Slider>();
    std::vector<float> values;
    slider.onValueChanged().AddListener([&](float v) { values.push_back(v); });
    slider.SetMinValue(0);
    slider.SetMaxValue(10);

    struct Step {
        float set;
        float expected;
    };
    // Values are clamped before they are compared with the current one. The second 4.5 is no
    // change, 12 becomes 10, -3 becomes 0, and -1 also becomes 0 and so is silent, leaving three
    // reports for five calls.
    for (Step step : {Step{4.5f, 4.5f}, Step{4.5f, 4.5f}, Step{12, 10}, Step{-3, 0}, Step{-1, 0}}) {
        slider.SetValue(step.set);
        EXPECT_EQ(slider.value(), step.expected);
    }
    EXPECT_THAT(values, ElementsAre(4.5f, 10, 0));

    values.clear();
    // Changing a setting notifies when it alters the value. From a silent 2.5, whole numbers
    // reports 2, 7.4 reports 7, 6.6 reports nothing, and lowering the maximum to 5 pulls 7 down
    // and reports 5.
    slider.SetValueWithoutNotify(2.5f);
    slider.SetWholeNumbers(true);  // 2.5 rounds to the even 2
    slider.SetValue(7.4f);
    slider.SetValue(6.6f);  // rounds to 7: no change
    EXPECT_EQ(slider.value(), 7);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.7f);
    slider.SetMaxValue(5);
    EXPECT_THAT(values, ElementsAre(2, 7, 5));

    // The range is now 0 to 5, so the halfway point is 2.5 before rounding.
    slider.SetNormalizedValue(0.5f);
    EXPECT_EQ(slider.value(), 2);  // 2.5, rounded to even
}

TEST_F(ValueControlsTest, SliderFollowsThePointerAlongItsDirection) {
    auto& slider = MakeImage("Slider", *canvas, {}, {200, 20}).gameObject().AddComponent<Slider>();
    slider.SetMaxValue(100);

    // The bar is 200 wide and centred, so it runs from -100 to +100 around kCentre. Pressing at
    // +50 gives (50 + 100) / 200 = 0.75 of the range, without any movement.
    events->PointerDown({kCentre.x + 50, kCentre.y});
    EXPECT_FLOAT_EQ(slider.value(), 75);
    // The value follows from the first movement, with no drag threshold.
    events->PointerMove({kCentre.x - 98, kCentre.y + 40});
    // At -98 the pointer is 2 units from the left end: 2 / 200 of 100 is 1. The vertical offset of
    // 40 leaves the 20-high bar but does not matter during a drag.
    EXPECT_FLOAT_EQ(slider.value(), 1);
    // Beyond the left end the value stops at the minimum.
    events->PointerMove({kCentre.x - 300, kCentre.y});
    EXPECT_FLOAT_EQ(slider.value(), 0);
    events->PointerUp({kCentre.x - 300, kCentre.y});

    // Measured from the right end, +50 is 50 units in, so the value is 25 rather than 75.
    slider.SetDirection(Slider::Direction::RightToLeft);
    events->Click({kCentre.x + 50, kCentre.y});
    EXPECT_FLOAT_EQ(slider.value(), 25);

    slider.SetInteractable(false);
    // An interactable slider would go to 75 here, so an unchanged 25 shows that the click was
    // ignored.
    events->Click({kCentre.x - 50, kCentre.y});
    EXPECT_FLOAT_EQ(slider.value(), 25);
}

TEST_F(ValueControlsTest, DropdownChoosesAmongItsOptions) {
    auto& dropdown = MakeImage("Dropdown", *canvas, {}, {200, 40}).gameObject().AddComponent<Dropdown>();
    auto& caption = MakeRect("Caption", dropdown, {}, {200, 40}).gameObject().AddComponent<engine::Text>();
    dropdown.SetCaptionText(&caption);
    std::vector<int> values;
    dropdown.onValueChanged().AddListener([&](int v) { values.push_back(v); });
    // Supplying options fills the caption from option 0 without a notification; the list checked
    // at the end holds no 0.
    dropdown.SetOptions({"Red", "Green", "Blue"});
    EXPECT_EQ(caption.text(), "Red");

    events->Click(kCentre);
    EXPECT_TRUE(dropdown.IsExpanded());
    dropdown.ChooseOption(2);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(caption.text(), "Blue");

    // Repeating the current value reports nothing, and neither does 9, which lies past the last
    // option. Replacing the options with a shorter list brings the value back to 0 silently, so
    // the choice of 2 stays the only report.
    dropdown.SetValue(2);
    dropdown.SetValue(9);
    dropdown.SetOptions({"Only"});
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(caption.text(), "Only");
    EXPECT_THAT(values, ElementsAre(2));
}

}  // namespace
