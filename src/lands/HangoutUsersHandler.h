#pragma once

#include <cstdint>
#include <string>

// The hangouts' room names. So far the name rule the bridge uses.
class HangoutUsersHandler {
public:
    // "~NFT~" + id + "~" + name + "~" + owner id, without any "'".
    static std::string CreatePhotonRoomNameWith(std::string landId, std::string name, std::int64_t ownerId) {
        std::erase(landId, '\'');
        std::erase(name, '\'');
        return "~NFT~" + landId + "~" + name + "~" + std::to_string(ownerId);
    }
};

// Hangouts created without a land of one's own use this land id.
struct HangoutCreateManager {
    static constexpr const char* DEFAULT_LAND_ID = "default-hangout-land";
};
