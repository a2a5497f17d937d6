#pragma once

#include <cstdint>

#include "app/Singleton.h"

// The asset-service client. So far it only learns the session user's id.
class AssetApi : public Singleton<AssetApi> {
public:
    // Stores the id for later requests; starts no fetch of its own.
    void SetUserId(std::int64_t id) {
        userId = id;
        _userIdHasSet = true;
    }

    std::int64_t userId = 0;
    bool _userIdHasSet = false;
};
