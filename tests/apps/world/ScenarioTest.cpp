#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/world/Scenario.h"

namespace {

using Kind = ScenarioStep::Kind;

struct Accepted {
    const char* name;
    const char* line;
    Kind kind;
    double seconds;
    const char* stepName;
    const char* argument;
    int players;
    bool absent = false;
};

TEST(ScenarioTest, PeerAndRoomLinesReadAsTheirSteps) {
    const std::vector<Accepted> rows = {
        {"a peer starting at a time", "at 2.5 peer 43 find 42", Kind::Peer, 2.5, "43", "42", 0},
        // The room service compares ids as texts: a leading zero would make
        // the peer another user.
        {"user ids as numbers", "at 1 peer 043 find 0042", Kind::Peer, 1, "43", "42", 0},
        {"a room of any size", "expect room joined within 30", Kind::ExpectRoom, 30, "", "", 0},
        {"a room of a given size", "expect  room joined with 2 players within 40", Kind::ExpectRoom, 40, "", "", 2},
        {"a player the world holds", "expect player 042 within 50", Kind::ExpectPlayer, 50, "42", "", 0},
        {"a player a peer sees", "expect peer 43 sees player 42 within 55", Kind::ExpectPeerSees, 55, "43", "42", 0},
        {"a peer's link cut", "at 25 peer 43 drop", Kind::PeerDrop, 25, "43", "", 0},
        {"a peer coming back", "at 50 peer 043 return", Kind::PeerReturn, 50, "43", "", 0},
        {"the world's link cut", "at 72 drop", Kind::Drop, 72, "", "", 0},
        {"a popup shown", "expect popup reconnecting within 90", Kind::ExpectPopup, 90, "reconnecting", "", 0},
        {"no popup shown", "expect popup none within 9", Kind::ExpectPopup, 9, "", "", 0},
        {"a player a peer no longer sees", "expect peer 43 sees no player 42 within 60", Kind::ExpectPeerSees, 60, "43",
         "42", 0, true},
    };
    for (const Accepted& row : rows) {
        SCOPED_TRACE(row.name);
        std::istringstream text(std::string("# a comment\n") + row.line + "\n");
        std::string error;
        const std::optional<Scenario> scenario = Scenario::Parse(text, error);
        ASSERT_TRUE(scenario) << error;
        ASSERT_EQ(scenario->steps.size(), 1u);
        const ScenarioStep& step = scenario->steps[0];
        EXPECT_EQ(step.kind, row.kind);
        EXPECT_EQ(step.line, 2);
        EXPECT_EQ(step.seconds, row.seconds);
        EXPECT_EQ(step.name, row.stepName);
        EXPECT_EQ(step.argument, row.argument);
        EXPECT_EQ(step.players, row.players);
        EXPECT_EQ(step.absent, row.absent);
    }
}

// Each expectation of a scene needs one more load of it than the one before.
TEST(ScenarioTest, ASceneExpectedAgainNeedsAnotherLoad) {
    std::istringstream text(
        "expect scene HomeIsland within 5\nexpect scene Pellmoor within 9\nexpect scene HomeIsland within 20\n");
    std::string error;
    const std::optional<Scenario> scenario = Scenario::Parse(text, error);
    ASSERT_TRUE(scenario) << error;
    std::vector<int> loads;
    for (const ScenarioStep& step : scenario->steps) loads.push_back(step.loads);
    EXPECT_EQ(loads, (std::vector<int>{1, 1, 2}));
}

TEST(ScenarioTest, MalformedPeerAndRoomLinesStopAtTheirLine) {
    struct Refused {
        const char* name;
        const char* line;
        const char* why;
    };
    const std::vector<Refused> rows = {
        {"a peer named by a word", "at 1 peer ann find 42", "unreadable user id"},
        {"a peer finding a word", "at 1 peer 43 find bob", "unreadable user id"},
        {"a peer at a negative time", "at -1 peer 43 find 42", "unreadable time"},
        {"a peer finding no one", "at 1 peer 43 find", "not a step"},
        {"a peer doing something else", "at 1 peer 43 follow 42", "not a step"},
        {"a room deadline of nan", "expect room joined within nan", "unreadable time"},
        {"a room of no players", "expect room joined with 0 players within 5", "unreadable player count"},
        {"a room of a word of players", "expect room joined with two players within 5", "unreadable player count"},
        {"a room of part of a player", "expect room joined with 1.5 players within 5", "unreadable player count"},
        {"a count without players", "expect room joined with 2 within 5", "not a step"},
        {"a room left", "expect room left within 5", "not a step"},
        {"an expectation of nothing", "expect", "not a step"},
        {"a room alone", "expect room", "not a step"},
        {"a player named by a word", "expect player ann within 5", "unreadable user id"},
        {"a player without a deadline", "expect player 42", "not a step"},
        {"a peer seeing a word", "expect peer 43 sees player bob within 5", "unreadable user id"},
        {"a peer seeing some players", "expect peer 43 sees all player 42 within 5", "not a step"},
        {"a peer seeing without a deadline", "expect peer 43 sees player 42 within", "not a step"},
        {"a peer's sight at no time", "expect peer 43 sees player 42 within soon", "unreadable time"},
        {"a peer named by a word dropping", "at 5 peer ben drop", "unreadable user id"},
        {"a peer doing another thing", "at 5 peer 43 vanish", "not a step"},
        {"a drop at no time", "at never drop", "unreadable time"},
        {"a popup without a deadline", "expect popup reconnecting", "not a step"},
    };
    for (const Refused& row : rows) {
        SCOPED_TRACE(row.name);
        std::istringstream text(std::string("expect scene HomeIsland within 5\n\n") + row.line + "\n");
        std::string error;
        EXPECT_FALSE(Scenario::Parse(text, error));
        EXPECT_EQ(error, std::string("line 3: ") + row.why + ": " + row.line);
    }
}

}  // namespace
