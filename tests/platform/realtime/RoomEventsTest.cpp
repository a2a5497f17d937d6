/*
 * Checks what travels with a raised event, who receives it and in what order. Together() puts its
 * clients into one room in the order given, so the client at index 0 is actor 1 and the room's
 * master. Events wait until the receiver pumps, and are then read either as recorded events with
 * their typed content or as text lines.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "support/SharedRoomFixture.h"

namespace {

using realtime::RaiseEventOptions;
using realtime::ReceiverGroup;
using realtime::RoomClient;
using realtime::Value;
using realtime::ValueArray;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Seat;

using RoomEventsTest = testsupport::SharedRoomTest;

// Sends one event for each kind of value before the receiver pumps, then compares the content
// itself, since printed text could hide a changed type.
TEST_F(RoomEventsTest, TheReceiverGetsCodeSenderAndContentOfTheSameType) {
    struct Case {
        const char* name;
        Value content;
    };
    // The number 7 appears both as a byte and as an int, because a small int must not come back as
    // a byte. The value -70000 needs more than sixteen bits.
    const std::vector<Case> cases = {
        {"nothing", Value()},
        {"an int", Value(std::int32_t{-70000})},
        {"a byte", Value(std::uint8_t{7})},
        {"an int that fits a byte", Value(std::int32_t{7})},
        {"a bool", Value(false)},
        {"a float", Value(2.5f)},
        {"a text", Value("grüß dich")},
        {"an array of mixed values", Value(ValueArray{std::int32_t{1}, "two", ValueArray{true, nullptr}})},
        {"an int array", Value(std::vector<std::int32_t>{3, -1, 2})},
        {"a byte array", Value(std::vector<std::uint8_t>{0, 128, 255})},
        {"a 2D vector", Value(engine::Vector2(1.5f, -2))},
        {"a 3D vector", Value(engine::Vector3(1, 2, -3))},
    };
    auto clients = Together({"1", "2"});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Codes run from 1 to 12 and tell the events apart: the case at index 2 is sent as code 3.
        // The sender is the second client, hence actor 2 below.
        ASSERT_TRUE(clients[1]->RaiseEvent(static_cast<std::uint8_t>(i + 1), cases[i].content)) << cases[i].name;
    }
    clients[0]->Pump();

    const auto& events = Recorder(*clients[0]).events;
    // Has to stop the test on a mismatch, because the loop below indexes the events by case.
    ASSERT_EQ(events.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(events[i].code, i + 1);
        EXPECT_EQ(events[i].sender, 2);
        EXPECT_EQ(events[i].content, cases[i].content);
    }
}

TEST_F(RoomEventsTest, ACustomRecordArrivesAsTheSameRecord) {
    // The record type is registered before the first one is sent.
    testsupport::RegisterSeat(5);
    auto clients = Together({"1", "2"});
    clients[0]->RaiseEvent(9, Value::Custom(Seat{3, "ann"}));
    // The second event nests the record in an array, so it has to survive inside another value
    // too.
    clients[0]->RaiseEvent(9, ValueArray{Value::Custom(Seat{4, "bo"}), std::int32_t{1}});
    clients[1]->Pump();

    const auto& events = Recorder(*clients[1]).events;
    ASSERT_EQ(events.size(), 2u);
    ASSERT_NE(events[0].content.AsCustom<Seat>(), nullptr);
    // The extra parentheses are needed: without them the preprocessor would split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(*events[0].content.AsCustom<Seat>(), (Seat{3, "ann"}));
    const ValueArray* array = events[1].content.AsArray();
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->size(), 2u);
    ASSERT_NE((*array)[0].AsCustom<Seat>(), nullptr);
    EXPECT_EQ(*(*array)[0].AsCustom<Seat>(), (Seat{4, "bo"}));
    EXPECT_EQ((*array)[1], Value(std::int32_t{1}));
}

// Three players: 1 (the master), 2 and 3.
TEST_F(RoomEventsTest, TheOptionsChooseWhoHearsAnEvent) {
    // Sender, targets and hearers are actor numbers, which start at 1. The client for actor n is
    // found at index n - 1.
    struct Case {
        const char* name;
        int sender;
        RaiseEventOptions options;
        std::vector<int> hearers;
    };
    const std::vector<Case> cases = {
        {"by default the others", 2, {}, {1, 3}},
        {"All takes in the sender", 2, {ReceiverGroup::All, {}}, {1, 2, 3}},
        {"MasterClient is the master alone", 2, {ReceiverGroup::MasterClient, {}}, {1}},
        {"the master sending to MasterClient hears itself", 1, {ReceiverGroup::MasterClient, {}}, {1}},
        {"target actors win over the group", 1, {ReceiverGroup::All, {3}}, {3}},
        {"target actors may name the sender", 1, {ReceiverGroup::Others, {2, 1}}, {1, 2}},
        {"a target not in the room is passed over", 2, {ReceiverGroup::Others, {9, 3}}, {3}},
        {"a target named twice hears it once", 1, {ReceiverGroup::Others, {2, 2}}, {2}},
    };
    auto clients = Together({"1", "2", "3"});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // A new code for each case keeps a leftover event from an earlier case from passing as
        // this one.
        const auto code = static_cast<std::uint8_t>(i + 1);
        ASSERT_TRUE(clients[c.sender - 1]->RaiseEvent(code, "hi", c.options));
        Pump(clients);
        const std::string line = "Event " + std::to_string(code) + " from #" + std::to_string(c.sender) + ": \"hi\"";
        for (int actor = 1; actor <= 3; ++actor) {
            const bool hears = std::find(c.hearers.begin(), c.hearers.end(), actor) != c.hearers.end();
            // The whole list of lines is compared, so a second copy fails as well: targets {2, 2}
            // must give actor 2 exactly one line.
            EXPECT_EQ(Lines(*clients[actor - 1]), hears ? std::vector<std::string>{line} : std::vector<std::string>{})
                << "actor " << actor;
        }
    }
}

// Reliable and unreliable events alternate with contents 1 to 4. They must arrive as 1, 2, 3, 4
// and not grouped by kind.
TEST_F(RoomEventsTest, OnASoundLinkUnreliableEventsArriveAmongTheReliableOnesInOrder) {
    auto clients = Together({"1", "2"});
    const realtime::SendOptions unreliable{false};
    clients[0]->RaiseEvent(1, std::int32_t{1});
    // The empty braces keep the default receivers, since the send options come after them.
    clients[0]->RaiseEvent(2, std::int32_t{2}, {}, unreliable);
    clients[0]->RaiseEvent(1, std::int32_t{3});
    clients[0]->RaiseEvent(2, std::int32_t{4}, {}, unreliable);
    clients[1]->Pump();
    EXPECT_THAT(Lines(*clients[1]),
                ElementsAre("Event 1 from #1: 1", "Event 2 from #1: 2", "Event 1 from #1: 3", "Event 2 from #1: 4"));
}

// The lone client is connected but in no room. It is refused before any room exists and again when
// there is one.
TEST_F(RoomEventsTest, OutsideARoomNothingIsRaised) {
    RoomClient& lone = Connected("1");
    lone.Pump();
    EXPECT_FALSE(lone.RaiseEvent(1, std::int32_t{1}));
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "Realtime 1: RaiseEvent is possible only in a room."));
    auto clients = Together({"2", "3"});
    // Actors 1 and 2 do exist in the other room, so naming them as targets must not reach across.
    EXPECT_FALSE(lone.RaiseEvent(1, std::int32_t{1}, {ReceiverGroup::All, {1, 2}}));
    Pump(clients);
    EXPECT_THAT(Lines(*clients[0]), IsEmpty());
    EXPECT_THAT(Lines(*clients[1]), IsEmpty());
}

}  // namespace
