/*
 * Parses the sender's room user id strictly before comparing it with the player's.
 */
#include "player/SenderRule.h"

#include <charconv>
#include <string>

#include "platform/realtime/Player.h"
#include "player/Player_Controller_Mobile.h"

bool SentByPlayersUser(const Player_Controller_Mobile* player, const realtime::MessageInfo& info) {
    if (player == nullptr || info.sender == nullptr) return false;
    const std::string& id = info.sender->UserId();
    int senderId = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), senderId);
    // from_chars stops at the first character that is no digit: "12a" yields 12, and the end check
    // refuses it. A number too large for int sets the error.
    return !id.empty() && error == std::errc() && end == id.data() + id.size() && senderId == player->tizmoUserId;
}
