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
