#pragma once

#include <string>
#include <vector>

#include "app/Singleton.h"

// The presence service. So far it only takes the session user and the host's
// friends list; connecting to the chat service arrives with presence.
class FriendsManager : public Singleton<FriendsManager> {
public:
    // Connects presence as this user; an id of 0 or less disconnects.
    void ConnectUser(int userId) { connectedUserId = userId > 0 ? userId : 0; }
    // Replaces the set of real friends with these user ids.
    void SetFriends(const std::vector<int>& friendIds) {
        realFriends.clear();
        for (int id : friendIds) realFriends.push_back(std::to_string(id));
    }

    int connectedUserId = 0;
    std::vector<std::string> realFriends;
};
