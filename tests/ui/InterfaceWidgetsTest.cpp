/*
 * Drives small interface components with pointer events, messages and plain frames, and reads back
 * colours, texts, active states and call counts. The base fixture supplies a canvas; two fixtures
 * on top of it build a button of several images and a dialog of three pages. Component fields are
 * set after AddComponent, and the frames run afterwards give the components their start and
 * updates. Where a check comes with no frame in between, the reaction has to be immediate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "input/MyTouch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/UiFixture.h"
#include "ui/ActivationEvents.h"
#include "ui/CanvasGroupFadeTransition.h"
#include "ui/ChangeImageColorFromToggle.h"
#include "ui/ClickOnStart.h"
#include "ui/CopyLabelText.h"
#include "ui/HideObjectIfToggleOn.h"
#include "ui/MultiImageButton.h"
#include "ui/MultiPageDialog.h"
#include "ui/MyClickable.h"
#include "ui/SetLabelText.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

class InterfaceWidgetsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }

    engine::Canvas* canvas = nullptr;
};

// A button with its own picture, an icon and a hidden badge below it.
class MultiImageButtonTest : public InterfaceWidgetsTest {
protected:
    // The badge is hidden before the button component is added, so the button has to reach
    // inactive images below it as well as active ones.
    void SetUp() override {
        InterfaceWidgetsTest::SetUp();
        background = &MakeImage("Button", *canvas, {}, {200, 100});
        icon = &MakeImage("Icon", *background, {}, {50, 50});
        badge = &MakeImage("Badge", *background, {60, 0}, {20, 20});
        badge->gameObject().SetActive(false);
        button = &background->gameObject().AddComponent<MultiImageButton>();
        engine::ColorBlock block;
        block.normalColor = {1, 1, 1, 1};
        block.pressedColor = {0.5f, 0.25f, 0, 0.8f};
        block.disabledColor = {0.1f, 0.1f, 0.1f, 0.5f};
        // A factor that would show if it were used: the pressed colour would become {1, 0.5, 0,
        // 1.6}.
        block.colorMultiplier = 2;
        block.fadeDuration = 0.25f;
        button->SetColors(block);
    }

    // The images the button is expected to colour: its own and both children.
    std::vector<engine::Image*> Parts() const { return {background, icon, badge}; }

    engine::Image* background = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* badge = nullptr;
    MultiImageButton* button = nullptr;
};

TEST_F(MultiImageButtonTest, EveryPartFadesToTheStateColourWithoutTheMultiplierOnUnscaledTime) {
    // With scaled time stopped, the fade can advance on unscaled time alone.
    engine::Time::SetTimeScale(0);
    events->PointerDown(kCentre);
    // Half of the 0.25 s fade; the second frame of 0.125 s completes it.
    RunFrames(1, 0.125f);
    EXPECT_NE(icon->tintColor(), (Color{0.5f, 0.25f, 0, 0.8f})) << "still fading";
    RunFrames(1, 0.125f);
    for (engine::Image* part : Parts()) {
        EXPECT_EQ(part->tintColor(), (Color{0.5f, 0.25f, 0, 0.8f})) << part->gameObject().name();
    }

    // The pointer is still down, so the disabled colour has to win over the pressed one.
    button->SetInteractable(false);
    RunFrames(2, 0.125f);
    for (engine::Image* part : Parts()) {
        EXPECT_EQ(part->tintColor(), (Color{0.1f, 0.1f, 0.1f, 0.5f})) << part->gameObject().name();
    }
}

// Three pages below a dialog.
class MultiPageDialogTest : public InterfaceWidgetsTest {
protected:
    // The pages are created active, so hiding the ones not wanted is left to the dialog.
    void SetUp() override {
        InterfaceWidgetsTest::SetUp();
        dialog = &GameObject::Create("Dialog").AddComponent<MultiPageDialog>();
        for (const char* name : {"Page0", "Page1", "Page2"}) {
            pages.push_back(&GameObject::Create(name, &dialog->transform()));
            // Listed in the order of the names, so page number 2 in a test is "Page2".
            dialog->pages.emplace_back(pages.back());
        }
    }

    // Active states in page order, so one comparison covers the whole dialog.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (GameObject* page : pages) shown.push_back(page->activeSelf());
        return shown;
    }

    MultiPageDialog* dialog = nullptr;
    std::vector<GameObject*> pages;
};

TEST_F(MultiPageDialogTest, StartsOnItsPageAndATapOnTheLastPageStaysThere) {
    // Set before the first frame, in which the dialog shows its opening page.
    dialog->currentDialog = 1;
    RunFrames(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));

    dialog->DialogTapped();
    EXPECT_EQ(dialog->currentDialog, 2);
    // Page 2 is the last of three, so this tap neither moves on nor wraps round to page 0.
    dialog->DialogTapped();
    EXPECT_EQ(dialog->currentDialog, 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(MultiPageDialogTest, PagesWithATransitionFadeOut) {
    // Just the first page has a transition, and it starts out as fully faded in.
    auto& fade = pages[0]->AddComponent<CanvasGroupFadeTransition>();
    fade.progress = 1;
    fade.doFadeIn = true;
    RunFrames(1);
    // ShowPage turns the fade round instead of hiding the page at once. The page goes inactive
    // when the fade has run out, which the 1.1 s below leave time for.
    dialog->ShowPage(2);
    EXPECT_TRUE(pages[0]->activeSelf()) << "still fading out";
    EXPECT_FALSE(fade.doFadeIn);
    RunFor(1.1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(MultiPageDialogTest, APageNumberOutsideTheListHidesEveryPage) {
    RunFrames(1);
    // Valid numbers are 0 to 2, so 3 is the first one past the end.
    dialog->ShowPage(3);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(InterfaceWidgetsTest, AToggleColoursAnImageAndSwapsTwoObjects) {
    auto& picture = MakeImage("Toggle", *canvas, {}, {100, 100});
    auto& toggle = picture.gameObject().AddComponent<engine::Toggle>();
    auto& check = MakeImage("Check", *canvas, {300, 0}, {10, 10});
    auto& colour = picture.gameObject().AddComponent<ChangeImageColorFromToggle>();
    colour.image = &check;
    colour.onColor = Color::Green();
    colour.offColor = Color::Red();
    auto& swap = picture.gameObject().AddComponent<HideObjectIfToggleOn>();
    swap.hideObject = &GameObject::Create("WhenOff");
    swap.showObject = &GameObject::Create("WhenOn");
    // Both components follow the same change, one taking the new value and the other the toggle
    // itself.
    toggle.onValueChanged().AddListener([&](bool on) {
        colour.OnToggle(on);
        swap.OnChange(toggle);
    });

    // The toggle lies under the screen centre and starts off, so this click turns it on and the
    // next one turns it off again.
    events->Click(kCentre);
    EXPECT_EQ(check.color(), Color::Green());
    EXPECT_FALSE(swap.hideObject->activeSelf());
    EXPECT_TRUE(swap.showObject->activeSelf());
    events->Click(kCentre);
    EXPECT_EQ(check.color(), Color::Red());
    EXPECT_TRUE(swap.hideObject->activeSelf());
    EXPECT_FALSE(swap.showObject->activeSelf());

    // Called directly, without the toggle: the image turns green although the toggle is off by
    // now.
    colour.isOn(true);
    EXPECT_EQ(check.color(), Color::Green());
}

TEST_F(InterfaceWidgetsTest, ClickOnStartClicksOnceBeforeTheFirstFrame) {
    auto& object = MakeImage("Button", *canvas).gameObject();
    auto& button = object.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick().AddListener([&] { ++clicks; });
    object.AddComponent<ClickOnStart>();
    // Adding the component does not click yet; the click comes once frames run.
    EXPECT_EQ(clicks, 0);
    // Three frames, so that a click repeated in later frames would be counted too.
    RunFrames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceWidgetsTest, MyClickableAnswersTheTouchDownMessage) {
    auto& object = GameObject::Create("Sign");
    auto& clickable = object.AddComponent<MyClickable>();
    int clicks = 0;
    clickable.onClick.AddListener([&] { ++clicks; });
    // The message finds its receiver by name and carries the touch as a shared pointer; true means
    // that something took it.
    EXPECT_TRUE(object.SendMessage("OnMyTouchDown", std::make_shared<MyTouch>()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(InterfaceWidgetsTest, ActivationEventsFollowEnablingAndDisabling) {
    auto& object = GameObject::Create("Panel");
    // Inactive before the component is added, so both listeners are in place when it is first
    // enabled.
    object.SetActive(false);
    auto& activation = object.AddComponent<ActivationEvents>();
    std::vector<std::string> calls;
    activation.onActivate.AddListener([&] { calls.push_back("on"); });
    activation.onDeactivate.AddListener([&] { calls.push_back("off"); });
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    // Disabling just the component counts as a deactivation too, though the object stays active.
    // It gives the fourth entry.
    activation.SetEnabled(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"on", "off", "on", "off"}));
}

TEST_F(InterfaceWidgetsTest, SetLabelTextShowsTheChosenTextAndIgnoresABadIndex) {
    auto& label = MakeRect("Label", *canvas, {}, {100, 20}).gameObject().AddComponent<engine::Text>();
    auto& chooser = label.gameObject().AddComponent<SetLabelText>();
    chooser.text = &label;
    chooser.strings = {"first", "second"};
    chooser.stringIndex = 1;
    RunFrames(1);
    EXPECT_EQ(label.text(), "second");
    // With two strings, 2 is just past the end and -1 lies below the start. The label keeps its
    // last good text.
    for (int bad : {2, -1}) {
        chooser.stringIndex = bad;
        RunFrames(1);
        EXPECT_EQ(label.text(), "second");
    }
}

// Writes a new text into a label in every Update.
class Typist : public engine::Component {
public:
    // Has to be set before the first Update, which uses it without a check.
    engine::Text* target = nullptr;
    int count = 0;
    // Counts up before writing, so frame n leaves "line n" in the label.
    void Update() override { target->SetText("line " + std::to_string(++count)); }
};

TEST_F(InterfaceWidgetsTest, CopyLabelTextCopiesAfterTheFramesUpdates) {
    auto& source = MakeRect("Source", *canvas, {}, {100, 20}).gameObject().AddComponent<engine::Text>();
    auto& copyObject = MakeRect("Copy", *canvas, {0, 40}, {100, 20}).gameObject();
    auto& copy = copyObject.AddComponent<engine::Text>();
    auto& copier = copyObject.AddComponent<CopyLabelText>();
    copier.copyFrom = &source;
    // Added after the copier, so a copier working in Update could run first and lag a frame
    // behind.
    GameObject::Create("Typist").AddComponent<Typist>().target = &source;
    RunFrames(2);
    EXPECT_EQ(copy.text(), "line 2");
}

}  // namespace
