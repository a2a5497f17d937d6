/*
 * Ties seats in the scene to players in the room. Each seat derives a uid from its position in
 * Awake and registers under it, so clients that load the same layout agree on the uids without
 * exchanging them. Occupancy is found by scanning the players' properties and changed through
 * TryOccupy and Vacate, which write them. A tap only hands the seat to the own player's hop; the
 * tap handlers record no occupancy themselves.
 */
#include "world/SitPoint.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/Player.h"
#include "platform/realtime/Room.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "rooms/PhotonUtil.h"

namespace {

// Clients find each other's seats by this key, so all of them must use the same one.
constexpr const char* kSeatProperty = "s";

// The own player's hop when it is not hopping; null otherwise.
Player_Hop* IdleOwnHop() {
    Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    if (own == nullptr) return nullptr;
    Player_Hop* hop = own->playerHop.Get();
    return hop != nullptr && hop->hopProgress <= 0 ? hop : nullptr;
}

// Null when the player has no such property. The string belongs to the player's properties, so
// callers compare or copy it at once.
const std::string* SeatOf(const realtime::Player& player) {
    auto found = player.CustomProperties().find(kSeatProperty);
    return found == player.CustomProperties().end() ? nullptr : found->second.As<std::string>();
}

}  // namespace

SitPoint::SitPoint() {
    Answer("OnThisClicked", [this] { OnThisClicked(); });
}

std::string SitPoint::UidAt(engine::Vector2 position) {
    // In single precision, as the scene data's coordinates are: -3.2 is
    // -320 there, not -321.
    const float x = position.x * 100.0f;
    const float y = position.y * 100.0f;
    // Floor rounds down on both sides of zero: (1.239, -0.004) gives "123,-1". Plain truncation
    // would turn the second part into 0 and merge the cells on either side of zero.
    return std::to_string(static_cast<long long>(std::floor(x))) + "," +
           std::to_string(static_cast<long long>(std::floor(y)));
}

SitPoint::Registry& SitPoint::byUid() {
    static engine::ResettableStatic<Registry> seats;
    return seats.Get();
}

SitPoint* SitPoint::ByUidOrNull(const std::string& uid) {
    if (uid.empty()) return nullptr;
    auto found = byUid().find(uid);
    return found == byUid().end() ? nullptr : found->second.Get();
}

int SitPoint::GetActorFromUID(const std::string& uid) {
    realtime::Room* room = realtime::Network::Client().CurrentRoom();
    // Outside a room every seat therefore reads as free.
    if (room == nullptr) return -1;
    int actor = -1;
    for (realtime::Player* player : room->Players()) {
        const std::string* seat = SeatOf(*player);
        if (seat != nullptr && *seat == uid) actor = player->ActorNumber();
    }
    return actor;
}

std::optional<std::string> SitPoint::GetUIDFromActor(int actorNumber) {
    realtime::Player* player = PhotonUtil::GetPlayerByActorNumber(actorNumber);
    if (player == nullptr) return std::nullopt;
    const std::string* seat = SeatOf(*player);
    if (seat == nullptr) return std::nullopt;
    return *seat;
}

bool SitPoint::TryOccupy(const std::string& uid, int actorNumber) {
    if (GetActorFromUID(uid) != -1) return false;
    std::optional<std::string> previous = GetUIDFromActor(actorNumber);
    // The old seat has to be cleared before the new one is written. Both writes go to the same
    // property, so in the reverse order the clearing would erase the new seat.
    if (previous && *previous != uid) Vacate(*previous, actorNumber);
    realtime::Player* player = PhotonUtil::GetPlayerByActorNumber(actorNumber);
    if (player == nullptr) {
        engine::Log::Info("ERROR: Actor number not found for TryOccupy.");
        return false;
    }
    player->SetCustomProperties({{kSeatProperty, realtime::Value(uid)}});
    return true;
}

void SitPoint::Vacate(const std::string& uid, int actorNumber) {
    // This is also logged when two players are recorded on one seat and the earlier one in the
    // list leaves, since the lookup names the last.
    if (GetActorFromUID(uid) != actorNumber) {
        engine::Log::Error("ERROR: a different player vacated the seat, than we thought was sitting there!");
    }
    realtime::Player* player = PhotonUtil::GetPlayerByActorNumber(actorNumber);
    if (player == nullptr) {
        engine::Log::Error("ERROR: Actor number not found for Vacate.");
        return;
    }
    player->SetCustomProperties({{kSeatProperty, realtime::Value(nullptr)}});
}

engine::Vector3 SitPoint::returnPoint() const {
    engine::GameObject* target = returnTransform.Get();
    // Without a return object the result is the world origin.
    return target != nullptr ? target->transform().position() : engine::Vector3{};
}

engine::Vector2 SitPoint::GetCameraOffsetWorld() const {
    if (cameraOffsetIsWorldCoordinate) return cameraOffset;
    // Applies the seat's rotation and scale as well as its position. An unrotated, unscaled seat
    // at (10, 2) with an offset of (1, 3) gives (11, 5).
    engine::Vector3 world = transform().TransformPoint({cameraOffset.x, cameraOffset.y, 0});
    return {world.x, world.y};
}

// The home island's player has no network view: there a tapped seat seats
// it offline.
void SitPoint::OnThisClicked() {
    // A tap during a hop is dropped, not queued.
    Player_Hop* hop = IdleOwnHop();
    if (hop == nullptr) return;
    if (hop->gameObject().GetComponentInParent<realtime::NetworkView>() == nullptr) {
        hop->HopToSeatOffline(this);
        return;
    }
    hop->HopToSeat(this);
}

void SitPoint::HopToSeatOffline() {
    if (Player_Hop* hop = IdleOwnHop()) hop->HopToSeatOffline(this);
}

void SitPoint::Awake() {
    if (cameraZoom == 0) cameraZoom = 1;
    const engine::Vector3 position = transform().position();
    // The uid is taken once and does not follow a seat that moves later, so such a seat keeps the
    // identity players have recorded.
    uid_ = UidAt({position.x, position.y});
    byUid()[uid_] = this;
}
