/*
 * Tests the skin catalogue and what outfits, inventories and skeletons get from it.
 * avatardata::Configure fills a PlayerSkinManager from the data folder, the next frame builds its
 * lookup maps, and the tests then query it directly or through AvatarConfig, which finds the
 * catalogue without being handed it. The rename tests skip that path and give a bare manager only
 * its rename table. Stored outfits and owned items pass through engine Preferences, so they are
 * written before the catalogue is asked. The last tests check the shipped data itself against the
 * names and codes the code relies on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "avatar/AvatarConfig.h"
#include "avatar/AvatarData.h"
#include "avatar/InventoryConfig.h"
#include "avatar/PlayerSkinManager.h"
#include "lands/PlayerNftSkinManager.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/json/Json.h"
#include "platform/skeleton/Skeleton.h"
#include "player/Player_Animations.h"
#include "scenes/Emotes.h"
#include "support/EngineFixture.h"
#include "support/StoredInventory.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using SkinText = AvatarConfig::SkinText;
using Tags = PlayerSkinManager::SkinTags;

constexpr const char* kSquish = "HALF_SQUISH_HAIR";

// Skins are set in the order given, which matters to the tests on layering and on repeats. A null
// id still adds its category, worn with none.
AvatarConfig Outfit(const std::vector<std::pair<const char*, SkinText>>& worn) {
    AvatarConfig outfit;
    for (const auto& [category, id] : worn) outfit.SetSkin(category, id);
    return outfit;
}

// The catalogue as the start scene makes it, from the shipped data.
class ShippedCatalogueTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        catalogue = &engine::GameObject::Create("PlayerSkinManager").AddComponent<PlayerSkinManager>();
        // Configure only hands over the data and returns a problem text on failure; the assertion
        // then stops the setup before a frame runs on a half-filled manager.
        const std::optional<std::string> problem = avatardata::Configure(*catalogue, avatardata::Folder());
        ASSERT_FALSE(problem) << *problem;
        // The catalogue's maps are built during this frame, so settings must be in place before
        // it.
        RunFrames(1);
    }

    // Points at the component held by the game object made in SetUp; it is not deleted here.
    PlayerSkinManager* catalogue = nullptr;
};

TEST_F(ShippedCatalogueTest, VariantsAreFiledApartAndADoubleListingMapsToTheMainDataSkin) {
    // Only an IS tag moves a skin out of its category list. The mohawk has a NO tag and stays
    // listed under its full id, tag included.
    EXPECT_THAT(catalogue->skinsByCategory["Hair"],
                ElementsAre("Hair/Bob", "Hair/Long", "Hair/Mohawk__NO_HALF_SQUISH_HAIR"));
    // The squished map is keyed by the full id, so a lookup needs the suffix as well as the base
    // name.
    EXPECT_TRUE(catalogue->skinsSquished.contains("Hair/Bob__IS_HALF_SQUISH_HAIR"));
    EXPECT_TRUE(catalogue->skinsSquished.contains("Hair/Long__IS_HALF_SQUISH_HAIR"));
    EXPECT_FALSE(catalogue->skinIdToSkin.contains("Hair/Bob__IS_HALF_SQUISH_HAIR"));
    // The data's default skin is no catalogue skin.
    EXPECT_FALSE(catalogue->skinIdToSkin.contains("default"));

    // Accessory data first, the main data last: listed twice, the main
    // data's skin wins.
    EXPECT_THAT(catalogue->skinsByCategory["Glasses"], ElementsAre("Glasses/Round Frames", "Glasses/Round Frames"));
    // The category list keeps both entries but the id map has room for one. Comparing pointers
    // shows which of the two skins it kept.
    EXPECT_EQ(catalogue->skinIdToSkin["Glasses/Round Frames"],
              catalogue->skeletonData->FindSkin("Glasses/Round Frames"));
    EXPECT_THAT(catalogue->skinsByCategory["Neck"], ElementsAre("Neck/Bow Tie", "Neck/Scarf Red"));

    const skeleton::SkeletonData& data = *catalogue->skeletonData;
    EXPECT_EQ(catalogue->colorSlots, (std::vector<std::vector<std::string>>{{"body"}, {"hair"}}));
    // Runs parallel to colorSlots: entry 0 holds the index of the body slot and entry 1 that of
    // the hair slot, looked up by name in the skeleton data.
    EXPECT_EQ(catalogue->colorSlotIndices,
              (std::vector<std::vector<int>>{{data.FindSlotIndex("body")}, {data.FindSlotIndex("hair")}}));
    EXPECT_EQ(catalogue->fullSkinCategoryName, "Full Skins");
}

using CatalogueStartTest = testsupport::EngineTest;

TEST_F(CatalogueStartTest, AColourSlotMissingFromTheDataLeavesTheCatalogueEmpty) {
    auto& broken = engine::GameObject::Create("PlayerSkinManager").AddComponent<PlayerSkinManager>();
    ASSERT_FALSE(avatardata::Configure(broken, avatardata::Folder()));
    // Replaced after Configure and before the first frame, because the slot names are resolved
    // when the catalogue is built.
    broken.colorSlotsInspector = {{"skin colour", {"no such slot"}}};
    RunFrames(1);
    // One bad slot name leaves out every skin, not just the colour it belongs to.
    EXPECT_TRUE(broken.skinIdToSkin.empty());
    EXPECT_TRUE(log->Has(engine::LogLevel::Error,
                         "PlayerSkinManager: the colour slot \"no such slot\" is not a slot of the skeleton data; "
                         "the catalogue stays empty"));
}

TEST_F(CatalogueStartTest, AFolderWithoutSettingsConfiguresNothing) {
    auto& catalogue = engine::GameObject::Create("PlayerSkinManager").AddComponent<PlayerSkinManager>();
    // The fixture's own data folder has no settings file, so the failure comes before any skeleton
    // data is set.
    const std::optional<std::string> problem = avatardata::Configure(catalogue, dataFolder());
    ASSERT_TRUE(problem);
    EXPECT_EQ(*problem, dataFolder() + "/settings.json: cannot be read");
    EXPECT_FALSE(catalogue.skeletonData);
}

TEST_F(ShippedCatalogueTest, GetSkinsOffersOwnedStarterAndWornSkinsAndGrantsThemOnce) {
    // Owned: the retired tee; worn: the hoodie; the tee is a starter skin.
    engine::Preferences::SetString(InventoryConfig::kPreferenceKey,
                                   R"({"_categorizedItems":{"Tops":["Tops/Tee Retro"]}})");
    // The hat worn as none must add nothing to the offer and not disturb the reading of the stored
    // outfit.
    engine::Preferences::SetString(AvatarConfig::kPreferenceKey,
                                   Outfit({{"Tops", "Tops/Hoodie Green"}, {"Hats", std::nullopt}}).ToJson());

    // Offer and inventory differ in order. The offer puts the retired tee last although it is the
    // only one owned at first, while the inventory keeps it in front and appends the two granted
    // skins behind it.
    EXPECT_THAT(catalogue->GetSkins("Tops"),
                ElementsAre("Tops/Tee V Neck White", "Tops/Hoodie Green", "Tops/Tee Retro"));
    EXPECT_THAT(testsupport::StoredItems("Tops"),
                ElementsAre("Tops/Tee Retro", "Tops/Tee V Neck White", "Tops/Hoodie Green"));
    // A second call finds them owned and grants nothing.
    EXPECT_THAT(catalogue->GetSkins("Tops"),
                ElementsAre("Tops/Tee V Neck White", "Tops/Hoodie Green", "Tops/Tee Retro"));
    // Granting without looking at what is owned would show here as repeated entries.
    EXPECT_THAT(testsupport::StoredItems("Tops"),
                ElementsAre("Tops/Tee Retro", "Tops/Tee V Neck White", "Tops/Hoodie Green"));

    // Neither owned, nor a starter, nor worn: nothing offered.
    EXPECT_THAT(catalogue->GetSkins("Sunglasses"), IsEmpty());
    // A category the catalogue does not have gives an empty list, not a failure.
    EXPECT_THAT(catalogue->GetSkins("No Such Category"), IsEmpty());
}

TEST_F(ShippedCatalogueTest, TheWalletsTabShowsItsOutfitsOnlyWhileItHoldsSome) {
    // The wallet is not passed to the catalogue; it is enough that the component exists in the
    // scene.
    auto& wallet = engine::GameObject::Create("Nft").AddComponent<PlayerNftSkinManager>();
    EXPECT_THAT(catalogue->GetSkins("NFT"), IsEmpty());
    // Only the keys count here, so the values are left empty.
    wallet.skinNFTInventoryMap = {{"NFT/NFT Sets/Ape 12", {}}, {"NFT/NFT Sets/Cat 3", {}}};
    EXPECT_THAT(catalogue->GetSkins("NFT"), ElementsAre("NFT/NFT Sets/Ape 12", "NFT/NFT Sets/Cat 3"));
    EXPECT_TRUE(catalogue->ContainsSkin("NFT/NFT Sets/Cat 3"));
    // The id has the same prefix as the held ones, so a match on the NFT part alone would not do:
    // the wallet has to hold the exact id.
    EXPECT_FALSE(catalogue->ContainsSkin("NFT/NFT Sets/Dog 1"));
    EXPECT_TRUE(catalogue->ContainsSkin("Hats/Cap"));
    EXPECT_FALSE(catalogue->ContainsSkin("Hats/Gone"));
}

TEST_F(ShippedCatalogueTest, TheRoutineYieldsTheOfferedSkinsOnceAndThenEnds) {
    // The routine gives the whole list in one step, not one skin per step.
    PlayerSkinManager::SkinsRoutine routine = catalogue->GetSkinsRoutine("Shoes");
    ASSERT_TRUE(routine.MoveNext());
    EXPECT_THAT(routine.Current(), ElementsAre("Shoes/Sneakers White"));
    EXPECT_FALSE(routine.MoveNext());
    // Asking again after the end is allowed and stays false.
    EXPECT_FALSE(routine.MoveNext());
}

// Needs no fixture, as GetTagsFor is static and works on the id text alone.
TEST(SkinTagsTest, TagsAreParsedByPrefix) {
    struct Row {
        const char* id;
        Tags expected;
    };
    // An id is cut at each double underscore. Hats/B__DOES_m__NO_n gives the base Hats/B, then m
    // among the does modifiers and n among the no modifiers. LIMITED has none of the three
    // prefixes and is dropped, and DOES_ with nothing after it yields one empty modifier, not an
    // empty list.
    const std::vector<Row> rows = {
        {"Hair/Bob", {"Hair/Bob", {}, {}, {}}},
        {"Hats/B__DOES_m__NO_n", {"Hats/B", {"m"}, {}, {"n"}}},
        {"Hair/B__IS_x__IS_y__LIMITED", {"Hair/B", {}, {"x", "y"}, {}}},
        {"NFT/NFT Sets/Ape 12__DOES_", {"NFT/NFT Sets/Ape 12", {""}, {}, {}}},
    };
    for (const Row& row : rows) {
        const Tags tags = PlayerSkinManager::GetTagsFor(row.id);
        EXPECT_EQ(tags.baseName, row.expected.baseName) << row.id;
        EXPECT_EQ(tags.doesModifiers, row.expected.doesModifiers) << row.id;
        EXPECT_EQ(tags.isModifiers, row.expected.isModifiers) << row.id;
        EXPECT_EQ(tags.noModifiers, row.expected.noModifiers) << row.id;
    }
}

// A catalogue with only its rename table: A becomes B, R is retired; a
// later line for A wins over the earlier one, and a line without the
// separator is logged and skipped.
class RenameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        catalogue = &engine::GameObject::Create("PlayerSkinManager").AddComponent<PlayerSkinManager>();
        // The text mixes line endings, padding, an arrow without spaces and a blank line, all of
        // which the parser has to accept. No frame is run after this, so the table is read when it
        // is first needed.
        catalogue->skinNameChangeTextAsset =
            &engine::Asset::Create<engine::TextAsset>("A --> Z\r\n  A-->B  \n\nR --> removed\nbroken line\n");
    }

    PlayerSkinManager* catalogue = nullptr;
};

TEST_F(RenameTest, AListIsRenamedInPlaceAndLosesItsRepeats) {
    // Renaming comes first and the first of equal entries stays. In the second row R turns into
    // none at the front, so the none that was there before is the repeat and leaves. In the last
    // row A becomes B and the given B goes.
    const std::vector<std::pair<std::vector<SkinText>, std::vector<SkinText>>> rows = {
        {{"A", std::nullopt, "C"}, {"B", std::nullopt, "C"}},
        {{"R", std::nullopt, "C"}, {std::nullopt, "C"}},
        {{std::nullopt, "A", "C"}, {std::nullopt, "B", "C"}},
        {{"A", "B"}, {"B"}},
    };
    for (const auto& [given, expected] : rows) {
        // CleanUpSkins edits the list it is given, so it gets a copy of the const row.
        std::vector<SkinText> ids = given;
        catalogue->CleanUpSkins(ids);
        EXPECT_EQ(ids, expected);
    }
    // The entries are A and R: the second line for A replaces the first, and the blank and the
    // broken line add none.
    EXPECT_EQ(catalogue->skinNameChange().size(), 2u);
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "PlayerSkinManager: the rename line \"broken line\" has no \"-->\""));
}

// On an outfit the categories go with their ids: a renamed id keeps its
// place, and a repeat (a retired id's none after another none, too) leaves
// with its category.
TEST_F(RenameTest, AnOutfitKeepsItsCategoriesPairedWithItsIds) {
    // Traced: A becomes B under Tops; R becomes none under Hats, which repeats the none of Hair;
    // and the B under Sets repeats the renamed one. Hats and Sets leave with their ids.
    AvatarConfig outfit = Outfit({{"Tops", "A"}, {"Hair", std::nullopt}, {"Hats", "R"}, {"Neck", "C"}, {"Sets", "B"}});
    catalogue->CleanUpSkins(outfit);
    EXPECT_THAT(outfit.skinCategories(), ElementsAre("Tops", "Hair", "Neck"));
    EXPECT_THAT(outfit.skinIds(), ElementsAre("B", std::nullopt, "C"));
    // A lookup by category goes wrong if ids and categories have shifted against each other, so it
    // is made past the removed Hats.
    EXPECT_EQ(outfit.GetSkin("Neck"), "C");
}

TEST_F(RenameTest, AnInventoryMovesRenamedIdsToTheEndAndDropsUnnamedCategories) {
    const auto list = [](std::vector<std::string> ids) {
        return std::make_shared<InventoryConfig::ItemList>(std::move(ids));
    };
    // Held both here and by the inventory below, to show that cleaning puts a new list in place
    // and does not edit the shared one.
    const auto shared = list({"A", "C"});
    // Unlike in an outfit, a renamed id does not keep its place: A, C under Hats becomes C, B.
    // Under Tops, A turns into the B already there and only one remains. Under Neck, R vanishes
    // without leaving a none and the second C goes as a repeat.
    InventoryConfig::CategoryMap inventory = {
        {"Tops", list({"A", "B"})}, {"", list({"A"})}, {"Hats", shared}, {"Neck", list({"R", "C", "C"})}};
    catalogue->CleanUpSkins(inventory);
    ASSERT_EQ(inventory.size(), 3u);
    EXPECT_EQ(inventory[0].first, "Tops");
    EXPECT_THAT(*inventory[0].second, ElementsAre("B"));
    EXPECT_EQ(inventory[1].first, "Hats");
    EXPECT_THAT(*inventory[1].second, ElementsAre("C", "B"));
    EXPECT_EQ(inventory[2].first, "Neck");
    EXPECT_THAT(*inventory[2].second, ElementsAre("C"));
    // The list handed in is not changed behind another holder's back.
    EXPECT_THAT(*shared, ElementsAre("A", "C"));
}

// Outfits put on a skeleton of the shipped data, shown as the skin alone
// shows them (the setup pose after the apply).
class ApplyOutfitTest : public ShippedCatalogueTest {
protected:
    // What the slot shows after the outfit is applied; null for nothing.
    std::shared_ptr<const skeleton::Attachment> Shown(const AvatarConfig& outfit, const char* slot) {
        // A fresh skeleton for each call, so nothing from an earlier outfit shows through. The
        // returned attachment is shared and outlives it.
        skeleton::Skeleton body(*catalogue->skeletonData);
        outfit.ApplySkinsToAnimatedSkeleton(body);
        // Has to follow the apply: the setup pose fills the slots from the skin now worn, so the
        // result depends on the skin and not on what the slots held before.
        body.SetToSetupPose();
        return body.FindSlot(slot)->attachment();
    }

    // A skin files attachments under slot index and attachment name. The slot's name is used for
    // both, so this works only for slots whose attachment is named like the slot. Null means that
    // the skin has nothing there.
    std::shared_ptr<const skeleton::Attachment> Of(const PlayerSkinManager::SkinPtr& skin, const char* slot) const {
        return skin->GetAttachment(catalogue->skeletonData->FindSlotIndex(slot), slot);
    }
};

TEST_F(ApplyOutfitTest, HatsSquishHairByAttachmentOrTagAndHideWhatSaysNo) {
    const auto& plain = catalogue->skinIdToSkin;
    const auto& squished = catalogue->skinsSquished;
    struct Row {
        const char* hat;
        const char* hair;
        // Null when the hair is to be hidden altogether.
        std::shared_ptr<const skeleton::Attachment> hairShown;
    };
    // The beanie squishes although its id has no tag, so its attachment must be what does it; the
    // headband does so by its DOES tag, and the cap not at all. The mohawk says NO to the squish,
    // so it disappears under the beanie but shows as usual under the cap.
    const std::vector<Row> rows = {
        {"Hats/Beanie", "Hair/Bob", Of(squished.at("Hair/Bob__IS_HALF_SQUISH_HAIR"), "hair")},
        {"Hats/Headband__DOES_HALF_SQUISH_HAIR", "Hair/Long",
         Of(squished.at("Hair/Long__IS_HALF_SQUISH_HAIR"), "hair")},
        {"Hats/Cap", "Hair/Bob", Of(plain.at("Hair/Bob"), "hair")},
        {"Hats/Beanie", "Hair/Mohawk__NO_HALF_SQUISH_HAIR", nullptr},
        {"Hats/Cap", "Hair/Mohawk__NO_HALF_SQUISH_HAIR", Of(plain.at("Hair/Mohawk__NO_HALF_SQUISH_HAIR"), "hair")},
        // An id the catalogue does not know is skipped, modifiers and all.
        {"Hats/Gone__DOES_HALF_SQUISH_HAIR", "Hair/Bob", Of(plain.at("Hair/Bob"), "hair")},
    };
    for (const Row& row : rows) {
        // Hair first: the order of the ids does not matter to the squish.
        const AvatarConfig outfit = Outfit({{"Hair", row.hair}, {"Hats", row.hat}});
        // Compares pointers, so the very attachment of the expected skin must be shown, not one
        // that looks alike.
        EXPECT_EQ(Shown(outfit, "hair"), row.hairShown) << row.hat << " over " << row.hair;
    }
}

TEST_F(ApplyOutfitTest, WornSkinsCoverTheBodySkinsInIdOrder) {
    // The hoodie and the pirate set compete for the top slot, and the set comes later. The none
    // under Hair and the unknown id under Bottoms must both be passed over without stopping the
    // rest.
    const AvatarConfig outfit = Outfit({{"Tops", "Tops/Hoodie Green"},
                                        {"Hair", std::nullopt},
                                        {"Bottoms", "Bottoms/Gone"},
                                        {"Sets", "Sets/Pirate"},
                                        {"Hats", "Hats/Cap"}});
    skeleton::Skeleton body(*catalogue->skeletonData);
    const PlayerSkinManager::SkinPtr combined = outfit.ApplySkinsToAnimatedSkeleton(body);
    ASSERT_TRUE(combined);
    EXPECT_EQ(combined->name(), "character-base");
    // The skin returned is the same object the skeleton now wears, not a copy.
    EXPECT_EQ(body.skin(), combined);
    const auto& skins = catalogue->skinIdToSkin;
    // No worn skin replaces the body, so the data's default skin shows in that slot.
    EXPECT_EQ(Of(combined, "body"), Of(catalogue->skeletonData->defaultSkin(), "body"));
    EXPECT_EQ(Of(combined, "top"), Of(skins.at("Sets/Pirate"), "top"));
    EXPECT_EQ(Of(combined, "hat"), Of(skins.at("Hats/Cap"), "hat"));
    // The unknown bottoms add nothing and no other layer fills the slot.
    EXPECT_EQ(Of(combined, "bottom"), nullptr);
}

TEST_F(ApplyOutfitTest, ColoursGoToTheirSlotsByIndexAndWhitePastTheStoredOnes) {
    AvatarConfig outfit;
    // One stored colour against the catalogue's two colour entries: index 0 goes to the body slot,
    // and index 1, the hair, has none stored and turns white.
    outfit.colorSerializables = {{224, 172, 105}};
    skeleton::Skeleton body(*catalogue->skeletonData);
    // Starts the hair as black, so that white at the end proves the slot was written and not
    // merely left alone.
    body.FindSlot("hair")->SetColor({0, 0, 0, 1});
    outfit.ApplyColorsToAnimatedSkeleton(body);
    EXPECT_EQ(engine::Color32::FromColor(body.FindSlot("body")->color()), (engine::Color32{224, 172, 105, 255}));
    EXPECT_EQ(engine::Color32::FromColor(body.FindSlot("hair")->color()), (engine::Color32{255, 255, 255, 255}));
}

TEST_F(ApplyOutfitTest, ValidateDropsNoneAndUnknownIdsWithTheirCategoriesButKeepsRgba) {
    auto& wallet = engine::GameObject::Create("Nft").AddComponent<PlayerNftSkinManager>();
    wallet.skinNFTInventoryMap = {{"NFT/NFT Sets/Ape 12", {}}};
    // The two nones and the unknown Hats/Gone go. The NFT id stays because the wallet holds it,
    // even though it is worn under Full Skins and not under a category matching its prefix.
    AvatarConfig outfit = Outfit({{"Tops", "Tops/Tee V Neck White"},
                                  {"Hair", std::nullopt},
                                  {"Hats", "Hats/Gone"},
                                  {"Neck", "Neck/Custom RGBA"},
                                  {"Sets", std::nullopt},
                                  {"Full Skins", "NFT/NFT Sets/Ape 12"}});
    outfit.Validate();
    EXPECT_THAT(outfit.skinCategories(), ElementsAre("Tops", "Neck", "Full Skins"));
    EXPECT_THAT(outfit.skinIds(), ElementsAre("Tops/Tee V Neck White", "Neck/Custom RGBA", "NFT/NFT Sets/Ape 12"));

    // The defaults put on and validated leave the three categories with ids.
    AvatarConfig fresh;
    AvatarConfig::SetDefault(fresh, "");
    fresh.Validate();
    EXPECT_THAT(fresh.skinCategories(), ElementsAre("Tops", "Bottoms", "Shoes"));
}

// The full skin is the skin of whatever category the catalogue names for
// it, in the outfit, its stored form and its reading.
TEST_F(ShippedCatalogueTest, TheFullSkinIsWornInTheCataloguesCategory) {
    // Changed after the catalogue is built, so code with the usual name written into it would fail
    // the checks below.
    catalogue->fullSkinCategoryName = "Whole Body";
    AvatarConfig outfit;
    outfit.SetFullSkin("Whole Body/Robot");
    EXPECT_THAT(outfit.skinCategories(), ElementsAre("Whole Body"));
    EXPECT_EQ(outfit.GetSkin("Full Skins"), std::nullopt);
    // Only the end of the text is pinned, which also fixes fullSkin as the last field written.
    EXPECT_THAT(outfit.ToJson(), ::testing::EndsWith(R"("fullSkin":"Whole Body/Robot"})"));

    // The result can fail, and a successful one can still hold no outfit. Both are checked before
    // the double dereference below.
    json::Result<std::optional<AvatarConfig>> read = AvatarConfig::FromJson(R"({"fullSkin":"Whole Body/Robot"})");
    ASSERT_TRUE(read.ok() && read->has_value());
    EXPECT_EQ(**read, outfit);
}

// Every name the code looks up is in the shipped data, and every catalogue
// skin travels under a code of its own.
TEST_F(ShippedCatalogueTest, TheShippedDataHoldsEveryNameTheCodeUses) {
    const skeleton::SkeletonData& data = *catalogue->skeletonData;
    for (const std::string& name : catalogue->defaultSkinNames) EXPECT_TRUE(data.FindSkin(name)) << name;
    for (const std::string& name : catalogue->outdateSkinNames) EXPECT_TRUE(data.FindSkin(name)) << name;
    for (const char* slot : {AvatarConfig::HatAttachmentName, "shadow"}) EXPECT_TRUE(data.FindSlot(slot)) << slot;
    // The skates and pool skin names are members of the component, so a real one is made to read
    // them.
    const auto& animations = engine::GameObject::Create("Player").AddComponent<Player_Animations>();
    for (const std::string& name : {std::string(AvatarConfig::_defaultTop), std::string(AvatarConfig::_defaultBottom),
                                    std::string(AvatarConfig::_defaultShoes), animations.skatesSkin,
                                    animations.poolSkin, std::string(scenes::kPartyHatSkin)}) {
        EXPECT_TRUE(data.FindSkin(name)) << name;
    }
    for (const std::string& id : catalogue->starterSkins()) EXPECT_TRUE(catalogue->ContainsSkin(id)) << id;
    // A rename may lead only to the removed marker or to a skin that exists; otherwise a stored id
    // would turn into one that cannot be worn.
    for (const auto& [old, renamed] : catalogue->skinNameChange()) {
        EXPECT_TRUE(renamed == PlayerSkinManager::kRemoved || catalogue->ContainsSkin(renamed)) << renamed;
    }
    // Looking up a missing category creates an empty list, so an absent category fails this check
    // just like an empty one.
    for (const auto& category : AvatarConfig::AvatarConfigCompact::CategoryNetworkMap) {
        EXPECT_FALSE(catalogue->skinsByCategory[category.name].empty()) << category.name;
    }
    EXPECT_FALSE(catalogue->skinsByCategory[catalogue->fullSkinCategoryName].empty());
}

// One entry of the item id file. The value is wider than the 16-bit code, so a number out of range
// reaches the test's own check.
struct ItemCode {
    std::string key;
    long long value = 0;
    static constexpr auto fields =
        std::tuple{json::Field("key", &ItemCode::key), json::Field("value", &ItemCode::value)};
};
struct ItemCodes {
    std::vector<ItemCode> pairs;
    static constexpr auto fields = std::tuple{json::Field("pairs", &ItemCodes::pairs)};
};

TEST_F(ShippedCatalogueTest, EveryCatalogueSkinHasAUniqueCode) {
    // The file is read here directly because the manager's id map keeps just the last code of a
    // repeated key, which would hide the repeats looked for.
    const std::optional<std::string> text =
        engine::AtomicFile::Read(avatardata::Folder() + "/" + avatardata::kItemIdsFile);
    ASSERT_TRUE(text);
    json::Result<ItemCodes> read = json::Read<ItemCodes>(*text);
    ASSERT_TRUE(read.ok()) << read.error();
    std::set<std::string> keys;
    std::set<long long> codes;
    for (const ItemCode& pair : read->pairs) {
        // The insert reports false when the key is already in the set, which is how a repeat is
        // found.
        EXPECT_TRUE(keys.insert(pair.key).second) << "repeated key " << pair.key;
        EXPECT_TRUE(codes.insert(pair.value).second) << "repeated code " << pair.value;
        // A code has to fit in 16 bits, and kNoCode is reserved, so no item may have it.
        EXPECT_TRUE(pair.value >= 0 && pair.value <= 65535 && pair.value != AvatarConfig::AvatarConfigCompact::kNoCode)
            << pair.key << " " << pair.value;
    }
    // Checked in one direction only: each catalogue skin needs a key, but the file may list keys
    // the catalogue does not have. The squished variants are filed elsewhere and are not asked
    // for.
    for (const auto& [id, skin] : catalogue->skinIdToSkin) EXPECT_TRUE(keys.contains(id)) << id << " has no code";
}

}  // namespace
