/*
 * Plays a timed scenario against the running world and judges what comes of it. Advance is the
 * heartbeat: it moves the scripted peers on, finishes the tap or drag in progress, then goes
 * through the steps, starting actions whose time has come and testing expectations until they hold
 * or their time is up. Listeners and SceneLoaded gather sounds, log lines and scene names between
 * calls, and Met reads these records along with the live world. Start carries out actions,
 * Describe words a missed expectation, and both feed one list of failures. Finish settles whatever
 * is still open when the run ends, so each step is settled once.
 */
#include "ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "RoomEvents.h"
#include "ScriptedHost.h"
#include "app/SessionUserManager.h"
#include "avatar/AvatarPicture.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/RoomService.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "scenes/Scenes.h"
#include "services/ScriptedPeer.h"
#include "ui/PopupManager.h"

namespace {

// Replaces each {services} marker in a message's argument with the address the runner was given.
// The search goes on behind the inserted text, so an address that itself held the marker would not
// be expanded again and the loop ends. A text without the marker comes back unchanged.
std::string WithServices(std::string text, const std::string& servicesUrl) {
    static constexpr std::string_view kServices = "{services}";
    for (std::size_t at = text.find(kServices); at != std::string::npos;
         at = text.find(kServices, at + servicesUrl.size())) {
        text.replace(at, kServices.size(), servicesUrl);
    }
    return text;
}

// The id of the session user the world holds; nullopt without one.
std::optional<int> HeldUser() {
    SessionUserManager* session = SessionUserManager::Instance();
    // No session manager and a manager without a user both give nullopt, so callers need not tell
    // the two apart.
    if (session == nullptr || !session->sessionUser) return std::nullopt;
    return session->GetUserId();
}

// Seconds between a peer's look-ups while it is outside a room.
constexpr double kLookUpInterval = 1;

// Whether the world's room client is in a room of that many players (any
// number for 0).
bool InRoomOf(int players) {
    // A null room means the client is in none, and then even a count of 0 does not match. Any
    // other count must match exactly: with 2 expected, a room of 3 fails.
    const realtime::Room* room = realtime::Network::Client().CurrentRoom();
    return room != nullptr && (players == 0 || room->PlayerCount() == players);
}

// Where the world's room client is, for a failed room expectation.
std::string WorldRoomState() {
    const realtime::RoomClient& world = realtime::Network::Client();
    if (const realtime::Room* room = world.CurrentRoom()) {
        return "the world's client is in room \"" + room->Name() + "\" with " + std::to_string(room->PlayerCount()) +
               (room->PlayerCount() == 1 ? " player" : " players");
    }
    return std::string("the world's client is ") + realtime::ToString(world.State());
}

// How close the camera must come to the player's x and y to count as on it;
// the follow closes in on a standing player within a few frames.
constexpr float kCameraOnPlayer = 0.05f;

// Looks in the player class's own map, while WorldPlayerOf goes through WorldPlayers. The camera
// checks use this one; the placement, outfit and picture steps use the other.
const Player_Controller_Mobile* PlayerOf(int userId) {
    auto& players = Player_Controller_Mobile::playersByTizmoId();
    auto found = players.find(userId);
    return found == players.end() ? nullptr : found->second.Get();
}

// The world's player of that user: a networked one, or on the home island
// the own offline player.
const Player_Controller_Mobile* WorldPlayerOf(int userId) {
    const std::map<int, const Player_Controller_Mobile*> players = WorldPlayers();
    const auto found = players.find(userId);
    return found == players.end() ? nullptr : found->second;
}

// How far from its point a player may stand and still be near it.
constexpr float kNear = 0.5f;

// Whether a player at `at` on `seat` meets the expectation's place and seat.
bool PlacedAsExpected(const ScenarioStep& step, engine::Vector2 at, const std::optional<std::string>& seat) {
    if (step.near &&
        (at - engine::Vector2{static_cast<float>(step.x), static_cast<float>(step.y)}).Magnitude() > kNear) {
        return false;
    }
    return !step.seated || (seat && (step.seat.empty() || *seat == step.seat));
}

std::string PlaceText(engine::Vector2 at, const std::optional<std::string>& seat) {
    char text[64];
    std::snprintf(text, sizeof text, "at (%.2f, %.2f)", at.x, at.y);
    return std::string(text) + (seat ? ", seated on " + *seat : ", standing");
}

engine::Vector2 PositionOf(const Player_Controller_Mobile& player) {
    const engine::Vector3 at = player.transform().position();
    return {at.x, at.y};
}

// Having no seat and having no playerHop component both come back as nullopt, which
// PlacedAsExpected and PlaceText take as standing.
std::optional<std::string> SeatOf(const Player_Controller_Mobile& player) {
    return player.playerHop ? player.playerHop->GetSittingOn() : std::nullopt;
}

// Whether the player's animator shows it walking.
bool Walking(const Player_Controller_Mobile& player) {
    const engine::Animator* animator = player.gameObject().GetComponentInChildren<engine::Animator>();
    return animator != nullptr && animator->GetBool("walking");
}

// How many calls of that method the device received.
int CallsHeard(const localservices::ScriptedPeer& device, const std::string& method) {
    const std::string prefix = "rpc " + method + " ";
    return static_cast<int>(
        std::ranges::count_if(device.heard(), [&](const std::string& line) { return line.starts_with(prefix); }));
}

bool CameraOnPlayer(int userId) {
    const engine::Camera* camera = engine::Camera::main();
    const Player_Controller_Mobile* player = PlayerOf(userId);
    if (camera == nullptr || player == nullptr) return false;
    engine::Vector3 at = camera->transform().position(), target = player->transform().position();
    // The two axes are compared one by one, so the allowed area is a square around the player and
    // not a circle. Depth is left out, since a camera stands away from the plane it films.
    return std::abs(at.x - target.x) <= kCameraOnPlayer && std::abs(at.y - target.y) <= kCameraOnPlayer;
}

// Where the camera and the player are, for a failed camera expectation.
std::string CameraState(int userId) {
    const engine::Camera* camera = engine::Camera::main();
    const Player_Controller_Mobile* player = PlayerOf(userId);
    if (camera == nullptr) return "no main camera";
    if (player == nullptr) return "no such player";
    engine::Vector3 at = camera->transform().position(), target = player->transform().position();
    char text[96];
    std::snprintf(text, sizeof text, "camera at (%g, %g), player at (%g, %g)", at.x, at.y, target.x, target.y);
    return text;
}

// A screen point as the run prints it, in whole pixels.
std::string PointText(engine::Vector2 point) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", point.x, point.y);
    return text;
}

}  // namespace

// The step count for settled_ is read from the member scenario_, because the parameter has been
// moved from by then. Members are initialised in the order of their declaration, so scenario_ must
// stay declared ahead of settled_. Host and rooms are kept by reference and must outlive the
// runner.
ScenarioRunner::ScenarioRunner(Scenario scenario, ScriptedHost& host, std::string servicesUrl,
                               realtime::RoomService& rooms, AvatarConfig peerOutfit, std::string stateFolder)
    : scenario_(std::move(scenario)),
      host_(host),
      servicesUrl_(std::move(servicesUrl)),
      rooms_(rooms),
      peerOutfit_(std::move(peerOutfit)),
      stateFolder_(std::move(stateFolder)),
      settled_(scenario_.steps.size(), false) {
    for (const ScenarioStep& step : scenario_.steps) {
        // Taps and drags get a finger number above those the scenario's own touches use. With
        // touches on fingers 0 and 2 the tap finger is at least 3, so a tap running at the same
        // time as a scripted touch cannot move or lift that touch's finger.
        if (step.kind == ScenarioStep::Kind::Touch) tapFinger_ = std::max(tapFinger_, step.finger + 1);
    }
    // A sound goes down under the name of the game object that carries its source, not the name of
    // a clip, so ExpectSound steps must name the object. Only starts are recorded, and a repeated
    // start adds another entry, which lets a step ask for several.
    soundListener_ = engine::AudioSource::AddListener([this](const engine::AudioSource& source, auto change) {
        if (change == engine::AudioSource::Change::Started) sounds_.push_back(source.gameObject().name());
    });
    logListener_ = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) {
        // The log list is filled here and counted in LogLinesWith, both under the same mutex, so a
        // line logged on another thread cannot change the list in the middle of a count.
        std::lock_guard lock(logMutex_);
        log_.push_back(line);
    });
}

// Both listeners captured this, so they have to go before the object does; one left registered
// would write into freed lists at the next sound or log line.
ScenarioRunner::~ScenarioRunner() {
    engine::AudioSource::RemoveListener(soundListener_);
    engine::Log::RemoveListener(logListener_);
}

int ScenarioRunner::LogLinesWith(const std::string& text) const {
    std::lock_guard lock(logMutex_);
    return static_cast<int>(
        std::ranges::count_if(log_, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

void ScenarioRunner::SceneLoaded(const std::string& name) {
    // Repeated names are kept, because an ExpectScene step may ask for a scene to have loaded a
    // number of times.
    scenes_.push_back(name);
}

// One beat of the run, with seconds as the time since its start. Peers are pumped before they
// walk, because pumping decides whether a peer has a player and drops the walk of one that left
// its room. The finger is moved or lifted before the steps are read, so a tap that was waiting can
// start in the same call that ends the one before it.
void ScenarioRunner::Advance(double seconds) {
    PumpPeers(seconds);
    WalkPeers(seconds);
    // A tap or drag stretches over several calls. The call that starts it only puts the finger
    // down; a tap lifts it in the next call, while a drag first spends kDragSteps calls moving. If
    // there were 4 steps, the moves would reach 0.25, 0.5, 0.75 and 1 of the way, and the fifth
    // call would lift the finger exactly at the end point.
    if (tapDown_ && dragStepsLeft_ > 0) {
        --dragStepsLeft_;
        const float done = static_cast<float>(kDragSteps - dragStepsLeft_) / kDragSteps;
        engine::InputDevice::FingerMove(tapFinger_, dragFrom_ + dragBy_ * done);
    } else if (tapDown_) {
        engine::InputDevice::FingerUp(tapFinger_);
        tapDown_ = false;
    }
    // Expectations settle in the order written: the first open one holds
    // back those below it.
    bool expectationOpen = false;
    for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
        if (settled_[i]) continue;
        const ScenarioStep& step = scenario_.steps[i];
        if (step.IsAction()) {
            // A tap or drag due now waits for the one before to lift its finger.
            const bool touchesObject = step.kind == ScenarioStep::Kind::Tap || step.kind == ScenarioStep::Kind::Drag;
            // For an action, the step's seconds are the earliest moment to start; for an
            // expectation, they are the deadline. Actions do not wait for open expectations above
            // them, only for their time and, for taps and drags, for the finger.
            if (seconds < step.seconds || (touchesObject && tapDown_)) continue;
            // The step counts as settled even if Start could not carry it out. Start has then
            // recorded a failure, and the action is not tried again.
            Start(step);
            settled_[i] = true;
        } else if (expectationOpen) {
            continue;
        } else if (Met(step)) {
            ++held_;
            settled_[i] = true;
        } else if (seconds > step.seconds) {
            failures_.push_back("line " + std::to_string(step.line) + ": " + Describe(step));
            settled_[i] = true;
        } else {
            expectationOpen = true;
        }
    }
}

// Settles what the run left open. An action that never started is a failure in itself, while an
// expectation gets a last test against the world as it now stands. Here the expectations are
// tested independently, so one that fails does not hold back those below it. Every step is settled
// afterwards, so a second call would add nothing.
void ScenarioRunner::Finish(double seconds) {
    for (std::size_t i = 0; i < scenario_.steps.size(); ++i) {
        if (settled_[i]) continue;
        const ScenarioStep& step = scenario_.steps[i];
        char ran[32];
        std::snprintf(ran, sizeof ran, "%.1f", seconds);
        if (step.kind == ScenarioStep::Kind::Send) {
            failures_.push_back("line " + std::to_string(step.line) + ": " + step.name +
                                " not sent: the run ended after " + ran + " s");
        } else if (step.kind == ScenarioStep::Kind::Peer) {
            failures_.push_back("line " + std::to_string(step.line) + ": peer " + step.name +
                                " not started: the run ended after " + ran + " s");
        } else if (step.kind == ScenarioStep::Kind::PeerAct) {
            failures_.push_back("line " + std::to_string(step.line) + ": peer " + step.name +
                                " did not act: the run ended after " + ran + " s");
        } else if (step.kind == ScenarioStep::Kind::Tap || step.kind == ScenarioStep::Kind::Drag) {
            failures_.push_back("line " + std::to_string(step.line) + ": " +
                                (step.kind == ScenarioStep::Kind::Tap ? "tap" : "drag") + " on " + step.name +
                                " not made: the run ended after " + ran + " s");
        } else if (step.IsAction()) {
            failures_.push_back("line " + std::to_string(step.line) +
                                ": drop or return not made: the run ended after " + ran + " s");
        } else if (Met(step)) {
            ++held_;
        } else {
            failures_.push_back("line " + std::to_string(step.line) + ": " + Describe(step) + " (the run ended after " +
                                ran + " s)");
        }
        settled_[i] = true;
    }
}

// True at once for a scenario without steps. Failed steps count as settled too, so this tells that
// nothing is left to wait for, not that the run went well.
bool ScenarioRunner::Done() const {
    return std::ranges::all_of(settled_, [](bool settled) { return settled; });
}

int ScenarioRunner::ExpectationCount() const {
    return static_cast<int>(
        std::ranges::count_if(scenario_.steps, [](const ScenarioStep& step) { return !step.IsAction(); }));
}

// Carries out one due action. Each kind returns from its own branch, and what remains at the
// bottom is the step that brings a new peer into being. Advance calls this only for steps whose
// IsAction holds; an expectation passed in here would fall through and create a peer.
void ScenarioRunner::Start(const ScenarioStep& step) {
    if (step.kind == ScenarioStep::Kind::Send) {
        host_.Send(step.receiver, step.name, WithServices(step.argument, servicesUrl_));
        return;
    }
    if (step.kind == ScenarioStep::Kind::Drop) {
        rooms_.Cut(realtime::Network::Client());
        return;
    }
    if (step.kind == ScenarioStep::Kind::Touch) {
        Touch(step);
        return;
    }
    if (step.kind == ScenarioStep::Kind::Tap) {
        Tap(step);
        return;
    }
    if (step.kind == ScenarioStep::Kind::Drag) {
        Drag(step);
        return;
    }
    if (step.kind == ScenarioStep::Kind::PeerAct) {
        PeerAct(step);
        return;
    }
    if (step.kind == ScenarioStep::Kind::Picture) {
        TakePicture(step);
        return;
    }
    if (step.kind == ScenarioStep::Kind::PeerDrop || step.kind == ScenarioStep::Kind::PeerReturn) {
        Peer* peer = FindPeer(step.name);
        if (peer == nullptr) {
            failures_.push_back("line " + std::to_string(step.line) + ": no peer " + step.name);
            return;
        }
        realtime::RoomClient& client = peer->device->client();
        if (step.kind == ScenarioStep::Kind::PeerDrop) {
            rooms_.Cut(client);
            return;
        }
        // Back before its time-out the link just heals; after it the device
        // connects again and looks its user up as at the start.
        rooms_.Heal(client);
        if (!client.IsConnected()) {
            peer->device->Connect();
            // Clearing the time of the last look-up lets PumpPeers ask as soon as the client is
            // ready again, without waiting out the interval left over from before the drop.
            peer->askedAt.reset();
        }
        return;
    }
    // The new peer only begins to connect here. The look-up of its user, the joining of a room and
    // the spawning of its player follow in later PumpPeers calls, so steps that act through this
    // peer need to be timed some way after it.
    Peer& peer = peers_.emplace_back();
    peer.device = std::make_unique<localservices::ScriptedPeer>(rooms_, step.name);
    peer.device->Wear(peerOutfit_);
    peer.finds = step.argument;
    peer.device->Connect();
}

void ScenarioRunner::Touch(const ScenarioStep& step) {
    engine::Vector2 point{static_cast<float>(step.x), static_cast<float>(step.y)};
    if (step.worldPoint) {
        engine::Camera* camera = engine::Camera::main();
        if (camera == nullptr) {
            failures_.push_back("line " + std::to_string(step.line) + ": no main camera to place the touch with");
            return;
        }
        // World points lie on the plane z = 0 and are turned into screen points with the camera as
        // it stands now. The point is not followed later: if the camera moves, a further touch
        // step has to give its place anew.
        engine::Vector3 screen = camera->WorldToScreenPoint({point.x, point.y, 0});
        point = {screen.x, screen.y};
    }
    // Indexed by the numeric value of the touch action, so the order of these words must match the
    // order of the TouchAction enumerators.
    static constexpr const char* kActions[] = {"down", "moves", "up", "cancelled"};
    char line[96];
    std::snprintf(line, sizeof line, "touch: finger %d %s at (%.0f, %.0f)", step.finger,
                  kActions[static_cast<int>(step.touch)], point.x, point.y);
    std::cout << line << std::endl;
    switch (step.touch) {
        case ScenarioStep::TouchAction::Down:
            engine::InputDevice::FingerDown(step.finger, point);
            break;
        case ScenarioStep::TouchAction::Move:
            engine::InputDevice::FingerMove(step.finger, point);
            break;
        case ScenarioStep::TouchAction::Up:
            // FingerUp and FingerCancel take no position, so the finger is first moved to the
            // step's point; otherwise the touch would end wherever its last event left it.
            engine::InputDevice::FingerMove(step.finger, point);
            engine::InputDevice::FingerUp(step.finger);
            break;
        case ScenarioStep::TouchAction::Cancel:
            engine::InputDevice::FingerMove(step.finger, point);
            engine::InputDevice::FingerCancel(step.finger);
            break;
    }
}

// Finds the screen point for a tap or drag and records the reason itself when there is none, so
// the callers simply return on nullopt. The tests run from the object outwards: it must exist, be
// active along with its parents, have a centre on the screen's canvas, and have that centre inside
// the screen. Nothing here tests whether something else covers the object.
std::optional<engine::Vector2> ScenarioRunner::TouchPoint(const ScenarioStep& step, const char* verb) {
    const std::string failed = "line " + std::to_string(step.line) + ": cannot " + verb + " " + step.name + ": ";
    const engine::GameObject* object = engine::FindByPath(step.name);
    if (object == nullptr || !object->activeInHierarchy()) {
        failures_.push_back(failed + (object == nullptr ? "no such object" : "it is hidden"));
        return std::nullopt;
    }
    const auto* rect = object->GetComponent<engine::RectTransform>();
    const std::optional<engine::Vector2> point = rect != nullptr ? rect->ScreenCentre() : std::nullopt;
    if (!point) {
        failures_.push_back(failed + "it shows on no canvas on the screen");
        return std::nullopt;
    }
    if (!engine::Screen::Contains(*point)) {
        failures_.push_back(failed + "its centre " + PointText(*point) + " is off the screen");
        return std::nullopt;
    }
    // For a drag, the step's x and y are an offset in screen pixels from the object's centre, not
    // a place. From a centre of (100, 200), an offset of (50, -30) ends at (150, 170), and that
    // point has to be on the screen as well.
    if (step.kind == ScenarioStep::Kind::Drag) {
        const engine::Vector2 end = *point + engine::Vector2{static_cast<float>(step.x), static_cast<float>(step.y)};
        if (!engine::Screen::Contains(end)) {
            failures_.push_back(failed + "its end " + PointText(end) + " is off the screen");
            return std::nullopt;
        }
    }
    return point;
}

void ScenarioRunner::Tap(const ScenarioStep& step) {
    const std::optional<engine::Vector2> point = TouchPoint(step, "tap");
    if (!point) return;
    std::cout << "tap: " << step.name << " at " << PointText(*point) << std::endl;
    engine::InputDevice::FingerDown(tapFinger_, *point);
    // From here on Advance owns the gesture: it lifts the finger in its next call, and until then
    // other taps and drags wait.
    tapDown_ = true;
}

void ScenarioRunner::Drag(const ScenarioStep& step) {
    const std::optional<engine::Vector2> point = TouchPoint(step, "drag");
    if (!point) return;
    dragFrom_ = *point;
    dragBy_ = {static_cast<float>(step.x), static_cast<float>(step.y)};
    std::cout << "drag: " << step.name << " from " << PointText(dragFrom_) << " to " << PointText(dragFrom_ + dragBy_)
              << std::endl;
    engine::InputDevice::FingerDown(tapFinger_, dragFrom_);
    tapDown_ = true;
    // Set along with tapDown_, because Advance reads the remaining steps to tell a drag in motion
    // from a finger that is ready to lift.
    dragStepsLeft_ = kDragSteps;
}

void ScenarioRunner::PeerAct(const ScenarioStep& step) {
    Peer* peer = FindPeer(step.name);
    // View 0 stands for no player. It covers a peer that was never made, one that is still outside
    // a room and one whose spawn has not succeeded, so the calls below have a real view to go to.
    const int view = peer != nullptr && peer->spawned ? peer->device->playerViewId() : 0;
    if (view == 0) {
        failures_.push_back("line " + std::to_string(step.line) + ": peer " + step.name +
                            (peer == nullptr ? " does not exist" : " has no player in a room"));
        return;
    }
    char line[128];
    switch (step.peerAction) {
        case ScenarioStep::PeerAction::Walk:
            // A walk starts from the place the peer has reached, so a new walk given during an old
            // one replaces it without a jump. Its clock starts at the step's written time, not at
            // the call that noticed it. Nothing is sent here; the first position goes out from
            // WalkPeers in the next Advance.
            peer->walk =
                Peer::Walk{peer->position,
                           peer->position + engine::Vector2{static_cast<float>(step.x), static_cast<float>(step.y)},
                           step.seconds, step.duration};
            std::snprintf(line, sizeof line, "peer %s: walks by (%g, %g) in %g s", step.name.c_str(), step.x, step.y,
                          step.duration);
            break;
        case ScenarioStep::PeerAction::Hop:
            peer->device->Rpc(view, "HopInPlaceRPC", realtime::RpcTarget::All, {});
            std::snprintf(line, sizeof line, "peer %s: hops", step.name.c_str());
            break;
        case ScenarioStep::PeerAction::Sit:
            peer->device->Rpc(view, "HopToSeatRPC", realtime::RpcTarget::AllViaServer,
                              {realtime::Value(step.argument)});
            std::snprintf(line, sizeof line, "peer %s: sits on %s", step.name.c_str(), step.argument.c_str());
            break;
        case ScenarioStep::PeerAction::Stand:
            // Standing up is the same call as sitting down, with an empty value in place of the
            // seat's name.
            peer->device->Rpc(view, "HopToSeatRPC", realtime::RpcTarget::AllViaServer, {realtime::Value()});
            std::snprintf(line, sizeof line, "peer %s: stands up", step.name.c_str());
            break;
        case ScenarioStep::PeerAction::Emote:
            peer->device->Rpc(view, "emoting", realtime::RpcTarget::All,
                              {realtime::Value(static_cast<std::int32_t>(step.slot)), realtime::Value(true)});
            std::snprintf(line, sizeof line, "peer %s: emotes %d", step.name.c_str(), step.slot);
            break;
    }
    std::cout << line << std::endl;
}

// Saves a picture of a player's avatar under the state folder. The player, its outfit controller
// and its skeleton are looked up in turn, with null passed along, so one test catches a gap at any
// point. Only a picture that was written in full is added to pictures_; every other way out leaves
// a failure instead.
void ScenarioRunner::TakePicture(const ScenarioStep& step) {
    const std::string failed = "line " + std::to_string(step.line) + ": no picture of player " + step.name + ": ";
    const Player_Controller_Mobile* player = WorldPlayerOf(*UserId(step.name));
    const Spine_Player_Controller* outfit = player != nullptr ? player->spinePlayerController.Get() : nullptr;
    skeleton::AnimatedSkeleton* avatar = outfit != nullptr ? outfit->animatedSkeleton.Get() : nullptr;
    if (avatar == nullptr) {
        failures_.push_back(failed + (player == nullptr ? "the world holds no such player" : "it has no skeleton"));
        return;
    }
    const AvatarPicture picture = AvatarPicture::Take(*avatar);
    if (picture.texture == nullptr) {
        failures_.push_back(failed + "its skeleton draws nothing");
        return;
    }
    const std::vector<std::uint8_t> png = picture.texture->EncodeToPNG();
    // The size is read before the texture is destroyed, as the message below still needs it. The
    // PNG bytes are a copy of their own and outlive the texture.
    const int width = picture.texture->width(), height = picture.texture->height();
    engine::Destroy(picture.texture);
    const std::filesystem::path file = std::filesystem::path(stateFolder_) / step.argument;
    // The reason goes to the world's log.
    if (!engine::AtomicFile::Write(file.string(), std::string(png.begin(), png.end()))) {
        failures_.push_back(failed + "cannot write " + file.string());
        return;
    }
    std::cout << "avatar picture: player " << step.name << " (" << width << "x" << height << ") saved to "
              << file.string() << std::endl;
    pictures_.push_back({*UserId(step.name), file.string()});
}

void ScenarioRunner::WalkPeers(double seconds) {
    for (Peer& peer : peers_) {
        if (!peer.walk || !peer.spawned) continue;
        const Peer::Walk& walk = *peer.walk;
        // The share of the way covered, held between 0 and 1. A walk by (3, 0) from the origin
        // that starts at 10 s and lasts 2 s gives 0.25 at 10.5 s: position (0.75, 0), velocity
        // (1.5, 0). A duration of 0 counts as arrived, which also keeps both divisions away from
        // zero.
        const double t = walk.duration > 0 ? std::clamp((seconds - walk.start) / walk.duration, 0.0, 1.0) : 1.0;
        const engine::Vector2 way = walk.to - walk.from;
        peer.position = walk.from + way * static_cast<float>(t);
        // The body sync carries the velocity too; it is zero once there.
        const engine::Vector2 velocity = t < 1 ? way * static_cast<float>(1 / walk.duration) : engine::Vector2{};
        peer.device->Stream(peer.device->playerViewId(), {realtime::Value(peer.position), realtime::Value(velocity)});
        // The walk is dropped only after its end point has been streamed with zero velocity, so
        // the last thing the others receive is a peer standing at its goal.
        if (t >= 1) peer.walk.reset();
    }
}

// Asks the room's master client for the sky and the windmill's time until an answer to each has
// been heard. Only the missing one is asked for again, at most once per interval: after asking at
// 4 s, the next request goes out at 5 s or later. Once both are heard, nothing more is sent and
// askedStatesAt keeps its last value.
void ScenarioRunner::AskForSharedStates(Peer& peer, double seconds) {
    if (peer.askedStatesAt && seconds < *peer.askedStatesAt + kLookUpInterval) return;
    localservices::ScriptedPeer& device = *peer.device;
    const realtime::Value actor(static_cast<std::int32_t>(device.client().LocalPlayer().ActorNumber()));
    bool asked = false;
    if (CallsHeard(device, "SetSkyRPC") == 0) {
        device.Rpc(scenes::kPellmoorSkyViewId, "RequestSkyRPC", realtime::RpcTarget::MasterClient, {actor});
        asked = true;
    }
    if (CallsHeard(device, "SetAnimationTime") == 0) {
        device.Rpc(scenes::kPellmoorWindmillViewId, "RequestAnimationTime", realtime::RpcTarget::MasterClient, {actor});
        asked = true;
    }
    if (asked) peer.askedStatesAt = seconds;
}

// Moves each peer's connection on. In a room, the peer spawns its player and asks for the shared
// states; outside one, it looks for the user it should follow, once per interval and only when the
// client is ready.
void ScenarioRunner::PumpPeers(double seconds) {
    for (Peer& peer : peers_) {
        // The client alone: the peer's own pump would ask again at once after
        // every answer, where a device asks once a second.
        realtime::RoomClient& client = peer.device->client();
        client.Pump();
        if (client.InRoom()) {
            // Once in each room, as the world spawns its own; the user it
            // found is its partner.
            if (!peer.spawned) {
                // The spawn's result is stored, so a spawn that fails is tried again in the next
                // call. The position returns to the origin, from which the first walk in the new
                // room is reckoned.
                peer.spawned = peer.device->SpawnPlayer("peer " + peer.device->userId(), *UserId(peer.finds));
                peer.position = {};
            }
            AskForSharedStates(peer, seconds);
            continue;
        }
        // Leaving a room by any route ends up here. What belonged to that room is cleared, so the
        // next one begins with a new spawn, no half-finished walk and a fresh request for the
        // shared states.
        peer.spawned = false;
        peer.walk.reset();
        peer.askedStatesAt.reset();
        if (!client.IsConnectedAndReady()) continue;
        if (peer.askedAt && seconds < *peer.askedAt + kLookUpInterval) continue;
        peer.device->FollowUser(peer.finds);
        peer.askedAt = seconds;
    }
}

// Tests an expectation against the present moment without changing anything, so Advance can repeat
// it in every call. Scenes, sounds, log lines and received calls are counted from the start of
// their records and stay met once met; placement, rooms, popups and the like must hold right when
// they are tested.
bool ScenarioRunner::Met(const ScenarioStep& step) const {
    switch (step.kind) {
        case ScenarioStep::Kind::ExpectScene:
            return std::ranges::count(scenes_, step.name) >= step.loads;
        case ScenarioStep::Kind::ExpectPlayer: {
            const Player_Controller_Mobile* player = WorldPlayerOf(*UserId(step.name));
            return player != nullptr && PlacedAsExpected(step, PositionOf(*player), SeatOf(*player)) &&
                   (!step.walking || Walking(*player));
        }
        case ScenarioStep::Kind::ExpectPeerGot: {
            const Peer* peer = FindPeer(step.name);
            return peer != nullptr && CallsHeard(*peer->device, step.argument) >= step.loads;
        }
        case ScenarioStep::Kind::ExpectPeerSees: {
            const Peer* peer = FindPeer(step.name);
            const int seen = *UserId(step.argument);
            // Seeing and absence must disagree for the step to go on. If absence is expected, a
            // visible player fails here and a missing one passes at the return below; if presence
            // is expected, a missing player fails here and place and seat are still to be tested.
            if (peer == nullptr || peer->device->SeesPlayer(seen) == step.absent) return false;
            return step.absent ||
                   PlacedAsExpected(step, peer->device->SeenPlayerPosition(seen).value_or(engine::Vector2{}),
                                    peer->device->SeenPlayerSeat(seen));
        }
        case ScenarioStep::Kind::ExpectCall:
            return host_.WasCalled(step.name);
        case ScenarioStep::Kind::ExpectUser:
            // Both sides are optionals, so no session user does not equal any real id.
            return HeldUser() == UserId(step.name);
        case ScenarioStep::Kind::ExpectRoom:
            return InRoomOf(step.players);
        case ScenarioStep::Kind::ExpectPopup: {
            const PopupManager* popups = PopupManager::Instance();
            // An empty step name asks for no popup to be open. That still needs a popup manager:
            // without one the step is not met.
            return popups != nullptr && popups->curPopup == step.name;
        }
        case ScenarioStep::Kind::ExpectSound:
            return std::ranges::count(sounds_, step.name) >= step.loads;
        case ScenarioStep::Kind::ExpectLog:
            return LogLinesWith(step.name) >= step.loads;
        case ScenarioStep::Kind::ExpectCamera:
            return CameraOnPlayer(*UserId(step.name));
        case ScenarioStep::Kind::ExpectOutfit: {
            const Player_Controller_Mobile* player = WorldPlayerOf(*UserId(step.name));
            const AvatarConfig* outfit = player != nullptr ? ShownOutfit(*player) : nullptr;
            return outfit != nullptr && outfit->IsUsingSkin(step.argument);
        }
        case ScenarioStep::Kind::ExpectPeerOutfit: {
            const Peer* peer = FindPeer(step.name);
            const std::optional<AvatarConfig> outfit =
                peer != nullptr ? peer->device->SeenPlayerOutfit(*UserId(step.seen)) : std::nullopt;
            return outfit && outfit->IsUsingSkin(step.argument);
        }
        case ScenarioStep::Kind::ExpectShown: {
            const engine::GameObject* object = engine::FindByPath(step.name);
            return object != nullptr && object->activeInHierarchy();
        }
        case ScenarioStep::Kind::ExpectPreference:
            return engine::Preferences::GetString(step.name).find(step.argument) != std::string::npos;
        case ScenarioStep::Kind::Send:
        case ScenarioStep::Kind::Tap:
        case ScenarioStep::Kind::Drag:
        case ScenarioStep::Kind::Picture:
        case ScenarioStep::Kind::Touch:
        case ScenarioStep::Kind::Peer:
        case ScenarioStep::Kind::PeerAct:
        case ScenarioStep::Kind::PeerDrop:
        case ScenarioStep::Kind::PeerReturn:
        case ScenarioStep::Kind::Drop:
            break;
    }
    return false;
}

ScenarioRunner::Peer* ScenarioRunner::FindPeer(const std::string& userId) {
    // The cast to const picks the other overload; without it this method would call itself
    // forever. Taking const off the result is allowed, because this object is not const here. The
    // pointer is for use at once, as adding a peer may move the others.
    return const_cast<Peer*>(std::as_const(*this).FindPeer(userId));
}

const ScenarioRunner::Peer* ScenarioRunner::FindPeer(const std::string& userId) const {
    auto found = std::ranges::find_if(peers_, [&](const Peer& peer) { return peer.device->userId() == userId; });
    return found == peers_.end() ? nullptr : &*found;
}

// Words a missed expectation along with what was there instead. It reads the world again, right
// after Met said no, so the text shows the state that failed. The step's seconds appear as the
// limit it had.
std::string ScenarioRunner::Describe(const ScenarioStep& step) const {
    char within[32];
    std::snprintf(within, sizeof within, "%g", step.seconds);
    if (step.kind == ScenarioStep::Kind::ExpectPlayer) {
        if (const Player_Controller_Mobile* player = WorldPlayerOf(*UserId(step.name))) {
            return "player " + step.name + " not placed as expected within " + within + " s (" +
                   PlaceText(PositionOf(*player), SeatOf(*player)) + (Walking(*player) ? ", walking" : "") + ")";
        }
        return "player " + step.name + " not seen within " + within + " s (the world holds " +
               std::to_string(Player_Controller_Mobile::playersByTizmoId().size()) + " players)";
    }
    if (step.kind == ScenarioStep::Kind::ExpectPopup) {
        const PopupManager* popups = PopupManager::Instance();
        const std::string shown = popups == nullptr          ? "no popup manager"
                                  : popups->curPopup.empty() ? "no popup"
                                                             : "\"" + popups->curPopup + "\"";
        return "popup " + (step.name.empty() ? std::string("none") : step.name) + " not seen within " + within +
               " s (" + shown + ")";
    }
    if (step.kind == ScenarioStep::Kind::ExpectPeerSees) {
        const Peer* peer = FindPeer(step.name);
        const int seen = *UserId(step.argument);
        // This branch is for a player who is seen but stands or sits in the wrong place, so the
        // text can say where. Not being seen, or still being seen when absence was expected, is
        // worded below.
        if (peer != nullptr && !step.absent && peer->device->SeesPlayer(seen)) {
            return "peer " + step.name + " does not see player " + step.argument + " placed as expected within " +
                   within + " s (" +
                   PlaceText(peer->device->SeenPlayerPosition(seen).value_or(engine::Vector2{}),
                             peer->device->SeenPlayerSeat(seen)) +
                   ")";
        }
        const std::string what = "peer " + step.name + (step.absent ? " still sees" : " does not see") + " player " +
                                 step.argument + " within " + within + " s";
        return peer != nullptr ? what : what + " (no such peer)";
    }
    if (step.kind == ScenarioStep::Kind::ExpectPeerGot) {
        const Peer* peer = FindPeer(step.name);
        if (peer == nullptr) return "peer " + step.name + " got no " + step.argument + " (no such peer)";
        return "peer " + step.name + " got no " + step.argument + " within " + within + " s (" +
               std::to_string(CallsHeard(*peer->device, step.argument)) + " received)";
    }
    if (step.kind == ScenarioStep::Kind::ExpectSound) {
        return "sound " + step.name + " not heard within " + within + " s (" + std::to_string(sounds_.size()) +
               " sounds played)";
    }
    if (step.kind == ScenarioStep::Kind::ExpectLog) {
        return "log line with \"" + step.name + "\" not seen within " + within + " s";
    }
    if (step.kind == ScenarioStep::Kind::ExpectOutfit) {
        const Player_Controller_Mobile* player = WorldPlayerOf(*UserId(step.name));
        return "player " + step.name + " does not wear " + step.argument + " within " + within + " s (" +
               (player != nullptr ? "it " + OutfitText(*player) : std::string("no such player")) + ")";
    }
    if (step.kind == ScenarioStep::Kind::ExpectPeerOutfit) {
        const Peer* peer = FindPeer(step.name);
        const std::string what = "peer " + step.name + " does not see player " + step.seen + " wear " + step.argument +
                                 " within " + within + " s";
        if (peer == nullptr) return what + " (no such peer)";
        const int seen = *UserId(step.seen);
        if (!peer->device->SeesPlayer(seen)) return what + " (it sees no such player)";
        const std::optional<AvatarConfig> outfit = peer->device->SeenPlayerOutfit(seen);
        return what + " (" + (outfit ? "it " + OutfitText(*outfit) : std::string("its outfit is unreadable")) + ")";
    }
    if (step.kind == ScenarioStep::Kind::ExpectShown) {
        const engine::GameObject* object = engine::FindByPath(step.name);
        return "object " + step.name + " not shown within " + within + " s (" +
               (object == nullptr ? "no such object" : "it is hidden") + ")";
    }
    if (step.kind == ScenarioStep::Kind::ExpectPreference) {
        // Only its size: a preference may hold what the log must not.
        const std::string held = engine::Preferences::GetString(step.name);
        const std::string state = !engine::Preferences::HasKey(step.name) ? "no such preference"
                                  : held.empty()                          ? "it holds no text"
                                                 : "it holds a text of " + std::to_string(held.size()) + " characters";
        return "preference " + step.name + " does not hold \"" + step.argument + "\" within " + within + " s (" +
               state + ")";
    }
    if (step.kind == ScenarioStep::Kind::ExpectCamera) {
        return "camera not on player " + step.name + " within " + within + " s (" + CameraState(*UserId(step.name)) +
               ")";
    }
    if (step.kind == ScenarioStep::Kind::ExpectRoom) {
        const std::string players = step.players > 0 ? " with " + std::to_string(step.players) + " players" : "";
        return "room joined" + players + " not seen within " + within + " s (" + WorldRoomState() + ")";
    }
    // Scene, session user and host call are the expectations left at this point. A new kind of
    // expectation needs a branch of its own above, or it would be reported as a host call.
    const char* what = step.kind == ScenarioStep::Kind::ExpectScene  ? "scene "
                       : step.kind == ScenarioStep::Kind::ExpectUser ? "session user "
                                                                     : "host call ";
    std::string text = std::string(what) + step.name + " not seen within " + within + " s";
    if (step.kind == ScenarioStep::Kind::ExpectUser) {
        const std::optional<int> held = HeldUser();
        text += held ? " (the session user is " + std::to_string(*held) + ")" : " (no session user)";
    }
    return text;
}
