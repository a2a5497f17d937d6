#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/LoginScreenLoadManager.h"
#include "app/PersistentObjectsManager.h"
#include "app/TransitionManager.h"
#include "avatar/AssetApi.h"
#include "avatar/NetworkAvatarConfigManager.h"
#include "avatar/PlayerSkinManager.h"
#include "platform/engine/Application.h"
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

// The item id map comes from the same folder: a shipped id travels under its
// code and comes back from it. The manager stays for the next scene.
TEST_F(LoginScreenSceneTest, LoadsTheShippedItemIdMapAndKeepsItAcrossScenes) {
    NetworkAvatarConfigManager* manager = NetworkAvatarConfigManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(NetworkAvatarConfigManager::IdsNetworkMap().at("Hair/Long"), 13);
    EXPECT_EQ(NetworkAvatarConfigManager::IdsLocalMap().at(13), "Hair/Long");
    EXPECT_EQ(NetworkAvatarConfigManager::IdsNetworkMap().at("Full Skins/Robot Suit"), 18);
    EXPECT_EQ(NetworkAvatarConfigManager::IdsLocalMap().size(), NetworkAvatarConfigManager::IdsNetworkMap().size())
        << "every code is read back";
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);

    ASSERT_TRUE(engine::SceneManager::LoadScene(scenes::kEmpty));
    RunFrames(2);
    EXPECT_EQ(NetworkAvatarConfigManager::Instance(), manager);
    EXPECT_EQ(NetworkAvatarConfigManager::IdsLocalMap().at(13), "Hair/Long");
}

// The asset-service client is made once per login with the shipped
// categories and stays across scenes, so the record is fetched once; logout
// destroys it and the start scene makes a new one.
TEST_F(LoginScreenSceneTest, KeepsOneAssetClientPerLoginWithTheShippedCategories) {
    AssetApi* client = AssetApi::Instance();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->InventoryCategories, (std::vector<std::string>{"Tops", "Bottoms", "Shoes"}));

    ASSERT_TRUE(engine::SceneManager::LoadScene(scenes::kEmpty));
    RunFrames(2);
    EXPECT_EQ(AssetApi::Instance(), client);

    engine::Ref<AssetApi> before(client);
    PersistentObjectsManager::DestroyAll();
    ASSERT_TRUE(engine::SceneManager::LoadScene(scenes::kLoginScreen));
    RunFrames(2);
    EXPECT_FALSE(before);
    EXPECT_NE(AssetApi::Instance(), nullptr);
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

// A data folder without the avatar's files: the start scene still starts,
// the missing map is named in the log, and the codes stay empty, so every
// skin id travels as none.
class LoginScreenWithoutAvatarDataTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        shipped_ = (std::filesystem::path(dataFolder()) / "shipped").string();
        std::filesystem::create_directories(shipped_);
        engine::Application::SetShippedDataPath(shipped_);
        scenes::RegisterBuildScenes();
        engine::SceneManager::LoadScene(scenes::kLoginScreen);
        RunFrames(2);
    }

    std::string shipped_;
};

TEST_F(LoginScreenWithoutAvatarDataTest, NamesTheMissingItemIdMapAndLeavesTheCodesEmpty) {
    EXPECT_NE(TransitionManager::Instance(), nullptr);
    EXPECT_NE(NetworkAvatarConfigManager::Instance(), nullptr);
    const std::string map = (std::filesystem::path(shipped_) / "avatar" / "item_ids.json").string();
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "NetworkAvatarConfigManager: " + map + ": cannot be read"));
    EXPECT_TRUE(NetworkAvatarConfigManager::IdsNetworkMap().empty());
    EXPECT_TRUE(NetworkAvatarConfigManager::IdsLocalMap().empty());
}

}  // namespace
