#pragma once

#include "platform/realtime/NetworkBehaviour.h"

class Player_Controller_Mobile;

// Anyone may send on any view; calls that act for a player are obeyed only
// when they come from that player's own user: the sender's room user id,
// read as a whole decimal number, equals the player's user id. Room user
// ids are what each client claims for itself; the rule keeps one client from
// acting for another. False without a player or a sender.
bool SentByPlayersUser(const Player_Controller_Mobile* player, const realtime::MessageInfo& info);
