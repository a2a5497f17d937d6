#include <gtest/gtest.h>

#include "app/TransitionManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "support/EngineFixture.h"
#include "ui/ShowHideTransition.h"

namespace {

using engine::GameObject;

class TransitionManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::Register("Start", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Start");
        RunFrames(1);

        GameObject& root = GameObject::Create("TransitionManager");
        manager = &root.AddComponent<TransitionManager>();
        GameObject& overlayObject = GameObject::Create("BlackOverlay", &root.transform());
        overlay = &overlayObject.AddComponent<ShowHideTransition>();
        overlay->fadeInTime = overlay->fadeOutTime = 0.1f;
        overlayObject.SetActive(false);
        GameObject& container = GameObject::Create("LoadBarContainer", &root.transform());
        bar = &container.AddComponent<ShowHideTransition>();
        bar->fadeInTime = bar->fadeOutTime = 0.1f;
        container.SetActive(false);
        manager->blackOverlay = overlay;
        manager->loadBarContainer = &container;
    }

    TransitionManager* manager = nullptr;
    ShowHideTransition* overlay = nullptr;
    ShowHideTransition* bar = nullptr;
};

TEST_F(TransitionManagerTest, OneOverlayRequestShowsOverlayAndBarForOneFrame) {
    manager->BlackOverlay();
    RunFrames(1);
    EXPECT_TRUE(overlay->doFadeIn);
    EXPECT_TRUE(bar->doFadeIn);
    EXPECT_TRUE(overlay->gameObject().activeSelf());

    RunFrames(1);
    EXPECT_FALSE(overlay->doFadeIn);
    EXPECT_FALSE(bar->doFadeIn);

    RunFor(0.5);
    EXPECT_FLOAT_EQ(manager->GetBlackOverlayProgress(), 0.0f);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(TransitionManagerTest, RepeatedOverlayRequestsReachFullOpacity) {
    for (int i = 0; i < 30; ++i) {
        manager->BlackOverlay();
        RunFrames(1);
    }
    EXPECT_FLOAT_EQ(manager->GetBlackOverlayProgress(), 1.0f);
    EXPECT_TRUE(bar->doFadeIn);
}

TEST_F(TransitionManagerTest, LoadBarEveryFrameKeepsBarWithoutOverlay) {
    for (int i = 0; i < 30; ++i) {
        manager->LoadBar();
        RunFrames(1);
        ASSERT_TRUE(bar->doFadeIn) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(bar->progress, 1.0f);
    EXPECT_FALSE(overlay->doFadeIn);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST_F(TransitionManagerTest, BarHolderSwitchesOnAtOnceOnlyTheFirstTime) {
    manager->LoadBar();
    EXPECT_TRUE(bar->gameObject().activeSelf()) << "first request, before any frame";

    RunFrames(1);
    RunFor(0.5);
    ASSERT_FALSE(bar->gameObject().activeSelf());

    manager->LoadBar();
    EXPECT_FALSE(bar->gameObject().activeSelf()) << "later requests wait for the frame";
    RunFrames(1);
    EXPECT_TRUE(bar->gameObject().activeSelf());
}

TEST_F(TransitionManagerTest, InitProgressBarAlwaysSwitchesHolderOnAtOnce) {
    manager->LoadBar();
    RunFrames(1);
    RunFor(0.5);
    ASSERT_FALSE(bar->gameObject().activeSelf());

    manager->InitProgressBar();
    EXPECT_TRUE(bar->gameObject().activeSelf());
}

TEST_F(TransitionManagerTest, TestSwitchKeepsRequestingOverlayUntilCleared) {
    manager->TestOn();
    RunFor(0.5);
    EXPECT_TRUE(overlay->doFadeIn);
    EXPECT_FLOAT_EQ(manager->GetBlackOverlayProgress(), 1.0f);

    manager->EnableLoadBar(true);
    RunFrames(2);
    EXPECT_FALSE(overlay->doFadeIn);
}

TEST_F(TransitionManagerTest, MissingOverlayReadsAsHidden) {
    manager->blackOverlay = nullptr;
    manager->BlackOverlay();
    RunFrames(1);
    EXPECT_FLOAT_EQ(manager->GetBlackOverlayProgress(), 0.0f);
    EXPECT_TRUE(bar->doFadeIn);
}

}  // namespace
