/*
 * Checks when a button reports a click and which tint its state gives its image. The fixture nests
 * an image with a button in a plain panel on a canvas and counts clicks through a listener; tests
 * then send pointer events through the event system and read the count, the selection state and
 * the tint. The panel has no graphic of its own, which makes it a place to hang canvas groups that
 * act on the button from above.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::Color;
using engine::ColorBlock;
using engine::Image;
using engine::SelectionState;

// Distinct colours per state, shown at once unless a test asks for a fade.
ColorBlock DistinctColors(float fadeDuration = 0) {
    ColorBlock colors;
    colors.normalColor = {1, 1, 1, 1};
    colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.selectedColor = {0.8f, 0.8f, 1, 1};
    colors.disabledColor = {0.4f, 0.4f, 0.4f, 0.5f};
    // With a duration of 0 the tint changes within the call, so most tests can read it without
    // running a frame.
    colors.fadeDuration = fadeDuration;
    return colors;
}

class ButtonTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
        panel = &MakeRect("Panel", *canvas, {}, {400, 400});
        image = &MakeImage("Button", *panel, {}, {200, 100});
        // Red, so that the image's own colour can be told from the tint multiplied onto it.
        image->SetColor({1, 0, 0, 1});
        button = &image->gameObject().AddComponent<Button>();
        button->SetColors(DistinctColors());
        button->onClick().AddListener([this] { ++clicks; });
    }

    engine::Canvas* canvas = nullptr;
    engine::RectTransform* panel = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickReachesTheListenersFromAnyPartOfTheButton) {
    // The text lies in front of the image and takes the pointer, but has no click handler, so a
    // click on it has to climb to the button.
    auto& label = MakeRect("Label", *image, {}, {100, 50}).gameObject().AddComponent<engine::Text>();
    label.SetText("OK");

    events->Click(kCentre);
    // 90 from the centre is past the label's half width of 50 but within the button's 100.
    events->Click({kCentre.x + 90, kCentre.y});
    EXPECT_EQ(clicks, 2);

    // 150 is outside the button, though still inside the panel's half width of 200.
    events->Click({kCentre.x + 150, kCentre.y});
    EXPECT_EQ(clicks, 2);

    // Pressed on the button, released elsewhere: no click.
    events->PointerDown(kCentre);
    events->PointerUp({10, 10});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ClicksCountOnlyWhileTheButtonIsUsable) {
    // A way to make the button unusable and the way back. The rows share one button, so open has
    // to undo close completely before the next row starts.
    struct Gate {
        const char* what;
        std::function<void()> close, open;
    };
    // Looks the group up when called, because it does not exist yet when the table is built.
    auto removeGroup = [this] { engine::Destroy(panel->gameObject().GetComponent<CanvasGroup>()); };
    const Gate gates[] = {
        {"not interactable", [this] { button->SetInteractable(false); }, [this] { button->SetInteractable(true); }},
        {"disabled", [this] { button->SetEnabled(false); }, [this] { button->SetEnabled(true); }},
        {"inactive", [this] { button->gameObject().SetActive(false); },
         [this] { button->gameObject().SetActive(true); }},
        {"group not interactable", [this] { panel->gameObject().AddComponent<CanvasGroup>().SetInteractable(false); },
         removeGroup},
        {"group blocks no raycasts",
         [this] { panel->gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, removeGroup},
    };
    int expected = 0;
    // In each row the click behind the closed gate must leave the count as it was, and the one
    // after opening must add exactly one.
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.what);
        gate.close();
        events->Click(kCentre);
        EXPECT_EQ(clicks, expected);
        gate.open();
        // A destroyed group lasts until the end of the frame and would still block the next click
        // without this.
        RunFrames(1);
        events->Click(kCentre);
        EXPECT_EQ(clicks, ++expected);
    }
}

TEST_F(ButtonTest, AGroupThatIgnoresItsParentsMakesTheButtonUsableAgain) {
    panel->gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    auto& own = image->gameObject().AddComponent<CanvasGroup>();
    // A group of its own is not enough: the values of both groups combine, and the panel's still
    // says no.
    EXPECT_FALSE(button->IsInteractable());

    own.SetIgnoreParentGroups(true);
    EXPECT_TRUE(button->IsInteractable());
    events->Click(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, StateColoursFollowThePointer) {
    auto colors = DistinctColors();
    EXPECT_EQ(image->tintColor(), colors.normalColor);

    events->PointerDown(kCentre);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(image->tintColor(), colors.pressedColor);
    // The tint is laid over the image's own colour, which stays.
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
    // Tint times colour, channel by channel: 0.5 * 1 for red, 0.5 * 0 for green and blue, 1 * 1
    // for alpha.
    EXPECT_EQ(image->drawnColor(), (Color{0.5f, 0, 0, 1}));

    // Released: the button stays selected until a press elsewhere.
    events->PointerUp(kCentre);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
    EXPECT_EQ(image->tintColor(), colors.selectedColor);
    events->Click({10, 10});
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(image->tintColor(), colors.normalColor);

    // The mouse highlights what it hovers.
    events->PointerMove(kCentre, engine::EventSystem::kMousePointerId);
    EXPECT_EQ(image->tintColor(), colors.highlightedColor);
    events->PointerMove({10, 10}, engine::EventSystem::kMousePointerId);
    EXPECT_EQ(image->tintColor(), colors.normalColor);

    button->SetInteractable(false);
    EXPECT_EQ(image->tintColor(), colors.disabledColor);
    // A press on a button that is not interactable must neither show as pressed nor leave it
    // selected, which the normal colour further down confirms.
    events->PointerDown(kCentre);
    EXPECT_EQ(image->tintColor(), colors.disabledColor);
    events->PointerUp(kCentre);

    button->SetInteractable(true);
    EXPECT_EQ(image->tintColor(), colors.normalColor);
    // The tint follows a change in a group above at once, without a pointer event or a frame in
    // between.
    auto& group = panel->gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_EQ(image->tintColor(), colors.disabledColor);
    group.SetInteractable(true);
    EXPECT_EQ(image->tintColor(), colors.normalColor);
}

TEST_F(ButtonTest, StateColoursFadeInUnscaledTimeTimesTheMultiplier) {
    auto colors = DistinctColors(0.1f);
    colors.colorMultiplier = 1.5f;
    colors.pressedColor = {0.4f, 0.4f, 0.4f, 0.4f};
    button->SetColors(colors);
    // Outlasts the fade of 0.1 s, so that the press below starts from a settled tint. The
    // multiplier applies to alpha too, and nothing is cut off at 1.
    RunFor(0.2);
    EXPECT_EQ(image->tintColor(), (Color{1.5f, 1.5f, 1.5f, 1.5f}));

    // Stops scaled time; the fade below can only move on if it runs on unscaled time.
    engine::Time::SetTimeScale(0);
    events->PointerDown(kCentre);
    // The press only starts the fade; the tint itself waits for the next frame.
    EXPECT_EQ(image->tintColor(), (Color{1.5f, 1.5f, 1.5f, 1.5f}));
    RunFrames(3, 0.025f);
    // The goal is 0.4 * 1.5 = 0.6. After 0.075 s of 0.1 s three quarters of the way are done: 1.5
    // - 0.9 * 0.75 = 0.825.
    EXPECT_NEAR(image->tintColor().r, 1.5f + (0.6f - 1.5f) * 0.75f, 1e-4f);
    // Brings the total to 0.125 s, past the end of the fade, where the tint must rest on the goal
    // and not run beyond it.
    RunFrames(2, 0.025f);
    EXPECT_FALSE(image->isFading());
    EXPECT_NEAR(image->tintColor().a, 0.6f, 1e-5f);
}

TEST_F(ButtonTest, ListenersCanBeRemovedByIdOrByTargetAndOperation) {
    struct Counter {
        int calls = 0;
        void Hit() { ++calls; }
    } counter;
    int id = button->onClick().AddListener([this] { clicks += 10; });
    button->onClick().AddListener(&counter, &Counter::Hit);
    events->Click(kCentre);
    // 1 from the fixture's listener and 10 from the one added here.
    EXPECT_EQ(clicks, 11);
    EXPECT_EQ(counter.calls, 1);

    EXPECT_TRUE(button->onClick().RemoveListener(id));
    // An id is used up by its removal, so a second try finds nothing and returns false.
    EXPECT_FALSE(button->onClick().RemoveListener(id));
    EXPECT_TRUE(button->onClick().RemoveListener(&counter, &Counter::Hit));
    events->Click(kCentre);
    EXPECT_EQ(clicks, 12);
    EXPECT_EQ(counter.calls, 1);

    // Takes the fixture's own listener away as well, which is why the count stays at 12.
    button->onClick().RemoveAllListeners();
    events->Click(kCentre);
    EXPECT_EQ(clicks, 12);
}

}  // namespace
