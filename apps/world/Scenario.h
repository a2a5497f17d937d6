#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

// What the scripted host does and what it expects of the world, read from a
// text file of one step a line. Times count in wall-clock seconds from the
// start of the run:
//
//   # a comment; blank lines are skipped
//   at <seconds> send <message> [<argument>]   the host sends the message to
//                                              its receiver; the argument is
//                                              the rest of the line, verbatim,
//                                              with {services} standing for the
//                                              local services' address
//   expect scene <name> within <seconds>       the scene is loaded in time
//   expect call <method> within <seconds>      the world calls the host's
//                                              method in time
//   expect user <id> within <seconds>          the world holds the session
//                                              user of that id in time
//   at <seconds> peer <user id> find <user id> a scripted device of the first
//                                              user connects to the run's room
//                                              service, looks the second up
//                                              once a second and joins that
//                                              user's room once found
//   expect room joined [with <n> players] within <seconds>
//                                              the world's room client is in a
//                                              room (of exactly n players when
//                                              given) in time
//   expect player <user id> [near <x> <y>] [seated [<uid>]] [walking] within <seconds>
//                                              the world holds the networked
//                                              player of that user in time (on
//                                              the home island: the own
//                                              player), standing within half a
//                                              world unit of the point and sitting
//                                              (on that seat) when given, and
//                                              walking as its animator shows
//   expect peer <user id> sees [no] player <user id> [near <x> <y>] [seated [<uid>]] within <seconds>
//                                              the peer of the first user sees
//                                              (or no longer sees) the second
//                                              user's player in its room, where
//                                              its body stream last put it and
//                                              on the seat the room gives it
//   at <seconds> peer <user id> walk <dx> <dy> <seconds>
//                                              the peer's device walks its
//                                              player by (dx, dy) world units in
//                                              that time, writing its body stream
//   at <seconds> peer <user id> hop|sit <uid>|stand|emote <slot>
//                                              the peer's device asks its player
//                                              to hop in place, to hop onto the
//                                              seat of that uid, to stand up or
//                                              to show the emote of that slot
//   expect peer <user id> got <call> within <seconds>
//                                              the peer's device receives a call
//                                              of that name (on any view) in time
//   at <seconds> peer <user id> drop           the peer's link is cut silently
//   at <seconds> peer <user id> return         the peer's device comes back:
//                                              it connects again and finds its
//                                              user as before
//   at <seconds> drop                          the world's own link is cut
//                                              silently
//   expect popup <name>|none within <seconds>  the world's popup manager shows
//                                              that popup (none: no popup)
//   at <seconds> touch <finger> down|move|up|cancel [world] <x> <y>
//                                              the device's finger (a whole
//                                              number, 0 or more) comes down,
//                                              moves, lifts or is cancelled at
//                                              a screen point in pixels, or at
//                                              a world point seen through the
//                                              main camera when the step runs
//   expect sound <name> within <seconds>       a world sound of that name
//                                              starts in time
//   expect log <text> within <seconds>         a log line holding the text
//                                              (the rest of the line before
//                                              "within") is written in time
//   expect camera on player <user id> within <seconds>
//                                              the main camera is centred on
//                                              that user's player in time
//   expect outfit <user id> <skin id> within <seconds>
//                                              the world's player of that user
//                                              (as for "expect player") shows
//                                              an outfit that wears the skin id
//                                              (the rest of the line before
//                                              "within") in time
//   expect peer <user id> sees outfit <user id> <skin id> within <seconds>
//                                              the peer's device sees the
//                                              second user's player in an
//                                              outfit that wears the skin id:
//                                              the one it spawned in, then the
//                                              last its owner sent with
//                                              "SetFullSkinRPC"
//   at <seconds> picture <user id> <file>      writes a PNG of the world's
//                                              player of that user (as for
//                                              "expect player") as the world
//                                              shows it; a relative file (the
//                                              rest of the line) is in the
//                                              state folder
//   at <seconds> tap <object path>             a finger comes down on the
//                                              screen point of the centre of
//                                              the object's rectangle and lifts
//                                              a frame later; the path (the
//                                              rest of the line) names objects
//                                              from a root of the loaded scenes
//                                              down, separated by "/"
//                                              ("Closet/Panel/Tabs/Hair"); an
//                                              object that is missing or
//                                              hidden, or whose centre shows on
//                                              no canvas on the screen, fails
//                                              the run
//   at <seconds> drag <object path> <dx> <dy>  a finger comes down as for a
//                                              tap, moves by (dx, dy) screen
//                                              pixels over a few frames and
//                                              lifts a frame later; the path is
//                                              the line's words between "drag"
//                                              and the last two; an end point
//                                              off the screen fails the run
//   expect shown <object path> within <seconds>
//                                              the object (the rest of the
//                                              line before "within") exists
//                                              and is active in the hierarchy
//                                              in time
//   expect preference <key> contains <text> within <seconds>
//                                              the text preference of that key
//                                              holds the text (the rest of the
//                                              line before "within") in time
//
// Expectations are met in the order they are written: each is checked once
// those above it are settled, met or failed. The n-th expectation of a scene
// is met by its n-th load, the n-th of a sound by its n-th start and the
// n-th of a log text by its n-th line. Peers spawn their player once in each room they
// join, as the world does.
struct ScenarioStep {
    enum class Kind {
        Send,
        Peer,
        PeerDrop,
        PeerReturn,
        PeerAct,
        Drop,
        ExpectScene,
        ExpectCall,
        ExpectUser,
        ExpectRoom,
        ExpectPlayer,
        ExpectPeerSees,
        ExpectPeerGot,
        ExpectPopup,
        Touch,
        ExpectSound,
        ExpectLog,
        ExpectCamera,
        ExpectOutfit,
        ExpectPeerOutfit,
        Picture,
        Tap,
        Drag,
        ExpectShown,
        ExpectPreference
    };
    // A step the runner carries out at its time (not an expectation).
    bool IsAction() const {
        return kind == Kind::Send || kind == Kind::Peer || kind == Kind::PeerDrop || kind == Kind::PeerReturn ||
               kind == Kind::PeerAct || kind == Kind::Drop || kind == Kind::Touch || kind == Kind::Picture ||
               kind == Kind::Tap || kind == Kind::Drag;
    }

    Kind kind = Kind::Send;
    int line = 0;
    // When a message is sent or a peer starts; the deadline of an expectation.
    double seconds = 0;
    // The host object a message goes to (from the message's name).
    std::string receiver;
    // The message sent, the peer's user id, the scene, method or user id
    // expected, the path of an object tapped or shown, or a preference's key.
    std::string name;
    // The message's argument, the user id a peer finds or whose player a
    // peer must see, the skin id an outfit must wear, a picture's file, or
    // the text a preference must hold.
    std::string argument;
    // The user whose outfit a peer must see.
    std::string seen;
    // The players a joined room must hold; 0 for any number.
    int players = 0;
    // A peer must not see the player.
    bool absent = false;
    // For a scene, a sound, a log text or a peer's call: how many loads,
    // starts, lines or calls of it the expectation needs (1 for its first expectation in the file, 2
    // for the second...).
    int loads = 1;
    // A touch: its finger, what it does, and where, in screen pixels or
    // (worldPoint) world units; for a drag, how far the finger moves.
    int finger = 0;
    enum class TouchAction { Down, Move, Up, Cancel } touch = TouchAction::Down;
    bool worldPoint = false;
    double x = 0, y = 0;
    // What a peer's device does with its player: a walk by (x, y) over
    // `duration` seconds, a hop, a seat (`argument`) or standing up.
    enum class PeerAction { Walk, Hop, Sit, Stand, Emote } peerAction = PeerAction::Walk;
    double duration = 0;
    // A player expectation: where the player must stand (x, y), and whether
    // it must sit, on `seat` or (empty) on any seat.
    bool near = false;
    bool seated = false;
    std::string seat;
    // The player's animator must show it walking.
    bool walking = false;
    // A peer's emote: its slot.
    int slot = 0;
};

// The user id an "expect user" step names; nullopt for a text that is not one.
std::optional<int> UserId(const std::string& word);
// A time in seconds as a step or an option gives it: a finite number, not
// negative; nullopt for any other text.
std::optional<double> TimeInSeconds(const std::string& word);

class Scenario {
public:
    // The steps of a scenario text; nullopt with `error` set ("line 3: ...")
    // at the first line that is not a step, names an unknown message or
    // gives a time that TimeInSeconds refuses, an unreadable user id, a
    // player count that is not a whole number, 1 or more, or an object path
    // that is missing or holds an empty name.
    static std::optional<Scenario> Parse(std::istream& text, std::string& error);
    // Parse on a file's text; the error names the file, and a path that is
    // missing, a folder or another non-regular file, or cannot be opened, is
    // one.
    static std::optional<Scenario> Load(const std::string& path, std::string& error);

    std::vector<ScenarioStep> steps;
};
