#include <gtest/gtest.h>

#include "app/LoginScreenLoadManager.h"
#include "app/TransitionManager.h"
#include "avatar/PlayerSkinManager.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Text.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "ui/PopupManager.h"

namespace {

class LoginScreenSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterBuildScenes();
        engine::SceneManager::LoadScene(scenes::kLoginScreen);
        RunFrames(2);
    }
};

TEST_F(LoginScreenSceneTest, HoldsTheStartSceneManagers) {
    EXPECT_NE(TransitionManager::Instance(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<LoginScreenLoadManager>(), nullptr);
    ASSERT_NE(PopupManager::Instance(), nullptr);
    EXPECT_TRUE(PopupManager::Instance()->curPopup.empty());
}

// The catalogue comes from the avatar folder of the shipped data, built at
// its start.
TEST_F(LoginScreenSceneTest, MakesTheSkinCatalogueFromTheShippedData) {
    const PlayerSkinManager* catalogue = PlayerSkinManager::Instance();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_TRUE(catalogue->skinIdToSkin.contains("Tops/Tee V Neck White"));
    EXPECT_EQ(catalogue->colorSlotIndices.size(), 2u);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(LoginScreenSceneTest, TheGenericDialogShowsItsTexts) {
    PopupManager& popups = *PopupManager::Instance();
    popups.ShowGenericDialog("", "A problem occurred.\nPlease try again!", "OK");
    RunFor(1);
    EXPECT_EQ(popups.curPopup, "generic_dialog");
    EXPECT_EQ(popups.genericText->text(), "A problem occurred.\nPlease try again!");
    EXPECT_EQ(popups.genericButtonText->text(), "OK");
    engine::Transform* dialog = popups.transform().Find("generic_dialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->gameObject().activeInHierarchy());
}

TEST_F(LoginScreenSceneTest, TheEmptyBridgeSceneLoadsByName) {
    EXPECT_TRUE(engine::SceneManager::LoadScene(scenes::kEmpty));
    RunFrames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Empty");
}

}  // namespace
