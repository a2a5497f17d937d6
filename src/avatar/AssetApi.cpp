#include "avatar/AssetApi.h"

#include <string>

#include "platform/engine/Preferences.h"

json::Result<std::optional<AvatarConfig>> AssetApi::GetAvatarConfig() {
    return AvatarConfig::FromJson(engine::Preferences::GetString(AvatarConfig::kPreferenceKey, "{}"));
}
