#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

// Frees the room slots that matchmaking reserved for users who never came
// or left for good. Only the master client acts: every checkInterval seconds
// it compares the room's expected users with the players present, and a
// reservation whose user, and every player paired with that user, has been
// absent for slotTimeout seconds is taken out of the room. Losing the master
// role forgets the absence times, so a new master counts afresh. Main thread
// only.
class CullReservedSlots : public engine::Component {
public:
    float checkInterval = 10;
    float slotTimeout = 60;

    // Game-clock seconds at which each reserved id was first found absent.
    std::map<std::string, double> _firstTimeWentMissing;
    float _checkCooldown = 0;
    bool _didBecameMasterLog = false;
    std::vector<std::string> _oldExpectedUsers;

    void FixedUpdate() override;

    // Whether a networked player of the room has that user id, or has it as
    // its partner's.
    static bool IsPresent(const std::string& userId);

private:
    void Check();
};
