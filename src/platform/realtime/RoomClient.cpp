/*
 * Sends a client's requests to a service core and turns what the core sends back into local state
 * and callbacks. An operation checks the client's state, encodes its values to bytes and hands a
 * closure to the core through Submit. Answers wait in inbox_ until Pump runs them in order; they
 * call the Heard methods, which update state_, room_, the players and the view tables and then
 * tell the targets through Dispatch. Property, room and ownership setters change the local copy
 * before their message goes out, while joining, leaving and master changes take effect here only
 * when heard. Room and Player pass their setters back to the client, and network views register
 * here by id so that streams and remote calls find them.
 */
#include "platform/realtime/RoomClient.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/realtime/InstantiationPool.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/RoomService.h"
#include "platform/realtime/ServiceCore.h"

namespace realtime {

namespace {

// Timeouts and stream pacing below take differences on this one clock; the cut time of a
// connection is compared with it too, so it must be measured on the same clock.
double Now() {
    return engine::Time::realtimeSinceStartup();
}

// A null value removes its key instead of being stored. Merging {a: null, c: 3} into {a: 1, b: 2}
// gives {b: 2, c: 3}. Merging the same changes twice gives the same result, so a change applied
// locally may be heard again.
void MergeInto(Properties& into, const Properties& changes) {
    for (const auto& [key, value] : changes) {
        if (value.IsNull()) {
            into.erase(key);
        } else {
            into[key] = value;
        }
    }
}

}  // namespace

// The local player exists before any connection, so its properties can be set early. HeardJoined
// puts this same object into the list of every room joined, so a pointer to it outlives the rooms.
RoomClient::RoomClient(std::string label, std::string bestRegionPreference)
    : label_(std::move(label)),
      bestRegionPreference_(std::move(bestRegionPreference)),
      local_(std::make_shared<Player>()) {
    // A plain back pointer: the player does not keep the client alive, so its setters may be used
    // only while the client exists.
    local_->client_ = this;
    local_->isLocal_ = true;
}

RoomClient::~RoomClient() {
    // connection_ is set only after core_, so a live connection implies a core to call.
    if (connection_) core_->CloseByClient(*connection_);
}

// ---------------------------------------------------------------------------
// Connection

bool RoomClient::ConnectUsingSettings() {
    RoomService* service = RoomService::Current();
    if (service != nullptr) return ConnectUsingSettings(*service);
    if (!CanConnect()) return false;
    // A missing service counts as an attempt that fails: the call returns true and the cause
    // follows as OnDisconnected with NoService. False is kept for a client in the wrong state.
    engine::Log::Error("Realtime " + label_ + ": there is no room service to connect to.");
    inbox_.clear();
    // Moving on from Disconnected at once makes CanConnect refuse a second attempt until this
    // one's failure has been heard.
    state_ = ClientState::ConnectingToMaster;
    Hear([](RoomClient& c) { c.HeardDisconnected(DisconnectCause::NoService); });
    return true;
}

// Disconnecting is refused as well, so after Disconnect() a new attempt has to wait until
// OnDisconnected has been reported.
bool RoomClient::CanConnect() const {
    if (state_ == ClientState::PeerCreated || state_ == ClientState::Disconnected) return true;
    engine::Log::Error("Realtime " + label_ + ": ConnectUsingSettings() failed. Can only connect while in state " +
                       "'Disconnected'. Current state: " + ToString(state_));
    return false;
}

bool RoomClient::ConnectUsingSettings(RoomService& service) {
    if (!CanConnect()) return false;
    // Kept after the connection ends, so Pump goes on ticking the core while this client is
    // offline.
    core_ = service.core_;
    // Deliveries left from an earlier connection must not run against the new one.
    inbox_.clear();
    state_ = ClientState::ConnectingToMaster;
    // A fixed region wins outright; the remembered or best one is consulted only without it.
    std::string region = settings.fixedRegion.empty() ? PickRegion(*core_) : settings.fixedRegion;
    if (core_->FindRegion(region) == nullptr) {
        engine::Log::Error("Realtime " + label_ + ": the room service has no region \"" + region + "\".");
        // As with a missing service, an unknown region is reported through OnDisconnected and not
        // by the return value.
        Hear([](RoomClient& c) { c.HeardDisconnected(DisconnectCause::InvalidRegion); });
        return true;
    }
    connection_ = core_->Open(*this, region, settings.appVersion, authValues ? authValues->userId : "");
    // Read back from the connection and not from authValues, so the local player carries the id
    // the connection really has, also when none was given.
    local_->userId_ = connection_->userId;
    return true;
}

// The remembered region is used as long as the core still knows it; otherwise the best one is
// taken and remembered in its place. If "eu" is remembered but the core has only "us", "us" is
// returned and stored. With a preference key the memory lasts beyond this object, without one it
// lives in the field.
std::string RoomClient::PickRegion(const detail::ServiceCore& core) {
    std::string remembered =
        bestRegionPreference_.empty() ? rememberedBestRegion_ : engine::Preferences::GetString(bestRegionPreference_);
    if (!remembered.empty() && core.FindRegion(remembered) != nullptr) return remembered;
    const Region* best = core.settings().BestRegion();
    if (best == nullptr) return "";
    rememberedBestRegion_ = best->name;
    if (!bestRegionPreference_.empty()) engine::Preferences::SetString(bestRegionPreference_, best->name);
    return best->name;
}

// Both places are cleared, so the next connect without a fixed region asks the core's settings for
// the best one again.
void RoomClient::ClearBestRegion() {
    rememberedBestRegion_.clear();
    if (!bestRegionPreference_.empty()) engine::Preferences::DeleteKey(bestRegionPreference_);
}

void RoomClient::Disconnect() {
    if (state_ == ClientState::PeerCreated || state_ == ClientState::Disconnected ||
        state_ == ClientState::Disconnecting) {
        return;
    }
    LoseConnection(DisconnectCause::ClientDisconnect);
    // Holds until HeardDisconnected runs from the inbox. HeardLeftRoom, which comes before it when
    // there was a room, leaves this state alone because it changes only Joined.
    state_ = ClientState::Disconnecting;
}

// Ends the connection from this side for any cause. It changes neither state_ nor room_; the
// notices queued at the end do that when they run, so callbacks are never called from inside this
// method.
void RoomClient::LoseConnection(DisconnectCause cause) {
    const bool inRoom = room_ != nullptr;
    // Without this, a later Pump would count the same silence again and report a second timeout.
    silentSince_.reset();
    if (connection_) {
        // A cut link cannot be closed in the ordinary way, so the core is told to abandon it and
        // the pointer is dropped here. In the other branch the pointer is cleared by
        // HeardDisconnected at the latest.
        if (connection_->cut) {
            core_->Abandon(*connection_);
            connection_ = nullptr;
        } else {
            core_->CloseByClient(*connection_);
        }
    }
    // Whatever was still on its way is gone with the connection.
    inbox_.clear();
    // Queued after the inbox was cleared, or they would be wiped too. A client in a room hears
    // OnLeftRoom first and OnDisconnected second; outside a room only the latter.
    if (inRoom) Hear([](RoomClient& c) { c.HeardLeftRoom(); });
    Hear([cause](RoomClient& c) { c.HeardDisconnected(cause); });
}

// True also while a lobby or room change is under way. ConnectingToMaster and Disconnecting do not
// count as connected.
bool RoomClient::IsConnected() const {
    switch (state_) {
        case ClientState::ConnectedToMaster:
        case ClientState::JoiningLobby:
        case ClientState::JoinedLobby:
        case ClientState::Joining:
        case ClientState::Joined:
        case ClientState::Leaving:
            return true;
        default:
            return false;
    }
}

// Narrower than IsConnected: the three states in which no change is pending. While Joining, for
// instance, IsConnected is true and this is false.
bool RoomClient::IsConnectedAndReady() const {
    return state_ == ClientState::ConnectedToMaster || state_ == ClientState::JoinedLobby ||
           state_ == ClientState::Joined;
}

bool RoomClient::IsMasterClient() const {
    // InRoom comes first because room_ is dereferenced after it.
    return InRoom() && room_->masterClientId_ == local_->actor_;
}

// ---------------------------------------------------------------------------
// Operations

bool RoomClient::Submit(bool reliable, std::function<void(detail::ServiceCore&, detail::Connection&)> op) {
    // Over a cut link the service has let go of, what is sent is lost unseen.
    if (connection_ == nullptr) return silentSince_.has_value();
    // Lets what is already due in the core happen before the new message. That can take the
    // connection away, which is why the pointer is tested again afterwards.
    core_->Tick();
    if (connection_ == nullptr) return silentSince_.has_value();
    // The closure gets the core and connection as they are now and does not touch the client,
    // whose members may have changed by the time it runs. The core pointer is plain, since an
    // owning one inside a closure that the core stores would keep the core alive through itself.
    detail::ServiceCore* core = core_.get();
    detail::Connection* connection = connection_;
    core_->Submit(*connection_, reliable, [core, connection, op = std::move(op)] { op(*core, *connection); });
    return true;
}

// The state alone is not enough: connection_ can already be null over a silent link while state_
// still names a connected state.
bool RoomClient::CanMatchmake(const char* operation) const {
    if ((state_ == ClientState::ConnectedToMaster || state_ == ClientState::JoinedLobby) && connection_ != nullptr) {
        return true;
    }
    engine::Log::Error("Realtime " + label_ + ": " + operation + " is not possible in state " + ToString(state_) + ".");
    return false;
}

// All or nothing: if the second of three values cannot be written, none is sent. Callers encode
// before they change anything, so a failure leaves local state as it was.
std::optional<detail::EncodedProperties> RoomClient::Encode(const Properties& properties, const char* what) const {
    detail::EncodedProperties encoded;
    try {
        // Null values are encoded like the others, because the receivers' MergeInto needs them to
        // remove the key.
        for (const auto& [key, value] : properties) encoded[key] = CustomTypes::Encode(value);
    } catch (const CodecError& e) {
        engine::Log::Error("Realtime " + label_ + ": " + what + " could not be sent: " + e.what());
        return std::nullopt;
    }
    return encoded;
}

// The wire form of what one message carries, shared by all its receivers;
// null (and a log line) when it cannot be written.
std::shared_ptr<const Bytes> RoomClient::EncodeShared(const Value& value, const std::string& what) const {
    try {
        return std::make_shared<const Bytes>(CustomTypes::Encode(value));
    } catch (const CodecError& e) {
        engine::Log::Error("Realtime " + label_ + ": " + what + " could not be sent: " + e.what());
        return nullptr;
    }
}

// A list of values as sent; nothing (and a log line naming what is dropped)
// when the bytes cannot be read as one.
std::optional<ValueArray> RoomClient::DecodeList(const Bytes& bytes, const std::string& what) const {
    try {
        Value decoded = CustomTypes::Decode(bytes);
        // Thrown as a CodecError so that bytes which decode to something other than a list end in
        // the same log line and empty result as broken bytes.
        if (!decoded.AsArray()) throw CodecError("not a list of values");
        return *decoded.AsArray();
    } catch (const CodecError& e) {
        engine::Log::Error("Realtime " + label_ + ": dropped " + what + ": " + e.what());
        return std::nullopt;
    }
}

bool RoomClient::JoinLobby(const Lobby& lobby) {
    if (!CanMatchmake("JoinLobby")) return false;
    state_ = ClientState::JoiningLobby;
    return Submit(true, [lobby](detail::ServiceCore& core, detail::Connection& c) { core.JoinLobby(c, lobby); });
}

// The common start of all four ways into a room; they differ only in the core call they pass as
// join. Everything that can fail is done before the state changes, so after a false from the
// checks the client is still where it was.
bool RoomClient::BeginJoin(const char* operation, const Properties& roomProperties, JoinOperation join) {
    if (!CanMatchmake(operation)) return false;
    // The local player's properties go with the join, as they are now.
    auto roomProps = Encode(roomProperties, "room properties");
    auto playerProps = Encode(local_->properties_, "player properties");
    if (!roomProps || !playerProps) return false;
    // Must be read before the next line overwrites state_. HeardJoinFailed uses it to go back: a
    // failed join from JoinedLobby ends in JoinedLobby, one from ConnectedToMaster ends there.
    wasInLobby_ = state_ == ClientState::JoinedLobby;
    state_ = ClientState::Joining;
    return Submit(true, [join = std::move(join), room = std::move(*roomProps), player = std::move(*playerProps)](
                            detail::ServiceCore& core, detail::Connection& c) { join(core, c, room, player); });
}

bool RoomClient::JoinOrCreateRoom(const std::string& name, const RoomOptions& options, const Lobby& lobby) {
    // The closures of these operations capture by value, because they may run after the caller's
    // arguments are gone.
    return BeginJoin(
        "JoinOrCreateRoom", options.customRoomProperties,
        [=](detail::ServiceCore& core, detail::Connection& c, const detail::EncodedProperties& room,
            const detail::EncodedProperties& player) { core.JoinOrCreate(c, name, options, room, lobby, player); });
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options, const Lobby& lobby,
                            const std::vector<std::string>& expectedUsers) {
    return BeginJoin("CreateRoom", options.customRoomProperties,
                     [=](detail::ServiceCore& core, detail::Connection& c, const detail::EncodedProperties& room,
                         const detail::EncodedProperties& player) {
                         core.Create(c, name, options, room, lobby, expectedUsers, player);
                     });
}

bool RoomClient::JoinRoom(const std::string& name) {
    // An existing room has its own properties, so an empty set goes in and the closure ignores it.
    // JoinRandomRoom does the same.
    return BeginJoin("JoinRoom", {},
                     [=](detail::ServiceCore& core, detail::Connection& c, const detail::EncodedProperties&,
                         const detail::EncodedProperties& player) { core.Join(c, name, player); });
}

bool RoomClient::JoinRandomRoom(const Lobby& lobby, const std::vector<std::string>& expectedUsers) {
    return BeginJoin(
        "JoinRandomRoom", {},
        [=](detail::ServiceCore& core, detail::Connection& c, const detail::EncodedProperties&,
            const detail::EncodedProperties& player) { core.JoinRandom(c, lobby, expectedUsers, player); });
}

// Only the state changes here. room_ and its players stay until HeardLeftRoom removes them.
bool RoomClient::LeaveRoom() {
    if (!InRoom()) {
        engine::Log::Error("Realtime " + label_ + ": LeaveRoom is not possible outside a room.");
        return false;
    }
    state_ = ClientState::Leaving;
    return Submit(true, [](detail::ServiceCore& core, detail::Connection& c) { core.Leave(c); });
}

// Leaves state_ alone, so other operations may follow without waiting; the answer comes as
// OnFriendListUpdate.
bool RoomClient::FindFriends(const std::vector<std::string>& userIds) {
    if (!(state_ == ClientState::ConnectedToMaster || state_ == ClientState::JoinedLobby)) {
        engine::Log::Error("Realtime " + label_ + ": FindFriends is possible only while connected outside a room.");
        return false;
    }
    return Submit(true, [userIds](detail::ServiceCore& core, detail::Connection& c) { core.FindFriends(c, userIds); });
}

// Any client in the room may ask. The local master id is not touched: it changes when
// HeardMasterSwitched runs, so IsMasterClient gives the old answer until then.
bool RoomClient::SetMasterClient(const Player& player) {
    if (!InRoom() || room_->GetPlayer(player.ActorNumber()) == nullptr) return false;
    // The number is copied because the player object may be gone when the closure runs.
    const int actor = player.ActorNumber();
    return Submit(true, [actor](detail::ServiceCore& core, detail::Connection& c) { core.SetMaster(c, actor); });
}

bool RoomClient::CloseConnection(const Player& player) {
    if (!IsMasterClient()) {
        engine::Log::Error("Realtime " + label_ + ": CloseConnection is possible only for the master client.");
        return false;
    }
    // IsMasterClient has already established that there is a room. The local player is refused
    // here; leaving is LeaveRoom's job.
    if (player.IsLocal() || room_->GetPlayer(player.ActorNumber()) == nullptr) return false;
    const int actor = player.ActorNumber();
    return Submit(true,
                  [actor](detail::ServiceCore& core, detail::Connection& c) { core.CloseConnectionOf(c, actor); });
}

bool RoomClient::RaiseEvent(std::uint8_t code, const Value& content, const RaiseEventOptions& options,
                            const SendOptions& sendOptions) {
    if (!InRoom()) {
        engine::Log::Error("Realtime " + label_ + ": RaiseEvent is possible only in a room.");
        return false;
    }
    // Encoded at the call, so what the caller does to the content later does not reach the
    // receivers.
    std::shared_ptr<const Bytes> bytes = EncodeShared(content, "event " + std::to_string(code));
    if (!bytes) return false;
    // Used twice: Submit needs it for this client's message to the core, and the core's RaiseEvent
    // gets it as well.
    const bool reliable = sendOptions.reliable;
    return Submit(reliable, [=](detail::ServiceCore& core, detail::Connection& c) {
        core.RaiseEvent(c, code, bytes, options, reliable);
    });
}

// Three cases: the local player outside a room is changed here and its properties go along with
// the next join; during a join a message follows as well; in a room, any listed player is changed
// here and through the core. Any other player is refused.
bool RoomClient::SetPlayerProperties(Player& player, const Properties& changes) {
    auto encoded = Encode(changes, "player properties");
    if (!encoded) return false;
    if (player.isLocal_ && !InRoom()) {
        MergeInto(player.properties_, changes);
        // A join under way took the properties as they were; the change
        // follows it, to whatever actor it gets.
        if (state_ == ClientState::Joining) {
            // c.actor is read when the closure runs, since the actor number is not known yet while
            // joining.
            Submit(true, [encoded = std::move(*encoded)](detail::ServiceCore& core, detail::Connection& c) {
                core.SetPlayerProperties(c, c.actor, encoded);
            });
        }
        return true;
    }
    // Compares the object and not just the number. A player kept from an earlier room as actor 2
    // is refused even if the present room has an actor 2 of its own.
    if (!InRoom() || room_->GetPlayer(player.actor_) != &player) return false;
    MergeInto(player.properties_, changes);
    const int actor = player.actor_;
    return Submit(true, [actor, encoded = std::move(*encoded)](detail::ServiceCore& core, detail::Connection& c) {
        core.SetPlayerProperties(c, actor, encoded);
    });
}

bool RoomClient::SetRoomProperties(const Properties& changes) {
    if (!InRoom()) return false;
    auto encoded = Encode(changes, "room properties");
    if (!encoded) return false;
    // Merged after the encoding succeeded, so values that cannot be sent do not show up locally
    // either. No callback is made here; OnRoomPropertiesUpdate comes from HeardRoomProperties.
    MergeInto(room_->properties_, changes);
    return Submit(true, [encoded = std::move(*encoded)](detail::ServiceCore& core, detail::Connection& c) {
        core.SetRoomProperties(c, encoded);
    });
}

// An empty optional means that the value stays as it is, so the limit and the expected users can
// be set apart from each other.
bool RoomClient::SetRoomState(std::optional<int> maxPlayers, std::optional<std::vector<std::string>> expectedUsers) {
    if (!InRoom()) return false;
    // Negative limits count as 0, which means no limit: -3 is stored as 0.
    if (maxPlayers) room_->maxPlayers_ = std::max(0, *maxPlayers);
    if (expectedUsers) room_->expectedUsers_ = *expectedUsers;
    return Submit(true, [=](detail::ServiceCore& core, detail::Connection& c) {
        core.SetRoomState(c, maxPlayers, expectedUsers);
    });
}

// ---------------------------------------------------------------------------
// Pump and callbacks

void RoomClient::AddCallbackTarget(RoomCallbacks* target) {
    // Null and repeated targets are ignored, so a target hears each call once. The list does not
    // own its targets; one must be removed before it is destroyed.
    if (target == nullptr || std::find(targets_.begin(), targets_.end(), target) != targets_.end()) return;
    targets_.push_back(target);
}

// May be called from inside a callback, since Dispatch walks a copy. Removing an unknown target
// does nothing.
void RoomClient::RemoveCallbackTarget(RoomCallbacks* target) {
    targets_.erase(std::remove(targets_.begin(), targets_.end(), target), targets_.end());
}

void RoomClient::SetPaused(bool paused) {
    // Only the step into pause sets the time; repeated calls do not restart the clock. With a
    // keep-alive of 60, a pause at 100, another call at 130 and a resume at 165 make 65 seconds,
    // and the connection is lost.
    if (paused && !paused_) pausedAt_ = Now();
    // The keep-alive runs out with time, whether or not a pump saw it happen.
    if (!paused && paused_ && connection_ && Now() - pausedAt_ >= keepAliveInBackground) {
        LoseConnection(DisconnectCause::ClientTimeout);
    }
    paused_ = paused;
}

// The order matters: the core advances even when this client is held or paused, then time limits
// are checked, then streams go out, and last the waiting deliveries run.
void RoomClient::Pump() {
    if (core_) core_->Tick();
    // Holding the pump also holds the timeouts and the inbox; nothing queued is lost.
    if (pumpHeld_) return;
    if (paused_) {
        // The notices of a connection lost here stay in the inbox until a pump after the resume.
        if (connection_ && Now() - pausedAt_ >= keepAliveInBackground) LoseConnection(DisconnectCause::ClientTimeout);
        return;
    }
    // While the connection object exists its own cut time counts; once it is gone, silentSince_
    // carries the time on.
    const std::optional<double> silentSince =
        connection_ && connection_->cut ? std::optional<double>(connection_->cutAt) : silentSince_;
    if (silentSince) {
        // A silent link: nothing comes in, until the client gives up on it.
        if (Now() - *silentSince < core_->settings().clientTimeout) return;
        // No return follows, so OnLeftRoom and OnDisconnected are delivered by this same pump.
        // With a cut at 10 and a client timeout of 5, pumps before 15 do nothing and the first one
        // from 15 on reports the loss.
        LoseConnection(DisconnectCause::ClientTimeout);
    }
    WriteStreams();
    // What arrives while this pump runs waits for the next one.
    std::size_t due = inbox_.size();
    // The count alone would not do, since a delivery can clear the inbox. If three are due and the
    // first one's callback calls Disconnect in a room, the other two are wiped and the two new
    // notices, left room and disconnected, run in their place.
    while (due-- > 0 && !inbox_.empty()) {
        // Taken out of the queue before it runs, because the delivery may itself change inbox_.
        detail::SharedDelivery delivery = std::move(inbox_.front());
        inbox_.pop_front();
        (*delivery)(*this);
    }
}

void RoomClient::WriteStreams() {
    if (!InRoom() || sendRate <= 0 || views_.empty()) return;
    const double now = Now();
    // At a sendRate of 10 the gap is 0.1 s: after a write at 2.0 a pump at 2.05 skips and one at
    // 2.1 writes. The 1e-9 keeps rounding from skipping a pump that is exactly on time. A negative
    // lastStreamAt_ means nothing was written yet.
    if (lastStreamAt_ >= 0 && now - lastStreamAt_ < 1.0 / sendRate - 1e-9) return;
    // Set to now and not to the planned time, so a long gap is followed by one write and not by a
    // burst that catches up.
    lastStreamAt_ = now;
    // Copied first because WriteStream may add or remove views, which would disturb a loop over
    // views_ itself.
    std::vector<NetworkView*> views;
    for (const auto& [id, view] : views_) views.push_back(view);
    for (NetworkView* view : views) view->WriteStream();
}

void RoomClient::Dispatch(const std::function<void(RoomCallbacks&)>& call) {
    // Callbacks may add and remove targets. One added during this round is not in the copy and
    // hears the next call.
    const std::vector<RoomCallbacks*> targets = targets_;
    for (RoomCallbacks* target : targets) {
        // A target removed by an earlier one in this round hears nothing more.
        if (std::find(targets_.begin(), targets_.end(), target) == targets_.end()) continue;
        // Caught per target, so that one failing callback neither keeps the later targets from
        // hearing the call nor stops the pump. Only exceptions derived from std::exception are
        // held back.
        try {
            call(*target);
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("Realtime ") + label_ + ": a callback failed: " + e.what());
        }
    }
}

// One unreadable value drops the whole set. Nulls stay in the result as marks for removal, which
// is why callers pass it through MergeInto and do not assign it.
std::optional<Properties> RoomClient::DecodeOrDrop(const detail::EncodedProperties& encoded, const char* what) const {
    Properties properties;
    try {
        for (const auto& [key, bytes] : encoded) properties[key] = CustomTypes::Decode(bytes);
    } catch (const CodecError& e) {
        engine::Log::Error("Realtime " + label_ + ": dropped " + what + ": " + e.what());
        return std::nullopt;
    }
    return properties;
}

std::shared_ptr<Player> RoomClient::MakePlayer(const detail::PlayerSnapshot& snapshot, bool publishUserId) {
    auto player = std::make_shared<Player>();
    player->client_ = this;
    player->actor_ = snapshot.actor;
    // In a room that does not publish user ids the player's id stays empty, so others can be told
    // apart only by actor number.
    if (publishUserId) player->userId_ = snapshot.userId;
    if (auto properties = DecodeOrDrop(snapshot.properties, "player properties"))
        MergeInto(player->properties_, *properties);
    return player;
}

void RoomClient::HeardConnected(std::string region) {
    // Here and in the other Heard methods the state is set before Dispatch, so a callback may act
    // on it at once, for example join a room from OnConnectedToMaster.
    state_ = ClientState::ConnectedToMaster;
    cloudRegion_ = std::move(region);
    Dispatch([](RoomCallbacks& t) { t.OnConnectedToMaster(); });
}

// Everything that belonged to the connection is gone before the callback, and the state is already
// Disconnected, so OnDisconnected may connect again directly.
void RoomClient::HeardDisconnected(DisconnectCause cause) {
    connection_ = nullptr;
    state_ = ClientState::Disconnected;
    cloudRegion_.clear();
    room_.reset();
    ForgetOwners();
    // Zero stands for every creator; views of the scene are spared.
    DestroyObjectsOf(0);
    local_->actor_ = -1;
    Dispatch([cause](RoomCallbacks& t) { t.OnDisconnected(cause); });
}

// There is no callback for this; it shows only in the client's state and in the room lists that
// may follow.
void RoomClient::HeardJoinedLobby() {
    state_ = ClientState::JoinedLobby;
}

// The room is filled aside and put into room_ when complete; the callbacks come last, when the
// players, owners and state fit together.
void RoomClient::HeardJoined(const detail::RoomSnapshot& snapshot, int actor, bool created) {
    auto room = std::make_unique<Room>();
    room->client_ = this;
    room->name_ = snapshot.name;
    room->maxPlayers_ = snapshot.maxPlayers;
    room->isOpen_ = snapshot.isOpen;
    room->isVisible_ = snapshot.isVisible;
    room->publishUserId_ = snapshot.publishUserId;
    room->broadcastPropsChangeToAll_ = snapshot.broadcastPropsChangeToAll;
    room->masterClientId_ = snapshot.masterClientId;
    room->expectedUsers_ = snapshot.expectedUsers;
    if (auto properties = DecodeOrDrop(snapshot.properties, "room properties"))
        MergeInto(room->properties_, *properties);
    for (const detail::PlayerSnapshot& p : snapshot.players) {
        // The entry for this client is the lasting local_ object, so the properties in its
        // snapshot are not read: the local ones already hold any change made during the join.
        room->players_[p.actor] = p.actor == actor ? local_ : MakePlayer(p, snapshot.publishUserId);
    }
    local_->actor_ = actor;
    room_ = std::move(room);
    viewOwners_ = snapshot.viewOwners;
    // Scene views may have registered before the join, so their owners are set now. With owners
    // {5: 2}, scene view 5 goes to actor 2, and scene view 6, which is not listed, gets 0, meaning
    // no owner.
    for (const auto& [id, view] : views_) {
        auto owner = viewOwners_.find(id);
        if (view->IsSceneView()) view->ownerActor_ = owner == viewOwners_.end() ? 0 : owner->second;
    }
    state_ = ClientState::Joined;
    // The creator hears both calls, in this order, and is in the Joined state for both.
    if (created) Dispatch([](RoomCallbacks& t) { t.OnCreatedRoom(); });
    Dispatch([](RoomCallbacks& t) { t.OnJoinedRoom(); });
}

void RoomClient::HeardJoinFailed(int kind, short code, const std::string& message) {
    // Restored before the callback, so a handler can try another room straight away.
    state_ = wasInLobby_ ? ClientState::JoinedLobby : ClientState::ConnectedToMaster;
    switch (kind) {
        case detail::kRandom:
            Dispatch([&](RoomCallbacks& t) { t.OnJoinRandomFailed(code, message); });
            break;
        case detail::kCreate:
            Dispatch([&](RoomCallbacks& t) { t.OnCreateRoomFailed(code, message); });
            break;
        // Every kind other than random and create is reported as a failed join.
        default:
            Dispatch([&](RoomCallbacks& t) { t.OnJoinRoomFailed(code, message); });
            break;
    }
}

void RoomClient::HeardLeftRoom() {
    // The room is freed here. Pointers to it must not be used in OnLeftRoom or later; the local
    // player is the exception among its players.
    room_.reset();
    ForgetOwners();
    DestroyObjectsOf(0);
    local_->actor_ = -1;
    // Still Joined means the client did not ask to leave, as after a timeout. A state of Leaving
    // or Disconnecting is kept; a later notice sets the final one.
    if (state_ == ClientState::Joined) state_ = ClientState::Leaving;
    Dispatch([](RoomCallbacks& t) { t.OnLeftRoom(); });
}

void RoomClient::HeardPlayerEntered(const detail::PlayerSnapshot& snapshot) {
    // Without a room there is nothing to update, so the notice is dropped. The other handlers that
    // need room_ begin the same way.
    if (!room_) return;
    // A player whose properties cannot be read still arrives, without them,
    // as the players listed at a join do.
    auto player = MakePlayer(snapshot, room_->publishUserId_);
    room_->players_[snapshot.actor] = player;
    Dispatch([&](RoomCallbacks& t) { t.OnPlayerEnteredRoom(*player); });
}

void RoomClient::HeardPlayerLeft(int actor) {
    if (!room_) return;
    auto found = room_->players_.find(actor);
    if (found == room_->players_.end()) return;
    // A second owner keeps the player alive past the erase, since OnPlayerLeftRoom still gets it
    // although Players() no longer lists it.
    std::shared_ptr<Player> player = found->second;
    room_->players_.erase(found);
    for (auto it = viewOwners_.begin(); it != viewOwners_.end();) {
        // erase hands back the next iterator; advancing the erased one would be undefined.
        it = it->second == actor ? viewOwners_.erase(it) : std::next(it);
    }
    for (const auto& [id, view] : views_) {
        // Scene views outlive their owner and go back to having none.
        if (view->IsSceneView() && view->ownerActor_ == actor) view->ownerActor_ = 0;
    }
    // A player who leaves takes the objects it made with it.
    DestroyObjectsOf(actor);
    Dispatch([&](RoomCallbacks& t) { t.OnPlayerLeftRoom(*player); });
}

void RoomClient::HeardRoomProperties(const detail::EncodedProperties& changes) {
    if (!room_) return;
    auto decoded = DecodeOrDrop(changes, "room properties");
    if (!decoded) return;
    MergeInto(room_->properties_, *decoded);
    // Targets get the changes alone, with null for removed keys; the full set is in the room.
    Dispatch([&](RoomCallbacks& t) { t.OnRoomPropertiesUpdate(*decoded); });
}

// Both values arrive together and replace the local ones, so a guess made by SetRoomState ends
// here. No callback tells of it.
void RoomClient::HeardRoomState(int maxPlayers, std::vector<std::string> expectedUsers) {
    if (!room_) return;
    room_->maxPlayers_ = maxPlayers;
    room_->expectedUsers_ = std::move(expectedUsers);
}

void RoomClient::HeardPlayerProperties(int actor, const detail::EncodedProperties& changes) {
    if (!room_) return;
    auto found = room_->players_.find(actor);
    if (found == room_->players_.end()) return;
    auto decoded = DecodeOrDrop(changes, "player properties");
    if (!decoded) return;
    // Keeps the player alive through the callbacks even if one of them makes the room go away.
    std::shared_ptr<Player> player = found->second;
    MergeInto(player->properties_, *decoded);
    Dispatch([&](RoomCallbacks& t) { t.OnPlayerPropertiesUpdate(*player, *decoded); });
}

void RoomClient::HeardMasterSwitched(int actor) {
    if (!room_) return;
    // Stored even when no listed player has that number; only the callback needs the player and is
    // left out then.
    room_->masterClientId_ = actor;
    auto found = room_->players_.find(actor);
    if (found == room_->players_.end()) return;
    std::shared_ptr<Player> master = found->second;
    Dispatch([&](RoomCallbacks& t) { t.OnMasterClientSwitched(*master); });
}

void RoomClient::HeardEvent(std::uint8_t code, const Bytes& content, int sender) {
    if (!room_) return;
    EventData event;
    event.code = code;
    event.sender = sender;
    try {
        event.content = CustomTypes::Decode(content);
    } catch (const CodecError& e) {
        engine::Log::Error("Realtime " + label_ + ": dropped event " + std::to_string(code) + " from actor " +
                           std::to_string(sender) + ": " + e.what());
        return;
    }
    Dispatch([&](RoomCallbacks& t) { t.OnEvent(event); });
}

void RoomClient::HeardRoomList(std::vector<RoomInfo> rooms) {
    Dispatch([&](RoomCallbacks& t) { t.OnRoomListUpdate(rooms); });
}

void RoomClient::HeardFriends(std::vector<FriendInfo> friends) {
    Dispatch([&](RoomCallbacks& t) { t.OnFriendListUpdate(friends); });
}

void RoomClient::HeardErrorInfo(std::string info) {
    Dispatch([&](RoomCallbacks& t) { t.OnErrorInfo(ErrorInfo{info}); });
}

// ---------------------------------------------------------------------------
// Views and remote calls

NetworkView* RoomClient::FindView(int viewId) const {
    auto found = views_.find(viewId);
    return found == views_.end() ? nullptr : found->second;
}

void RoomClient::AddView(NetworkView& view) {
    views_[view.viewId_] = &view;
    auto owner = viewOwners_.find(view.viewId_);
    // A scene view takes its owner from the table, or 0 outside a room. For other views the owner
    // that Make set is left as it is.
    if (view.IsSceneView()) view.ownerActor_ = room_ && owner != viewOwners_.end() ? owner->second : 0;
}

void RoomClient::RemoveView(NetworkView& view) {
    auto found = views_.find(view.viewId_);
    // Erases only this very view's entry: if another view has since registered under the same id,
    // it stays.
    if (found != views_.end() && found->second == &view) views_.erase(found);
}

// Touches scene views only, because both callers destroy the remaining views right afterwards.
void RoomClient::ForgetOwners() {
    viewOwners_.clear();
    for (const auto& [id, view] : views_) {
        if (view->IsSceneView()) view->ownerActor_ = 0;
    }
}

// The object is made here at once and the others are told by message. Everything that can fail is
// checked before the message, so nobody hears of an object that its creator could not make.
engine::GameObject* RoomClient::Instantiate(const std::string& templateName, engine::Vector3 position,
                                            engine::Quaternion rotation, std::uint8_t group, const ValueArray& data) {
    if (!InRoom()) {
        engine::Log::Error("Realtime " + label_ + ": Instantiate is possible only in a room.");
        return nullptr;
    }
    if (!InstantiationPool::IsRegistered(templateName)) {
        engine::Log::Error("Realtime " + label_ + ": no template \"" + templateName + "\" is in the pool.");
        return nullptr;
    }
    std::shared_ptr<const Bytes> bytes = EncodeShared(Value(data), "\"" + templateName + "\"");
    if (!bytes) return nullptr;
    // Each actor numbers views in its own range, so clients choose ids without asking each other.
    // If kViewsPerActor were 1000, the fifth object of actor 2 would get 2005. Ranges stay apart
    // as long as an actor's count is below kViewsPerActor.
    InstantiateData made{local_->actor_ * NetworkView::kViewsPerActor + ++lastViewNumber_,
                         templateName,
                         position,
                         group,
                         data,
                         local_->actor_};
    // A client that makes no objects gets null back even on success; this is where the id can
    // still be found.
    lastViewId_ = made.viewId;
    engine::GameObject* object = nullptr;
    if (makesObjects) {
        object = Make(made, rotation);
        if (object == nullptr) return nullptr;
    }
    Submit(true, [made, bytes, rotation](detail::ServiceCore& core, detail::Connection& c) {
        core.Instantiate(c, made, bytes, rotation);
    });
    return object;
}

void RoomClient::HeardInstantiate(const InstantiateData& sent, const Bytes& data, engine::Quaternion rotation) {
    if (!room_) return;
    std::optional<ValueArray> values = DecodeList(data, "the instantiation of \"" + sent.templateName + "\"");
    if (!values) return;
    InstantiateData made = sent;
    made.data = std::move(*values);
    // Called before the object exists, so a target cannot find the view yet.
    Dispatch([&](RoomCallbacks& t) { t.OnInstantiate(made); });
    if (makesObjects) Make(made, rotation);
}

engine::GameObject* RoomClient::Make(const InstantiateData& made, engine::Quaternion rotation) {
    engine::TemplatePtr from = InstantiationPool::Find(made.templateName);
    if (!from) {
        engine::Log::Error("Realtime " + label_ + ": no template \"" + made.templateName + "\" is in the pool.");
        return nullptr;
    }
    engine::GameObject& object = engine::Instantiate(from);
    object.transform().SetPosition(made.position);
    object.transform().SetRotation(rotation);
    // The view must sit on the template's root object; a template without one there is destroyed
    // again.
    NetworkView* view = object.GetComponent<NetworkView>();
    if (view == nullptr) {
        engine::Log::Error("Realtime " + label_ + ": template \"" + made.templateName + "\" has no view.");
        engine::Destroy(&object);
        return nullptr;
    }
    // These are set after engine::Instantiate has returned, so components should rely on them from
    // OnPhotonInstantiate on and not earlier.
    view->viewId_ = made.viewId;
    view->creatorActor_ = made.sender;
    view->instantiationData_ = made.data;
    auto owner = viewOwners_.find(made.viewId);
    // A recorded owner wins over the creator. If actor 2 made the object and it was handed to
    // actor 3 before this client made its copy, the owner is 3 and the creator stays 2.
    view->ownerActor_ = owner == viewOwners_.end() ? made.sender : owner->second;
    AddView(*view);
    // The sender is null when the creator is no longer among the players.
    const MessageInfo info{room_ ? room_->GetPlayer(made.sender) : nullptr, view};
    for (NetworkBehaviour* behaviour : object.GetComponentsInChildren<NetworkBehaviour>(true)) {
        behaviour->OnPhotonInstantiate(info);
    }
    return &object;
}

// Goes by who made an object, not by who owns it now. Actor numbers passed here are non-zero, as 0
// selects all creators.
void RoomClient::DestroyObjectsOf(int creator) {
    // Collected first, because RemoveView erases from views_, which must not happen inside a loop
    // over it.
    std::vector<NetworkView*> going;
    for (const auto& [id, view] : views_) {
        if (!view->IsSceneView() && (creator == 0 || view->creatorActor_ == creator)) going.push_back(view);
    }
    for (NetworkView* view : going) {
        RemoveView(*view);
        engine::Destroy(&view->gameObject());
    }
}

bool RoomClient::SendStream(int viewId, const ValueArray& values) {
    if (!InRoom()) return false;
    std::shared_ptr<const Bytes> bytes = EncodeShared(Value(values), "the stream of view " + std::to_string(viewId));
    if (!bytes) return false;
    // Streams are unreliable: a lost one is replaced by the next.
    return Submit(false,
                  [viewId, bytes](detail::ServiceCore& core, detail::Connection& c) { core.Stream(c, viewId, bytes); });
}

void RoomClient::HeardStream(int viewId, const Bytes& bytes, int sender) {
    if (!room_) return;
    std::optional<ValueArray> decoded = DecodeList(bytes, "the stream of view " + std::to_string(viewId));
    if (!decoded) return;
    const ValueArray& values = *decoded;
    Dispatch([&](RoomCallbacks& t) { t.OnStream(viewId, values, sender); });
    // Looked up after the callbacks, which may have removed the view. Values for an unknown view
    // are ignored without a log line.
    if (NetworkView* view = FindView(viewId)) view->ReadStream(values, sender);
}

bool RoomClient::SetOwner(NetworkView& view, int actor) {
    if (!InRoom() || room_->GetPlayer(actor) == nullptr) return false;
    view.ownerActor_ = actor;
    // The table is updated along with the view, so that a view registered later under this id
    // finds the same owner.
    viewOwners_[view.viewId_] = actor;
    const int id = view.viewId_;
    return Submit(true,
                  [id, actor](detail::ServiceCore& core, detail::Connection& c) { core.SetViewOwner(c, id, actor); });
}

void RoomClient::HeardOwnership(int viewId, int actor) {
    if (!room_) return;
    // Recorded even when no such view exists yet; Make and AddView read it when it appears.
    viewOwners_[viewId] = actor;
    if (NetworkView* view = FindView(viewId)) view->ownerActor_ = actor;
}

bool RoomClient::RpcOnView(int viewId, const std::string& method, RpcTarget target, const ValueArray& arguments,
                           const Player* player) {
    // The view may be null: the call is still sent, and locally it then goes to OnRpc alone.
    return SendRpc(viewId, FindView(viewId), method, target, player, arguments);
}

bool RoomClient::SendRpc(int viewId, NetworkView* view, const std::string& method, RpcTarget target,
                         const Player* player, const ValueArray& arguments) {
    if (!InRoom()) {
        engine::Log::Error("Realtime " + label_ + ": RPC \"" + method + "\" is possible only in a room.");
        return false;
    }
    std::shared_ptr<const Bytes> bytes = EncodeShared(Value(arguments), "RPC \"" + method + "\"");
    if (!bytes) return false;
    // Who the service sends it to, and whether it runs here at once.
    int to = 0;
    bool here = false;
    bool buffered = false;
    int actor = 0;
    const int self = local_->actor_;
    // Here, to is 0 for the others, 1 for everyone through the service, 2 for the master client
    // and 3 for one player. All gives 0 and runs here at once; AllViaServer gives 1 and does not,
    // so the sender hears its own call in the service's order.
    switch (target) {
        case RpcTarget::All:
            here = true;
            break;
        case RpcTarget::AllBuffered:
            here = buffered = true;
            break;
        case RpcTarget::Others:
            break;
        case RpcTarget::OthersBuffered:
            buffered = true;
            break;
        case RpcTarget::MasterClient:
            to = 2;
            here = room_->masterClientId_ == self;
            break;
        case RpcTarget::AllViaServer:
            to = 1;
            break;
        case RpcTarget::AllBufferedViaServer:
            to = 1, buffered = true;
            break;
    }
    // A given player overrides the target: to, actor and here are all replaced, and only buffered
    // keeps what the switch chose. A call to oneself runs here at once.
    if (player != nullptr) {
        to = 3;
        actor = player->ActorNumber();
        here = actor == self;
    }
    // Sent before the local run, so that calls made by the local receiver are sent after this one.
    bool sent = Submit(true, [=](detail::ServiceCore& core, detail::Connection& c) {
        core.Rpc(c, viewId, method, bytes, to, actor, buffered);
    });
    if (here) {
        Dispatch([&](RoomCallbacks& t) { t.OnRpc(RpcData{viewId, method, arguments, self}); });
        if (view != nullptr) RunRpc(*view, method, arguments, self);
    }
    // Tells of the sending alone; the local run happens whether or not it succeeded.
    return sent;
}

void RoomClient::HeardRpc(int viewId, const std::string& method, const Bytes& bytes, int sender) {
    if (!room_) return;
    std::optional<ValueArray> decoded =
        DecodeList(bytes, "RPC \"" + method + "\" from actor " + std::to_string(sender));
    if (!decoded) return;
    const ValueArray& arguments = *decoded;
    Dispatch([&](RoomCallbacks& t) { t.OnRpc(RpcData{viewId, method, arguments, sender}); });
    // Searched after the callbacks for the same reason as in HeardStream.
    NetworkView* view = FindView(viewId);
    if (view == nullptr) {
        // Peers without objects hear the call through OnRpc alone.
        if (!views_.empty()) {
            engine::Log::Error("Realtime " + label_ + ": dropped RPC \"" + method + "\" for view " +
                               std::to_string(viewId) + ": there is no such view");
        }
        return;
    }
    RunRpc(*view, method, arguments, sender);
}

// Looks at the behaviours on the view's own object, in order, and stops at the first receiver with
// the right name that accepts the arguments. Overloads are thus tried one by one.
void RoomClient::RunRpc(NetworkView& view, const std::string& method, const ValueArray& arguments, int sender) {
    MessageInfo info{room_ ? room_->GetPlayer(sender) : nullptr, &view};
    // Separates the two failures in the log: a known name with unsuitable arguments, and a name
    // that nothing receives.
    bool named = false;
    for (NetworkBehaviour* behaviour : view.gameObject().GetComponents<NetworkBehaviour>()) {
        for (const RpcReceiver& receiver : behaviour->rpcReceivers()) {
            if (receiver.method != method) continue;
            named = true;
            // The receiver whose argument types match runs, once.
            if (receiver.call(arguments, info)) return;
        }
    }
    std::string types;
    for (const Value& v : arguments) types += (types.empty() ? "" : ", ") + v.ToString();
    engine::Log::Error("Realtime " + label_ + ": dropped RPC \"" + method + "\" on view " +
                       std::to_string(view.viewId_) + ": " +
                       (named ? "no receiver takes (" + types + ")" : std::string("nothing receives it")));
}

// ---------------------------------------------------------------------------
// Player and Room

bool Player::IsMasterClient() const {
    return client_ && client_->InRoom() && client_->room_->MasterClientId() == actor_;
}

bool Player::SetCustomProperties(const Properties& changes) {
    // A player that belongs to no client cannot be changed and gives false.
    return client_ != nullptr && client_->SetPlayerProperties(*this, changes);
}

std::string Player::ToString() const {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a chain
    // of + that starts with a literal.
    std::string text = "#";
    text += std::to_string(actor_);
    text += " '";
    text += userId_;
    text += "'";
    return text;
}

Player* Room::GetPlayer(int actorNumber) const {
    auto found = players_.find(actorNumber);
    // The room keeps ownership; the pointer is good only while the player stays in the room, the
    // local player apart.
    return found == players_.end() ? nullptr : found->second.get();
}

std::vector<Player*> Room::Players() const {
    std::vector<Player*> players;
    // The map is sorted by its key, the actor number, which gives the promised order.
    for (const auto& [actor, player] : players_) players.push_back(player.get());
    return players;
}

bool Room::SetCustomProperties(const Properties& changes) {
    // Only the room the client is in now may be changed; the setters below check the same.
    return client_->CurrentRoom() == this && client_->SetRoomProperties(changes);
}

bool Room::SetMaxPlayers(int maxPlayers) {
    return client_->CurrentRoom() == this && client_->SetRoomState(maxPlayers, std::nullopt);
}

bool Room::SetExpectedUsers(std::vector<std::string> userIds) {
    return client_->CurrentRoom() == this && client_->SetRoomState(std::nullopt, std::move(userIds));
}

// ---------------------------------------------------------------------------
// Names

const char* ToString(ClientState state) {
    switch (state) {
        case ClientState::PeerCreated:
            return "PeerCreated";
        case ClientState::ConnectingToMaster:
            return "ConnectingToMaster";
        case ClientState::ConnectedToMaster:
            return "ConnectedToMaster";
        case ClientState::JoiningLobby:
            return "JoiningLobby";
        case ClientState::JoinedLobby:
            return "JoinedLobby";
        case ClientState::Joining:
            return "Joining";
        case ClientState::Joined:
            return "Joined";
        case ClientState::Leaving:
            return "Leaving";
        case ClientState::Disconnecting:
            return "Disconnecting";
        case ClientState::Disconnected:
            return "Disconnected";
    }
    // Reached only by a value outside the enumeration. With no default case above, compilers can
    // warn when a new state has no name here.
    return "?";
}

const char* ToString(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None:
            return "None";
        case DisconnectCause::ClientDisconnect:
            return "ClientDisconnect";
        case DisconnectCause::ClientTimeout:
            return "ClientTimeout";
        case DisconnectCause::ServerTimeout:
            return "ServerTimeout";
        case DisconnectCause::ClosedByMaster:
            return "ClosedByMaster";
        case DisconnectCause::ServerDisconnect:
            return "ServerDisconnect";
        case DisconnectCause::NoService:
            return "NoService";
        case DisconnectCause::InvalidRegion:
            return "InvalidRegion";
    }
    return "?";
}

}  // namespace realtime
