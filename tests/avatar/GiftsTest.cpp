#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "avatar/AvatarData.h"
#include "avatar/AvatarPicture.h"
#include "avatar/GiveBoxOnStart.h"
#include "avatar/InventoryConfig.h"
#include "avatar/LootBoxPopup.h"
#include "avatar/NPCDialogItemCheck.h"
#include "avatar/PlayerInventoryManager.h"
#include "avatar/PlayerSkinManager.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/StoredInventory.h"
#include "ui/MultiPageDialog.h"
#include "ui/PopupManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The home island as the world loads it, with the shipped catalogue kept
// from the start scene.
class GiftsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterBuildScenes();
        engine::GameObject& kept = engine::GameObject::Create("PlayerSkinManager");
        ASSERT_TRUE(engine::DontDestroyOnLoad(kept));
        catalogue = &kept.AddComponent<PlayerSkinManager>();
        const std::optional<std::string> problem = avatardata::Configure(*catalogue, avatardata::Folder());
        ASSERT_FALSE(problem) << *problem;
        ASSERT_TRUE(engine::SceneManager::LoadScene("HomeIsland"));
        RunFrames(2);
        popups = PopupManager::Instance();
        ASSERT_NE(popups, nullptr);
        ASSERT_TRUE(popups->lootBoxPopup) << "the scene's popups carry the gift popup";
    }

    // A gift object as scene content holds one, switched off.
    GiveBoxOnStart& Gift(const std::string& category, const std::string& id) {
        engine::GameObject& object = engine::GameObject::Create("Gift " + id);
        object.SetActive(false);
        auto& gift = object.AddComponent<GiveBoxOnStart>();
        gift.itemCategory = category;
        gift.itemId = id;
        return gift;
    }

    // Switches the object off and on again, as content does to give.
    void Toggle(engine::Component& component) {
        component.gameObject().SetActive(false);
        component.gameObject().SetActive(true);
        RunFrames(1);
    }

    PlayerSkinManager* catalogue = nullptr;
    PopupManager* popups = nullptr;
};

// In the first ten seconds after the scene loaded a gift gives nothing, and
// does not try again by itself; switched on later it gives once.
TEST_F(GiftsTest, AGiftGivesOnceAndNotInTheFirstTenSecondsAfterTheLoad) {
    GiveBoxOnStart& gift = Gift("Tops", "Tops/Tee Retro");
    gift.gameObject().SetActive(true);
    RunFrames(1);
    EXPECT_NE(popups->curPopup, GiveBoxOnStart::kPopupName);
    EXPECT_THAT(testsupport::StoredItems("Tops"), IsEmpty());
    EXPECT_FALSE(gift._didGiveBox);

    RunFor(GiveBoxOnStart::kSecondsAfterLoad - engine::Time::timeSinceLevelLoad());
    EXPECT_NE(popups->curPopup, GiveBoxOnStart::kPopupName) << "it waits to be switched on again";
    Toggle(gift);
    EXPECT_EQ(popups->curPopup, GiveBoxOnStart::kPopupName);
    EXPECT_EQ(popups->lootBoxPopup->itemId, "Tops/Tee Retro");
    EXPECT_THAT(testsupport::StoredItems("Tops"), ElementsAre("Tops/Tee Retro"));

    popups->ShowPopup("");
    RunFor(1);
    Toggle(gift);
    EXPECT_NE(popups->curPopup, GiveBoxOnStart::kPopupName) << "given once";
    EXPECT_THAT(testsupport::StoredItems("Tops"), ElementsAre("Tops/Tee Retro"));
}

// Every gift shows; Hair and the NFT category store nothing; an owned item
// given by a gift no dialog switched off is stored again.
TEST_F(GiftsTest, GiftsShowAndStoreByTheirCategory) {
    RunFor(GiveBoxOnStart::kSecondsAfterLoad);
    struct Row {
        const char* name;
        std::string category, id;
        std::vector<std::string> stored;
    };
    const std::vector<Row> rows = {
        {"a top", "Tops", "Tops/Tee Retro", {"Tops/Tee Retro"}},
        {"the same top again", "Tops", "Tops/Tee Retro", {"Tops/Tee Retro", "Tops/Tee Retro"}},
        {"hair", "Hair", "Hair/Long", {}},
        {"an NFT outfit", "NFT", "NFT/NFT Sets/Ape 12", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GiveBoxOnStart& gift = Gift(row.category, row.id);
        Toggle(gift);
        EXPECT_EQ(popups->curPopup, GiveBoxOnStart::kPopupName);
        EXPECT_EQ(popups->lootBoxPopup->itemId, row.id);
        EXPECT_EQ(testsupport::StoredItems(row.category), row.stored);
        popups->ShowPopup("");
        RunFor(1);
    }
}

// The popup shows the gift alone on its skeleton, then closes once its
// content switches itself off and starts from a fresh copy next time.
TEST_F(GiftsTest, TheLootBoxShowsOnlyTheGiftsAttachmentsAndEndsWithItsContent) {
    RunFor(GiveBoxOnStart::kSecondsAfterLoad);
    LootBoxPopup& lootBox = *popups->lootBoxPopup;
    const auto& item = catalogue->skinIdToSkin.at("Hats/Cap");
    std::set<int> itemSlots;
    for (const auto& entry : item->entries()) itemSlots.insert(entry.slotIndex);
    ASSERT_FALSE(itemSlots.empty());

    Toggle(Gift("Hats", "Hats/Cap"));
    RunFixedSteps(2);
    ASSERT_TRUE(lootBox._skeletonInit);
    ASSERT_TRUE(lootBox._animatedSkeleton);
    const skeleton::Skeleton* shown = lootBox._animatedSkeleton->skeleton();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->skin(), item);
    for (const skeleton::Slot& slot : shown->slots()) {
        SCOPED_TRACE(slot.name());
        if (itemSlots.contains(slot.index())) {
            EXPECT_NE(slot.attachment(), nullptr);
        } else {
            EXPECT_EQ(slot.attachment(), nullptr);
        }
    }
    EXPECT_EQ(lootBox._animatedSkeleton->gameObject().transform().localScale(), lootBox._oldAnimatedSkeletonScale);
    EXPECT_NE(lootBox._oldAnimatedSkeletonScale, (engine::Vector3{0, 0, 0}));

    // Drawn, the popup's skeleton shows the cap's shapes and nothing else:
    // every pixel that is not background lies on one of them (give or take
    // a pixel at their edges).
    AvatarPicture picture = AvatarPicture::Take(*lootBox._animatedSkeleton);
    ASSERT_NE(picture.texture, nullptr);
    const engine::Transform& placed = lootBox._animatedSkeleton->transform();
    struct PixelBox {
        int left, bottom, right, top;
    };
    std::vector<PixelBox> capShapes;
    for (const auto& entry : item->entries()) {
        const engine::Vector3 a =
            placed.TransformPoint({entry.attachment->area.min().x, entry.attachment->area.min().y, 0});
        const engine::Vector3 b =
            placed.TransformPoint({entry.attachment->area.max().x, entry.attachment->area.max().y, 0});
        capShapes.push_back({picture.ColumnOf(std::min(a.x, b.x)) - 1, picture.RowOf(std::min(a.y, b.y)) - 1,
                             picture.ColumnOf(std::max(a.x, b.x)) + 1, picture.RowOf(std::max(a.y, b.y)) + 1});
    }
    int drawn = 0, elsewhere = 0;
    for (int y = 0; y < AvatarPicture::kSize; ++y) {
        for (int x = 0; x < AvatarPicture::kSize; ++x) {
            if (picture.texture->GetPixel(x, y) == engine::Color::Clear()) continue;
            ++drawn;
            const bool onCap = std::any_of(capShapes.begin(), capShapes.end(), [&](const PixelBox& box) {
                return x >= box.left && x <= box.right && y >= box.bottom && y <= box.top;
            });
            if (!onCap) ++elsewhere;
        }
    }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(elsewhere, 0);
    engine::Destroy(picture.texture);

    // The content switches itself off after its showing: the popup closes and
    // its copy goes.
    RunFor(5);
    EXPECT_EQ(popups->curPopup, "");
    EXPECT_EQ(lootBox.transform().childCount(), 0);

    // An item the catalogue lacks is logged, shows nothing and is stored as
    // written; the popup ends as usual.
    log->Clear();
    Toggle(Gift("Hats", "Hats/Gone"));
    RunFixedSteps(2);
    ASSERT_TRUE(lootBox._skeletonInit);
    for (const skeleton::Slot& slot : lootBox._animatedSkeleton->skeleton()->slots()) {
        EXPECT_EQ(slot.attachment(), nullptr) << slot.name();
    }
    EXPECT_TRUE(
        log->Has(engine::LogLevel::Warning, "LootBoxPopup: the catalogue has no skin \"Hats/Gone\"; nothing is shown"));
    EXPECT_THAT(testsupport::StoredItems("Hats"), ElementsAre("Hats/Cap", "Hats/Gone"));
    RunFor(5);
    EXPECT_EQ(popups->curPopup, "");
}

// The dialog check: an owned gift skips to the last page and gives nothing;
// the label counts the set's owned ids, the gift's own among them.
TEST_F(GiftsTest, TheDialogCheckSkipsAnOwnedGiftAndCountsTheCollection) {
    RunFor(GiveBoxOnStart::kSecondsAfterLoad);
    const std::vector<std::string> set = {"Hats/Cap", "Hats/Beanie", "Neck/Bow Tie", "Neck/Scarf Red", "Sets/Pirate"};
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::string>> owned;
        std::string gift;
        bool skipped;
        std::string label;
    };
    const std::vector<Row> rows = {
        {"two owned, the gift not",
         {{"Hats", "Hats/Cap"}, {"Neck", "Neck/Bow Tie"}},
         "Sets/Pirate",
         false,
         "COLLECTED 3 OF 5"},
        {"the gift owned", {{"Sets", "Sets/Pirate"}}, "Sets/Pirate", true, "COLLECTED 1 OF 5"},
        {"nothing owned", {}, "Hats/Beanie", false, "COLLECTED 1 OF 5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Preferences::DeleteKey(InventoryConfig::kPreferenceKey);
        for (const auto& [category, id] : row.owned) PlayerInventoryManager::AddInventoryItem(category, id);

        engine::GameObject& npc = engine::GameObject::Create("Npc");
        npc.SetActive(false);
        auto& dialog = npc.AddComponent<MultiPageDialog>();
        for (const char* page : {"Hello", "Here", "Bye"}) {
            engine::GameObject& shown = engine::GameObject::Create(page, &npc.transform());
            dialog.pages.emplace_back(&shown);
        }
        GiveBoxOnStart& gift = Gift("Sets", row.gift);
        auto& check = npc.AddComponent<NPCDialogItemCheck>();
        check.multiPageDialog = &dialog;
        check.giveBoxOnStart = &gift;
        check.collectedText = &engine::GameObject::Create("Collected").AddComponent<engine::Text>();
        check.allItemIds = set;
        npc.SetActive(true);
        RunFrames(1);

        EXPECT_EQ(check.collectedText->text(), row.label);
        EXPECT_EQ(gift.enabled(), !row.skipped);
        EXPECT_EQ(dialog.currentDialog, row.skipped ? 2 : 0);
        gift.gameObject().SetActive(true);
        RunFrames(1);
        EXPECT_EQ(popups->curPopup, row.skipped ? "" : GiveBoxOnStart::kPopupName);
        popups->ShowPopup("");
        RunFor(1);
        engine::Destroy(&npc);
        engine::Destroy(&gift.gameObject());
        RunFrames(1);
    }
}

}  // namespace
