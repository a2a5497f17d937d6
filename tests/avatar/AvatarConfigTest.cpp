#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "avatar/AssetApi.h"
#include "avatar/AvatarConfig.h"
#include "platform/engine/Preferences.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Color32 = AvatarConfig::Color32;
using SkinText = AvatarConfig::SkinText;
using AvatarConfigTest = testsupport::EngineTest;

constexpr const char* kApe = "NFT/NFT Sets/Ape 12";

// An outfit as the closet leaves it stored: hair, a top taken off, a full
// skin, a name colour among settings in no sorted order, and two colours.
constexpr const char* kStored =
    R"({"_skinCategories":["Hair","Tops","Full Skins"],"_skinIds":["Hair/Bob Brown",null,"NFT/NFT Sets/Ape 12"],)"
    R"("avatarConfigTextAsset":null,"playerSettingsDictionary":{"Name":"#FF000080","Zeta":"z","Alpha":"a"},)"
    R"("colorSerializables":[{"r":224,"g":172,"b":105},{"r":255,"g":255,"b":255}],"fullSkin":"NFT/NFT Sets/Ape 12"})";

AvatarConfig Read(const std::string& text) {
    json::Result<std::optional<AvatarConfig>> read = AvatarConfig::FromJson(text);
    EXPECT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.ok() && read->has_value()) << text << " reads as none";
    return read.ok() && read->has_value() ? **read : AvatarConfig();
}

AvatarConfig Dressed(const SkinText& fullSkin) {
    AvatarConfig outfit;
    outfit.SetSkin("Hair", "Hair/Bob Brown");
    outfit.SetSkin("Tops", "Tops/Hoodie Red");
    outfit.colorSerializables = {{224, 172, 105}, {10, 20, 30}};
    outfit.playerSettingsDictionary = json::Value{{"Name", "#00FF00FF"}};
    if (fullSkin) outfit.SetFullSkin(fullSkin);
    return outfit;
}

TEST_F(AvatarConfigTest, TheStoredFormReadsAndWritesBackByteForByte) {
    const AvatarConfig outfit = Read(kStored);
    EXPECT_THAT(outfit.skinCategories(), ElementsAre("Hair", "Tops", "Full Skins"));
    EXPECT_THAT(outfit.skinIds(), ElementsAre("Hair/Bob Brown", std::nullopt, kApe));
    EXPECT_EQ(outfit.fullSkin(), kApe);
    EXPECT_EQ(outfit.GetColor(0), (Color32{224, 172, 105, 255}));
    EXPECT_EQ(outfit.playerSettingsDictionary["Name"], "#FF000080");
    EXPECT_EQ(outfit.ToJson(), kStored);
}

// Writing always names all six members; a missing full skin is written as
// null, and reading that null back puts the full-skin category on with no
// skin, which is all that changes.
TEST_F(AvatarConfigTest, AnOutfitWrittenAndReadBackIsTheSameOutfit) {
    EXPECT_EQ(Read(Dressed(kApe).ToJson()), Dressed(kApe));

    const std::string written = Dressed(std::nullopt).ToJson();
    EXPECT_EQ(written, R"({"_skinCategories":["Hair","Tops"],"_skinIds":["Hair/Bob Brown","Tops/Hoodie Red"],)"
                       R"("avatarConfigTextAsset":null,"playerSettingsDictionary":{"Name":"#00FF00FF"},)"
                       R"("colorSerializables":[{"r":224,"g":172,"b":105},{"r":10,"g":20,"b":30}],"fullSkin":null})");
    AvatarConfig expected = Dressed(std::nullopt);
    expected.SetFullSkin(std::nullopt);
    EXPECT_EQ(Read(written), expected);
    EXPECT_EQ(AvatarConfig().ToJson(),
              R"({"_skinCategories":[],"_skinIds":[],"avatarConfigTextAsset":null,"playerSettingsDictionary":{},)"
              R"("colorSerializables":[],"fullSkin":null})");
}

TEST_F(AvatarConfigTest, ReadingKeepsAnEmptyOutfitsValuesForWhatIsMissingOrNull) {
    struct Row {
        const char* name;
        std::string text;
        std::vector<SkinText> categories;
        std::vector<SkinText> ids;
        std::size_t colours;
    };
    const std::vector<Row> rows = {
        {"an empty object adds nothing", "{}", {}, {}, 0},
        {"null members",
         R"({"_skinCategories":null,"_skinIds":null,"playerSettingsDictionary":null,)"
         R"("colorSerializables":null})",
         {},
         {},
         0},
        {"unknown members are skipped", R"({"colorSerializables":[{"r":1,"g":2,"b":3}],"hat":{"a":[1]}})", {}, {}, 1},
        {"a text asset is dropped", R"({"avatarConfigTextAsset":{"name":"x"}})", {}, {}, 0},
        {"a null full skin puts the category on", R"({"fullSkin":null})", {"Full Skins"}, {std::nullopt}, 0},
        {"the full skin replaces the one the lists hold",
         R"({"_skinCategories":["Tops","Full Skins"],"_skinIds":["t",null],"fullSkin":"f"})",
         {"Tops", "Full Skins"},
         {"t", "f"},
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AvatarConfig outfit = Read(row.text);
        EXPECT_THAT(outfit.skinCategories(), ElementsAreArray(row.categories));
        EXPECT_THAT(outfit.skinIds(), ElementsAreArray(row.ids));
        EXPECT_EQ(outfit.colorSerializables.size(), row.colours);
        EXPECT_TRUE(outfit.playerSettingsDictionary.is_object());
        EXPECT_THAT(outfit.ToJson(), ::testing::HasSubstr(R"("avatarConfigTextAsset":null)"));
    }

    json::Result<std::optional<AvatarConfig>> none = AvatarConfig::FromJson("null");
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(*none, std::nullopt);
}

TEST_F(AvatarConfigTest, ATextThatIsNoOutfitFailsToRead) {
    for (const char* text : {"not json", "[]", "5", R"({"_skinIds":[1]})", R"({"_skinCategories":"Tops"})",
                             R"({"playerSettingsDictionary":{"Name":5}})", R"({"playerSettingsDictionary":[]})",
                             R"({"colorSerializables":[{"r":256}]})", R"({"fullSkin":7})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(AvatarConfig::FromJson(text).ok());
    }
}

// A category is put on once and keeps its place; the full skin is the
// skin of its own category.
TEST_F(AvatarConfigTest, SkinsAndTheFullSkinKeepTheirCategorysPlace) {
    AvatarConfig outfit;
    EXPECT_EQ(outfit.GetSkin("Tops"), std::nullopt);
    EXPECT_EQ(outfit.fullSkin(), std::nullopt);

    outfit.SetSkin("Tops", "Tops/A");
    outfit.SetFullSkin(kApe);
    outfit.SetSkin("Tops", "Tops/B");
    EXPECT_THAT(outfit.skinCategories(), ElementsAre("Tops", "Full Skins"));
    EXPECT_THAT(outfit.skinIds(), ElementsAre("Tops/B", kApe));
    EXPECT_EQ(outfit.GetSkin("Tops"), "Tops/B");
    EXPECT_EQ(outfit.fullSkin(), kApe);
    EXPECT_EQ(outfit.GetSkin("Full Skins"), kApe);

    // Taking a skin off leaves its category in place.
    outfit.SetSkin("Tops", std::nullopt);
    outfit.SetFullSkin(std::nullopt);
    EXPECT_THAT(outfit.skinCategories(), ElementsAre("Tops", "Full Skins"));
    EXPECT_THAT(outfit.skinIds(), ElementsAre(std::nullopt, std::nullopt));
    EXPECT_EQ(outfit.fullSkin(), std::nullopt);
}

TEST_F(AvatarConfigTest, SetDefaultPutsEveryDefaultOnButTheExcludedCategory) {
    AvatarConfig empty;
    AvatarConfig::SetDefault(empty, "");
    EXPECT_THAT(empty.skinCategories(),
                ElementsAre("Tops", "Bottoms", "Shoes", "Hats", "Sunglasses", "Glasses", "Neck", "Onepieces", "Sets"));
    EXPECT_THAT(empty.skinIds(),
                ElementsAre("Tops/Tee V Neck White", "Bottoms/Pants Denim Black", "Shoes/Sneakers White", std::nullopt,
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt));

    AvatarConfig worn;
    worn.SetSkin("Hair", "Hair/Bob Brown");
    worn.SetSkin("Tops", "Tops/Hoodie Red");
    worn.SetSkin("Hats", "Hats/Cap");
    worn.SetFullSkin(kApe);
    AvatarConfig::SetDefault(worn, "Tops");
    EXPECT_THAT(worn.skinCategories(), ElementsAre("Hair", "Tops", "Hats", "Full Skins", "Bottoms", "Shoes",
                                                   "Sunglasses", "Glasses", "Neck", "Onepieces", "Sets"));
    EXPECT_EQ(worn.GetSkin("Tops"), "Tops/Hoodie Red");
    EXPECT_EQ(worn.GetSkin("Hats"), std::nullopt);
    EXPECT_EQ(worn.GetSkin("Hair"), "Hair/Bob Brown") << "hair has no default";
    EXPECT_EQ(worn.fullSkin(), kApe) << "the full skin has no default";
    EXPECT_EQ(worn.GetSkin("Shoes"), "Shoes/Sneakers White");
}

// Past the stored colours every slot reads as opaque white, as a stored
// white does: only the count tells them apart.
TEST_F(AvatarConfigTest, GetColorIsTheStoredColourOpaqueAndWhitePastTheStoredOnes) {
    AvatarConfig outfit;
    outfit.colorSerializables = {{224, 172, 105}, {255, 255, 255}};
    EXPECT_EQ(outfit.GetColor(0), (Color32{224, 172, 105, 255}));
    EXPECT_EQ(outfit.GetColor(1), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(outfit.GetColor(2), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(outfit.GetColor(5), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(AvatarConfig().GetColor(0), (Color32{255, 255, 255, 255}));
}

// The spawn code reads the stored outfit; a text it cannot read is its
// failure to report, and the text stays stored.
TEST_F(AvatarConfigTest, GetAvatarConfigReadsTheStoredOutfit) {
    struct Row {
        const char* name;
        std::optional<std::string> stored;
        bool ok;
        std::optional<AvatarConfig> outfit;
    };
    const std::vector<Row> rows = {
        {"nothing stored is an empty outfit", std::nullopt, true, AvatarConfig()},
        {"a stored null is none", "null", true, std::nullopt},
        {"a stored outfit", kStored, true, Read(kStored)},
        {"a text that is no outfit", "{\"_skinIds\":5}", false, std::nullopt},
        {"a text that is no JSON", "not json", false, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Preferences::DeleteKey(AvatarConfig::kPreferenceKey);
        if (row.stored) engine::Preferences::SetString(AvatarConfig::kPreferenceKey, *row.stored);

        json::Result<std::optional<AvatarConfig>> read = AssetApi::GetAvatarConfig();
        ASSERT_EQ(read.ok(), row.ok) << read.error();
        if (read.ok()) {
            EXPECT_EQ(*read, row.outfit);
        } else {
            EXPECT_FALSE(read.error().empty());
        }
        EXPECT_EQ(engine::Preferences::HasKey(AvatarConfig::kPreferenceKey), row.stored.has_value());
        if (row.stored) {
            EXPECT_EQ(engine::Preferences::GetString(AvatarConfig::kPreferenceKey), *row.stored);
        }
    }
}

}  // namespace
