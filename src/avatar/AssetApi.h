#pragma once

#include <cstdint>
#include <optional>

#include "app/Singleton.h"
#include "avatar/AvatarConfig.h"
#include "platform/json/Result.h"

// The asset-service client. So far it learns the session user's id and
// reads the outfit stored on the device.
class AssetApi : public Singleton<AssetApi> {
public:
    // Stores the id for later requests; starts no fetch of its own.
    void SetUserId(std::int64_t id) {
        userId = id;
        _userIdHasSet = true;
    }

    // The outfit stored under "AvatarConfig" ("{}" when nothing is, an empty
    // outfit); none for the text null; the reader's message for a text that
    // is no outfit, which stays stored.
    static json::Result<std::optional<AvatarConfig>> GetAvatarConfig();

    std::int64_t userId = 0;
    bool _userIdHasSet = false;
};
