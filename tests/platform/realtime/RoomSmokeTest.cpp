/*
 * Takes two clients through one whole session: connect, meet in a room, exchange an event and a
 * property, then lose one of them.
 */
#include <gtest/gtest.h>

#include "support/RoomFixture.h"

namespace {

using testsupport::RoomTest;

TEST_F(RoomTest, TwoDevicesMeetAndTalk) {
    auto& a = Connected("1");
    auto& b = Connected("2");
    PumpAll();
    ASSERT_TRUE(a.JoinOrCreateRoom("pair", {}));
    PumpAll();
    ASSERT_TRUE(a.InRoom());
    ASSERT_TRUE(b.JoinRoom("pair"));
    PumpAll();
    PumpAll();
    ASSERT_TRUE(b.InRoom());
    EXPECT_EQ(a.CurrentRoom()->PlayerCount(), 2);
    a.RaiseEvent(3, realtime::Value(std::int32_t{7}));
    b.LocalPlayer().SetCustomProperties({{"s", "seat"}});
    PumpAll();
    EXPECT_TRUE(Recorder(b).Heard("Event 3 from #1: 7"));
    EXPECT_EQ(a.CurrentRoom()->GetPlayer(2)->CustomProperties().at("s"), realtime::Value("seat"));
    service->Cut(b);
    // After 11 the cut client has given up, but the other still counts it as present. Only by 21
    // in all has the room dropped it, so the two waits tell the timeouts apart.
    RunFor(11);
    PumpAll();
    EXPECT_TRUE(Recorder(b).Heard("Disconnected ClientTimeout"));
    EXPECT_FALSE(Recorder(a).Heard("PlayerLeft #2"));
    RunFor(10);
    PumpAll();
    EXPECT_TRUE(Recorder(a).Heard("PlayerLeft #2"));
}

}  // namespace
