/*
 * Checks the compact form in which an outfit crosses a room: its JSON bytes, how strictly they are
 * read, and the conversion from and to a full outfit. The record tests work on the bytes alone.
 * The conversion tests load an item id map in their fixture, turn an outfit into parallel lists of
 * category and skin codes, and follow it over the bytes and back. The choice of fixture matters,
 * since skin ids have codes only while a map is loaded. The last test adds the room component that
 * registers the record and sends one from client to client.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/PhotonSerializer.h"
#include "avatar/AvatarConfig.h"
#include "avatar/NetworkAvatarConfigManager.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/realtime/CustomTypes.h"
#include "rooms/Pellmoor_Network.h"
#include "support/EngineFixture.h"
#include "support/ItemIdMap.h"
#include "support/SharedRoomFixture.h"

namespace {

using Compact = AvatarConfig::AvatarConfigCompact;
using AvatarConfigCompactTest = testsupport::EngineTest;

// Copies byte for byte without decoding, so that expectations can be written as JSON text and a
// mismatch prints readably.
std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The opposite of Text. The iterators do not convert to bytes, so the braces pick the vector's
// range constructor; nothing is appended, and "{}" gives exactly two bytes.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

Compact Worn() {
    Compact worn;
    worn.S = std::vector<std::uint16_t>{0, 1, 2};
    // kNoCode travels as the plain number 65534, one below the highest code that reading accepts.
    worn.I = std::vector<std::uint16_t>{12, 40, Compact::kNoCode};
    worn.P = json::Value{{"Name", "#FF8800"}};
    worn.C = std::vector<AvatarConfig::ColorSerializable>{{255, 128, 0}, {1, 2, 3}};
    worn.F = "nft:outfit-7";
    return worn;
}

// The whole text is compared, so the order S, I, P, C, F and the absence of spaces belong to the
// form. Empty lists and empty settings are still written; F is the one member that disappears when
// it has no value.
TEST_F(AvatarConfigCompactTest, TheWireFormIsTheRecordsJsonWithNoneLeftOut) {
    struct Row {
        const char* name;
        Compact record;
        std::string wire;
    };
    // Only the name differs from the row before. In UTF-8 the ë takes two bytes, yet a single ? is
    // expected: the replacement goes by character, not by byte.
    Compact withAccent = Worn();
    withAccent.P = json::Value{{"Name", "Zoë"}};
    const std::vector<Row> rows = {
        {"a fresh record has every member but the full skin", Compact(), R"({"S":[],"I":[],"P":{},"C":[]})"},
        {"a worn outfit", Worn(),
         R"({"S":[0,1,2],"I":[12,40,65534],"P":{"Name":"#FF8800"},"C":[{"r":255,"g":128,"b":0},{"r":1,"g":2,"b":3}],)"
         R"("F":"nft:outfit-7"})"},
        {"a character beyond ASCII travels as ?", withAccent,
         R"({"S":[0,1,2],"I":[12,40,65534],"P":{"Name":"Zo?"},"C":[{"r":255,"g":128,"b":0},{"r":1,"g":2,"b":3}],)"
         R"("F":"nft:outfit-7"})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Text(Compact::Serialize(row.record)), row.wire);
    }
}

// Missing and null come to the same thing: the member has the value that Compact() gives it. A
// sender may therefore leave members out without the receiver having to tell the two cases apart.
TEST_F(AvatarConfigCompactTest, ReadingKeepsAFreshRecordsValuesForWhatIsMissingOrNull) {
    struct Row {
        const char* name;
        std::string wire;
        Compact expected;
    };
    Compact onlySkins;
    onlySkins.S = std::vector<std::uint16_t>{4};
    onlySkins.F = "nft:outfit-7";
    const std::vector<Row> rows = {
        {"an empty object", "{}", Compact()},
        {"nulls everywhere", R"({"S":null,"I":null,"P":null,"C":null,"F":null})", Compact()},
        {"some members", R"({"S":[4],"F":"nft:outfit-7"})", onlySkins},
        {"everything", Text(Compact::Serialize(Worn())), Worn()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Compact::Deserialize(Bytes(row.wire)), row.expected);
    }
}

// A peer's text that is no record is refused, the message naming the member
// and the fault.
TEST_F(AvatarConfigCompactTest, ATextThatIsNoRecordIsRefusedNamingMemberAndFault) {
    struct Row {
        const char* name;
        std::string wire;
        std::string message;
    };
    // Builds a JSON array of equal entries: list(3, "0") gives [0,0,0].
    auto list = [](std::size_t entries, const std::string& entry) {
        std::string text = "[";
        // The parentheses matter, as + binds tighter than ?: does. Without them the first entry
        // would be lost, and list(2, "0") would give [,0].
        for (std::size_t i = 0; i < entries; ++i) text += (i == 0 ? "" : ",") + entry;
        return text + "]";
    };
    // Builds an object whose keys are the running numbers, so settings(2) gives {"0":"x","1":"x"}.
    // Distinct keys are needed for the object to hold as many settings as were asked for.
    auto settings = [](std::size_t count) {
        std::string text = "{";
        for (std::size_t i = 0; i < count; ++i) text += (i == 0 ? "\"" : ",\"") + std::to_string(i) + "\":\"x\"";
        return text + "}";
    };
    // The quoted path leads to the exact spot: I[1] is the second skin code, C[0].g the green of
    // the first colour, P.Name a setting by its key. The size rows go one past each limit, 257
    // against 256 and 65 against 64, and the record after the loop sits exactly on the limits.
    const std::vector<Row> rows = {
        {"not JSON", "not json", "syntax error"},
        {"a list", "[1]", "expected an object, got an array"},
        {"a number", "5", "expected an object, got 5"},
        {"a text", R"("S")", "expected an object, got a string"},
        {"null", "null", "expected an object, got null"},
        {"codes of another kind", R"({"S":"Tops"})", R"("S": expected an array, got a string)"},
        {"a code of another kind", R"({"I":[12,"Hair/Bob"]})", R"("I[1]": expected an integer, got a string)"},
        {"settings of another kind", R"({"P":[1]})", R"("P": expected an object)"},
        {"a setting that is no text", R"({"P":{"Name":5}})", R"("P.Name": expected a string)"},
        {"colours of another kind", R"({"C":{"r":1}})", R"("C": expected an array, got an object)"},
        {"a full skin of another kind", R"({"F":7})", R"("F": expected a string, got 7)"},
        {"a fractional code", R"({"S":[0,1.5]})", R"("S[1]": expected an integer, got 1.5)"},
        {"a fractional channel", R"({"C":[{"r":0.5}]})", R"("C[0].r": expected an integer, got 0.5)"},
        {"a code past 65535", R"({"S":[70000]})", R"("S[0]": 70000 is out of range (0 to 65535))"},
        {"a negative code", R"({"I":[-1]})", R"("I[0]": -1 is out of range (0 to 65535))"},
        {"a channel past 255", R"({"C":[{"r":1,"g":256}]})", R"("C[0].g": 256 is out of range (0 to 255))"},
        {"a negative channel", R"({"C":[{"b":-3}]})", R"("C[0].b": -3 is out of range (0 to 255))"},
        {"257 category codes", R"({"S":)" + list(257, "0") + "}", R"("S": 257 entries, more than 256)"},
        {"257 skin codes", R"({"I":)" + list(257, "1") + "}", R"("I": 257 entries, more than 256)"},
        {"257 colours", R"({"C":)" + list(257, "{}") + "}", R"("C": 257 entries, more than 256)"},
        {"65 settings", R"({"P":)" + settings(65) + "}", R"("P": 65 settings, more than 64)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only ReadFailure is caught, so any other exception escapes and fails the test.
        // ADD_FAILURE does not stop the loop, and the remaining rows still run when one text is
        // wrongly accepted.
        try {
            Compact::Deserialize(Bytes(row.wire));
            ADD_FAILURE() << "read";
        } catch (const PhotonSerializer::ReadFailure& e) {
            // A row gives only the part of the message that counts, such as "syntax error", and
            // leaves the text around it open.
            EXPECT_THAT(e.what(), ::testing::HasSubstr(row.message));
        }
    }

    // At the limits a record is read.
    const std::string atLimits = R"({"S":)" + list(256, "0") + R"(,"I":)" + list(256, "65535") + R"(,"C":)" +
                                 list(256, R"({"r":255,"g":0,"b":255})") + R"(,"P":)" + settings(64) + "}";
    // Not throwing is the main point here. The codes include 65535 and the channels 0 and 255, so
    // the ends of both value ranges are covered along with the sizes.
    const Compact read = Compact::Deserialize(Bytes(atLimits));
    EXPECT_EQ(read.S->size(), 256u);
    EXPECT_EQ(read.P.size(), 64u);
}

// With the item id map of the tests loaded, as the start scene loads the
// shipped one.
class AvatarConfigCompactMapTest : public testsupport::EngineTest {
protected:
    // An override replaces the base's SetUp, so the base has to be called by hand, and first. A
    // failed ASSERT here returns from SetUp, and the framework then skips the test body.
    void SetUp() override {
        EngineTest::SetUp();
        engine::TextAsset* map = engine::TextAsset::Load(testsupport::ItemIdMapPath());
        ASSERT_NE(map, nullptr);
        testsupport::MakeIdMapManager(map);
        // The five entries are the ids that the rows below find codes for: Shoes/Boots is 3,
        // Hair/Bob 7, Tops/Hoodie Red 12, Bottoms/Jeans 40 and Full Skins/Astronaut 100. A changed
        // map shows up here before it confuses the rows.
        ASSERT_EQ(NetworkAvatarConfigManager::IdsLocalMap().size(), 5u);
    }
};

using Pairs = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The outfit's categories and ids side by side.
Pairs PairsOf(const AvatarConfig& outfit) {
    Pairs pairs;
    // Categories and ids belong together by index, so equal lengths are checked at each use of
    // this helper.
    EXPECT_EQ(outfit.skinCategories().size(), outfit.skinIds().size());
    for (std::size_t i = 0; i < outfit.skinIds().size(); ++i) {
        pairs.emplace_back(outfit.skinCategories()[i].value_or("<none>"), outfit.skinIds()[i]);
    }
    return pairs;
}

// Categories and ids travel as their codes, an id without one as kNoCode,
// which arrives as nothing worn; the full skin arrives by name. Settings and
// colours travel as they are.
TEST_F(AvatarConfigCompactMapTest, AnOutfitTravelsAsCodesAndComesBackWithItsSkinsAndFullSkin) {
    struct Row {
        const char* name;
        Pairs worn;
        std::vector<std::uint16_t> categoryCodes;
        std::vector<std::uint16_t> skinCodes;
        std::optional<std::string> fullSkin;
        Pairs arrived;
    };
    // Taken together, the rows fix the category codes: Tops 0, Bottoms 1, Hair 2, Shoes 3, Full
    // Skins 4, Onepieces 5, Glasses 6, Sunglasses 7, Neck 8, Hats 9, Sets 10. An id without a code
    // keeps its place as kNoCode, while a category without a code takes its whole pair out. Full
    // Skins is in each arrived list, at the end when the sender had not put it on. Shoes/Boots
    // under Sets shows that an id's code does not depend on its category.
    const std::vector<Row> rows = {
        {"three coded skins, no full skin",
         {{"Tops", "Tops/Hoodie Red"}, {"Bottoms", "Bottoms/Jeans"}, {"Hair", "Hair/Bob"}},
         {0, 1, 2},
         {12, 40, 7},
         std::nullopt,
         {{"Tops", "Tops/Hoodie Red"},
          {"Bottoms", "Bottoms/Jeans"},
          {"Hair", "Hair/Bob"},
          {"Full Skins", std::nullopt}}},
        {"a full skin that is an outfit key without a code",
         {{"Hair", "Hair/Bob"}, {"Full Skins", "nft:ape"}},
         {2, 4},
         {7, Compact::kNoCode},
         "nft:ape",
         {{"Hair", "Hair/Bob"}, {"Full Skins", "nft:ape"}}},
        {"a coded full skin",
         {{"Full Skins", "Full Skins/Astronaut"}},
         {4},
         {100},
         "Full Skins/Astronaut",
         {{"Full Skins", "Full Skins/Astronaut"}}},
        {"ids without codes and nothing worn arrive as nothing worn",
         {{"Shoes", "Shoes/Sandals"}, {"Onepieces", std::nullopt}, {"Glasses", "Glasses/Round"}},
         {3, 5, 6},
         {Compact::kNoCode, Compact::kNoCode, Compact::kNoCode},
         std::nullopt,
         {{"Shoes", std::nullopt},
          {"Onepieces", std::nullopt},
          {"Glasses", std::nullopt},
          {"Full Skins", std::nullopt}}},
        {"every other category",
         {{"Sunglasses", "a"}, {"Neck", "b"}, {"Hats", "c"}, {"Sets", "Shoes/Boots"}},
         {7, 8, 9, 10},
         {Compact::kNoCode, Compact::kNoCode, Compact::kNoCode, 3},
         std::nullopt,
         {{"Sunglasses", std::nullopt},
          {"Neck", std::nullopt},
          {"Hats", std::nullopt},
          {"Sets", "Shoes/Boots"},
          {"Full Skins", std::nullopt}}},
        {"a category without a code is passed over with its id",
         {{"Capes", "Hair/Bob"}, {"Tops", "Tops/Hoodie Red"}},
         {0},
         {12},
         std::nullopt,
         {{"Tops", "Tops/Hoodie Red"}, {"Full Skins", std::nullopt}}},
        {"an empty outfit", {}, {}, {}, std::nullopt, {{"Full Skins", std::nullopt}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AvatarConfig outfit;
        for (const auto& [category, skin] : row.worn) outfit.SetSkin(category, skin);
        outfit.colorSerializables = {{224, 172, 105}, {1, 2, 3}};
        outfit.playerSettingsDictionary = json::Value{{"Name", "#FF000080"}};

        Compact record;
        record.Init(outfit);
        EXPECT_EQ(record, Compact(outfit)) << "the outfit's constructor fills the same record";
        EXPECT_EQ(record.S, row.categoryCodes);
        EXPECT_EQ(record.I, row.skinCodes);
        EXPECT_EQ(record.F, row.fullSkin);
        EXPECT_EQ(record.P, outfit.playerSettingsDictionary);
        EXPECT_EQ(record.C, outfit.colorSerializables);

        // Back, as a receiver reads it off the wire.
        const AvatarConfig arrived = Compact::Deserialize(Compact::Serialize(record)).ConvertToAvatarConfig();
        EXPECT_EQ(PairsOf(arrived), row.arrived);
        // In the nft:ape row the skin code was kNoCode, so the name can only have come from F.
        EXPECT_EQ(arrived.fullSkin(), row.fullSkin);
        EXPECT_EQ(arrived.playerSettingsDictionary, outfit.playerSettingsDictionary);
        EXPECT_EQ(arrived.colorSerializables, outfit.colorSerializables);
    }
}

TEST_F(AvatarConfigCompactMapTest, AnEmptyRecordArrivesAsAnOutfitWithOnlyTheFullSkinCategory) {
    const AvatarConfig arrived = Compact::Deserialize(Bytes("{}")).ConvertToAvatarConfig();
    EXPECT_EQ(PairsOf(arrived), (Pairs{{"Full Skins", std::nullopt}}));
    EXPECT_TRUE(arrived.colorSerializables.empty());
    // The settings arrive as an empty object and not as null.
    EXPECT_EQ(arrived.playerSettingsDictionary, json::Value::object());
}

// Until a manager has parsed a map every id travels as kNoCode and every
// received id is nothing worn.
TEST_F(AvatarConfigCompactTest, WithoutAnItemIdMapNoIdHasACode) {
    AvatarConfig outfit;
    outfit.SetSkin("Tops", "Tops/Hoodie Red");
    // The same id travels as 12 in the tests that load the map.
    EXPECT_EQ(Compact(outfit).I, std::vector<std::uint16_t>{Compact::kNoCode});
    // The opposite direction: skin code 12 finds no id, but category code 0 still becomes Tops,
    // since category codes do not depend on the map.
    Compact coded;
    coded.S = std::vector<std::uint16_t>{0};
    coded.I = std::vector<std::uint16_t>{12};
    EXPECT_EQ(PairsOf(coded.ConvertToAvatarConfig()), (Pairs{{"Tops", std::nullopt}, {"Full Skins", std::nullopt}}));
}

// What a peer with a newer table, or a faulty one, may send: the pairs that
// cannot be taken into an outfit are dropped, each drop with a warning; the
// full skin then arrives by name.
TEST_F(AvatarConfigCompactMapTest, ConversionDropsThePairsItCannotTakeWithAWarning) {
    struct Row {
        const char* name;
        std::vector<std::uint16_t> S;
        std::vector<std::uint16_t> I;
        Pairs arrived;
        std::vector<std::string> warnings;
    };
    // Pairs are taken from the front up to the shorter list, so {0, 1, 2} with {12} leaves Tops
    // alone, and a single warning covers both dropped pairs. For a repeated category the first
    // pair wins, 12 over 40, unlike SetSkin, where the later skin replaces the earlier. In the
    // last row code 100 would be the astronaut, but F takes over that place.
    const std::vector<Row> rows = {
        {"an unknown category code",
         {99, 0, 2},
         {12, 12, 7},
         {{"Tops", "Tops/Hoodie Red"}, {"Hair", "Hair/Bob"}, {"Full Skins", "nft:ape"}},
         {"AvatarConfigCompact: the category code 99 is unknown; its pair is dropped"}},
        {"more categories than ids",
         {0, 1, 2},
         {12},
         {{"Tops", "Tops/Hoodie Red"}, {"Full Skins", "nft:ape"}},
         {"AvatarConfigCompact: \"S\" holds 3 codes and \"I\" 1; the pairs past the shorter are dropped"}},
        {"more ids than categories",
         {2},
         {7, 12, 40},
         {{"Hair", "Hair/Bob"}, {"Full Skins", "nft:ape"}},
         {"AvatarConfigCompact: \"S\" holds 1 codes and \"I\" 3; the pairs past the shorter are dropped"}},
        {"a repeated category",
         {0, 2, 0},
         {12, 7, 40},
         {{"Tops", "Tops/Hoodie Red"}, {"Hair", "Hair/Bob"}, {"Full Skins", "nft:ape"}},
         {"AvatarConfigCompact: the category \"Tops\" is repeated; its later pair is dropped"}},
        {"nothing dropped: the full skin's name replaces its code's id, an unknown id code is nothing worn",
         {4, 0},
         {100, 65535},
         {{"Full Skins", "nft:ape"}, {"Tops", std::nullopt}},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Warnings from the row before would otherwise be counted with this one's.
        log->Clear();
        Compact record;
        record.S = row.S;
        record.I = row.I;
        record.F = "nft:ape";
        EXPECT_EQ(PairsOf(record.ConvertToAvatarConfig()), row.arrived);
        std::vector<std::string> warnings;
        for (const auto& [level, text] : log->entries()) {
            // Entries of other levels are left out, so they may change freely; the warnings must
            // match in text, number and order.
            if (level == engine::LogLevel::Warning) warnings.push_back(text);
        }
        EXPECT_EQ(warnings, row.warnings);
    }
}

// The room layer registers the record as custom type 253: it then crosses a
// room as any value does.
class AvatarConfigCompactRoomTest : public testsupport::SharedRoomTest {};

TEST_F(AvatarConfigCompactRoomTest, TheRoomLayerMakesTheRecordTravelAsType253) {
    // Adding the component is what gets type 253 registered, so it comes before any record is sent
    // or encoded.
    engine::GameObject::Create("Room").AddComponent<Pellmoor_Network>();
    ASSERT_TRUE(realtime::CustomTypes::IsRegistered(253));

    auto clients = Together({"ann", "bob"});
    clients[0]->RaiseEvent(3, realtime::Value::Custom(Worn()));
    // Bob's events are looked at only after his own client has been pumped.
    clients[1]->Pump();
    const auto& events = Recorder(*clients[1]).events;
    ASSERT_EQ(events.size(), 1u);
    const Compact* arrived = events[0].content.AsCustom<Compact>();
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(*arrived, Worn());

    // The encoded value is more than the record's own bytes, so the JSON is searched for inside it
    // and not compared with the whole.
    const realtime::Bytes encoded = realtime::CustomTypes::Encode(realtime::Value::Custom(Worn()));
    const std::string wire = Text(Compact::Serialize(Worn()));
    EXPECT_NE(Text(encoded).find(wire), std::string::npos) << "the JSON text is the record's bytes";
}

}  // namespace
