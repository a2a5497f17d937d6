/*
 * Reads a scenario text into an ordered list of steps and gives up at the first line it cannot
 * accept; nothing is carried out here. Load checks the path and hands the open file to Parse,
 * which splits each line into words and picks a branch by the keywords and the word count. Numbers
 * come from the split words, while texts that may hold blanks are cut from the raw line by
 * RestAfterWords and TextBeforeWithin. A step joins the list only once its line is wholly read,
 * and repeated expectations are numbered from the steps already in the list.
 */
#include "Scenario.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bridge/HostReceivers.h"

namespace {

// The host object that receives the message; "" for a message no receiver takes.
std::string ReceiverOf(const std::string& message) {
    // The first entry with this message wins. Looking the receiver up while parsing makes a
    // misspelt message fail at its line instead of during the run.
    for (const hostreceivers::Address& known : hostreceivers::kAllMessages) {
        if (known.message == message) return std::string(known.object);
    }
    return "";
}

// The kinds that share the plain five-word form, as in "expect scene Home within 5". Expectations
// with a form of their own, such as popup or log, have their own branches in Parse; nullopt lets
// an unknown word fall through to "not a step".
std::optional<ScenarioStep::Kind> ExpectationKind(const std::string& word) {
    if (word == "scene") return ScenarioStep::Kind::ExpectScene;
    if (word == "call") return ScenarioStep::Kind::ExpectCall;
    if (word == "user") return ScenarioStep::Kind::ExpectUser;
    if (word == "sound") return ScenarioStep::Kind::ExpectSound;
    return std::nullopt;
}

std::optional<int> WholeNumber(const std::string& word) {
    int value = 0;
    // from_chars takes no leading blank or plus sign and reports overflow through ec; comparing
    // end with the word's end refuses trailing text. So "043" gives 43, while "12a", "+5", an
    // empty word and a number too large for int give nullopt.
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<ScenarioStep::TouchAction> TouchActionOf(const std::string& word) {
    if (word == "down") return ScenarioStep::TouchAction::Down;
    if (word == "move") return ScenarioStep::TouchAction::Move;
    if (word == "up") return ScenarioStep::TouchAction::Up;
    if (word == "cancel") return ScenarioStep::TouchAction::Cancel;
    return std::nullopt;
}

// A finite number, negative allowed (world points left of or below 0).
std::optional<double> Coordinate(const std::string& word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The qualifiers of a player expectation, words[from] up to words[to]:
// "near <x> <y>", then "seated [<uid>]"; an error text for anything else.
std::string PlayerQualifiers(const std::vector<std::string>& words, std::size_t from, std::size_t to,
                             ScenarioStep& step) {
    // `to` is the index of "within", not the word count. For "expect player 42 near 1 2 within 5"
    // the caller passes from 3 and to 6, and the point moves `at` from 3 to 6, which ends the
    // list. Each qualifier is optional but their order is fixed: near, seated, walking.
    std::size_t at = from;
    if (at < to && words[at] == "near") {
        // Both coordinates must lie before `to`; without this check "near 1 within 5" would try to
        // read "within" as y.
        if (at + 2 >= to) return "near needs a point";
        const std::optional<double> x = Coordinate(words[at + 1]);
        const std::optional<double> y = Coordinate(words[at + 2]);
        if (!x || !y) return "unreadable point";
        step.near = true;
        step.x = *x;
        step.y = *y;
        at += 3;
    }
    if (at < to && words[at] == "seated") {
        step.seated = true;
        // The word after "seated" is taken as the seat uid unless it is "walking", which is the
        // next qualifier. With no uid, seat stays empty and stands for any seat.
        if (++at < to && words[at] != "walking") step.seat = words[at++];
    }
    if (at < to && words[at] == "walking") {
        step.walking = true;
        ++at;
    }
    return at == to ? "" : "not a player expectation";
}

}  // namespace

std::optional<int> UserId(const std::string& word) {
    return WholeNumber(word);
}

std::optional<double> TimeInSeconds(const std::string& word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars reads "nan" and "inf" too: a step at nan would fire at once,
    // one at inf never.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

namespace {

// The line after its first `count` words and the blanks that follow them.
std::string RestAfterWords(const std::string& line, int count) {
    // Works on the raw line because the split words have lost the blanks between them. For "at 2
    // send Go a b" and a count of 4 it returns "a b"; blanks at the end of the line stay. A line
    // with no word after the count gives "".
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos) return "";
    }
    at = line.find_first_not_of(" \t", at);
    return at == std::string::npos ? "" : line.substr(at);
}

// The text of a step that ends in "within <seconds>": the line after its
// first `count` words, up to the last "within", inner blanks kept.
std::string TextBeforeWithin(const std::string& line, int count) {
    // Searching from the back lets the text itself hold "within". At least one word must stand
    // before the last "within": at position 0 the subtraction would wrap to npos, and the result
    // would include "within 5" itself. For "Closet/My Tab within 5" the word is found at 14, the
    // last non-blank before it at 12, and the first 13 characters are returned.
    const std::string rest = RestAfterWords(line, count);
    return rest.substr(0, rest.find_last_not_of(" \t", rest.rfind("within") - 1) + 1);
}

// Why a tap's or an expectation's object path is refused; "" for one that
// names objects from a root down: no name in it is empty.
std::string ObjectPathFault(const std::string& path) {
    if (path.empty()) return "no object path";
    // Each round looks at the name that starts at `from`; after a slash, the assignment and ++from
    // step to the character behind it. "A/B" passes with names at 0 and 2. "/A" and "A//B" fail
    // because a slash stands where a name should start, and "A/" fails because `from` reaches the
    // path's size, 2.
    for (std::size_t from = 0;; ++from) {
        const std::size_t slash = path.find('/', from);
        if (slash == from || (slash == std::string::npos && from == path.size())) {
            return "an empty name in the object path";
        }
        if (slash == std::string::npos) return "";
        from = slash;
    }
}

}  // namespace

std::optional<Scenario> Scenario::Parse(std::istream& text, std::string& error) {
    Scenario scenario;
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        // getline leaves the carriage return of a CRLF file in place, and it would end up in texts
        // cut from the raw line, such as a message's argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> word;
        for (std::string w; words >> w;) word.push_back(w);
        if (word.empty() || word[0].starts_with('#')) continue;

        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + ": " + line;
            return std::nullopt;
        };
        ScenarioStep step;
        step.line = number;
        // The branches are tried in order and the first whose shape fits owns the line: if a value
        // in it is then unreadable, the parse fails there and no later branch is tried. The size
        // is tested before higher indexes are read, so a short line cannot reach past the vector.
        if (word[0] == "at" && word.size() >= 4 && word[2] == "send") {
            std::optional<double> at = TimeInSeconds(word[1]);
            if (!at) return fail("unreadable time");
            step.kind = ScenarioStep::Kind::Send;
            step.seconds = *at;
            step.name = word[3];
            step.receiver = ReceiverOf(step.name);
            if (step.receiver.empty()) return fail("no host receiver takes the message " + step.name);
            step.argument = RestAfterWords(line, 4);
        } else if (word[0] == "at" && word.size() == 6 && word[2] == "peer" && word[4] == "find") {
            std::optional<double> at = TimeInSeconds(word[1]);
            if (!at) return fail("unreadable time");
            const std::optional<int> peer = UserId(word[3]);
            const std::optional<int> found = UserId(word[5]);
            if (!peer || !found) return fail("unreadable user id");
            step.kind = ScenarioStep::Kind::Peer;
            step.seconds = *at;
            // As the room service compares them: "043" is user 43.
            step.name = std::to_string(*peer);
            step.argument = std::to_string(*found);
        } else if (word[0] == "at" && word.size() == 5 && word[2] == "peer" &&
                   (word[4] == "drop" || word[4] == "return")) {
            std::optional<double> at = TimeInSeconds(word[1]);
            if (!at) return fail("unreadable time");
            const std::optional<int> peer = UserId(word[3]);
            if (!peer) return fail("unreadable user id");
            step.kind = word[4] == "drop" ? ScenarioStep::Kind::PeerDrop : ScenarioStep::Kind::PeerReturn;
            step.seconds = *at;
            step.name = std::to_string(*peer);
        } else if (word[0] == "at" && word.size() >= 5 && word[2] == "peer" &&
                   (word[4] == "walk" || word[4] == "hop" || word[4] == "sit" || word[4] == "stand" ||
                    word[4] == "emote")) {
            std::optional<double> at = TimeInSeconds(word[1]);
            if (!at) return fail("unreadable time");
            const std::optional<int> peer = UserId(word[3]);
            if (!peer) return fail("unreadable user id");
            // These actions share the branch up to here and then check their own word count, so a
            // wrong count for walk, sit or emote gets a message that says what is needed.
            step.kind = ScenarioStep::Kind::PeerAct;
            step.seconds = *at;
            step.name = std::to_string(*peer);
            if (word[4] == "walk") {
                // "at 5 peer 43 walk 2 -1 3" is eight words: the player moves by 2 and -1 over 3
                // seconds. The offset may be negative; the duration may be 0 but not less.
                if (word.size() != 8) return fail("a walk needs dx, dy and its seconds");
                const std::optional<double> dx = Coordinate(word[5]);
                const std::optional<double> dy = Coordinate(word[6]);
                const std::optional<double> duration = TimeInSeconds(word[7]);
                if (!dx || !dy) return fail("unreadable point");
                if (!duration) return fail("unreadable time");
                step.peerAction = ScenarioStep::PeerAction::Walk;
                step.x = *dx;
                step.y = *dy;
                step.duration = *duration;
            } else if (word[4] == "sit") {
                if (word.size() != 6) return fail("sit needs one seat uid");
                step.peerAction = ScenarioStep::PeerAction::Sit;
                step.argument = word[5];
            } else if (word[4] == "emote") {
                if (word.size() != 6) return fail("emote needs one slot");
                const std::optional<int> slot = WholeNumber(word[5]);
                if (!slot || *slot < 0) return fail("unreadable emote slot");
                step.peerAction = ScenarioStep::PeerAction::Emote;
                step.slot = *slot;
            } else {
                if (word.size() != 5) return fail("not a step");
                step.peerAction = word[4] == "hop" ? ScenarioStep::PeerAction::Hop : ScenarioStep::PeerAction::Stand;
            }
        } else if (word[0] == "at" && word.size() == 3 && word[2] == "drop") {
            std::optional<double> at = TimeInSeconds(word[1]);
            if (!at) return fail("unreadable time");
            step.kind = ScenarioStep::Kind::Drop;
            step.seconds = *at;
        } else if (word[0] == "at" && (word.size() == 7 || word.size() == 8) && word[2] == "touch" &&
                   (word.size() == 7 || word[5] == "world")) {
            std::optional<double> at = TimeInSeconds(word[1]);
            if (!at) return fail("unreadable time");
            const std::optional<int> finger = WholeNumber(word[3]);
            if (!finger || *finger < 0) return fail("unreadable finger");
            const std::optional<ScenarioStep::TouchAction> action = TouchActionOf(word[4]);
            if (!action) return fail("unknown touch " + word[4]);
            // Counting from the back serves both forms: the point is words 5 and 6 in "at 3 touch
            // 0 down 10 20" and words 6 and 7 once "world" stands before it.
            const std::optional<double> x = Coordinate(word[word.size() - 2]);
            const std::optional<double> y = Coordinate(word.back());
            if (!x || !y) return fail("unreadable point");
            step.kind = ScenarioStep::Kind::Touch;
            step.seconds = *at;
            step.finger = *finger;
            step.touch = *action;
            step.worldPoint = word.size() == 8;
            step.x = *x;
            step.y = *y;
        } else if (word[0] == "at" && word.size() >= 3 && word[2] == "tap") {
            std::optional<double> at = TimeInSeconds(word[1]);
            if (!at) return fail("unreadable time");
            // Names may hold blanks; those that end the line are no part of it.
            std::string path = RestAfterWords(line, 3);
            // For an empty path find_last_not_of gives npos, and npos + 1 is 0, so the erase
            // changes nothing and ObjectPathFault reports the missing path.
            path.erase(path.find_last_not_of(" \t") + 1);
            if (const std::string fault = ObjectPathFault(path); !fault.empty()) return fail(fault);
            step.kind = ScenarioStep::Kind::Tap;
            step.seconds = *at;
            step.name = path;
        } else if (word[0] == "at" && word.size() >= 3 && word[2] == "drag") {
            std::optional<double> at = TimeInSeconds(word[1]);
            if (!at) return fail("unreadable time");
            // Six words is the least a drag can have: at, time, drag, a one-word path, dx and dy.
            // The check must precede the reads from the end, which would otherwise take the path
            // or the keyword for a distance.
            if (word.size() < 6) return fail(word.size() == 3 ? "no object path" : "a drag needs a distance");
            const std::optional<double> dx = Coordinate(word[word.size() - 2]);
            const std::optional<double> dy = Coordinate(word.back());
            if (!dx || !dy) return fail("unreadable distance");
            // The path is what stands before the distance, inner blanks kept.
            std::string path = RestAfterWords(line, 3);
            // Each round drops the blanks at the end and then the last word. "Closet/My Tab 10 -5"
            // loses "-5" in the first round and "10" in the second; the erase after the loop
            // removes the blank left behind "Tab".
            for (int i = 0; i < 2; ++i) {
                path.erase(path.find_last_not_of(" \t") + 1);
                path.erase(path.find_last_of(" \t") + 1);
            }
            path.erase(path.find_last_not_of(" \t") + 1);
            if (const std::string fault = ObjectPathFault(path); !fault.empty()) return fail(fault);
            step.kind = ScenarioStep::Kind::Drag;
            step.seconds = *at;
            step.name = path;
            step.x = *dx;
            step.y = *dy;
        } else if (word[0] == "expect" && word.size() >= 4 && word[1] == "shown" && word[word.size() - 2] == "within") {
            std::optional<double> within = TimeInSeconds(word.back());
            if (!within) return fail("unreadable time");
            // With four words nothing stands between "shown" and "within", a case TextBeforeWithin
            // does not take, so an empty path is passed on to be refused.
            const std::string path = word.size() == 4 ? "" : TextBeforeWithin(line, 2);
            if (const std::string fault = ObjectPathFault(path); !fault.empty()) return fail(fault);
            step.kind = ScenarioStep::Kind::ExpectShown;
            step.seconds = *within;
            step.name = path;
        } else if (word[0] == "expect" && word.size() >= 7 && word[1] == "preference" && word[3] == "contains" &&
                   word[word.size() - 2] == "within") {
            std::optional<double> within = TimeInSeconds(word.back());
            if (!within) return fail("unreadable time");
            step.kind = ScenarioStep::Kind::ExpectPreference;
            step.seconds = *within;
            step.name = word[2];
            step.argument = TextBeforeWithin(line, 4);
        } else if (word[0] == "expect" && word.size() >= 5 && word[1] == "log" && word[word.size() - 2] == "within") {
            std::optional<double> within = TimeInSeconds(word.back());
            if (!within) return fail("unreadable time");
            step.kind = ScenarioStep::Kind::ExpectLog;
            step.seconds = *within;
            step.name = TextBeforeWithin(line, 2);
        } else if (word[0] == "expect" && word.size() >= 6 && word[1] == "outfit" &&
                   word[word.size() - 2] == "within") {
            std::optional<double> within = TimeInSeconds(word.back());
            if (!within) return fail("unreadable time");
            const std::optional<int> player = UserId(word[2]);
            if (!player) return fail("unreadable user id");
            step.kind = ScenarioStep::Kind::ExpectOutfit;
            step.seconds = *within;
            step.name = std::to_string(*player);
            // Skin ids hold blanks ("Tops/Tee V Neck White").
            step.argument = TextBeforeWithin(line, 3);
        } else if (word[0] == "expect" && word.size() >= 9 && word[1] == "peer" && word[3] == "sees" &&
                   word[4] == "outfit" && word[word.size() - 2] == "within") {
            std::optional<double> within = TimeInSeconds(word.back());
            if (!within) return fail("unreadable time");
            const std::optional<int> peer = UserId(word[2]);
            const std::optional<int> seen = UserId(word[5]);
            if (!peer || !seen) return fail("unreadable user id");
            step.kind = ScenarioStep::Kind::ExpectPeerOutfit;
            step.seconds = *within;
            step.name = std::to_string(*peer);
            step.seen = std::to_string(*seen);
            // The count of 6 skips "expect peer 43 sees outfit 42". The step then holds the peer
            // in name, the outfit's owner in seen and the skin id in argument.
            step.argument = TextBeforeWithin(line, 6);
        } else if (word[0] == "at" && word.size() >= 5 && word[2] == "picture") {
            std::optional<double> at = TimeInSeconds(word[1]);
            if (!at) return fail("unreadable time");
            const std::optional<int> player = UserId(word[3]);
            if (!player) return fail("unreadable user id");
            step.kind = ScenarioStep::Kind::Picture;
            step.seconds = *at;
            step.name = std::to_string(*player);
            // File names may hold blanks.
            step.argument = RestAfterWords(line, 4);
        } else if (word[0] == "expect" && word.size() == 7 && word[1] == "camera" && word[2] == "on" &&
                   word[3] == "player" && word[5] == "within") {
            std::optional<double> within = TimeInSeconds(word[6]);
            if (!within) return fail("unreadable time");
            const std::optional<int> player = UserId(word[4]);
            if (!player) return fail("unreadable user id");
            step.kind = ScenarioStep::Kind::ExpectCamera;
            step.seconds = *within;
            step.name = std::to_string(*player);
        } else if (word[0] == "expect" && word.size() == 5 && word[1] == "popup" && word[3] == "within") {
            std::optional<double> within = TimeInSeconds(word[4]);
            if (!within) return fail("unreadable time");
            step.kind = ScenarioStep::Kind::ExpectPopup;
            step.seconds = *within;
            // The empty name is the mark for no popup shown, so "none" cannot name a popup.
            step.name = word[2] == "none" ? "" : word[2];
        } else if (word[0] == "expect" && word.size() >= 5 && word[1] == "room" && word[2] == "joined" &&
                   ((word.size() == 5 && word[3] == "within") ||
                    (word.size() == 8 && word[3] == "with" && word[5] == "players" && word[6] == "within"))) {
            std::optional<double> within = TimeInSeconds(word.back());
            if (!within) return fail("unreadable time");
            step.kind = ScenarioStep::Kind::ExpectRoom;
            step.seconds = *within;
            if (word.size() == 8) {
                const std::optional<int> players = WholeNumber(word[4]);
                // 0 is the default and means any number of players, so a written count has to be 1
                // or more.
                if (!players || *players < 1) return fail("unreadable player count");
                step.players = *players;
            }
        } else if (word[0] == "expect" && word.size() >= 5 && word[1] == "player" &&
                   word[word.size() - 2] == "within") {
            std::optional<double> within = TimeInSeconds(word.back());
            if (!within) return fail("unreadable time");
            const std::optional<int> player = UserId(word[2]);
            if (!player) return fail("unreadable user id");
            // Qualifiers begin at index 3, after the user id, and end where "within" stands. A
            // failed call may have filled in part of the step, which does not matter since Parse
            // then returns no scenario.
            const std::string qualifiers = PlayerQualifiers(word, 3, word.size() - 2, step);
            if (!qualifiers.empty()) return fail(qualifiers);
            step.kind = ScenarioStep::Kind::ExpectPlayer;
            step.seconds = *within;
            step.name = std::to_string(*player);
        } else if (word[0] == "expect" && word.size() == 7 && word[1] == "peer" && word[3] == "got" &&
                   word[5] == "within") {
            std::optional<double> within = TimeInSeconds(word[6]);
            if (!within) return fail("unreadable time");
            const std::optional<int> peer = UserId(word[2]);
            if (!peer) return fail("unreadable user id");
            step.kind = ScenarioStep::Kind::ExpectPeerGot;
            step.seconds = *within;
            step.name = std::to_string(*peer);
            step.argument = word[4];
        } else if (word[0] == "expect" && word.size() >= 8 && word[1] == "peer" && word[3] == "sees" &&
                   word[word.size() - 2] == "within" &&
                   (word[4] == "player" || (word[4] == "no" && word[5] == "player"))) {
            std::optional<double> within = TimeInSeconds(word.back());
            if (!within) return fail("unreadable time");
            step.absent = word[4] == "no";
            // "no" shifts the seen user's id by one word: index 5 in "expect peer 43 sees player
            // 44", 6 in "expect peer 43 sees no player 44".
            const std::size_t playerAt = step.absent ? 6 : 5;
            // The branch's minimum of eight words fits the form without "no". "expect peer 43 sees
            // no player within 5" also has eight, and its index 6 is "within", so it is refused
            // here.
            if (playerAt >= word.size() - 2) return fail("not a step");
            const std::optional<int> peer = UserId(word[2]);
            const std::optional<int> seen = UserId(word[playerAt]);
            if (!peer || !seen) return fail("unreadable user id");
            const std::string qualifiers = PlayerQualifiers(word, playerAt + 1, word.size() - 2, step);
            if (!qualifiers.empty()) return fail(qualifiers);
            // PlayerQualifiers accepts all three qualifiers for any player, so the combinations a
            // peer expectation does not allow are refused after it.
            if (step.absent && (step.near || step.seated || step.walking)) {
                return fail("a player not seen has no place or seat");
            }
            if (step.walking) return fail("a peer sees no animator");
            step.kind = ScenarioStep::Kind::ExpectPeerSees;
            step.seconds = *within;
            step.name = std::to_string(*peer);
            step.argument = std::to_string(*seen);
        } else if (word[0] == "expect" && word.size() == 5 && ExpectationKind(word[1]) && word[3] == "within") {
            std::optional<double> within = TimeInSeconds(word[4]);
            if (!within) return fail("unreadable time");
            step.kind = *ExpectationKind(word[1]);
            if (step.kind == ScenarioStep::Kind::ExpectUser && !UserId(word[2])) return fail("unreadable user id");
            step.seconds = *within;
            step.name = word[2];
        } else {
            return fail("not a step");
        }
        if (step.kind == ScenarioStep::Kind::ExpectScene || step.kind == ScenarioStep::Kind::ExpectSound ||
            step.kind == ScenarioStep::Kind::ExpectLog || step.kind == ScenarioStep::Kind::ExpectPeerGot) {
            // The step is not in the list yet, so the 1 stands for itself: after two earlier
            // "expect scene Home" lines a third gets 1 + 2 = 3. The deadline is not compared, so
            // lines that differ only in their seconds count together. For a peer's call the
            // argument keeps different calls of one peer apart.
            step.loads =
                1 + static_cast<int>(std::ranges::count_if(scenario.steps, [&](const ScenarioStep& before) {
                    return before.kind == step.kind && before.name == step.name && before.argument == step.argument;
                }));
        }
        // Steps stay in the order of the file and are not sorted by time. The step is moved from
        // here and must not be read afterwards.
        scenario.steps.push_back(std::move(step));
    }
    // A text without steps gives an empty scenario, not an error.
    return scenario;
}

std::optional<Scenario> Scenario::Load(const std::string& path, std::string& error) {
    // A folder opens as an empty file and would run as an empty scenario.
    std::error_code ec;
    // The overload with ec reports a failure there instead of throwing. It follows symbolic links,
    // so a link to a regular file is accepted.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        error = "cannot read " + path + ": it is a folder";
        return std::nullopt;
    }
    if (status.type() == std::filesystem::file_type::not_found) {
        error = "cannot read " + path + ": no such file";
        return std::nullopt;
    }
    // A device or a pipe may never end.
    if (!std::filesystem::is_regular_file(status)) {
        // When the status itself cannot be read, ec tells why; with ec clear the path is a device,
        // a pipe or the like.
        error = "cannot read " + path + ": " + (ec ? ec.message() : "not a regular file");
        return std::nullopt;
    }
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::optional<Scenario> scenario = Parse(file, error);
    if (!scenario) error = path + ": " + error;
    return scenario;
}
