/*
 * Checks how values, including records of registered custom types, are turned into bytes and
 * travel between clients in a room. The first half calls the codec directly: each kind of value
 * makes a round trip, and shortened, extended or malformed bytes must raise a CodecError. The
 * second half sends records as events, room properties and player properties, where the writer
 * runs at sending and the reader when a receiver is pumped. Codec errors do not reach the caller
 * there: a failed send returns false, a message that cannot be read is dropped, and both are
 * logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/realtime/CustomTypes.h"
#include "support/SharedRoomFixture.h"

namespace {

using engine::LogLevel;
using realtime::Bytes;
using realtime::CodecError;
using realtime::CustomTypes;
using realtime::Properties;
using realtime::RoomClient;
using realtime::Value;
using realtime::ValueArray;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Seat;

// The log texts expected below name this code, as in "custom type 5".
constexpr std::uint8_t kSeatCode = 5;

// A type no test registers.
struct Unregistered {
    int x = 0;
};

class CustomTypesTest : public testsupport::SharedRoomTest {
protected:
    // Registers Seat anew for each test. Registrations are lost when engine::World is reset, so a
    // test that resets it cannot use Seat afterwards without registering it again.
    void SetUp() override {
        SharedRoomTest::SetUp();
        testsupport::RegisterSeat(kSeatCode, &calls);
    }

    // Filled through the pointer given to RegisterSeat: one line such as "write ann" or "read ann"
    // for each run of the writer or reader, in the order they happen.
    std::vector<std::string> calls;
};

// ---- The codec -------------------------------------------------------------

bool IsSeat(const Value& v, const Seat& seat) {
    // AsCustom gives null when the value does not hold a Seat, so a value of another kind compares
    // as false.
    return v.AsCustom<Seat>() != nullptr && *v.AsCustom<Seat>() == seat;
}

// One value and how to recognize it after decoding. Not-a-number needs its own check because it
// never equals itself, and negative zero needs one because == cannot tell it from zero.
struct RoundTrip {
    const char* name;
    Value value;
    // How the decoded value is compared; empty: ==.
    std::function<bool(const Value&)> same;
};

// Also serves as the list of known kinds: the malformed bytes test collects the first byte of each
// row and expects all other first bytes to be refused. A new kind of value needs a row here, or
// its tag would be tested as unknown. The rows with a Seat can be encoded only while Seat is
// registered.
std::vector<RoundTrip> RoundTrips() {
    const float inf = std::numeric_limits<float>::infinity();
    return {
        {"null", Value(), {}},
        {"false", Value(false), {}},
        {"true", Value(true), {}},
        {"byte 0", Value(std::uint8_t{0}), {}},
        {"byte 255", Value(std::uint8_t{255}), {}},
        {"int 0", Value(std::int32_t{0}), {}},
        {"the lowest int", Value(std::numeric_limits<std::int32_t>::min()), {}},
        {"the highest int", Value(std::numeric_limits<std::int32_t>::max()), {}},
        {"float", Value(-1.25f), {}},
        {"infinity", Value(inf), {}},
        {"negative zero", Value(-0.0f),
         [](const Value& v) { return v.As<float>() && *v.As<float>() == 0 && std::signbit(*v.As<float>()); }},
        {"not a number", Value(std::numeric_limits<float>::quiet_NaN()),
         [](const Value& v) { return v.As<float>() && std::isnan(*v.As<float>()); }},
        {"empty text", Value(""), {}},
        {"text with a zero byte and non-ASCII letters", Value(std::string("a\0ß", 4)), {}},
        {"2D vector", Value(engine::Vector2(-inf, 0.5f)), {}},
        {"3D vector", Value(engine::Vector3(1, -2, 3.5f)), {}},
        {"empty int array", Value(std::vector<std::int32_t>{}), {}},
        {"int array", Value(std::vector<std::int32_t>{-1, 0, std::numeric_limits<std::int32_t>::max()}), {}},
        {"empty byte array", Value(std::vector<std::uint8_t>{}), {}},
        {"byte array", Value(std::vector<std::uint8_t>{0, 1, 254, 255}), {}},
        {"empty array", Value(ValueArray{}), {}},
        {"nested arrays of every plain kind",
         Value(ValueArray{nullptr, true, std::uint8_t{1}, std::int32_t{2}, 3.0f, "four", engine::Vector2(5, 6),
                          ValueArray{ValueArray{}, std::vector<std::uint8_t>{7}}, std::vector<std::int32_t>{8}}),
         {}},
        {"custom record", Value::Custom(Seat{12, "ann"}),
         [](const Value& v) {
             return IsSeat(v, Seat{12, "ann"});
         }},
        {"custom records in an array", Value(ValueArray{Value::Custom(Seat{1, "a"}), Value::Custom(Seat{2, "b"})}),
         [](const Value& v) {
             // The size is checked before the items, so a short array fails the comparison instead
             // of being read past its end.
             const ValueArray* a = v.AsArray();
             return a && a->size() == 2 && IsSeat((*a)[0], Seat{1, "a"}) && IsSeat((*a)[1], Seat{2, "b"});
         }},
    };
}

TEST_F(CustomTypesTest, EveryKindOfValueComesBackAsItWentAndEveryShortenedFormIsRefused) {
    for (const RoundTrip& row : RoundTrips()) {
        SCOPED_TRACE(row.name);
        const Bytes bytes = CustomTypes::Encode(row.value);
        const Value back = CustomTypes::Decode(bytes);
        if (row.same) {
            EXPECT_TRUE(row.same(back)) << back.ToString();
        } else {
            EXPECT_EQ(back, row.value);
        }
        // Encoding the decoded value must give the same bytes. This catches a change that the
        // comparison above lets pass, such as a different bit pattern of not-a-number.
        EXPECT_EQ(CustomTypes::Encode(back), bytes);

        // Tries each proper prefix, from no bytes to all but the last. An empty int array is a tag
        // and a four-byte count, so it is tried with 0 to 4 bytes.
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            EXPECT_THROW(CustomTypes::Decode(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(size))), CodecError)
                << "the first " << size << " of " << bytes.size() << " bytes";
        }
        Bytes longer = bytes;
        longer.push_back(0);
        // A complete value followed by one more byte is an error too; the decoder must not stop at
        // the end of the value and ignore the rest.
        EXPECT_THROW(CustomTypes::Decode(longer), CodecError) << "a byte after the value";
    }
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The tag a kind of value starts with, taken from a real encoding.
Bytes TagOf(const Value& sample) {
    // Relies on the tag being the first byte of an encoding. Custom samples need their type
    // registered, since Encode throws otherwise.
    return {CustomTypes::Encode(sample).front()};
}

// A count or size as it stands on the wire: four bytes, the lowest first.
Bytes Count(std::uint32_t n) {
    // Each cast keeps the lowest eight bits after the shift, so 0x40000001 becomes 01 00 00 40.
    return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n >> 16),
            static_cast<std::uint8_t>(n >> 24)};
}

TEST_F(CustomTypesTest, MalformedBytesAreRefusedWithACodecError) {
    const Bytes text = TagOf("x");
    const Bytes ints = TagOf(std::vector<std::int32_t>{});
    const Bytes bytes = TagOf(std::vector<std::uint8_t>{});
    const Bytes array = TagOf(ValueArray{});
    const Bytes custom = TagOf(Value::Custom(Seat{1, "a"}));
    // A null is its tag and nothing else, which makes it the shortest item to put in an array.
    const Bytes null = CustomTypes::Encode(Value());
    Bytes deep;
    // Each round adds an array tag and a count of one, so every array holds the next and the null
    // closes the innermost. The message is 500001 bytes long and complete, so the depth is the
    // only reason to refuse it. A decoder that called itself for each level without a limit could
    // run out of stack.
    for (int i = 0; i < 100000; ++i) deep.insert(deep.end(), {array[0], 1, 0, 0, 0});
    deep.push_back(null[0]);

    struct Case {
        const char* name;
        Bytes bytes;
    };
    // In the overflow row, 0x40000001 items of four bytes make 0x100000004 bytes, which is 4 when
    // cut to 32 bits. Exactly four bytes follow, so a size check done in 32 bits would pass. The
    // array one item short promises 8 bytes and has 5. The seat named "bad" can be written; it is
    // the reader that refuses it.
    const std::vector<Case> cases = {
        {"an empty message", {}},
        {"a text longer than any message", Cat({text, Count(0xFFFFFFFF), {'a', 'b'}})},
        {"a text one byte longer than what is left", Cat({text, Count(3), {'a', 'b'}})},
        {"an int array whose size in bytes overflows", Cat({ints, Count(0x40000001), Count(7)})},
        {"an int array one item short", Cat({ints, Count(2), Count(7), {1}})},
        {"a byte array longer than any message", Cat({bytes, Count(0xFFFFFFFF), {1}})},
        {"an array of more items than bytes", Cat({array, Count(0xFFFFFFFF), null})},
        {"an array missing its last item", Cat({array, Count(2), null})},
        {"arrays nested a hundred thousand deep", deep},
        {"a custom record longer than any message", Cat({custom, {kSeatCode}, Count(0xFFFFFFFF), {1}})},
        {"a custom record of an unregistered code", Cat({custom, {99}, Count(0)})},
        {"a custom record without its code", custom},
        {"a custom record its reader refuses", CustomTypes::Encode(Value::Custom(Seat{1, "bad"}))},
        {"two values in one message", Cat({null, null})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(CustomTypes::Decode(c.bytes), CodecError);
    }

    // Whatever first byte no kind of value starts with is no value at all.
    std::set<std::uint8_t> used;
    for (const RoundTrip& row : RoundTrips()) used.insert(CustomTypes::Encode(row.value).front());
    // Counts in an int because a single byte would wrap from 255 to 0 and the loop would not end.
    for (int tag = 0; tag < 256; ++tag) {
        if (used.count(static_cast<std::uint8_t>(tag))) continue;
        SCOPED_TRACE("tag " + std::to_string(tag));
        // Eight bytes follow the tag, so the refusal does not come merely from a message that ends
        // after its first byte.
        EXPECT_THROW(CustomTypes::Decode(Cat({{static_cast<std::uint8_t>(tag)}, Count(1), Count(1)})), CodecError);
    }
}

TEST_F(CustomTypesTest, ARecordItsReaderDoesNotMakeDecodesAsNull) {
    // The reader returns an optional. For this seat it gives none, which decodes as null, while a
    // reader that throws makes the decoding fail.
    const Value back = CustomTypes::Decode(CustomTypes::Encode(Value::Custom(Seat{0, ""})));
    EXPECT_TRUE(back.IsNull());
}

TEST_F(CustomTypesTest, ALaterRegistrationOfACodeReplacesItAndAFreshWorldHasNone) {
    // The new writer ignores the seat and writes only 42, and the new reader takes the id from
    // that byte. Getting 42 and "again" back from seat 1 shows that both functions were replaced.
    CustomTypes::Register<Seat>(
        kSeatCode, [](const Seat&) { return Bytes{42}; },
        [](const Bytes& b) {
            return std::optional<Seat>(Seat{b[0], "again"});
        });
    EXPECT_TRUE(IsSeat(CustomTypes::Decode(CustomTypes::Encode(Value::Custom(Seat{1, "ann"}))), Seat{42, "again"}));

    engine::World::Reset();
    EXPECT_FALSE(CustomTypes::IsRegistered(kSeatCode));
    // Without a registration the record cannot even be encoded, so the error comes before there
    // are any bytes to decode.
    EXPECT_THROW(CustomTypes::Encode(Value::Custom(Seat{1, "ann"})), CodecError);
}

// ---- Records in a room -----------------------------------------------------

TEST_F(CustomTypesTest, ARecordIsWrittenOnceWhenSentAndReadByEachReceiverWhenPumped) {
    auto clients = Together({"1", "2", "3"});
    RoomClient& sender = *clients[0];

    Seat seat{3, "ann"};
    ASSERT_TRUE(sender.RaiseEvent(1, Value::Custom(seat)));
    // Raising the event has already run the writer, and no reader has run yet. The two receivers
    // add one read each later but no further write.
    EXPECT_THAT(calls, ElementsAre("write ann"));
    // The message holds what was written; the sender's record is its own.
    seat.name = "changed";
    clients[1]->Pump();
    EXPECT_THAT(calls, ElementsAre("write ann", "read ann"));
    clients[2]->Pump();
    EXPECT_THAT(calls, ElementsAre("write ann", "read ann", "read ann"));
    for (auto* c : {clients[1], clients[2]}) {
        ASSERT_EQ(Recorder(*c).events.size(), 1u) << c->Label();
        EXPECT_TRUE(IsSeat(Recorder(*c).events[0].content, Seat{3, "ann"})) << c->Label();
    }

    // Starts the list afresh, so the checks below see only the property change.
    calls.clear();
    ASSERT_TRUE(sender.CurrentRoom()->SetCustomProperties({{"seat", Value::Custom(Seat{4, "bo"})}}));
    EXPECT_THAT(calls, ElementsAre("write bo"));
    // The sender sees its own property at once, without pumping. No read is listed for it, so the
    // value is not decoded from the message.
    EXPECT_TRUE(IsSeat(sender.CurrentRoom()->CustomProperties().at("seat"), Seat{4, "bo"}));
    // Only the third client is pumped, which is why a single read is listed although two receivers
    // are in the room.
    clients[2]->Pump();
    EXPECT_THAT(calls, ElementsAre("write bo", "read bo"));
    EXPECT_TRUE(IsSeat(clients[2]->CurrentRoom()->CustomProperties().at("seat"), Seat{4, "bo"}));
}

TEST_F(CustomTypesTest, AMessageWhoseRecordCannotBeReadIsDroppedAndTheOthersArrive) {
    auto clients = Together({"1", "2"});
    RoomClient& sender = *clients[0];
    RoomClient& receiver = *clients[1];

    // Five messages wait for one pump, with readable events first and last. Event 3 arriving shows
    // that the three failures before it do not stop the queue.
    sender.RaiseEvent(1, std::int32_t{1});
    sender.RaiseEvent(2, Value::Custom(Seat{1, "bad"}));
    sender.CurrentRoom()->SetCustomProperties({{"seat", Value::Custom(Seat{2, "bad"})}});
    sender.LocalPlayer().SetCustomProperties({{"seat", Value::Custom(Seat{3, "bad"})}, {"hat", "red"}});
    sender.RaiseEvent(3, std::int32_t{3});
    receiver.Pump();

    EXPECT_THAT(Lines(receiver), ElementsAre("Event 1 from #1: 1", "Event 3 from #1: 3"));
    // The number is kSeatCode, and the words after the colon come from the reader that refused the
    // seat.
    const std::string why = "custom type 5 could not be read: no such seat";
    EXPECT_TRUE(log->Has(LogLevel::Error, "Realtime 2: dropped event 2 from actor 1: " + why));
    EXPECT_TRUE(log->Has(LogLevel::Error, "Realtime 2: dropped room properties: " + why));
    EXPECT_TRUE(log->Has(LogLevel::Error, "Realtime 2: dropped player properties: " + why));
    EXPECT_THAT(receiver.CurrentRoom()->CustomProperties(), IsEmpty());
    // The whole change is dropped, the readable part with it.
    EXPECT_THAT(receiver.CurrentRoom()->GetPlayer(1)->CustomProperties(), IsEmpty());
    // The writer keeps what it wrote.
    EXPECT_TRUE(IsSeat(sender.CurrentRoom()->CustomProperties().at("seat"), Seat{2, "bad"}));
}

TEST_F(CustomTypesTest, AnEventWhoseRecordTheReaderDoesNotMakeArrivesWithNull) {
    auto clients = Together({"1", "2"});
    // A reader that makes nothing is not a failure: the event is delivered with null as its
    // content, unlike the "bad" seats, whose messages are dropped.
    clients[0]->RaiseEvent(4, Value::Custom(Seat{0, ""}));
    clients[1]->Pump();
    EXPECT_THAT(Lines(*clients[1]), ElementsAre("Event 4 from #1: null"));
}

TEST_F(CustomTypesTest, AValueOfAnUnregisteredTypeIsNotSent) {
    const Value unknown = Value::Custom(Unregistered{1});
    // The text of a type's name differs between compilers, so it is taken from typeid and not
    // spelled out.
    const std::string why = std::string("no custom type is registered for ") + typeid(Unregistered).name();
    struct Case {
        const char* name;
        std::function<bool(RoomClient&)> send;
        std::string logged;
    };
    // The lambdas refer to the value above instead of copying it and run before the test ends. The
    // array row shows that one unknown item spoils the whole value, and the property rows pair it
    // with "ok", which could be sent alone.
    const std::vector<Case> cases = {
        {"an event", [&](RoomClient& c) { return c.RaiseEvent(4, unknown); }, "event 4 could not be sent: " + why},
        {"an event holding it in an array",
         [&](RoomClient& c) {
             return c.RaiseEvent(4, ValueArray{std::int32_t{1}, unknown});
         },
         "event 4 could not be sent: " + why},
        {"a room property",
         [&](RoomClient& c) {
             return c.CurrentRoom()->SetCustomProperties({{"ok", 1}, {"x", unknown}});
         },
         "room properties could not be sent: " + why},
        {"a player property",
         [&](RoomClient& c) {
             return c.LocalPlayer().SetCustomProperties({{"ok", 1}, {"x", unknown}});
         },
         "player properties could not be sent: " + why},
    };
    auto clients = Together({"1", "2"});
    RoomClient& sender = *clients[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two rows expect the same log text, so without clearing, the second could pass
        // on the message left by the first.
        log->Clear();
        EXPECT_FALSE(c.send(sender));
        EXPECT_TRUE(log->Has(LogLevel::Error, "Realtime 1: " + c.logged));
        // Delivers whatever is waiting, so that a message sent in spite of the error would show in
        // the lines checked next.
        Pump(clients);
        EXPECT_THAT(Lines(*clients[0]), IsEmpty());
        EXPECT_THAT(Lines(*clients[1]), IsEmpty());
        // Nothing of the change is kept, the sendable part neither.
        EXPECT_THAT(sender.CurrentRoom()->CustomProperties(), IsEmpty());
        EXPECT_THAT(sender.LocalPlayer().CustomProperties(), IsEmpty());
    }
}

// A type whose writer fails.
struct Unwritable {};

TEST_F(CustomTypesTest, AValueItsWriterCannotWriteIsNotSent) {
    // The return type has to be spelled out: a lambda that only throws would be deduced to return
    // void. The reader works, so the failure can only come from the writer.
    CustomTypes::Register<Unwritable>(
        6, [](const Unwritable&) -> Bytes { throw std::runtime_error("out of ink"); },
        [](const Bytes&) -> std::optional<Unwritable> { return Unwritable{}; });
    auto clients = Together({"1", "2"});
    // An exception from the writer does not reach the caller. It becomes a false result and a log
    // line that ends with the exception's text.
    EXPECT_FALSE(clients[0]->RaiseEvent(4, Value::Custom(Unwritable{})));
    EXPECT_TRUE(log->Has(LogLevel::Error,
                         "Realtime 1: event 4 could not be sent: custom type 6 could not be written: out of ink"));
    Pump(clients);
    EXPECT_THAT(Lines(*clients[1]), IsEmpty());
}

// A newcomer whose properties cannot be read still arrives, without them,
// so its later messages come from a player the room knows.
TEST_F(CustomTypesTest, APlayerWhosePropertiesCannotBeReadArrivesWithoutThem) {
    auto clients = Together({"1"});
    RoomClient& late = Connected("2");
    late.Pump();
    // Set before joining, so the properties reach the other client with the newcomer's arrival and
    // not as a later change.
    late.LocalPlayer().SetCustomProperties({{"seat", Value::Custom(Seat{1, "bad"})}, {"hat", "red"}});
    late.JoinRoom("room");
    late.Pump();
    clients[0]->Pump();
    EXPECT_THAT(Lines(*clients[0]), ElementsAre("PlayerEntered #2"));
    ASSERT_NE(clients[0]->CurrentRoom()->GetPlayer(2), nullptr);
    // The hat could have been read alone, but the properties are dropped as a whole. The player
    // itself stays in the room.
    EXPECT_THAT(clients[0]->CurrentRoom()->GetPlayer(2)->CustomProperties(), IsEmpty());
    // The error is logged by client 1, which tried to read the record, and not by the client that
    // wrote it.
    EXPECT_TRUE(log->Has(LogLevel::Error,
                         "Realtime 1: dropped player properties: custom type 5 could not be read: no such seat"));
}

}  // namespace
