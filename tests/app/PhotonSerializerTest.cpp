/*
 * Covers the way a record takes through PhotonSerializer: to compact JSON, to bytes of at most
 * 127, and back. Tests on StatusMessage check the exact text, the loss of characters outside
 * ASCII, the failure for unreadable input and the conditions for logging. The last test hooks the
 * same two calls into the realtime custom types and sends a record from one client to another
 * through a room.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "app/BuildManager.h"
#include "app/PhotonSerializer.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/realtime/CustomTypes.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomService.h"
#include "support/EngineFixture.h"
#include "support/RoomCallbackRecorder.h"

namespace {

// Shaped like the presence status: mixed wire names, an optional member.
struct StatusMessage {
    std::string roomName;
    std::optional<std::string> region;
    int roomType = 0;
    long long userId = 0;

    // Drives both writing and reading. The order here is the order in the text, and the wire names
    // need not match the member names, as user_id and userId show.
    static constexpr auto members =
        std::tuple{json::Member("roomName", &StatusMessage::roomName), json::Member("region", &StatusMessage::region),
                   json::Member("RoomType", &StatusMessage::roomType), json::Member("user_id", &StatusMessage::userId)};
};

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class PhotonSerializerTest : public testsupport::EngineTest {};

TEST_F(PhotonSerializerTest, WritesTheRecordAsCompactJsonInAscii) {
    // The user id is 2 to the power of 53 plus 1, which a double cannot hold. It survives only if
    // the number stays an integer in both directions.
    StatusMessage message{"~PUBLIC~globalSpace", std::nullopt, 2, 9007199254740993LL};
    auto bytes = PhotonSerializer::Serialize(message);
    // The empty region is written as null, not left out, and reads back as an empty optional.
    EXPECT_EQ(Text(bytes),
              R"({"roomName":"~PUBLIC~globalSpace","region":null,"RoomType":2,"user_id":9007199254740993})");

    auto back = PhotonSerializer::Deserialize<StatusMessage>(bytes);
    EXPECT_EQ(back.roomName, "~PUBLIC~globalSpace");
    EXPECT_FALSE(back.region.has_value());
    EXPECT_EQ(back.roomType, 2);
    EXPECT_EQ(back.userId, 9007199254740993LL);
}

TEST_F(PhotonSerializerTest, CharactersAbove127ArriveAsQuestionMarksCountedInUtf16Units) {
    struct Case {
        const char* sent;
        const char* arrives;
    };
    const Case cases[] = {
        {"Jos\xC3\xA9", "Jos?"},                       // é: one unit
        {"\xE2\x82\xAC 5", "? 5"},                     // €: one unit, three UTF-8 bytes
        {"hi \xF0\x9F\x98\x80", "hi ??"},              // an emoji: two units
        {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "????"},  // thumbs up with a skin tone: two characters
        {"plain ~ text", "plain ~ text"},
        {"bad \xFF byte", "bad ? byte"},  // not UTF-8 at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrives);
        StatusMessage message;
        message.roomName = c.sent;
        auto bytes = PhotonSerializer::Serialize(message);
        // The loss happens while writing: the question marks are already in the bytes, so the
        // original characters cannot be recovered by any reader.
        for (std::uint8_t b : bytes) ASSERT_LE(b, 127);
        EXPECT_EQ(PhotonSerializer::Deserialize<StatusMessage>(bytes).roomName, c.arrives);
    }
}

TEST_F(PhotonSerializerTest, ReceivedBytesAbove127ReadAsQuestionMarks) {
    // Built by hand, since the serializer does not write bytes above 127 itself. The text holds
    // roomName alone, so the reader must also accept a record whose other members are absent.
    std::string text = R"({"roomName":"a)";
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0xE9);
    for (char c : std::string(R"(b"})")) bytes.push_back(static_cast<std::uint8_t>(c));
    EXPECT_EQ(PhotonSerializer::Deserialize<StatusMessage>(bytes).roomName, "a?b");
}

TEST_F(PhotonSerializerTest, TextThatIsNotTheRecordFailsWithTheReadersMessage) {
    // Turns logging on, so that the empty log at the end means something.
    engine::Application::SetDevelopmentRun(true);
    for (const char* text : {"not json", R"({"roomName": 5})", "[1,2]"}) {
        SCOPED_TRACE(text);
        std::string s(text);
        std::vector<std::uint8_t> bytes(s.begin(), s.end());
        // Takes the expected message from the JSON reader itself, which keeps its wording out of
        // this test.
        std::string reason = json::Read<StatusMessage>(s).error();
        ASSERT_FALSE(reason.empty());
        try {
            PhotonSerializer::Deserialize<StatusMessage>(bytes);
            // Reached only if nothing was thrown.
            ADD_FAILURE() << "no failure";
        } catch (const PhotonSerializer::ReadFailure& failure) {
            EXPECT_EQ(failure.what(), reason);
        }
    }
    EXPECT_TRUE(log->entries().empty()) << "nothing is logged for a record that was not read";
}

TEST_F(PhotonSerializerTest, SizesAreLoggedOnlyInTheDebugModeOrADevelopmentRun) {
    StatusMessage message{"room", "eu", 1, 7};
    auto bytes = PhotonSerializer::Serialize(message);
    PhotonSerializer::Deserialize<StatusMessage>(bytes);
    // With neither a development run nor a build manager both directions stay silent.
    EXPECT_TRUE(log->entries().empty());

    const std::string size = std::to_string(bytes.size());
    engine::Application::SetDevelopmentRun(true);
    PhotonSerializer::Serialize(message);
    PhotonSerializer::Deserialize<StatusMessage>(bytes);
    // The type is named without its namespace, and the size is that of the encoded bytes.
    EXPECT_TRUE(log->Has(engine::LogLevel::Info, "Serialized Obj (StatusMessage) has size of " + size + " bytes"));
    EXPECT_TRUE(log->Has(engine::LogLevel::Info, "Received  Obj (StatusMessage) : " + Text(bytes)));
    EXPECT_TRUE(log->Has(engine::LogLevel::Info, "Deserialized Obj (StatusMessage) with size of " + size + " bytes"));

    log->Clear();
    engine::Application::SetDevelopmentRun(false);
    auto& build = engine::GameObject::Create("Build").AddComponent<BuildManager>();
    // A build manager alone is not enough: Beta stays silent, Debug does not.
    build.debugMode = BuildManager::DebugMode::Beta;
    PhotonSerializer::Serialize(message);
    EXPECT_TRUE(log->entries().empty());
    build.debugMode = BuildManager::DebugMode::Debug;
    PhotonSerializer::Serialize(message);
    // Exactly one line, because only a Serialize ran since the log was cleared.
    EXPECT_EQ(log->Count(engine::LogLevel::Info), 1);
}

// A record registered under a custom code with the serializer's writer and
// reader reaches another device as the same record, through the room
// service's own encoding.
TEST_F(PhotonSerializerTest, ARecordRegisteredWithTheSerializerTravelsThroughARoom) {
    // The reader answers with an optional, so a ReadFailure is turned into an empty one here and
    // does not leave the callback.
    realtime::CustomTypes::Register<StatusMessage>(
        254, [](const StatusMessage& m) { return PhotonSerializer::Serialize(m); },
        [](const realtime::Bytes& bytes) -> std::optional<StatusMessage> {
            try {
                return PhotonSerializer::Deserialize<StatusMessage>(bytes);
            } catch (const PhotonSerializer::ReadFailure&) {
                return std::nullopt;
            }
        });
    realtime::RoomService service;
    realtime::RoomClient sender("sender"), receiver("receiver");
    testsupport::RoomCallbackRecorder heard(receiver);
    sender.ConnectUsingSettings(service);
    receiver.ConnectUsingSettings(service);
    // Requests and answers move when a client is pumped. Both clients must be connected before
    // they ask for a room, and the sender must have created it before the receiver joins by name.
    sender.Pump();
    receiver.Pump();
    sender.JoinOrCreateRoom("r", {});
    sender.Pump();
    receiver.JoinRoom("r");
    receiver.Pump();

    StatusMessage status{"~PUBLIC~plaza", "us", 2, 42};
    ASSERT_TRUE(sender.RaiseEvent(9, realtime::Value::Custom(status)));
    receiver.Pump();
    ASSERT_EQ(heard.events.size(), 1u);
    const StatusMessage* got = heard.events[0].content.AsCustom<StatusMessage>();
    // The pointer is null if the content is not a StatusMessage.
    ASSERT_NE(got, nullptr);
    // StatusMessage has no comparison of its own, so the members are compared as tuples of
    // references.
    EXPECT_EQ(std::tie(got->roomName, got->region, got->roomType, got->userId),
              std::tie(status.roomName, status.region, status.roomType, status.userId));
}

}  // namespace
