/*
 * Checks how a property change written through one client reaches that client's own copy, the
 * other clients' copies and the callbacks. Together gives clients already in one room and numbered
 * in join order, a write is made through one of them, and pumping delivers it to the others. Lines
 * then returns the callbacks a client has heard since the last call, so each comparison covers
 * only the latest step. Clients that join later show what the service itself holds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/SharedRoomFixture.h"

namespace {

using realtime::Properties;
using realtime::RoomClient;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using RoomPropertiesTest = testsupport::SharedRoomTest;

// The three kinds of property a client may write, each through the writer's
// own view: the room's, its own player's, and another player's (actor 2).
struct Target {
    const char* name;
    std::function<bool(RoomClient& writer, const Properties& changes)> set;
    // The lambdas for this spell out their return type: with a deduced one they would return a
    // copy, and the reference handed on would point to a temporary.
    std::function<const Properties&(const RoomClient& reader)> read;
    // How the callbacks name a change of it.
    std::string line;
};

// The writer must be the first client of its room, because the second target reads the writer's
// own player as number 1. The third target needs a second client in the room, since GetPlayer(2)
// is dereferenced unchecked.
const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"the room's properties",
         [](RoomClient& c, const Properties& p) { return c.CurrentRoom()->SetCustomProperties(p); },
         [](const RoomClient& c) -> const Properties& { return c.CurrentRoom()->CustomProperties(); },
         "RoomProperties"},
        {"the writer's own player",
         [](RoomClient& c, const Properties& p) { return c.LocalPlayer().SetCustomProperties(p); },
         [](const RoomClient& c) -> const Properties& { return c.CurrentRoom()->GetPlayer(1)->CustomProperties(); },
         "PlayerProperties #1"},
        {"another player",
         [](RoomClient& c, const Properties& p) { return c.CurrentRoom()->GetPlayer(2)->SetCustomProperties(p); },
         [](const RoomClient& c) -> const Properties& { return c.CurrentRoom()->GetPlayer(2)->CustomProperties(); },
         "PlayerProperties #2"},
    };
    return targets;
}

TEST_F(RoomPropertiesTest, TheWriterSeesItsChangeAtOnceAndTheOthersWhenPumped) {
    for (const Target& target : Targets()) {
        SCOPED_TRACE(target.name);
        // The target's name is also the room's name, so every pass has a room of its own and no
        // properties left from the pass before.
        auto clients = Together({"1", "2", "3"}, {}, target.name);
        RoomClient& writer = *clients[0];

        ASSERT_TRUE(target.set(writer, {{"name", "ann"}, {"score", 7}, {"ready", true}}));
        const Properties written{{"name", "ann"}, {"ready", true}, {"score", 7}};
        EXPECT_EQ(target.read(writer), written);
        // Nothing has been pumped yet, so the other copies still lack the change that the writer
        // already shows.
        EXPECT_THAT(target.read(*clients[1]), IsEmpty());
        EXPECT_THAT(target.read(*clients[2]), IsEmpty());

        Pump(clients);
        // A callback line lists its keys in alphabetical order, not in the order name, score,
        // ready in which they were written.
        const std::string heard = target.line + " name=\"ann\" ready=true score=7";
        for (auto* c : clients) {
            EXPECT_EQ(target.read(*c), written) << c->Label();
            // With the default broadcast the writer hears its own change back.
            EXPECT_THAT(Lines(*c), ElementsAre(heard)) << c->Label();
        }

        // A null deletes its key; the change reports the null.
        ASSERT_TRUE(target.set(writer, {{"score", nullptr}, {"ready", false}}));
        const Properties left{{"name", "ann"}, {"ready", false}};
        EXPECT_EQ(target.read(writer), left);
        EXPECT_EQ(target.read(*clients[1]), written);
        Pump(clients);
        for (auto* c : clients) {
            EXPECT_EQ(target.read(*c), left) << c->Label();
            // Only the changed keys are reported: name kept its value and is absent, while score
            // appears as null although the copies no longer hold it.
            EXPECT_THAT(Lines(*c), ElementsAre(target.line + " ready=false score=null")) << c->Label();
        }
    }
}

// Two players write one key before either hears the other. The service
// keeps the later write; only the writer's echo brings its own copy there.
TEST_F(RoomPropertiesTest, TwoWritersOfOneKeyEndEqualOnlyWhenChangesComeBackToTheirWriter) {
    // The Hears lists are complete and in callback order. An EndsWith value is what both k and
    // seat hold in that client's own copy after the pump.
    struct Case {
        const char* name;
        bool broadcast;
        std::vector<std::string> firstHears;
        std::vector<std::string> secondHears;
        std::string firstEndsWith;
        std::string secondEndsWith;
    };
    // With the echo, the second client writes b, hears the first's a and then its own b again, so
    // it ends on b like everyone else. Without it nothing follows the a, and the second client
    // stays on a while the service and the first client have b.
    const std::vector<Case> cases = {
        {"with the echo",
         true,
         {"RoomProperties k=\"a\"", "PlayerProperties #2 seat=\"a\"", "RoomProperties k=\"b\"",
          "PlayerProperties #2 seat=\"b\""},
         {"RoomProperties k=\"a\"", "PlayerProperties #2 seat=\"a\"", "RoomProperties k=\"b\"",
          "PlayerProperties #2 seat=\"b\""},
         "b",
         "b"},
        {"without the echo",
         false,
         {"RoomProperties k=\"b\"", "PlayerProperties #2 seat=\"b\""},
         {"RoomProperties k=\"a\"", "PlayerProperties #2 seat=\"a\""},
         "b",
         "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        realtime::RoomOptions options;
        options.broadcastPropsChangeToAll = c.broadcast;
        auto clients = Together({"1", "2"}, options, c.name);
        RoomClient& first = *clients[0];
        RoomClient& second = *clients[1];

        // All four writes come before the pump, and the first client's go out first, which makes b
        // the later write for both keys. The seat belongs to player 2 either way: the second
        // client is that player and reaches it as LocalPlayer.
        first.CurrentRoom()->SetCustomProperties({{"k", "a"}});
        first.CurrentRoom()->GetPlayer(2)->SetCustomProperties({{"seat", "a"}});
        second.CurrentRoom()->SetCustomProperties({{"k", "b"}});
        second.LocalPlayer().SetCustomProperties({{"seat", "b"}});
        Pump(clients);

        EXPECT_EQ(Lines(first), c.firstHears);
        EXPECT_EQ(Lines(second), c.secondHears);
        for (auto [client, value] : {std::pair{&first, c.firstEndsWith}, std::pair{&second, c.secondEndsWith}}) {
            EXPECT_EQ(client->CurrentRoom()->CustomProperties().at("k"), realtime::Value(value)) << client->Label();
            EXPECT_EQ(client->CurrentRoom()->GetPlayer(2)->CustomProperties().at("seat"), realtime::Value(value))
                << client->Label();
        }

        // Whoever comes later gets the service's copy: the later write.
        RoomClient& late = Connected("3");
        late.Pump();
        late.JoinRoom(c.name);
        late.Pump();
        ASSERT_TRUE(late.InRoom());
        // Without the echo this differs from what the second client shows, even for its own
        // player's seat.
        EXPECT_EQ(late.CurrentRoom()->CustomProperties().at("k"), realtime::Value("b"));
        EXPECT_EQ(late.CurrentRoom()->GetPlayer(2)->CustomProperties().at("seat"), realtime::Value("b"));
    }
}

// Only the reader is pumped, once, after all seven calls. The expected list follows the order of
// the calls themselves, so it pins how the two senders interleave as well as the order within
// each.
TEST_F(RoomPropertiesTest, EachWritersChangesAndEventsArriveInTheOrderItSentThem) {
    auto clients = Together({"1", "2", "3"});
    RoomClient& ann = *clients[0];
    RoomClient& reader = *clients[1];
    RoomClient& cid = *clients[2];

    ann.LocalPlayer().SetCustomProperties({{"p", 1}});
    cid.RaiseEvent(2, "c1");
    // This event has explicit send options, and must still keep its place between c1 and the
    // change of r.
    ann.RaiseEvent(1, "a1", {}, realtime::SendOptions{false});
    cid.LocalPlayer().SetCustomProperties({{"r", true}});
    ann.CurrentRoom()->SetCustomProperties({{"q", "x"}});
    // The second write of p is reported on its own; the two are not merged into a single p=2.
    ann.LocalPlayer().SetCustomProperties({{"p", 2}});
    cid.RaiseEvent(2, "c2");
    reader.Pump();

    EXPECT_THAT(Lines(reader),
                ElementsAre("PlayerProperties #1 p=1", "Event 2 from #3: \"c1\"", "Event 1 from #1: \"a1\"",
                            "PlayerProperties #3 r=true", "RoomProperties q=\"x\"", "PlayerProperties #1 p=2",
                            "Event 2 from #3: \"c2\""));
}

TEST_F(RoomPropertiesTest, OwnPropertiesSetOutsideTheRoomGoWithTheJoinAndThoseSetDuringItFollow) {
    auto clients = Together({"1"});
    RoomClient& host = *clients[0];
    RoomClient& guest = Connected("2");
    guest.Pump();

    // In no room yet, the guest still accepts the change and shows it in its own copy at once.
    ASSERT_TRUE(guest.LocalPlayer().SetCustomProperties({{"seat", 4}}));
    EXPECT_EQ(guest.LocalPlayer().CustomProperties(), (Properties{{"seat", 4}}));
    guest.JoinRoom("room");
    // The join is on its way; this change cannot travel with it.
    ASSERT_TRUE(guest.LocalPlayer().SetCustomProperties({{"hat", "red"}}));
    EXPECT_EQ(guest.LocalPlayer().CustomProperties(), (Properties{{"hat", "red"}, {"seat", 4}}));
    Pump({&host, &guest});

    const Properties both{{"hat", "red"}, {"seat", 4}};
    ASSERT_TRUE(guest.InRoom());
    EXPECT_EQ(guest.CurrentRoom()->GetPlayer(2)->CustomProperties(), both);
    ASSERT_NE(host.CurrentRoom()->GetPlayer(2), nullptr);
    EXPECT_EQ(host.CurrentRoom()->GetPlayer(2)->CustomProperties(), both);
    // The seat has no line of its own because it was part of the join; only the hat arrives as a
    // separate change, after the player has entered.
    EXPECT_THAT(Lines(host), ElementsAre("PlayerEntered #2", "PlayerProperties #2 hat=\"red\""));

    RoomClient& late = Connected("3");
    late.Pump();
    late.JoinRoom("room");
    late.Pump();
    ASSERT_TRUE(late.InRoom());
    // The late client heard neither step, so the service's copy must hold the seat from the join
    // and the hat from the change.
    EXPECT_EQ(late.CurrentRoom()->GetPlayer(2)->CustomProperties(), both);
}

}  // namespace
