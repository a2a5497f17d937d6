#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "presence/MyPhotonChatUserStatusMessage.h"

// The presence service. So far it only takes the session user, the host's
// friends list and the extra users the room layer watches; connecting to the
// chat service arrives with presence.
class FriendsManager : public Singleton<FriendsManager> {
public:
    // Connects presence as this user; an id of 0 or less disconnects.
    void ConnectUser(int userId) { connectedUserId = userId > 0 ? userId : 0; }
    // Replaces the set of real friends with these user ids.
    void SetFriends(const std::vector<int>& friendIds) {
        realFriends.clear();
        for (int id : friendIds) realFriends.push_back(std::to_string(id));
    }

    // Replaces the extra watched users (a pair's partner, whose status carries
    // the partner's region) with these user ids; none clears them.
    void SetFakeFriends(const std::vector<int>& userIds) {
        fakeFriends.clear();
        for (int id : userIds) fakeFriends.push_back(std::to_string(id));
    }
    // Loads the sample friend profiles of a development run without the
    // host; the profiles arrive with presence.
    virtual void SetFakeFriendProfiles() {}

    enum class MyConnectionState { Disconnected = 0, Connecting = 1, Connected = 2 };
    MyConnectionState myConnectionState = MyConnectionState::Disconnected;

    // Forgets the friends and the connected user.
    void Disconnect() {
        realFriends.clear();
        connectedUserId = 0;
        myConnectionState = MyConnectionState::Disconnected;
    }
    // Answers the host with the voice spaces friends are in, once connected;
    // the answer arrives with presence's room cache.
    virtual void DoUpdateJubbSpaces() {}

    // A user's last presence status.
    struct UserStatus {
        std::shared_ptr<MyPhotonChatUserStatusMessage> lastMessage;
    };
    // By user id in decimal text.
    std::map<std::string, UserStatus> userStatuses;

    int connectedUserId = 0;
    std::vector<std::string> realFriends;
    std::vector<std::string> fakeFriends;
    // The last status record seen for each shared room, by presence room id
    // (region, ":", room name); records are shared with their senders.
    std::map<std::string, std::shared_ptr<MyPhotonChatUserStatusMessage>> lastChatMessageFromRoomId;
};
