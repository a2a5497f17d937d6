/*
 * Frees room slots reserved for users who stay away too long. FixedUpdate acts only on the master
 * client inside a room and calls Check at an interval. Check compares the reserved ids with the
 * players present, notes when an id was first missing and drops the reservations whose time has
 * run out. Between checks it keeps those first-missing times, and the last list seen for the log
 * lines.
 */
#include "rooms/CullReservedSlots.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/realtime/Network.h"
#include "player/Player_Controller_Mobile.h"

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

bool CullReservedSlots::IsPresent(const std::string& userId) {
    for (const auto& [id, player] : Player_Controller_Mobile::playersByTizmoId()) {
        if (!player) continue;
        // A player also holds the slot of a partner: player 7 with partner 9 keeps both "7" and
        // "9".
        if (std::to_string(player->tizmoUserId) == userId || std::to_string(player->partnerPlayerId) == userId) {
            return true;
        }
    }
    return false;
}

void CullReservedSlots::FixedUpdate() {
    realtime::RoomClient& client = realtime::Network::Client();
    if (!client.IsMasterClient() || !client.InRoom()) {
        // Dropping the times gives absent users a full timeout when this client is master again,
        // and the zero cooldown makes the first step then check at once.
        _firstTimeWentMissing.clear();
        _didBecameMasterLog = false;
        _checkCooldown = 0;
        return;
    }
    _checkCooldown -= engine::Time::fixedDeltaTime();
    // Counting down: at a hair above zero the check is due.
    if (!engine::Reached(0, _checkCooldown)) return;
    _checkCooldown = checkInterval;
    Check();
}

void CullReservedSlots::Check() {
    if (!_didBecameMasterLog) {
        engine::Log::Info("Became master client. Handling reservation slot culling.");
        _didBecameMasterLog = true;
    }
    // Relies on FixedUpdate having found the client in a room.
    realtime::Room& room = *realtime::Network::Client().CurrentRoom();
    const std::vector<std::string> expected = room.ExpectedUsers();

    for (const std::string& id : expected) {
        if (!Contains(_oldExpectedUsers, id)) engine::Log::Info("New reserved slot: " + id);
    }
    for (const std::string& id : _oldExpectedUsers) {
        if (!Contains(expected, id)) engine::Log::Info("Removed reserved slot: " + id);
    }
    _oldExpectedUsers = expected;

    std::vector<std::string> missing;
    for (const std::string& id : expected) {
        if (!IsPresent(id)) missing.push_back(id);
    }

    for (auto it = _firstTimeWentMissing.begin(); it != _firstTimeWentMissing.end();) {
        if (Contains(missing, it->first)) {
            ++it;
            continue;
        }
        engine::Log::Info("Slot reservation for " + it->first +
                          " didn't time out. The player or their partner reconnected.");
        it = _firstTimeWentMissing.erase(it);
    }

    const double now = engine::Time::time();
    // An earlier time is kept, so an absence counts from the check that first saw it: with a
    // timeout of 30, an id missing since 100 goes at the first check from 130 on.
    for (const std::string& id : missing) _firstTimeWentMissing.try_emplace(id, now);

    std::vector<std::string> kept = expected;
    std::vector<std::string> removed;
    for (const auto& [id, since] : _firstTimeWentMissing) {
        if (!engine::Reached(now - since, slotTimeout)) continue;
        engine::Log::Info("Slot reservation for " + id + " is being removed. Player seems to have disconnected.");
        kept.erase(std::remove(kept.begin(), kept.end(), id), kept.end());
        removed.push_back(id);
    }
    if (removed.empty()) return;
    // One update for all of them; the service's answer is not awaited.
    room.SetExpectedUsers(kept);
    // Erased after the loop, since erasing inside it would invalidate the iterator in use. An id
    // still reserved and missing at the next check starts a new full timeout.
    for (const std::string& id : removed) _firstTimeWentMissing.erase(id);
}
