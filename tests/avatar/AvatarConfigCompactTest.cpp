#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/PhotonSerializer.h"
#include "avatar/AvatarConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/realtime/CustomTypes.h"
#include "rooms/Pellmoor_Network.h"
#include "support/EngineFixture.h"
#include "support/SharedRoomFixture.h"

namespace {

using Compact = AvatarConfig::AvatarConfigCompact;
using AvatarConfigCompactTest = testsupport::EngineTest;

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

Compact Worn() {
    Compact worn;
    worn.S = std::vector<std::uint16_t>{0, 1, 2};
    worn.I = std::vector<std::uint16_t>{12, 40, Compact::kNoCode};
    worn.P = json::Value{{"Name", "#FF8800"}};
    worn.C = std::vector<AvatarConfig::ColorSerializable>{{255, 128, 0}, {1, 2, 3}};
    worn.F = "nft:outfit-7";
    return worn;
}

TEST_F(AvatarConfigCompactTest, TheWireFormIsTheRecordsJsonWithNoneLeftOut) {
    struct Row {
        const char* name;
        Compact record;
        std::string wire;
    };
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

TEST_F(AvatarConfigCompactTest, ATextThatIsNoRecordFailsToRead) {
    for (const char* wire : {"not json", "[1]", R"({"S":[70000]})", R"({"S":["Tops"]})", R"({"P":{"Name":5}})",
                             R"({"P":[1]})", R"({"C":[{"r":300}]})"}) {
        SCOPED_TRACE(wire);
        EXPECT_THROW(Compact::Deserialize(Bytes(wire)), PhotonSerializer::ReadFailure);
    }
}

// Categories travel as their codes; skin ids have no codes in this build, so
// each travels as kNoCode and arrives as nothing worn, while the full skin
// arrives by name. Settings and colours travel as they are.
TEST_F(AvatarConfigCompactTest, AnOutfitTravelsAsCodesAndComesBackWithItsCategoriesAndFullSkin) {
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::optional<std::string>>> worn;
        std::vector<std::uint16_t> codes;
        std::optional<std::string> fullSkin;
        std::vector<std::optional<std::string>> arrivedCategories;
    };
    const std::vector<Row> rows = {
        {"a full skin among other categories",
         {{"Tops", "Tops/Hoodie Red"}, {"Bottoms", "Bottoms/Jeans"}, {"Hair", "Hair/Bob"}, {"Full Skins", "nft:ape"}},
         {0, 1, 2, 4},
         "nft:ape",
         {"Tops", "Bottoms", "Hair", "Full Skins"}},
        {"no full skin: the category arrives with nothing worn",
         {{"Shoes", "Shoes/Boots"}, {"Onepieces", std::nullopt}, {"Glasses", "Glasses/Round"}},
         {3, 5, 6},
         std::nullopt,
         {"Shoes", "Onepieces", "Glasses", "Full Skins"}},
        {"every other category",
         {{"Sunglasses", "a"}, {"Neck", "b"}, {"Hats", "c"}, {"Sets", "d"}},
         {7, 8, 9, 10},
         std::nullopt,
         {"Sunglasses", "Neck", "Hats", "Sets", "Full Skins"}},
        {"a category without a code is passed over with its id",
         {{"Capes", "Capes/Red"}, {"Tops", "Tops/Tee"}},
         {0},
         std::nullopt,
         {"Tops", "Full Skins"}},
        {"an empty outfit", {}, {}, std::nullopt, {"Full Skins"}},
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
        EXPECT_EQ(record.S, row.codes);
        EXPECT_EQ(record.I, std::vector<std::uint16_t>(row.codes.size(), Compact::kNoCode));
        EXPECT_EQ(record.F, row.fullSkin);
        EXPECT_EQ(record.P, outfit.playerSettingsDictionary);
        EXPECT_EQ(record.C, outfit.colorSerializables);

        // Back, as a receiver reads it off the wire.
        const AvatarConfig arrived = Compact::Deserialize(Compact::Serialize(record)).ConvertToAvatarConfig();
        EXPECT_THAT(arrived.skinCategories(), ::testing::ElementsAreArray(row.arrivedCategories));
        for (std::size_t i = 0; i < arrived.skinIds().size(); ++i) {
            const bool full = arrived.skinCategories()[i] == std::optional<std::string>("Full Skins");
            EXPECT_EQ(arrived.skinIds()[i], full ? row.fullSkin : std::nullopt) << "position " << i;
        }
        EXPECT_EQ(arrived.fullSkin(), row.fullSkin);
        EXPECT_EQ(arrived.playerSettingsDictionary, outfit.playerSettingsDictionary);
        EXPECT_EQ(arrived.colorSerializables, outfit.colorSerializables);
    }
}

// What a peer with a newer table may send: a code this build does not know
// is dropped with its id, an id code arrives as nothing worn, and the full
// skin replaces what its own code brought.
TEST_F(AvatarConfigCompactTest, CodesThisBuildDoesNotKnowArriveAsNothing) {
    Compact record;
    record.S = std::vector<std::uint16_t>{99, 0, 4};
    record.I = std::vector<std::uint16_t>{12, 40, 7};
    record.F = "nft:ape";
    const AvatarConfig arrived = record.ConvertToAvatarConfig();
    EXPECT_THAT(arrived.skinCategories(), ::testing::ElementsAre("Tops", "Full Skins"));
    EXPECT_THAT(arrived.skinIds(), ::testing::ElementsAre(std::nullopt, "nft:ape"));
}

// The room layer registers the record as custom type 253: it then crosses a
// room as any value does.
class AvatarConfigCompactRoomTest : public testsupport::SharedRoomTest {};

TEST_F(AvatarConfigCompactRoomTest, TheRoomLayerMakesTheRecordTravelAsType253) {
    engine::GameObject::Create("Room").AddComponent<Pellmoor_Network>();
    ASSERT_TRUE(realtime::CustomTypes::IsRegistered(253));

    auto clients = Together({"ann", "bob"});
    clients[0]->RaiseEvent(3, realtime::Value::Custom(Worn()));
    clients[1]->Pump();
    const auto& events = Recorder(*clients[1]).events;
    ASSERT_EQ(events.size(), 1u);
    const Compact* arrived = events[0].content.AsCustom<Compact>();
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(*arrived, Worn());

    const realtime::Bytes encoded = realtime::CustomTypes::Encode(realtime::Value::Custom(Worn()));
    const std::string wire = Text(Compact::Serialize(Worn()));
    EXPECT_NE(Text(encoded).find(wire), std::string::npos) << "the JSON text is the record's bytes";
}

}  // namespace
