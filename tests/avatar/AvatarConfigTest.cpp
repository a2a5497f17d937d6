/*
 * Checks the full outfit: its stored JSON, the skins and colours it holds, and what the player and
 * the spawn code make of it. Categories and ids are two lists matched by index, and the full skin
 * is simply the id under the category "Full Skins", so setting one shows in the other. Text goes
 * in through FromJson and out through ToJson; saveAvatarConfig puts it in the preferences, where
 * AssetApi::GetAvatarConfig finds it. Reading has three outcomes that the tests keep apart: an
 * outfit, none for a JSON null, and a failure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "avatar/AssetApi.h"
#include "avatar/AvatarConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Text.h"
#include "player/Player_Controller_Mobile.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Color32 = AvatarConfig::Color32;
using SkinText = AvatarConfig::SkinText;
using AvatarConfigTest = testsupport::EngineTest;

// The JSON texts in this file spell the same name out, so a change here has to be made there too.
constexpr const char* kApe = "NFT/NFT Sets/Ape 12";

// An outfit as the closet leaves it stored: hair, a top taken off, a full
// skin, a name colour among settings in no sorted order, and two colours.
constexpr const char* kStored =
    R"({"_skinCategories":["Hair","Tops","Full Skins"],"_skinIds":["Hair/Bob Brown",null,"NFT/NFT Sets/Ape 12"],)"
    R"("avatarConfigTextAsset":null,"playerSettingsDictionary":{"Name":"#FF000080","Zeta":"z","Alpha":"a"},)"
    R"("colorSerializables":[{"r":224,"g":172,"b":105},{"r":255,"g":255,"b":255}],"fullSkin":"NFT/NFT Sets/Ape 12"})";

// Unwraps both layers of a read: the result, which may be a failure, and the optional inside it,
// which is none for the text null. A function that returns a value cannot use ASSERT, so a bad
// text is reported and an empty outfit returned for the test to go on with.
AvatarConfig Read(const std::string& text) {
    json::Result<std::optional<AvatarConfig>> read = AvatarConfig::FromJson(text);
    EXPECT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.ok() && read->has_value()) << text << " reads as none";
    return read.ok() && read->has_value() ? **read : AvatarConfig();
}

// Two skins, two colours and one setting, with the full skin as the part that varies.
AvatarConfig Dressed(const SkinText& fullSkin) {
    AvatarConfig outfit;
    outfit.SetSkin("Hair", "Hair/Bob Brown");
    outfit.SetSkin("Tops", "Tops/Hoodie Red");
    outfit.colorSerializables = {{224, 172, 105}, {10, 20, 30}};
    outfit.playerSettingsDictionary = json::Value{{"Name", "#00FF00FF"}};
    // Without the check, none would still put the Full Skins category on, with no skin. Leaving
    // the call out keeps the category away altogether, and the test of the written form depends on
    // that difference.
    if (fullSkin) outfit.SetFullSkin(fullSkin);
    return outfit;
}

TEST_F(AvatarConfigTest, TheStoredFormReadsAndWritesBackByteForByte) {
    const AvatarConfig outfit = Read(kStored);
    EXPECT_THAT(outfit.skinCategories(), ElementsAre("Hair", "Tops", "Full Skins"));
    EXPECT_THAT(outfit.skinIds(), ElementsAre("Hair/Bob Brown", std::nullopt, kApe));
    EXPECT_EQ(outfit.fullSkin(), kApe);
    // The stored colour has three channels; the alpha of 255 is added by GetColor.
    EXPECT_EQ(outfit.GetColor(0), (Color32{224, 172, 105, 255}));
    EXPECT_EQ(outfit.playerSettingsDictionary["Name"], "#FF000080");
    // The settings stand as Name, Zeta, Alpha, so a reader or writer that sorted the keys would
    // fail here.
    EXPECT_EQ(outfit.ToJson(), kStored);
}

// Writing always names all six members; a missing full skin is written as
// null, and reading that null back puts the full-skin category on with no
// skin, which is all that changes.
TEST_F(AvatarConfigTest, AnOutfitWrittenAndReadBackIsTheSameOutfit) {
    // With a full skin on, the round trip is exact, as the category is already in the lists before
    // writing.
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
    // A missing fullSkin and a null one differ: "{}" leaves both lists empty, while the null adds
    // Full Skins with no id. In the last row the lists already hold the category at index 1, so
    // "f" fills that place and nothing is appended.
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
        // Holds for the null settings as well: they read as an empty object, and code that looks
        // up a key needs no null check first.
        EXPECT_TRUE(outfit.playerSettingsDictionary.is_object());
        EXPECT_THAT(outfit.ToJson(), ::testing::HasSubstr(R"("avatarConfigTextAsset":null)"));
    }

    // A JSON null is a successful read without an outfit, so a caller has to check ok() and then
    // has_value().
    json::Result<std::optional<AvatarConfig>> none = AvatarConfig::FromJson("null");
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(*none, std::nullopt);
}

// One bad member fails the whole text; there is no partial outfit. The last two texts have lists
// of unequal length, two categories with one id and ids with no categories. The compact record is
// more lenient and only drops the unpaired codes.
TEST_F(AvatarConfigTest, ATextThatIsNoOutfitFailsToRead) {
    for (const char* text :
         {"not json", "[]", "5", R"({"_skinIds":[1]})", R"({"_skinCategories":"Tops"})",
          R"({"playerSettingsDictionary":{"Name":5}})", R"({"playerSettingsDictionary":[]})",
          R"({"colorSerializables":[{"r":256}]})", R"({"fullSkin":7})",
          R"({"_skinCategories":["Tops","Hair"],"_skinIds":["Tops/A"]})", R"({"_skinIds":["Tops/A"]})"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(AvatarConfig::FromJson(text).ok());
    }
}

// A category is put on once and keeps its place; the full skin is the
// skin of its own category.
TEST_F(AvatarConfigTest, SkinsAndTheFullSkinKeepTheirCategorysPlace) {
    AvatarConfig outfit;
    // A category never put on and one whose skin was taken off both give none; only
    // skinCategories() tells them apart.
    EXPECT_EQ(outfit.GetSkin("Tops"), std::nullopt);
    EXPECT_EQ(outfit.fullSkin(), std::nullopt);

    outfit.SetSkin("Tops", "Tops/A");
    outfit.SetFullSkin(kApe);
    // The second skin for Tops replaces the first at index 0 and does not move behind Full Skins,
    // which was added in between.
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
    // On an empty outfit the defaults alone decide the order: nine categories, the first three
    // with a skin and the other six put on with none.
    AvatarConfig empty;
    AvatarConfig::SetDefault(empty, "");
    EXPECT_THAT(empty.skinCategories(),
                ElementsAre("Tops", "Bottoms", "Shoes", "Hats", "Sunglasses", "Glasses", "Neck", "Onepieces", "Sets"));
    EXPECT_THAT(empty.skinIds(),
                ElementsAre("Tops/Tee V Neck White", "Bottoms/Pants Denim Black", "Shoes/Sneakers White", std::nullopt,
                            std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt));

    // Covers the ways a category can fare: Tops is excluded and keeps its hoodie, Hats is worn but
    // defaults to none and loses its cap, Hair and Full Skins have no default and stay as they
    // are. Categories already there keep their places, and the missing ones are appended after
    // them.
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
    // ok and outfit are separate because a stored null and an unreadable text both come without an
    // outfit, but only the second is a failure.
    struct Row {
        const char* name;
        std::optional<std::string> stored;
        bool ok;
        std::optional<AvatarConfig> outfit;
    };
    // Nothing stored and a stored null differ: the first gives an empty outfit, the second none,
    // so even a successful read may have no value to use.
    const std::vector<Row> rows = {
        {"nothing stored is an empty outfit", std::nullopt, true, AvatarConfig()},
        {"a stored null is none", "null", true, std::nullopt},
        {"a stored outfit", kStored, true, Read(kStored)},
        {"a text that is no outfit", "{\"_skinIds\":5}", false, std::nullopt},
        {"a text that is no JSON", "not json", false, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The key is removed first, so that the row with nothing stored does not find a text left
        // by an earlier one.
        engine::Preferences::DeleteKey(AvatarConfig::kPreferenceKey);
        if (row.stored) engine::Preferences::SetString(AvatarConfig::kPreferenceKey, *row.stored);

        json::Result<std::optional<AvatarConfig>> read = AssetApi::GetAvatarConfig();
        ASSERT_EQ(read.ok(), row.ok) << read.error();
        if (read.ok()) {
            EXPECT_EQ(*read, row.outfit);
        } else {
            EXPECT_FALSE(read.error().empty());
        }
        // Reading must not write: a missing key is still missing afterwards, and a stored text,
        // readable or not, stays as it was.
        EXPECT_EQ(engine::Preferences::HasKey(AvatarConfig::kPreferenceKey), row.stored.has_value());
        if (row.stored) {
            EXPECT_EQ(engine::Preferences::GetString(AvatarConfig::kPreferenceKey), *row.stored);
        }
    }
}

}  // namespace

// Setting a colour past the stored ones pads the slots before it with
// white, which then reads as a slot never set does; the alpha given is not
// kept.
TEST_F(AvatarConfigTest, SetColorPadsWithWhiteAndStoresTheColourOpaque) {
    // The alpha of 128 is there to be dropped; each read below expects 255.
    const Color32 half{200, 100, 50, 128};
    struct Row {
        const char* name;
        std::vector<AvatarConfig::ColorSerializable> before;
        std::size_t index;
        std::vector<AvatarConfig::ColorSerializable> after;
    };
    // Setting index 3 with one colour stored fills slots 1 and 2 with white and leaves four
    // colours. Index 0 on an empty outfit needs no padding, and index 1 needs one white in slot 0.
    // A slot already stored is overwritten and the count stays the same.
    const std::vector<Row> rows = {
        {"past the end pads with white", {{1, 2, 3}}, 3, {{1, 2, 3}, {255, 255, 255}, {255, 255, 255}, {200, 100, 50}}},
        {"on an empty outfit", {}, 0, {{200, 100, 50}}},
        {"hair only pads the skin", {}, 1, {{255, 255, 255}, {200, 100, 50}}},
        {"a stored slot is replaced", {{1, 2, 3}, {4, 5, 6}}, 0, {{200, 100, 50}, {4, 5, 6}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AvatarConfig outfit;
        outfit.colorSerializables = row.before;
        outfit.SetColor(row.index, half);
        EXPECT_EQ(outfit.colorSerializables, row.after);
        EXPECT_EQ(outfit.GetColor(row.index), (Color32{200, 100, 50, 255}));
    }
    // Slot 1 is stored padding in one outfit and does not exist in the other, yet both read as
    // opaque white.
    AvatarConfig padded;
    padded.SetColor(2, half);
    EXPECT_EQ(padded.GetColor(1), AvatarConfig().GetColor(1));
}

// Clearing keeps every category in its place: what is not kept wears
// nothing, and the ids go only at the next Validate.
TEST_F(AvatarConfigTest, ClearAllSkinsTakesOffAllButTheKeptCategories) {
    // The third category is null and still has an id, Odd/One. Reading keeps such a pair, which
    // lets the test show how clearing treats it.
    AvatarConfig outfit = Read(
        R"({"_skinCategories":["Hair","Tops",null,"Full Skins"],"_skinIds":["Hair/Bob","Tops/A","Odd/One","NFT/NFT Sets/Ape 12"]})");
    const std::vector<std::string> hairOnly = {"Hair"};
    AvatarConfig kept = outfit.Clone();
    // The null category matches no kept name, so Odd/One goes as well. The full skin has no
    // exemption: it stays on only if "Full Skins" is among the kept categories.
    kept.ClearAllSkins(hairOnly);
    EXPECT_THAT(kept.skinCategories(), ElementsAre("Hair", "Tops", std::nullopt, "Full Skins"));
    EXPECT_THAT(kept.skinIds(), ElementsAre("Hair/Bob", std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(kept.fullSkin(), std::nullopt);
    EXPECT_TRUE(kept.IsUsingSkin("Hair/Bob"));
    EXPECT_FALSE(kept.IsUsingSkin("Tops/A"));

    AvatarConfig none = outfit.Clone();
    none.ClearAllSkins({});
    EXPECT_THAT(none.skinIds(), ElementsAre(std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    // All four places remain, so the indexes of the two lists still match after everything is
    // taken off.
    EXPECT_EQ(none.skinCategories().size(), 4u);

    // The source is untouched by what its clones went through.
    EXPECT_TRUE(outfit.IsUsingSkin("Tops/A"));
    EXPECT_TRUE(outfit.IsUsingSkin("Odd/One"));
    // Tops/a and Tops/A differ only in case and count as different skins.
    EXPECT_FALSE(outfit.IsUsingSkin("Tops/a")) << "ids compare exactly";
    EXPECT_FALSE(outfit.IsUsingSkin(""));
}

// A clone's lists and settings are its own.
TEST_F(AvatarConfigTest, ACloneChangesApartFromItsSource) {
    // One change is made to each kind of content: the skin lists, the colours and the settings.
    // Any storage shared between the two outfits would show up in the source's values below.
    AvatarConfig source = Dressed(kApe);
    AvatarConfig clone = source.Clone();
    EXPECT_EQ(clone, source);
    clone.SetSkin("Tops", "Tops/Other");
    clone.SetColor(0, {1, 2, 3, 255});
    clone.playerSettingsDictionary["Name"] = "#000000FF";
    EXPECT_EQ(source.GetSkin("Tops"), "Tops/Hoodie Red");
    EXPECT_EQ(source.GetColor(0), (Color32{224, 172, 105, 255}));
    EXPECT_EQ(source.playerSettingsDictionary["Name"], "#00FF00FF");
}

TEST_F(AvatarConfigTest, ToStringListsEveryIdInOrderWithNoneAsNothing) {
    EXPECT_EQ(AvatarConfig().ToString(), "");
    AvatarConfig outfit;
    outfit.SetSkin("Hair", "Hair/Bob");
    outfit.SetSkin("Tops", std::nullopt);
    outfit.SetSkin("Shoes", "Shoes/Boots");
    // Each id is followed by " : ", the last one included, and categories are not named. Taken-off
    // Tops adds only its separator, which is why two stand side by side in the middle.
    EXPECT_EQ(outfit.ToString(), "Hair/Bob :  : Shoes/Boots : ");
}

// Changed categories come from both sides, each once, in the order first
// met: this outfit's positions, then the other's. A category one outfit
// lacks wears nothing there.
TEST_F(AvatarConfigTest, GetChangedCategoriesNamesEachDifferingCategoryOnce) {
    // SetSkin runs in the order given, so the list also fixes the category order that the
    // expectations rely on.
    const auto outfit = [](const std::vector<std::pair<const char*, SkinText>>& worn) {
        AvatarConfig made;
        for (const auto& [category, id] : worn) made.SetSkin(category, id);
        return made;
    };
    struct Row {
        const char* name;
        AvatarConfig mine, other;
        std::vector<SkinText> changed;
    };
    // Outfits are compared by category and not by position: the first row has the same skins in a
    // different order and no change. In the last row Shoes is missing from the other outfit, Tops
    // goes from A to B, and Hats is only in the other. Hats comes last in the result although it
    // stands first over there, because this outfit's categories are gone through first.
    const std::vector<Row> rows = {
        {"identical",
         outfit({{"Tops", "Tops/A"}, {"Hair", "Hair/Bob"}}),
         outfit({{"Hair", "Hair/Bob"}, {"Tops", "Tops/A"}}),
         {}},
        {"one swapped",
         outfit({{"Tops", "Tops/A"}, {"Hair", "Hair/Bob"}}),
         outfit({{"Tops", "Tops/B"}, {"Hair", "Hair/Bob"}}),
         {"Tops"}},
        {"only the other has it",
         outfit({{"Tops", "Tops/A"}}),
         outfit({{"Tops", "Tops/A"}, {"Hats", "Hats/Cap"}}),
         {"Hats"}},
        {"only this one has it",
         outfit({{"Neck", "Neck/Scarf"}, {"Tops", "Tops/A"}}),
         outfit({{"Tops", "Tops/A"}}),
         {"Neck"}},
        {"a none id equals a missing category",
         outfit({{"Tops", "Tops/A"}, {"Hats", std::nullopt}}),
         outfit({{"Tops", "Tops/A"}}),
         {}},
        {"both sides, this one's order first",
         outfit({{"Shoes", "Shoes/X"}, {"Tops", "Tops/A"}}),
         outfit({{"Hats", "Hats/Cap"}, {"Tops", "Tops/B"}}),
         {"Shoes", "Tops", "Hats"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The order is checked along with the names.
        EXPECT_THAT(row.mine.GetChangedCategories(row.other), ElementsAreArray(row.changed));
    }
}

TEST_F(AvatarConfigTest, SaveAvatarConfigStoresTheOutfitsJson) {
    // The full skin is needed for the comparison at the end. An outfit without the Full Skins
    // category would come back with it added and so not be equal.
    const AvatarConfig outfit = Dressed(kApe);
    AvatarConfig::saveAvatarConfig(outfit);
    EXPECT_EQ(engine::Preferences::GetString(AvatarConfig::kPreferenceKey), outfit.ToJson());
    json::Result<std::optional<AvatarConfig>> stored = AssetApi::GetAvatarConfig();
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(*stored, outfit);
}

// The name label takes the "Name" setting's colour on the room's player:
// white without one, transparent when the text is no colour.
TEST_F(AvatarConfigTest, ApplyNameColorsColoursTheNameLabelOfTheRoomsPlayer) {
    // The label is checked on a real player made from the networked template, and a frame is run
    // before its component is looked up.
    engine::GameObject& made = engine::Instantiate(scenes::NetworkedPlayerTemplate());
    RunFrames(1);
    auto* player = made.GetComponent<Player_Controller_Mobile>();
    ASSERT_NE(player, nullptr);
    // Each row writes to the label through this reference, so the test stops here if it is not
    // set.
    ASSERT_TRUE(player->playerName);
    struct Row {
        const char* name;
        std::optional<json::Value> setting;
        engine::Color32 shown;
    };
    // In #FF000080 the last two digits are the alpha, 0x80 or 128. The short #0F0 doubles each
    // digit to 00FF00 and, having no alpha, is opaque. Colour words are not understood, so "red"
    // gives transparent black, the same as a setting that is a number.
    const std::vector<Row> rows = {
        {"the closet's red at half alpha", json::Value("#FF000080"), {255, 0, 0, 128}},
        {"no setting is white", std::nullopt, {255, 255, 255, 255}},
        {"a short form", json::Value("#0F0"), {0, 255, 0, 255}},
        {"a text that is no colour", json::Value("red"), {0, 0, 0, 0}},
        {"a setting that is no text", json::Value(5), {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AvatarConfig outfit;
        // A second setting with a colour of its own shows that only the entry under kNameSetting
        // is used; taking this one would give opaque black, which no row expects.
        outfit.playerSettingsDictionary["Other"] = "#000000FF";
        if (row.setting) outfit.playerSettingsDictionary[AvatarConfig::kNameSetting] = *row.setting;
        // Both colours start from a half-transparent grey that no row expects, so a call that
        // leaves either of them alone cannot pass, nor can a value left by the row before.
        player->usernameColor = engine::Color{0.5f, 0.5f, 0.5f, 0.5f};
        player->playerName->SetColor(engine::Color{0.5f, 0.5f, 0.5f, 0.5f});
        outfit.ApplyNameColors(*player);
        // Channels are compared as bytes, which avoids float rounding: the alpha of 128 is 128/255
        // as a float and not exactly 0.5. The player's field and the label's own colour are set
        // separately, so both are checked.
        EXPECT_EQ(engine::Color32::FromColor(player->usernameColor), row.shown);
        EXPECT_EQ(engine::Color32::FromColor(player->playerName->color()), row.shown);
    }
}
