/*
 * Reads the id map from a text asset and merges it into two shared maps, one for each direction.
 * The forward map is updated in place and accumulates over repeated parses. The reverse map is
 * built aside and moved in only when complete, so a clash cannot leave it half filled.
 */
#include "avatar/NetworkAvatarConfigManager.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Statics.h"
#include "platform/json/Json.h"

std::map<std::string, std::uint16_t>& NetworkAvatarConfigManager::IdsNetworkMap() {
    static engine::ResettableStatic<std::map<std::string, std::uint16_t>> map;
    return map.Get();
}

std::map<std::uint16_t, std::string>& NetworkAvatarConfigManager::IdsLocalMap() {
    static engine::ResettableStatic<std::map<std::uint16_t, std::string>> map;
    return map.Get();
}

void NetworkAvatarConfigManager::Awake() {
    Singleton::Awake();
    if (!IsDuplicate()) engine::DontDestroyOnLoad(gameObject());
    parseAvatarConfig();
}

void NetworkAvatarConfigManager::parseAvatarConfig() {
    const engine::TextAsset* asset = avatarConfigTextAsset.Get();
    if (asset == nullptr) {
        engine::Log::Error("NetworkAvatarConfigManager: no item id map is set");
        return;
    }
    json::Result<Pairs> read = json::Read<Pairs>(asset->text());
    if (!read) {
        engine::Log::Error("NetworkAvatarConfigManager: the item id map " + asset->name() +
                           " cannot be read: " + read.error());
        return;
    }
    if (!read->pairs) {
        engine::Log::Error("NetworkAvatarConfigManager: the item id map " + asset->name() + " has no \"pairs\"");
        return;
    }

    std::map<std::string, std::uint16_t>& ids = IdsNetworkMap();
    for (Pair& pair : *read->pairs) ids[std::move(pair.key)] = pair.value;

    std::map<std::uint16_t, std::string> inverse;
    // Walks the whole merged map, not just the pairs read now, so a code that clashes with one
    // from an earlier parse is found too.
    for (const auto& [id, code] : ids) {
        auto [at, added] = inverse.emplace(code, id);
        // A failed emplace returns the entry already there, which supplies the first id for the
        // message. The forward map keeps the new pairs even when this returns early.
        if (!added) {
            engine::Log::Error("NetworkAvatarConfigManager: the code " + std::to_string(code) + " is given to both \"" +
                               at->second + "\" and \"" + id + "\"; the codes are not read back");
            return;
        }
    }
    IdsLocalMap() = std::move(inverse);
}
