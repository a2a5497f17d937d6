#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/Player.h"
#include "platform/realtime/Value.h"

namespace realtime {

// The joined room as one client sees it.
class Room {
public:
    const std::string& Name() const { return name_; }
    int PlayerCount() const { return static_cast<int>(players_.size()); }
    // 0: no limit.
    int MaxPlayers() const { return maxPlayers_; }
    bool IsOpen() const { return isOpen_; }
    bool IsVisible() const { return isVisible_; }
    int MasterClientId() const { return masterClientId_; }
    const Properties& CustomProperties() const { return properties_; }
    // The user ids that hold a slot; they stay listed after their users came.
    const std::vector<std::string>& ExpectedUsers() const { return expectedUsers_; }

    // The player of that actor number, or null.
    Player* GetPlayer(int actorNumber) const;
    // The players in actor order, the local one among them.
    std::vector<Player*> Players() const;

    // Each change is seen by this client at once and by the others in the
    // order of its messages. False when it cannot be sent.
    bool SetCustomProperties(const Properties& changes);
    bool SetMaxPlayers(int maxPlayers);
    bool SetExpectedUsers(std::vector<std::string> userIds);

private:
    friend class RoomClient;

    RoomClient* client_ = nullptr;
    std::string name_;
    int maxPlayers_ = 0;
    bool isOpen_ = true;
    bool isVisible_ = true;
    bool publishUserId_ = false;
    bool broadcastPropsChangeToAll_ = true;
    int masterClientId_ = 0;
    Properties properties_;
    std::vector<std::string> expectedUsers_;
    std::map<int, std::shared_ptr<Player>> players_;
};

}  // namespace realtime
