#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "ui/CanvasGroupFadeTransition.h"
#include "ui/CanvasGroupTransitionExtensions.h"
#include "ui/PreventChildrenFromCrossfading.h"
#include "ui/ShowHideTransition.h"
#include "ui/ShowHideTransitionWrapper.h"
#include "ui/SpriteFadeTransition.h"

namespace {

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

// Keeps every value the transition applies.
class RecordingTransition : public ShowHideTransition {
public:
    std::vector<float> applied;

protected:
    void ApplyTransition(float value) override { applied.push_back(value); }
};

// Frames of a quarter and an eighth of a second keep every progress exact.
constexpr float kQuarter = 0.25f;
constexpr float kEighth = 0.125f;

class ShowHideTransitionTest : public testsupport::EngineTest {
protected:
    // A hidden element: object off, progress 0.
    RecordingTransition& Hidden(const char* name = "Element") {
        auto& object = GameObject::Create(name);
        object.SetActive(false);
        return object.AddComponent<RecordingTransition>();
    }

    void Show(ShowHideTransition& t) {
        CanvasGroupTransitionExtensions::SetActiveWithTransition(&t.gameObject(), true);
    }
    void Hide(ShowHideTransition& t) {
        CanvasGroupTransitionExtensions::SetActiveWithTransition(&t.gameObject(), false);
    }
};

TEST_F(ShowHideTransitionTest, WithoutATransitionTheObjectSwitchesAtOnce) {
    auto& plain = GameObject::Create("Plain");
    CanvasGroupTransitionExtensions::SetActiveWithTransition(&plain, false);
    EXPECT_FALSE(plain.activeSelf());
    CanvasGroupTransitionExtensions::SetActiveWithTransition(&plain, true);
    EXPECT_TRUE(plain.activeSelf());
    CanvasGroupTransitionExtensions::SetActiveWithTransition(nullptr, true);
}

TEST_F(ShowHideTransitionTest, ShowingTakesFadeInTimeAndHidingFadeOutTime) {
    auto& t = Hidden();
    t.fadeInTime = 1;
    t.fadeOutTime = 0.25f;

    Show(t);
    EXPECT_TRUE(t.gameObject().activeSelf());
    RunFrames(3, kQuarter);
    EXPECT_FLOAT_EQ(t.progress, 0.75f);
    EXPECT_TRUE(t.IsFadingIn());
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(t.progress, 1);
    EXPECT_FALSE(t.IsFadingIn());

    Hide(t);
    EXPECT_TRUE(t.gameObject().activeSelf()) << "hiding keeps the object on until the progress is 0";
    RunFrames(1, kEighth);
    EXPECT_FLOAT_EQ(t.progress, 0.5f);
    EXPECT_TRUE(t.gameObject().activeSelf());
    RunFrames(1, kEighth);
    EXPECT_FLOAT_EQ(t.progress, 0);
    EXPECT_FALSE(t.gameObject().activeSelf());
}

TEST_F(ShowHideTransitionTest, ReversingMidWayContinuesFromTheCurrentProgress) {
    auto& t = Hidden();
    Show(t);
    RunFrames(3, kQuarter);  // 0.75
    Hide(t);
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(t.progress, 0.5f);

    Show(t);
    EXPECT_FLOAT_EQ(t.progress, 0.5f) << "showing a half-hidden element does not restart at 0";
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(t.progress, 0.75f);
}

TEST_F(ShowHideTransitionTest, HidingAppliesTheValueBeforeMovingTheProgressAndNeverZero) {
    auto& t = Hidden();
    Show(t);
    RunFrames(4, kQuarter);
    EXPECT_THAT(t.applied, ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));

    t.applied.clear();
    Hide(t);
    EXPECT_THAT(t.applied, IsEmpty()) << "nothing is applied at 1 while hiding";
    RunFrames(4, kQuarter);
    EXPECT_THAT(t.applied, ElementsAre(0.75f, 0.5f, 0.25f));
    EXPECT_FALSE(t.gameObject().activeSelf());
}

TEST_F(ShowHideTransitionTest, RepeatingTheCurrentDirectionChangesNothing) {
    auto& hidden = Hidden("Hidden");
    hidden.SetTransitionActive(false);
    EXPECT_FALSE(hidden.gameObject().activeSelf());
    EXPECT_THAT(hidden.applied, IsEmpty());

    auto& shown = Hidden("Shown");
    Show(shown);
    RunFrames(4, kQuarter);
    shown.applied.clear();
    shown.SetTransitionActive(true);
    RunFrames(2, kQuarter);
    EXPECT_THAT(shown.applied, IsEmpty());
    EXPECT_FLOAT_EQ(shown.progress, 1);
}

TEST_F(ShowHideTransitionTest, AnElementActiveWithTheDefaultPresetGoesOffInItsFirstLateStep) {
    auto& t = GameObject::Create("Element").AddComponent<RecordingTransition>();
    EXPECT_TRUE(t.gameObject().activeSelf());
    RunFrames(1);
    EXPECT_FALSE(t.gameObject().activeSelf());
    EXPECT_THAT(t.applied, ElementsAre(0.0f));
}

TEST_F(ShowHideTransitionTest, EachDirectionReadsItsOwnCurveTheHidingOneBackwards) {
    auto& t = Hidden();
    t.fadeInEase = 0;   // quadratic in
    t.fadeOutEase = 1;  // quadratic out
    Show(t);
    RunFrames(2, kQuarter);
    EXPECT_THAT(t.applied, ElementsAre(FloatEq(0.0625f), FloatEq(0.25f)));

    t.applied.clear();
    Hide(t);
    // The hiding curve at the same progress 0.5: the element jumps.
    EXPECT_THAT(t.applied, ElementsAre(FloatEq(0.75f)));
}

TEST_F(ShowHideTransitionTest, HoldAtZeroKeepsAShowingElementAtZeroForOneFrame) {
    auto& t = Hidden();
    Show(t);
    RunFrames(2, kQuarter);
    t.applied.clear();

    t.HoldAtZero();
    EXPECT_FLOAT_EQ(t.progress, 0);
    EXPECT_THAT(t.applied, ElementsAre(0.0f));
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(t.progress, 0) << "the held frame does not move";
    EXPECT_FALSE(t.holdForNextFrame);
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(t.progress, 0.25f);
}

TEST_F(ShowHideTransitionTest, HoldAtZeroOnAnElementNotFadingInDoesNothing) {
    struct Case {
        float progress;
        bool doFadeIn;
    };
    // Shown, hiding, hidden.
    for (Case c : {Case{1, true}, Case{0.75f, false}, Case{0, false}}) {
        auto& t = Hidden();
        t.progress = c.progress;
        t.doFadeIn = c.doFadeIn;
        t.HoldAtZero();
        EXPECT_FLOAT_EQ(t.progress, c.progress);
        EXPECT_FALSE(t.holdForNextFrame);
        EXPECT_THAT(t.applied, IsEmpty());
    }
}

TEST_F(ShowHideTransitionTest, TheWrapperShowsAndHidesItsOwnObjectThroughTheTransition) {
    auto& t = Hidden();
    auto& wrapper = t.gameObject().AddComponent<ShowHideTransitionWrapper>();
    wrapper.setActiveWithTransition(true);
    EXPECT_TRUE(t.doFadeIn);
    EXPECT_TRUE(t.gameObject().activeSelf());
    RunFrames(4, kQuarter);
    wrapper.setActiveWithTransition(false);
    EXPECT_TRUE(t.gameObject().activeSelf());
    RunFrames(5, kQuarter);
    EXPECT_FALSE(t.gameObject().activeSelf());
}

// A group over an element and a label outside the group that follows it.
class CanvasGroupFadeTest : public testsupport::EngineTest {
protected:
    // Built inactive so that presets are in place when it is created.
    CanvasGroupFadeTransition& Make(float progress, bool doFadeIn) {
        auto& object = GameObject::Create("Panel");
        object.SetActive(false);
        group = &object.AddComponent<engine::CanvasGroup>();
        label = &GameObject::Create("Label").AddComponent<engine::Image>();
        label->SetColor({0.2f, 0.4f, 0.6f, 1});
        auto& fade = object.AddComponent<CanvasGroupFadeTransition>();
        fade.progress = progress;
        fade.doFadeIn = doFadeIn;
        fade.additionalGraphics.emplace_back(label);
        object.SetActive(true);
        return fade;
    }

    engine::CanvasGroup* group = nullptr;
    engine::Image* label = nullptr;
};

TEST_F(CanvasGroupFadeTest, AnElementWithTheDefaultPresetStartsHidden) {
    Make(0, false);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->interactable());
    EXPECT_FLOAT_EQ(label->color().a, 0);
}

TEST_F(CanvasGroupFadeTest, AnElementPresetAsShownIsVisibleAndInteractableFromItsCreation) {
    auto& fade = Make(1, true);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->interactable());
    EXPECT_EQ(label->color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));

    RunFrames(3);
    fade.SetTransitionActive(true);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(fade.gameObject().activeSelf());

    // Hiding from there fades it out as from any shown state.
    fade.SetTransitionActive(false);
    RunFrames(2, kQuarter);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    EXPECT_FALSE(group->interactable());
}

TEST_F(CanvasGroupFadeTest, AFadingGroupTakesInputOnlyOnceFullyShown) {
    auto& fade = Make(0, false);
    fade.SetTransitionActive(true);
    for (float alpha : {0.25f, 0.5f, 0.75f}) {
        RunFrames(1, kQuarter);
        EXPECT_FLOAT_EQ(group->alpha(), alpha);
        EXPECT_FALSE(group->interactable()) << "at " << alpha;
        EXPECT_FLOAT_EQ(label->color().a, alpha);
        EXPECT_FLOAT_EQ(label->color().g, 0.4f) << "the graphic keeps its colour";
    }
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->interactable());
}

// A sprite with a collider, and below it a second sprite with a collider.
class SpriteFadeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = &GameObject::Create("Tree");
        root->SetActive(false);
        top = &root->AddComponent<engine::SpriteRenderer>();
        topCollider = &root->AddComponent<engine::BoxCollider2D>();
        auto& child = GameObject::Create("Leaves", &root->transform());
        leaves = &child.AddComponent<engine::SpriteRenderer>();
        leaves->SetColor({0, 1, 0, 1});
        leavesCollider = &child.AddComponent<engine::BoxCollider2D>();
        fade = &root->AddComponent<SpriteFadeTransition>();
    }

    GameObject* root = nullptr;
    engine::SpriteRenderer* top = nullptr;
    engine::SpriteRenderer* leaves = nullptr;
    engine::BoxCollider2D* topCollider = nullptr;
    engine::BoxCollider2D* leavesCollider = nullptr;
    SpriteFadeTransition* fade = nullptr;
};

TEST_F(SpriteFadeTest, SpritesFadeAndTheirCollidersWaitForTheFullValue) {
    fade->SetTransitionActive(true);
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(top->color().a, 0.25f);
    EXPECT_FLOAT_EQ(leaves->color().a, 0.25f);
    EXPECT_FLOAT_EQ(leaves->color().g, 1);
    EXPECT_FALSE(topCollider->enabled());
    EXPECT_FALSE(leavesCollider->enabled());
    RunFrames(3, kQuarter);
    EXPECT_FLOAT_EQ(top->color().a, 1);
    EXPECT_TRUE(topCollider->enabled());
    EXPECT_TRUE(leavesCollider->enabled());
}

TEST_F(SpriteFadeTest, RefreshTakesSpritesAddedLater) {
    fade->SetTransitionActive(true);
    RunFrames(1, kQuarter);
    auto& late = GameObject::Create("Fruit", &root->transform()).AddComponent<engine::SpriteRenderer>();
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(late.color().a, 1) << "not faded before Refresh";
    fade->Refresh();
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(late.color().a, 0.75f);
}

// Two pages under one guard: the first shown, the second hidden.
class PreventChildrenFromCrossfadingTest : public ShowHideTransitionTest {
protected:
    void SetUp() override {
        ShowHideTransitionTest::SetUp();
        auto& parent = GameObject::Create("Pages");
        first = &GameObject::Create("First", &parent.transform()).AddComponent<RecordingTransition>();
        first->progress = 1;
        first->doFadeIn = true;
        first->fadeOutTime = 0.5f;
        auto& secondObject = GameObject::Create("Second", &parent.transform());
        secondObject.SetActive(false);
        second = &secondObject.AddComponent<RecordingTransition>();
        parent.AddComponent<PreventChildrenFromCrossfading>();
    }

    RecordingTransition* first = nullptr;
    RecordingTransition* second = nullptr;
};

TEST_F(PreventChildrenFromCrossfadingTest, ANewlyShownChildWaitsUntilThePreviousOneHasGone) {
    Hide(*first);
    Show(*second);
    RunFrames(2, kQuarter);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(second->progress, 0);
    EXPECT_THAT(second->applied, ElementsAre(0.0f, 0.0f));
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(second->progress, 0.25f);
}

TEST_F(PreventChildrenFromCrossfadingTest, WithNothingFadingOutAChildShowsAtOnce) {
    Show(*second);
    RunFrames(1, kQuarter);
    EXPECT_FLOAT_EQ(second->progress, 0.25f);
}

}  // namespace
