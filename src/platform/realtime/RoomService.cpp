/*
 * Runs a room service in memory, keeping connections, rooms and lobby lists and answering clients
 * through deliveries put in their inboxes, which take effect when the client pumps. RoomService is
 * a thin front that owns a share of the core and can drop, cut or heal a client's link, while
 * ServiceCore holds the state and does the work. An operation handed to Submit runs at once, or
 * waits while the link is cut; it changes the room's state first and then sends one shared message
 * to the members concerned. A connection's room pointer and the room's members entry mirror each
 * other, so Enter sets both and RemoveFromRoom clears both.
 */
#include "platform/realtime/RoomService.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/realtime/RoomClient.h"
#include "platform/realtime/ServiceCore.h"

namespace realtime {

namespace {

// Returns a reference to the pointer, so the constructor and destructor of RoomService assign
// through it. The newest service wins, and an older one is not restored when the newest goes.
RoomService*& CurrentService() {
    // Follows the lifetime of the service objects themselves, not the
    // world's: a test's service is made before its world is reset.
    static RoomService* current = nullptr;
    return current;
}

double Now() {
    return engine::Time::realtimeSinceStartup();
}

// Null is exactly one zero byte. An empty byte array is not null and is stored as a value.
bool IsNullValue(const Bytes& bytes) {
    return bytes.size() == 1 && bytes[0] == 0;
}

// Applies a change set in which a null value means "remove the key". With {a:1, b:2} and changes
// {a:null, c:3} the result is {b:2, c:3}; removing a key that is not there does nothing.
void Merge(detail::EncodedProperties& into, const detail::EncodedProperties& changes) {
    for (const auto& [key, value] : changes) {
        if (IsNullValue(value)) {
            into.erase(key);
        } else {
            into[key] = value;
        }
    }
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// ---------------------------------------------------------------------------
// RoomService

const Region* ServiceSettings::BestRegion() const {
    const Region* best = nullptr;
    for (const Region& region : regions) {
        // The strict comparison keeps the earlier region on a tie: pings 40, 25, 25 give the
        // second region. With no regions the result stays null.
        if (best == nullptr || region.ping < best->ping) best = &region;
    }
    return best;
}

RoomService::RoomService(ServiceSettings settings) : core_(std::make_shared<detail::ServiceCore>(std::move(settings))) {
    CurrentService() = this;
}

RoomService::~RoomService() {
    // Clears the pointer only if it still names this service. When A and then B are made,
    // destroying A must leave B current.
    if (CurrentService() == this) CurrentService() = nullptr;
    // Clients hold shared pointers to the core, so it can outlive this object. The explicit
    // shutdown disconnects them now instead of when the last share is released.
    core_->Shutdown();
}

RoomService* RoomService::Current() {
    return CurrentService();
}

const ServiceSettings& RoomService::Settings() const {
    return core_->settings();
}

// The core comparison matters because a client may be connected to a different service, whose
// connection must not be handled by this core. The calls below use the same guard and do nothing
// for a client without a connection here.
void RoomService::Drop(RoomClient& client, DisconnectCause cause) {
    if (client.connection_ && client.core_ == core_) core_->Drop(*client.connection_, cause);
}

void RoomService::Cut(RoomClient& client) {
    if (client.connection_ && client.core_ == core_) core_->Cut(*client.connection_);
}

void RoomService::Heal(RoomClient& client) {
    if (client.connection_ && client.core_ == core_) core_->Heal(*client.connection_);
}

// Arms a single failure: the next join, random join or create on this connection consumes it in
// TakeFailure and reports the code instead of being carried out.
void RoomService::FailNextJoin(RoomClient& client, short code) {
    if (client.connection_ && client.core_ == core_) client.connection_->failNextJoin = code;
}

void RoomService::SendErrorInfo(RoomClient& client, const std::string& info) {
    if (client.connection_ && client.core_ == core_) core_->SendErrorInfo(*client.connection_, info);
}

// Works in both directions: Submit discards the client's unreliable operations and Deliver
// discards unreliable messages to it. Reliable traffic is unaffected.
void RoomService::LoseUnreliable(RoomClient& client, bool lose) {
    if (client.connection_ && client.core_ == core_) client.connection_->loseUnreliable = lose;
}

namespace detail {

// ---------------------------------------------------------------------------
// Connections

const Region* ServiceCore::FindRegion(const std::string& name) const {
    // The returned pointer refers into the settings' own list. Null means the region is not
    // listed, and callers then report the name without a suffix.
    for (const Region& region : settings_.regions) {
        if (region.name == name) return &region;
    }
    return nullptr;
}

Connection* ServiceCore::Open(RoomClient& client, const std::string& region, const std::string& appVersion,
                              std::string userId) {
    // Timed-out connections are cleared first, so a user coming back after a cut link does not
    // find an old actor still holding a place in the room.
    Tick();
    auto connection = std::make_unique<Connection>();
    connection->id = nextConnection_++;
    connection->client = &client;
    // A client without a user id of its own is given one, unique in the service.
    connection->userId = userId.empty() ? "user-" + std::to_string(connection->id) : std::move(userId);
    connection->region = region;
    connection->appVersion = appVersion;
    // The raw pointer stays valid after the move, since the map takes ownership of the same heap
    // object. It ends when Forget or Shutdown erases the entry.
    Connection* c = connection.get();
    connections_[c->id] = std::move(connection);
    const Region* served = FindRegion(region);
    std::string reported = region + (served ? served->suffix : "");
    // The region is reported with its suffix, while the connection keeps the plain name, because
    // matching between connections and rooms compares plain names.
    Deliver(*c, true, [reported](RoomClient& to) { to.HeardConnected(reported); });
    return c;
}

// The others in the room hear the player leave, but nothing is delivered to the closing client
// itself. The connection is destroyed on return, so the reference must not be used afterwards.
void ServiceCore::CloseByClient(Connection& c) {
    RemoveFromRoom(c);
    Forget(c);
}

// Detaches the client without ending the connection: its actor stays in the room and Deliver skips
// it from now on. If the link is cut, Tick removes it once the service time-out has passed. Held
// operations are discarded, so a later Heal has nothing to replay.
void ServiceCore::Abandon(Connection& c) {
    c.client = nullptr;
    c.held.clear();
}

void ServiceCore::Drop(Connection& c, DisconnectCause cause) {
    // Noted before RemoveFromRoom clears the pointer, so that the client hears of leaving a room
    // only if it was in one, and hears it before the disconnect.
    bool inRoom = c.room != nullptr;
    RemoveFromRoom(c);
    if (inRoom) Deliver(c, true, [](RoomClient& to) { to.HeardLeftRoom(); });
    Deliver(c, true, [cause](RoomClient& to) { to.HeardDisconnected(cause); });
    // Comes last because it destroys the connection that the deliveries above still need.
    Forget(c);
}

void ServiceCore::Cut(Connection& c) {
    // A second cut must not move cutAt, which would extend the time-out, nor count the connection
    // twice in cutConnections_.
    if (c.cut) return;
    c.cut = true;
    ++cutConnections_;
    c.cutAt = Now();
}

void ServiceCore::Heal(Connection& c) {
    if (!c.cut) return;
    c.cut = false;
    --cutConnections_;
    // What the client sent meanwhile arrives now; unreliable messages were lost.
    auto held = std::move(c.held);
    // A moved-from container has unspecified contents, so it is emptied explicitly.
    c.held.clear();
    // Copied because an operation replayed below may close the connection and destroy it, after
    // which neither the connection nor its members can be read. The held operations live in a
    // local for the same reason.
    const int id = c.id;
    for (auto& [reliable, op] : held) {
        // Once an operation has ended the connection, the remaining ones would refer to a
        // destroyed object, so they are dropped.
        if (!connections_.count(id)) return;
        if (reliable) op();
    }
}

void ServiceCore::Shutdown() {
    // Everyone goes at once: nobody hears the others leave (or a master
    // switch) before its own disconnect.
    for (const auto& [id, c] : connections_) {
        if (c->room != nullptr) Deliver(*c, true, [](RoomClient& to) { to.HeardLeftRoom(); });
        Deliver(*c, true, [](RoomClient& to) { to.HeardDisconnected(DisconnectCause::ServerDisconnect); });
        // The connections are about to be destroyed, so the client's raw pointer to its own must
        // go first.
        if (c->client) c->client->connection_ = nullptr;
    }
    connections_.clear();
    cutConnections_ = 0;
    rooms_.clear();
}

// Final step of each single removal: clears the client's pointer, keeps the cut count right and
// destroys the connection. Call RemoveFromRoom before it, or the room's members would keep a
// dangling pointer.
void ServiceCore::Forget(Connection& c) {
    if (c.client) c.client->connection_ = nullptr;
    if (c.cut) --cutConnections_;
    connections_.erase(c.id);
}

// Runs the operation inside the call when the link is up. On a cut link it is queued with its
// reliable flag, and Heal later decides by that flag what to run and what to lose.
void ServiceCore::Submit(Connection& c, bool reliable, std::function<void()> op) {
    if (!reliable && c.loseUnreliable) return;
    if (c.cut) {
        c.held.emplace_back(reliable, std::move(op));
        return;
    }
    op();
}

void ServiceCore::Tick() {
    // Only cut connections can time out, so the usual case costs one comparison. This depends on
    // Cut, Heal, Forget and Shutdown keeping the count exact.
    if (cutConnections_ == 0) return;
    const double now = Now();
    std::vector<int> timedOut;
    for (const auto& [id, c] : connections_) {
        // Ids are collected first because Forget erases from the map being walked. With a
        // serviceTimeout of 10, a link cut at 100 is collected from 110 on.
        if (c->cut && now - c->cutAt >= settings_.serviceTimeout) timedOut.push_back(id);
    }
    for (int id : timedOut) {
        auto found = connections_.find(id);
        if (found == connections_.end()) continue;
        Connection& c = *found->second;
        // Nothing reaches the client over the cut link: it goes on as if
        // connected until its own time-out.
        if (c.client) c.client->silentSince_ = c.cutAt;
        RemoveFromRoom(c);
        Forget(c);
    }
}

void ServiceCore::Deliver(Connection& to, bool reliable, Delivery delivery) {
    Deliver(to, reliable, Message(std::move(delivery)));
}

// A reliable message goes into the inbox even while the link is cut, whereas an unreliable one is
// lost. A connection without a client swallows both.
void ServiceCore::Deliver(Connection& to, bool reliable, const SharedDelivery& message) {
    if (to.client == nullptr) return;
    if (!reliable && (to.loseUnreliable || to.cut)) return;
    to.client->Hear(message);
}

// ---------------------------------------------------------------------------
// Lobbies

void ServiceCore::JoinLobby(Connection& c, const Lobby& lobby) {
    // Remembering the lobby subscribes the connection to UpdateLobbies. The full list below is the
    // starting point for those later single-room updates.
    c.lobby = lobby;
    Deliver(c, true, [](RoomClient& to) { to.HeardJoinedLobby(); });
    std::vector<RoomInfo> rooms;
    for (const auto& room : rooms_) {
        // Tests the listed flag, not isVisible, so the first list agrees with what UpdateLobbies
        // has already announced. A closed room can still be listed; only visibility decides that.
        if (room->listed && room->lobby == lobby && room->region == c.region && room->appVersion == c.appVersion) {
            rooms.push_back(InfoOf(*room));
        }
    }
    Deliver(c, true, [rooms = std::move(rooms)](RoomClient& to) { to.HeardRoomList(rooms); });
}

RoomInfo ServiceCore::InfoOf(const ServiceRoom& room) {
    RoomInfo info;
    info.name = room.name;
    info.playerCount = static_cast<int>(room.state.players.size());
    info.maxPlayers = room.state.maxPlayers;
    info.isOpen = room.state.isOpen;
    info.isVisible = room.state.isVisible;
    return info;
}

void ServiceCore::UpdateLobbies(ServiceRoom& room, bool removed) {
    const bool listed = !removed && room.state.isVisible;
    // A room that was not listed and still is not has nothing to announce. A listed room that
    // turns hidden or is removed passes once, with removedFromList set, and then stays silent.
    if (!listed && !room.listed) return;
    room.listed = listed;
    RoomInfo info = InfoOf(room);
    info.removedFromList = !listed;
    const SharedDelivery message = Message([info](RoomClient& to) { to.HeardRoomList({info}); });
    for (const auto& [id, c] : connections_) {
        // Connections inside a room get no lists, and neither do those that never joined a lobby.
        // Region and version must match too, since equal lobbies in different regions are
        // separate.
        if (c->room == nullptr && c->lobby && *c->lobby == room.lobby && c->region == room.region &&
            c->appVersion == room.appVersion) {
            Deliver(*c, true, message);
        }
    }
}

// ---------------------------------------------------------------------------
// Matchmaking

ServiceRoom* ServiceCore::FindRoom(const Connection& c, const std::string& name) {
    // Names are unique per region and version; lobbies do not scope them.
    for (const auto& room : rooms_) {
        if (room->name == name && room->region == c.region && room->appVersion == c.appVersion) return room.get();
    }
    return nullptr;
}

PlayerSnapshot* ServiceCore::PlayerOf(ServiceRoom& room, int actor) {
    for (PlayerSnapshot& p : room.state.players) {
        if (p.actor == actor) return &p;
    }
    return nullptr;
}

// Tells whether all the given users can fit, counting those already present or holding a
// reservation as needing no new slot. Example: 4 slots, 2 players, one absent expected user X, so
// free is 4 - 2 - 1 = 1; asking for X and Y needs one slot, for Y, and succeeds.
bool ServiceCore::HasSlotsFor(const ServiceRoom& room, const std::vector<std::string>& userIds) const {
    const RoomSnapshot& s = room.state;
    // Zero means no limit, and negative limits are stored as zero.
    if (s.maxPlayers <= 0) return true;
    auto present = [&](const std::string& id) {
        return std::any_of(s.players.begin(), s.players.end(), [&](const PlayerSnapshot& p) { return p.userId == id; });
    };
    // A reserved slot is taken for everyone but its user.
    int reserved = 0;
    for (const std::string& id : s.expectedUsers) reserved += present(id) ? 0 : 1;
    std::vector<std::string> needed;
    for (const std::string& id : userIds) {
        // The last test keeps a user named twice from being counted twice.
        if (!present(id) && !Contains(s.expectedUsers, id) && !Contains(needed, id)) needed.push_back(id);
    }
    const int free = s.maxPlayers - static_cast<int>(s.players.size()) - reserved;
    // Free can be negative when the limit was lowered below the number of players, for example 2 -
    // 3 = -1. Then even a user with a reservation is refused.
    return free >= static_cast<int>(needed.size());
}

// Adds only ids not yet expected and tells the members only when the list grew. The message
// carries the whole list, not the additions.
void ServiceCore::Reserve(ServiceRoom& room, const std::vector<std::string>& userIds) {
    bool changed = false;
    for (const std::string& id : userIds) {
        if (!Contains(room.state.expectedUsers, id)) {
            room.state.expectedUsers.push_back(id);
            changed = true;
        }
    }
    if (!changed) return;
    const int max = room.state.maxPlayers;
    const std::vector<std::string> expected = room.state.expectedUsers;
    const SharedDelivery message = Message([max, expected](RoomClient& to) { to.HeardRoomState(max, expected); });
    for (const auto& [actor, member] : room.members) Deliver(*member, true, message);
}

bool ServiceCore::TakeFailure(Connection& c, JoinKind kind) {
    if (!c.failNextJoin) return false;
    short code = *c.failNextJoin;
    // Cleared before reporting, so that only one attempt fails.
    c.failNextJoin.reset();
    FailJoin(c, kind, code, "Join failed");
    return true;
}

void ServiceCore::FailJoin(Connection& c, JoinKind kind, short code, std::string message) {
    Deliver(c, true,
            [kind, code, message = std::move(message)](RoomClient& to) { to.HeardJoinFailed(kind, code, message); });
}

void ServiceCore::Enter(Connection& c, ServiceRoom& room, EncodedProperties playerProps, bool created) {
    // Actor numbers only count up within a room and are not reused, so messages still queued about
    // a player who left cannot be taken for a newcomer.
    const int actor = room.nextActor++;
    PlayerSnapshot player{actor, c.userId, std::move(playerProps)};
    room.state.players.push_back(player);
    if (created) room.state.masterClientId = actor;
    const SharedDelivery entered = Message([player](RoomClient& to) { to.HeardPlayerEntered(player); });
    // Sent before the newcomer is added to members, so it does not hear its own entry. It finds
    // itself in the snapshot instead.
    for (const auto& [other, member] : room.members) Deliver(*member, true, entered);
    room.members[actor] = &c;
    c.room = &room;
    c.actor = actor;
    // A player in a room no longer follows a lobby. After leaving it must join one again to get
    // room lists.
    c.lobby.reset();
    // Taken after the player and, for a new room, the master have been written, so the joiner
    // starts from complete state.
    RoomSnapshot snapshot = room.state;
    snapshot.name = room.name;
    Deliver(c, true, [snapshot = std::move(snapshot), actor, created](RoomClient& to) {
        to.HeardJoined(snapshot, actor, created);
    });
    // What the room keeps for late joiners follows its state, in the order sent.
    for (const BufferedMessage& kept : room.buffer) Deliver(c, true, kept.delivery);
    UpdateLobbies(room, false);
}

// The checks run in a fixed order and the first that fails decides the error: an armed failure, no
// such room, closed, user already in, full. The room is unchanged unless all of them pass.
void ServiceCore::Join(Connection& c, const std::string& name, EncodedProperties playerProps) {
    if (TakeFailure(c, kJoin)) return;
    ServiceRoom* room = FindRoom(c, name);
    if (room == nullptr) return FailJoin(c, kJoin, ErrorCode::kNoSuchRoom, "Game does not exist");
    if (!room->state.isOpen) return FailJoin(c, kJoin, ErrorCode::kRoomClosed, "Game closed");
    for (const PlayerSnapshot& p : room->state.players) {
        // One actor per user: a rejoin waits until the old actor has gone.
        if (p.userId == c.userId) return FailJoin(c, kJoin, ErrorCode::kUserAlreadyIn, "User already in the room");
    }
    if (!HasSlotsFor(*room, {c.userId})) return FailJoin(c, kJoin, ErrorCode::kRoomFull, "Game full");
    Enter(c, *room, std::move(playerProps), false);
}

void ServiceCore::JoinRandom(Connection& c, const Lobby& lobby, const std::vector<std::string>& expected,
                             EncodedProperties playerProps) {
    if (TakeFailure(c, kRandom)) return;
    std::vector<std::string> wanted = expected;
    // The joining user needs a slot as well, but is added only once if it also appears among the
    // expected users.
    if (!Contains(wanted, c.userId)) wanted.push_back(c.userId);
    ServiceRoom* best = nullptr;
    for (const auto& room : rooms_) {
        const RoomSnapshot& s = room->state;
        if (room->region != c.region || room->appVersion != c.appVersion || !(room->lobby == lobby)) continue;
        if (!s.isOpen || !s.isVisible || !HasSlotsFor(*room, wanted)) continue;
        if (std::any_of(s.players.begin(), s.players.end(),
                        [&](const PlayerSnapshot& p) { return p.userId == c.userId; }))
            continue;
        // The fullest room; of equals, the oldest.
        if (best == nullptr || s.players.size() > best->state.players.size()) best = room.get();
    }
    if (best == nullptr) return FailJoin(c, kRandom, ErrorCode::kNoRandomMatch, "No match found");
    // Reserving before entering tells only the present members of the new expected users; the
    // newcomer gets them in its snapshot. Its own slot is taken by Enter, so it is not added here.
    Reserve(*best, expected);
    Enter(c, *best, std::move(playerProps), false);
}

void ServiceCore::Create(Connection& c, std::string name, const RoomOptions& options, EncodedProperties roomProps,
                         const Lobby& lobby, const std::vector<std::string>& expected, EncodedProperties playerProps) {
    if (TakeFailure(c, kCreate)) return;
    if (name.empty()) {
        // The service names the room: a mix of a counter, unique in the service.
        unsigned long long z = ++nextRoomName_ * 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Sixteen hexadecimal digits and the terminating zero.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", z);
        name = text;
    }
    // Also covers generated names, which could equal one a client chose earlier.
    if (FindRoom(c, name) != nullptr) {
        return FailJoin(c, kCreate, ErrorCode::kRoomNameTaken, "A game with the specified id already exists");
    }
    auto room = std::make_unique<ServiceRoom>();
    room->name = name;
    room->region = c.region;
    room->appVersion = c.appVersion;
    room->lobby = lobby;
    RoomSnapshot& s = room->state;
    s.name = name;
    // A negative limit becomes 0, which HasSlotsFor reads as unlimited.
    s.maxPlayers = std::max(0, options.maxPlayers);
    s.isOpen = options.isOpen;
    s.isVisible = options.isVisible;
    s.publishUserId = options.publishUserId;
    s.broadcastPropsChangeToAll = options.broadcastPropsChangeToAll;
    // Going through Merge leaves out null properties, so they are not stored in the new room.
    Merge(s.properties, roomProps);
    std::vector<std::string> wanted = expected;
    if (!Contains(wanted, c.userId)) wanted.push_back(c.userId);
    // The room is not yet in rooms_, so a failure here leaves nothing behind. With maxPlayers 2
    // and two expected users besides the creator, three slots are needed and creation fails.
    if (!HasSlotsFor(*room, wanted)) return FailJoin(c, kCreate, ErrorCode::kRoomFull, "Game full");
    s.expectedUsers = expected;
    // The reference survives the move below, because only ownership of the heap object changes
    // hands.
    ServiceRoom& made = *room;
    rooms_.push_back(std::move(room));
    Enter(c, made, std::move(playerProps), true);
}

void ServiceCore::JoinOrCreate(Connection& c, const std::string& name, const RoomOptions& options,
                               EncodedProperties roomProps, const Lobby& lobby, EncodedProperties playerProps) {
    // An existing room's own options win: the options, properties and lobby passed in are used
    // only when the room is created.
    if (FindRoom(c, name) != nullptr) return Join(c, name, std::move(playerProps));
    Create(c, name, options, std::move(roomProps), lobby, {}, std::move(playerProps));
}

// Does nothing outside a room. The leaver is taken out of members before any message goes out, so
// it does not hear itself leave; telling it is up to the caller. The connection stays open.
void ServiceCore::RemoveFromRoom(Connection& c) {
    ServiceRoom* room = c.room;
    if (room == nullptr) return;
    const int actor = c.actor;
    c.room = nullptr;
    c.actor = -1;
    room->members.erase(actor);
    // A player who leaves takes its kept messages with it; the views it owned
    // have no owner any more.
    auto& buffer = room->buffer;
    buffer.erase(
        std::remove_if(buffer.begin(), buffer.end(), [&](const BufferedMessage& m) { return m.sender == actor; }),
        buffer.end());
    for (auto it = room->state.viewOwners.begin(); it != room->state.viewOwners.end();) {
        it = it->second == actor ? room->state.viewOwners.erase(it) : std::next(it);
    }
    auto& players = room->state.players;
    players.erase(
        std::remove_if(players.begin(), players.end(), [&](const PlayerSnapshot& p) { return p.actor == actor; }),
        players.end());
    if (room->members.empty()) {
        // Must precede the erase, as it reads the room to announce the removal. The erase then
        // destroys the room, so nothing below may touch it.
        UpdateLobbies(*room, true);
        rooms_.erase(std::remove_if(rooms_.begin(), rooms_.end(), [&](const auto& r) { return r.get() == room; }),
                     rooms_.end());
        return;
    }
    const SharedDelivery left = Message([actor](RoomClient& to) { to.HeardPlayerLeft(actor); });
    for (const auto& [other, member] : room->members) Deliver(*member, true, left);
    // Only a leaving master causes a switch. With actors 1, 3 and 4 and master 1, actor 3 takes
    // over, and the members hear of the departure before the switch.
    if (room->state.masterClientId == actor) {
        // The lowest remaining actor takes over.
        const int master = room->members.begin()->first;
        room->state.masterClientId = master;
        const SharedDelivery switched = Message([master](RoomClient& to) { to.HeardMasterSwitched(master); });
        for (const auto& [other, member] : room->members) Deliver(*member, true, switched);
    }
    UpdateLobbies(*room, false);
}

void ServiceCore::Leave(Connection& c) {
    if (c.room == nullptr) return;
    RemoveFromRoom(c);
    const Region* served = FindRegion(c.region);
    std::string reported = c.region + (served ? served->suffix : "");
    // Leaving the room is heard first, then a fresh connected message, since the connection itself
    // remains and is outside a room again.
    Deliver(c, true, [](RoomClient& to) { to.HeardLeftRoom(); });
    Deliver(c, true, [reported](RoomClient& to) { to.HeardConnected(reported); });
}

void ServiceCore::FindFriends(Connection& c, const std::vector<std::string>& userIds) {
    std::vector<FriendInfo> friends;
    for (const std::string& id : userIds) {
        // Gives one answer for each id asked, in the same order and with repeats. An id without a
        // matching connection keeps the defaults, and users in another region or version are not
        // found.
        FriendInfo info;
        info.userId = id;
        for (const auto& [other, connection] : connections_) {
            if (connection->userId != id || connection->region != c.region || connection->appVersion != c.appVersion)
                continue;
            info.isOnline = true;
            if (connection->room != nullptr) {
                info.isInRoom = true;
                info.room = connection->room->name;
            }
        }
        friends.push_back(std::move(info));
    }
    Deliver(c, true, [friends = std::move(friends)](RoomClient& to) { to.HeardFriends(friends); });
}

// ---------------------------------------------------------------------------
// In a room

void ServiceCore::SetRoomProperties(Connection& c, const EncodedProperties& changes) {
    ServiceRoom* room = c.room;
    if (room == nullptr) return;
    Merge(room->state.properties, changes);
    // Sends the changes as given, not the merged result, so null entries still tell the members
    // which keys were removed.
    const SharedDelivery message = Message([changes](RoomClient& to) { to.HeardRoomProperties(changes); });
    for (const auto& [actor, member] : room->members) {
        // Without the broadcast option the caller is not told of its own change.
        if (member == &c && !room->state.broadcastPropsChangeToAll) continue;
        Deliver(*member, true, message);
    }
}

void ServiceCore::SetRoomState(Connection& c, std::optional<int> maxPlayers,
                               std::optional<std::vector<std::string>> expected) {
    ServiceRoom* room = c.room;
    if (room == nullptr) return;
    // An absent argument leaves that part alone, but the message below carries both current
    // values. Lowering the limit removes no one; it only keeps others from joining.
    if (maxPlayers) room->state.maxPlayers = std::max(0, *maxPlayers);
    if (expected) room->state.expectedUsers = *expected;
    const int max = room->state.maxPlayers;
    const std::vector<std::string> users = room->state.expectedUsers;
    const SharedDelivery message = Message([max, users](RoomClient& to) { to.HeardRoomState(max, users); });
    for (const auto& [actor, member] : room->members) Deliver(*member, true, message);
    UpdateLobbies(*room, false);
}

void ServiceCore::SetPlayerProperties(Connection& c, int actor, const EncodedProperties& changes) {
    ServiceRoom* room = c.room;
    if (room == nullptr) return;
    PlayerSnapshot* player = PlayerOf(*room, actor);
    if (player == nullptr) return;
    Merge(player->properties, changes);
    const SharedDelivery message =
        Message([actor, changes](RoomClient& to) { to.HeardPlayerProperties(actor, changes); });
    for (const auto& [other, member] : room->members) {
        // The one skipped is the caller, not the player whose properties change, so a player
        // changed by someone else is still told.
        if (member == &c && !room->state.broadcastPropsChangeToAll) continue;
        Deliver(*member, true, message);
    }
}

void ServiceCore::SetMaster(Connection& c, int actor) {
    ServiceRoom* room = c.room;
    if (room == nullptr || PlayerOf(*room, actor) == nullptr) return;
    room->state.masterClientId = actor;
    const SharedDelivery message = Message([actor](RoomClient& to) { to.HeardMasterSwitched(actor); });
    for (const auto& [other, member] : room->members) Deliver(*member, true, message);
}

void ServiceCore::CloseConnectionOf(Connection& c, int actor) {
    ServiceRoom* room = c.room;
    // Requests from a player who is not the master, for an absent actor or for the caller itself
    // are ignored without an answer.
    if (room == nullptr || room->state.masterClientId != c.actor) return;
    auto target = room->members.find(actor);
    if (target == room->members.end() || target->second == &c) return;
    // Delivered after whatever the target was sent before.
    Drop(*target->second, DisconnectCause::ClosedByMaster);
}

void ServiceCore::RaiseEvent(Connection& c, std::uint8_t code, std::shared_ptr<const Bytes> content,
                             const RaiseEventOptions& options, bool reliable) {
    ServiceRoom* room = c.room;
    if (room == nullptr) return;
    const int sender = c.actor;
    const SharedDelivery message =
        Message([code, content, sender](RoomClient& client) { client.HeardEvent(code, *content, sender); });
    auto send = [&](Connection& to) { Deliver(to, reliable, message); };
    if (!options.targetActors.empty()) {
        // Each named actor once, in actor order.
        const std::set<int> targets(options.targetActors.begin(), options.targetActors.end());
        for (int actor : targets) {
            auto found = room->members.find(actor);
            if (found != room->members.end()) send(*found->second);
        }
        return;
    }
    for (const auto& [actor, member] : room->members) {
        switch (options.receivers) {
            case ReceiverGroup::Others:
                if (member != &c) send(*member);
                break;
            case ReceiverGroup::All:
                send(*member);
                break;
            case ReceiverGroup::MasterClient:
                if (actor == room->state.masterClientId) send(*member);
                break;
        }
    }
}

void ServiceCore::SendErrorInfo(Connection& c, std::string info) {
    Deliver(c, true, [info = std::move(info)](RoomClient& to) { to.HeardErrorInfo(info); });
}

void ServiceCore::Rpc(Connection& c, int viewId, const std::string& method, std::shared_ptr<const Bytes> arguments,
                      int target, int actor, bool buffered) {
    ServiceRoom* room = c.room;
    if (room == nullptr) return;
    const int sender = c.actor;
    const SharedDelivery message = Message(
        [viewId, method, arguments, sender](RoomClient& to) { to.HeardRpc(viewId, method, *arguments, sender); });
    // Kept for later joiners, to whom Enter delivers it after the snapshot, until its sender
    // leaves the room.
    if (buffered) room->buffer.push_back({sender, message});
    for (const auto& [member, to] : room->members) {
        const bool caller = to == &c;
        // Target 1 reaches everyone including the caller, 2 the master and 3 the given actor, both
        // only when that is not the caller. Any other value reaches everyone but the caller.
        const bool reaches = target == 1   ? true
                             : target == 2 ? member == room->state.masterClientId && !caller
                             : target == 3 ? member == actor && !caller
                                           : !caller;
        if (reaches) Deliver(*to, true, message);
    }
}

void ServiceCore::Instantiate(Connection& c, const InstantiateData& made, std::shared_ptr<const Bytes> data,
                              engine::Quaternion rotation) {
    ServiceRoom* room = c.room;
    if (room == nullptr) return;
    InstantiateData sent = made;
    // The sender is taken from the connection, replacing whatever the caller filled in.
    sent.sender = c.actor;
    // Recorded in the room's state so that late joiners learn the owner from the snapshot, before
    // the kept instantiate message arrives.
    room->state.viewOwners[made.viewId] = c.actor;
    const SharedDelivery message =
        Message([sent, data, rotation](RoomClient& to) { to.HeardInstantiate(sent, *data, rotation); });
    room->buffer.push_back({c.actor, message});
    for (const auto& [member, to] : room->members) {
        if (to != &c) Deliver(*to, true, message);
    }
}

void ServiceCore::Stream(Connection& c, int viewId, std::shared_ptr<const Bytes> values) {
    ServiceRoom* room = c.room;
    if (room == nullptr) return;
    const int sender = c.actor;
    const SharedDelivery message =
        Message([viewId, values, sender](RoomClient& to) { to.HeardStream(viewId, *values, sender); });
    for (const auto& [member, to] : room->members) {
        // Sent unreliably and not kept: a cut or lossy receiver misses these values, and a late
        // joiner gets only those streamed after it entered.
        if (to != &c) Deliver(*to, false, message);
    }
}

void ServiceCore::SetViewOwner(Connection& c, int viewId, int actor) {
    ServiceRoom* room = c.room;
    // The new owner must be in the room, as RemoveFromRoom clears ownership only when the owner
    // leaves.
    if (room == nullptr || PlayerOf(*room, actor) == nullptr) return;
    room->state.viewOwners[viewId] = actor;
    const SharedDelivery message = Message([viewId, actor](RoomClient& to) { to.HeardOwnership(viewId, actor); });
    // The caller is told too, so each member, the caller included, learns the change through its
    // inbox.
    for (const auto& [member, to] : room->members) Deliver(*to, true, message);
}

}  // namespace detail
}  // namespace realtime
