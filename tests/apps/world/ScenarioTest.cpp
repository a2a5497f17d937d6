/*
 * Feeds text to Scenario::Parse and compares the steps that come back, without a room, a clock or
 * a runner. Tables hold a line beside the field values it must give, or beside the reason for
 * which it must be refused. Steps of different kinds share one struct, so a field's meaning
 * depends on the kind: seconds is the moment of an "at" line but the deadline of an "expect" line,
 * and name may hold a user id, an object path or a sound. Tests of repeated expectations parse
 * several lines at once, because the count in loads depends on the lines before.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/world/Scenario.h"

namespace {

using Kind = ScenarioStep::Kind;

// One row of the peer and room table. A field that the line does not mention is still compared,
// and must be empty, 0 or false. As seen comes after absent, a row that sets seen has to spell out
// absent as well, as the row of an outfit a peer sees does with false and "42".
struct Accepted {
    const char* name;
    const char* line;
    Kind kind;
    double seconds;
    const char* stepName;
    const char* argument;
    int players;
    bool absent = false;
    // The user whose outfit a peer must see.
    const char* seen = "";
};

// The one step of a one-line scenario; none, with the failure reported, for
// a line that does not read as exactly one step.
std::optional<ScenarioStep> OnlyStep(const std::string& line) {
    std::istringstream text(line + "\n");
    std::string error;
    std::optional<Scenario> scenario = Scenario::Parse(text, error);
    // The order of the two conditions matters: steps may be read only once the parse is known to
    // have given a scenario. The message below chooses in the same way between the parser's error
    // and "not one step".
    if (!scenario || scenario->steps.size() != 1) {
        // An ASSERT macro returns without a value and so cannot stand in a function that returns
        // one. ADD_FAILURE marks the test as failed and goes on to the return; the callers then
        // stop at their own ASSERT_TRUE on the empty result.
        ADD_FAILURE() << line << ": " << (scenario ? "not one step" : error);
        return std::nullopt;
    }
    return scenario->steps[0];
}

// In lines with two users, name is the peer that acts or looks and argument is the user it finds
// or sees. When a peer must see an outfit, argument is taken by the skin id, so the user who wears
// it goes into seen: "expect peer 043 sees outfit 042 ..." gives name 43 and seen 42. "popup none"
// leaves name empty.
TEST(ScenarioTest, PeerAndRoomLinesReadAsTheirSteps) {
    // Free text in an expectation runs up to the last "within" of the line: "expect log within
    // reach within 8" gives the text "within reach" and the deadline 8. Blanks inside such a text
    // are kept, as the two in "on  sky", because a skin id or object path may hold them. Blanks
    // after a tapped path are dropped, and a double blank between keywords, as in "expect  room",
    // changes nothing.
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
        {"a world sound heard", "expect sound hop within 12", Kind::ExpectSound, 12, "hop", "", 0},
        {"a log text with its inner blanks", "expect log touch down on  sky within 8", Kind::ExpectLog, 8,
         "touch down on  sky", "", 0},
        {"a log text holding the word within", "expect log within reach within 8", Kind::ExpectLog, 8, "within reach",
         "", 0},
        {"the camera on a player", "expect camera on player 042 within 20", Kind::ExpectCamera, 20, "42", "", 0},
        {"an outfit wearing a skin id with blanks", "expect outfit 043 Tops/Tee V Neck  White within 55",
         Kind::ExpectOutfit, 55, "43", "Tops/Tee V Neck  White", 0},
        {"an outfit wearing a skin id holding the word within", "expect outfit 43 Hats/Cap within within 5",
         Kind::ExpectOutfit, 5, "43", "Hats/Cap within", 0},
        {"an outfit a peer sees", "expect peer 043 sees outfit 042 Tops/Tee V Neck  White within 55",
         Kind::ExpectPeerOutfit, 55, "43", "Tops/Tee V Neck  White", 0, false, "42"},
        {"a picture into a file with blanks", "at 11 picture 042 my avatar.png", Kind::Picture, 11, "42",
         "my avatar.png", 0},
        {"a tap on an object path with blanks", "at 4 tap Closet/Panel/Save  Button  ", Kind::Tap, 4,
         "Closet/Panel/Save  Button", "", 0},
        {"a root object tapped", "at 4.5 tap Closet", Kind::Tap, 4.5, "Closet", "", 0},
        {"an object shown", "expect shown Closet/Panel/Save  Button within 6", Kind::ExpectShown, 6,
         "Closet/Panel/Save  Button", "", 0},
        {"an object path holding the word within", "expect shown Closet/within reach within 6", Kind::ExpectShown, 6,
         "Closet/within reach", "", 0},
        {"a preference holding a text with blanks", "expect preference avatar contains \"Hair/Long\",  \"x\" within 7",
         Kind::ExpectPreference, 7, "avatar", "\"Hair/Long\",  \"x\"", 0},
    };
    for (const Accepted& row : rows) {
        SCOPED_TRACE(row.name);
        std::istringstream text(std::string("# a comment\n") + row.line + "\n");
        std::string error;
        const std::optional<Scenario> scenario = Scenario::Parse(text, error);
        // A row that does not parse ends the whole test here, and the rows after it are not tried.
        // A wrong field is checked with EXPECT further down, so the loop goes on and several wrong
        // rows show in one run.
        ASSERT_TRUE(scenario) << error;
        ASSERT_EQ(scenario->steps.size(), 1u);
        const ScenarioStep& step = scenario->steps[0];
        EXPECT_EQ(step.kind, row.kind);
        EXPECT_EQ(step.line, 2);
        // Compared for exact equality, which holds because the rows use times such as 2.5 and 4.5
        // that a double stores without rounding.
        EXPECT_EQ(step.seconds, row.seconds);
        EXPECT_EQ(step.name, row.stepName);
        EXPECT_EQ(step.argument, row.argument);
        EXPECT_EQ(step.players, row.players);
        EXPECT_EQ(step.absent, row.absent);
        EXPECT_EQ(step.seen, row.seen);
    }
}

// The word "world" between the action and the coordinates is what turns a screen point into a
// world point: "down world -2.5 4" sets worldPoint, "down 120 340.5" leaves it false. Coordinates
// may be negative, unlike times and finger numbers, which the malformed rows refuse below zero.
// The lines for up and cancel carry a point too.
TEST(ScenarioTest, TouchLinesReadAsTheFingerTheActionAndThePoint) {
    struct Row {
        const char* name;
        const char* line;
        int finger;
        ScenarioStep::TouchAction action;
        bool world;
        double x, y;
    };
    using Action = ScenarioStep::TouchAction;
    const std::vector<Row> rows = {
        {"a finger down on the screen", "at 3 touch 0 down 120 340.5", 0, Action::Down, false, 120, 340.5},
        {"a second finger moved", "at 3.5 touch 1 move 10 20", 1, Action::Move, false, 10, 20},
        {"a finger lifted", "at 4 touch 0 up 0 0", 0, Action::Up, false, 0, 0},
        {"a finger cancelled", "at 4 touch 2 cancel 5 5", 2, Action::Cancel, false, 5, 5},
        {"a finger down on a world point", "at 6 touch 0 down world -2.5 4", 0, Action::Down, true, -2.5, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<ScenarioStep> parsed = OnlyStep(row.line);
        ASSERT_TRUE(parsed);
        const ScenarioStep& step = *parsed;
        EXPECT_EQ(step.kind, Kind::Touch);
        EXPECT_TRUE(step.IsAction());
        EXPECT_EQ(step.finger, row.finger);
        EXPECT_EQ(step.touch, row.action);
        EXPECT_EQ(step.worldPoint, row.world);
        EXPECT_EQ(step.x, row.x);
        EXPECT_EQ(step.y, row.y);
    }
}

// A drag's path is what stands between "drag" and its distance, blanks
// inside kept.
TEST(ScenarioTest, DragLinesReadAsThePathAndTheDistance) {
    struct Row {
        const char* name;
        const char* line;
        const char* path;
        double dx, dy;
    };
    // The last two words are the distance and what is left before them is the path. So
    // "Closet/Save  Button  12.5   -4  " gives the path with its inner double blank, then 12.5 and
    // -4, while the blanks around the numbers are lost. A distance of 0 0 is accepted.
    const std::vector<Row> rows = {
        {"a drag to the left", "at 3 drag Closet/Panel/Shades/Slider -150 0", "Closet/Panel/Shades/Slider", -150, 0},
        {"a path with blanks", "at 3 drag Closet/Save  Button  12.5   -4  ", "Closet/Save  Button", 12.5, -4},
        {"a root object", "at 3 drag Closet 0 0", "Closet", 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<ScenarioStep> parsed = OnlyStep(row.line);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->kind, Kind::Drag);
        EXPECT_TRUE(parsed->IsAction());
        // The time is not part of the row, so each line in this table has to start with "at 3".
        EXPECT_EQ(parsed->seconds, 3);
        EXPECT_EQ(parsed->name, row.path);
        // For a drag, x and y hold the distance to move, not a point. A drag of -100 0 that starts
        // at (400, 450) therefore ends at (300, 450).
        EXPECT_EQ(parsed->x, row.dx);
        EXPECT_EQ(parsed->y, row.dy);
    }
}

// Each expectation of a sound or a log text needs one more of it than the
// one before, as scenes do.
TEST(ScenarioTest, ASoundOrLogTextExpectedAgainNeedsAnotherOne) {
    // Sounds and log texts alternate, and a second sound comes last, to show that the count goes
    // by kind and text together. hop, seated, hop, seated, sit_down must give 1, 1, 2, 2, 1; a
    // count by kind alone would give sit_down a 3.
    std::istringstream text(
        "expect sound hop within 5\nexpect log seated within 5\nexpect sound hop within 9\nexpect log seated "
        "within 9\nexpect sound sit_down within 9\n");
    std::string error;
    const std::optional<Scenario> scenario = Scenario::Parse(text, error);
    ASSERT_TRUE(scenario) << error;
    std::vector<int> loads;
    // Gathering the counts first lets one comparison check their values, their order and the
    // number of steps, and a failure prints the whole sequence.
    for (const ScenarioStep& step : scenario->steps) loads.push_back(step.loads);
    EXPECT_EQ(loads, (std::vector<int>{1, 1, 2, 2, 1}));
}

// Each expectation of a scene needs one more load of it than the one before.
TEST(ScenarioTest, ASceneExpectedAgainNeedsAnotherLoad) {
    // Another scene stands between the two HomeIsland lines, so the count has to be kept for each
    // scene name: 1, 1, 2. A count over all scenes would give 1, 2, 3, and one that starts again
    // whenever the name changes would give 1, 1, 1.
    std::istringstream text(
        "expect scene HomeIsland within 5\nexpect scene Pellmoor within 9\nexpect scene HomeIsland within 20\n");
    std::string error;
    const std::optional<Scenario> scenario = Scenario::Parse(text, error);
    ASSERT_TRUE(scenario) << error;
    std::vector<int> loads;
    for (const ScenarioStep& step : scenario->steps) loads.push_back(step.loads);
    EXPECT_EQ(loads, (std::vector<int>{1, 1, 2}));
}

// A peer's device plays its player; a player expectation may name where the
// player stands and the seat it sits on.
TEST(ScenarioTest, PeerPlayAndPlayerPlaceLinesReadAsTheirSteps) {
    using Action = ScenarioStep::PeerAction;
    struct Row {
        const char* name;
        const char* line;
        Kind kind;
        std::string stepName, argument;
        // Walk is only a filler in the rows of expectations; the loop compares action and duration
        // for PeerAct rows alone.
        Action action = Action::Walk;
        double x = 0, y = 0, duration = 0;
        // Two flags are needed because the values cannot speak for themselves: 0 0 is a real
        // point, so near tells whether one was given, and an empty seat together with seated means
        // any seat.
        bool near = false, seated = false;
        std::string seat;
        bool absent = false;
    };
    // A seat uid stays text with its comma, so "-50,200" is not read as a point. A peer told to
    // sit has the uid in argument. An expectation has it in seat instead, since argument may
    // already hold the player that a peer sees. When a line gives both a point and a seat, near
    // comes first; "seated near 1 2" is refused further down.
    const std::vector<Row> rows = {
        {"a walk", "at 3 peer 043 walk -2 0.5 1.5", Kind::PeerAct, "43", "", Action::Walk, -2, 0.5, 1.5, false, false,
         "", false},
        {"a hop", "at 3 peer 43 hop", Kind::PeerAct, "43", "", Action::Hop, 0, 0, 0, false, false, "", false},
        {"a seat", "at 3 peer 43 sit -50,200", Kind::PeerAct, "43", "-50,200", Action::Sit, 0, 0, 0, false, false, "",
         false},
        {"standing up", "at 3 peer 43 stand", Kind::PeerAct, "43", "", Action::Stand, 0, 0, 0, false, false, "", false},
        {"a player near a point", "expect player 42 near 1.75 -2 within 9", Kind::ExpectPlayer, "42", "", Action::Walk,
         1.75, -2, 0, true, false, "", false},
        {"a player on any seat", "expect player 42 seated within 9", Kind::ExpectPlayer, "42", "", Action::Walk, 0, 0,
         0, false, true, "", false},
        {"a player near a point on a seat", "expect player 42 near 0 2 seated -50,200 within 9", Kind::ExpectPlayer,
         "42", "", Action::Walk, 0, 2, 0, true, true, "-50,200", false},
        {"a peer seeing a player on a seat", "expect peer 43 sees player 42 seated 200,350 within 9",
         Kind::ExpectPeerSees, "43", "42", Action::Walk, 0, 0, 0, false, true, "200,350", false},
        {"a peer seeing a player near a point", "expect peer 43 sees player 42 near -1 0 within 9",
         Kind::ExpectPeerSees, "43", "42", Action::Walk, -1, 0, 0, true, false, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<ScenarioStep> parsed = OnlyStep(row.line);
        ASSERT_TRUE(parsed);
        const ScenarioStep& step = *parsed;
        EXPECT_EQ(step.kind, row.kind);
        // The rows carry no time of their own: a PeerAct line has to be written with "at 3" and an
        // expectation with "within 9".
        EXPECT_EQ(step.seconds, row.kind == Kind::PeerAct ? 3 : 9);
        EXPECT_EQ(step.name, row.stepName);
        EXPECT_EQ(step.argument, row.argument);
        // Other kinds have no peer action to compare, and their rows hold fillers for these two
        // fields.
        if (row.kind == Kind::PeerAct) {
            EXPECT_EQ(step.peerAction, row.action);
            EXPECT_EQ(step.duration, row.duration);
        }
        EXPECT_EQ(step.x, row.x);
        EXPECT_EQ(step.y, row.y);
        EXPECT_EQ(step.near, row.near);
        EXPECT_EQ(step.seated, row.seated);
        EXPECT_EQ(step.seat, row.seat);
        EXPECT_EQ(step.absent, row.absent);
    }
}

// A peer's emote, a call a peer must receive, and a player seen walking.
TEST(ScenarioTest, EmoteCallAndWalkingLinesReadAsTheirSteps) {
    const std::optional<ScenarioStep> emote = OnlyStep("at 12 peer 43 emote 2");
    ASSERT_TRUE(emote);
    EXPECT_EQ(emote->kind, Kind::PeerAct);
    EXPECT_EQ(emote->peerAction, ScenarioStep::PeerAction::Emote);
    EXPECT_EQ(emote->slot, 2);

    const std::optional<ScenarioStep> got = OnlyStep("expect peer 043 got SetSkyRPC within 30");
    ASSERT_TRUE(got);
    EXPECT_EQ(got->kind, Kind::ExpectPeerGot);
    EXPECT_EQ(got->name, "43");
    EXPECT_EQ(got->argument, "SetSkyRPC");
    EXPECT_EQ(got->seconds, 30);

    // "walking" may follow either a point or a seat, and sets its own flag without touching
    // seated. The opposite order, "walking seated", is among the refused lines.
    const std::optional<ScenarioStep> walking = OnlyStep("expect player 43 near 1 2 walking within 9");
    ASSERT_TRUE(walking);
    EXPECT_TRUE(walking->near);
    EXPECT_TRUE(walking->walking);
    EXPECT_FALSE(walking->seated);
    // The word after "seated" may be a seat uid, so this line makes sure that "walking" is not
    // taken for one: seat must stay empty and walking must be set.
    const std::optional<ScenarioStep> seatedWalking = OnlyStep("expect player 43 seated walking within 9");
    ASSERT_TRUE(seatedWalking);
    EXPECT_TRUE(seatedWalking->seated);
    EXPECT_EQ(seatedWalking->seat, "");
    EXPECT_TRUE(seatedWalking->walking);

    // Each expectation of one call needs one more of it.
    std::istringstream text(
        "expect peer 43 got SetSkyRPC within 5\nexpect peer 43 got SetSkyRPC within 9\n"
        "expect peer 43 got RequestAnimationTime within 9\n");
    std::string error;
    const std::optional<Scenario> scenario = Scenario::Parse(text, error);
    ASSERT_TRUE(scenario) << error;
    // The count goes by the call's name as well as the peer. The three lines name peer 43, yet
    // RequestAnimationTime starts again at 1 after SetSkyRPC has reached 2.
    EXPECT_EQ(scenario->steps[0].loads, 1);
    EXPECT_EQ(scenario->steps[1].loads, 2);
    EXPECT_EQ(scenario->steps[2].loads, 1);
}

// The reasons come in two sorts. "not a step" is given when the words do not add up to a known
// line; a more precise reason is given when the form is known but a part of it is missing or
// cannot be read. Thus "sees player 42 within", with nothing after it, is not a step, while
// "within soon" has an unreadable time.
TEST(ScenarioTest, MalformedPeerAndRoomLinesStopAtTheirLine) {
    struct Refused {
        const char* name;
        const char* line;
        // Only the middle of the message: the line number before it and the refused line after it
        // are added in the check below.
        const char* why;
    };
    // Some refusals are less obvious. "nan" and "inf" are refused although the usual number
    // readers of C and C++ accept them. In "expect log within 5" the only "within" belongs to the
    // deadline, which leaves no text. A player that a peer must not see can have no place or seat,
    // and walking can be expected of a player in the world but not through a peer's eyes. An empty
    // name anywhere in an object path is refused, be it at the start, in the middle or at the end.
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
        {"a touch of a word finger", "at 1 touch one down 5 5", "unreadable finger"},
        {"a touch of a negative finger", "at 1 touch -1 down 5 5", "unreadable finger"},
        {"a touch that taps", "at 1 touch 0 tap 5 5", "unknown touch tap"},
        {"a touch at no point", "at 1 touch 0 down here there", "unreadable point"},
        {"a touch at an endless point", "at 1 touch 0 down inf 5", "unreadable point"},
        {"a touch without a point", "at 1 touch 0 down", "not a step"},
        {"a touch at a screen point named", "at 1 touch 0 down screen 5 5", "not a step"},
        {"a sound without a deadline", "expect sound hop", "not a step"},
        {"a log without a text", "expect log within 5", "not a step"},
        {"the camera on a word", "expect camera on player ann within 5", "unreadable user id"},
        {"the camera on nothing", "expect camera on within 5", "not a step"},
        {"a walk without its time", "at 1 peer 43 walk 1 2", "a walk needs dx, dy and its seconds"},
        {"a walk to a word", "at 1 peer 43 walk east 2 1", "unreadable point"},
        {"a walk of no time", "at 1 peer 43 walk 1 2 -1", "unreadable time"},
        {"a seat without a uid", "at 1 peer 43 sit", "sit needs one seat uid"},
        {"a hop with more", "at 1 peer 43 hop high", "not a step"},
        {"a walking word", "at 1 peer ann walk 1 2 1", "unreadable user id"},
        {"near a half point", "expect player 42 near 1 within 5", "near needs a point"},
        {"near a word", "expect player 42 near a b within 5", "unreadable point"},
        {"seated and more", "expect player 42 seated 1,2 now within 5", "not a player expectation"},
        {"seated before near", "expect player 42 seated near 1 2 within 5", "not a player expectation"},
        {"a player unseen on a seat", "expect peer 43 sees no player 42 seated within 5",
         "a player not seen has no place or seat"},
        {"an emote without a slot", "at 1 peer 43 emote", "emote needs one slot"},
        {"an emote of a word", "at 1 peer 43 emote wave", "unreadable emote slot"},
        {"an emote of a negative slot", "at 1 peer 43 emote -1", "unreadable emote slot"},
        {"a call got by a word", "expect peer ben got SetSkyRPC within 5", "unreadable user id"},
        {"a call got without a deadline", "expect peer 43 got SetSkyRPC", "not a step"},
        {"a peer's view of walking", "expect peer 43 sees player 42 walking within 5", "a peer sees no animator"},
        {"an outfit a peer sees on a word", "expect peer 43 sees outfit ann Hair/Long within 5", "unreadable user id"},
        {"an outfit a peer sees without a skin id", "expect peer 43 sees outfit 42 within 5", "not a step"},
        {"a picture of a word", "at 1 picture ann avatar.png", "unreadable user id"},
        {"a picture without a file", "at 1 picture 42", "not a step"},
        {"a picture at no time", "at soon picture 42 avatar.png", "unreadable time"},
        {"walking before seated", "expect player 42 walking seated within 5", "not a player expectation"},
        {"an outfit of a word", "expect outfit ann Hair/Long within 5", "unreadable user id"},
        {"an outfit without a skin id", "expect outfit 43 within 5", "not a step"},
        {"an outfit without a deadline", "expect outfit 43 Hair/Long within", "not a step"},
        {"an outfit at no time", "expect outfit 43 Hair/Long within soon", "unreadable time"},
        {"a tap without an object path", "at 1 tap", "no object path"},
        {"a tap on blanks", "at 1 tap   ", "no object path"},
        {"a tap at no time", "at soon tap Closet/Panel", "unreadable time"},
        {"a tap on a path ending in a slash", "at 1 tap Closet/Panel/", "an empty name in the object path"},
        {"a tap on a path from a slash", "at 1 tap /Closet", "an empty name in the object path"},
        {"a drag without an object path", "at 1 drag", "no object path"},
        {"a drag without a distance", "at 1 drag Closet/Slider 10", "a drag needs a distance"},
        {"a drag by a word", "at 1 drag Closet/Slider left 0", "unreadable distance"},
        {"a drag at no time", "at soon drag Closet/Slider 10 0", "unreadable time"},
        {"a drag on a path ending in a slash", "at 1 drag Closet/ 10 0", "an empty name in the object path"},
        {"an object shown without a path", "expect shown within 5", "no object path"},
        {"an object shown on a path with an empty name", "expect shown Closet//Hair within 5",
         "an empty name in the object path"},
        {"an object shown at no time", "expect shown Closet within soon", "unreadable time"},
        {"an object shown without a deadline", "expect shown Closet", "not a step"},
        {"a preference without a text", "expect preference avatar contains within 5", "not a step"},
        {"a preference without contains", "expect preference avatar Hair/Long within 5", "not a step"},
        {"a preference at a negative time", "expect preference avatar contains Hair within -2", "unreadable time"},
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
