#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "avatar/AvatarConfig.h"
#include "avatar/InventoryConfig.h"

// The user's record at the asset service: the outfit and the owned items,
// travelling as one JSON text. A new record has neither.
struct AssetServiceConfig {
    std::optional<AvatarConfig> _AvatarConfig;
    std::optional<InventoryConfig> _InventoryConfig;

    // Exactly "_AvatarConfig" and "_InventoryConfig", in that order, each in
    // its own stored form or null; compact.
    std::string ToJson() const;
    // Unknown members are ignored and a missing one reads as null. A text
    // that is no JSON object, or whose members are not an outfit and an
    // inventory, gives nothing.
    static std::optional<AssetServiceConfig> FromJson(std::string_view text);
};
