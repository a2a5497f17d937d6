/*
 * Checks how popups are looked up by key, built from templates, animated and replaced. Row fills
 * the manager's list and ShowPopup builds the chosen template below the container. The animation
 * test then runs frames of a set length and compares the container's scale and its group's alpha
 * at known times.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "rooms/Pellmoor_Network.h"
#include "support/EngineFixture.h"
#include "ui/HomeIslandGUIManager.h"
#include "ui/HomeIslandPopupManager.h"
#include "ui/PopupLeaveTizmoArcade.h"

namespace {

using engine::GameObject;

class HomeIslandPopupManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& object = GameObject::Create("HomeIslandGUI");
        auto& gui = object.AddComponent<HomeIslandGUIManager>();
        manager = &object.AddComponent<HomeIslandPopupManager>();
        // Linked by hand, so that code reaching the popup manager through the GUI manager finds
        // this one.
        gui.homeIslandPopupManager = manager;
        auto& container = GameObject::Create("Container", &object.transform());
        manager->popupContainer = &container.AddComponent<engine::RectTransform>();
        manager->popupCanvasGroup = &container.AddComponent<engine::CanvasGroup>();
    }

    // Rows are appended and repeats are kept, so a test can list one key twice.
    void Row(const std::string& key, const std::string& templateName) {
        auto& descriptor = engine::Asset::Create<PopupDescriptor>();
        descriptor.template_ = engine::Templates::Register(
            templateName, [](GameObject& root) { root.AddComponent<PopupLeaveTizmoArcade>(); });
        manager->popups.push_back({key, &descriptor});
    }

    engine::Transform& container() { return manager->popupContainer->transform(); }
    float scale() { return container().localScale().x; }

    HomeIslandPopupManager* manager = nullptr;
};

TEST_F(HomeIslandPopupManagerTest, TheLaterRowOfAKeyWins) {
    Row("Partner Canceled", "Old");
    Row("Partner Canceled", "New");
    manager->ShowPopup("Partner Canceled");
    ASSERT_TRUE(manager->activePopup);
    EXPECT_EQ(manager->activePopup->gameObject().name(), "New");
    // The parent comes as a handle, so it is dereferenced to compare the addresses of the objects.
    EXPECT_EQ(&*manager->activePopup->transform().parent(), &container());
}

TEST_F(HomeIslandPopupManagerTest, AMissingKeyIsLoggedAndShowsNothing) {
    Row("Partner Canceled", "Popup");
    manager->ShowPopup("Nope");
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "PopupName Nope not available in popups Dictionary."));
    EXPECT_FALSE(manager->activePopup);
    EXPECT_EQ(container().childCount(), 0);
}

TEST_F(HomeIslandPopupManagerTest, ShowFadesInAndPopsWhileCloseFadesOutAndDestroys) {
    Row("Partner Canceled", "Popup");
    manager->ShowPopup("Partner Canceled");
    EXPECT_FLOAT_EQ(scale(), 0.95f);
    EXPECT_FLOAT_EQ(manager->popupCanvasGroup->alpha(), 0);
    // 3 x 0.05 s = 0.15 s, the moment of the peak. Four more frames make 0.35 s, by which time
    // scale and alpha have settled at 1.
    RunFrames(3, 0.05f);
    EXPECT_FLOAT_EQ(scale(), 1.03f) << "the pop peaks after 0.15 s";
    EXPECT_LT(manager->popupCanvasGroup->alpha(), 1);
    RunFrames(4, 0.05f);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FLOAT_EQ(manager->popupCanvasGroup->alpha(), 1);

    // A Ref turns false once its object is destroyed, where a plain pointer would dangle.
    engine::Ref<GameObject> shown = &manager->activePopup->gameObject();
    manager->ClosePopup();
    // Closing is over within 5 x 0.05 s = 0.25 s, and the popup object is gone by then as well.
    RunFrames(5, 0.05f);
    EXPECT_FLOAT_EQ(scale(), 0.95f);
    EXPECT_FLOAT_EQ(manager->popupCanvasGroup->alpha(), 0);
    EXPECT_FALSE(shown);
}

TEST_F(HomeIslandPopupManagerTest, ANewPopupReplacesTheOldAtOnce) {
    Row("A", "PopupA");
    Row("B", "PopupB");
    manager->ShowPopup("A");
    engine::Ref<GameObject> first = &manager->activePopup->gameObject();
    manager->ShowPopup("B");
    // One frame is enough for the old popup to go, with no closing fade in between.
    RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(manager->activePopup->gameObject().name(), "PopupB");
}

TEST_F(HomeIslandPopupManagerTest, LeavingTheArcadeAsksToLeaveAndCloses) {
    Row("Leave", "Leave");
    manager->ShowPopup("Leave");
    auto& button = GameObject::Create("Cta").AddComponent<engine::Button>();
    // Given after the popup was built but before its first frame, so the popup can attach to the
    // button when it starts.
    manager->activePopup->ctaButton = &button;
    RunFrames(1);
    button.onClick().Invoke();
    EXPECT_TRUE(Pellmoor_Network::_wantsToLeave());
    // Longer than the closing animation, after which no popup is active.
    RunFor(1);
    EXPECT_FALSE(manager->activePopup);
}

}  // namespace
