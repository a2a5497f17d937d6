#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "avatar/AvatarData.h"
#include "avatar/NetworkAvatarConfigManager.h"
#include "avatar/PlayerSkinManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

// What the avatar benchmarks start from: a fresh world with the skin
// catalogue (PlayerSkinManager::Instance()) and the item id map built from
// the shipped avatar folder as the start scene builds them, its stored data
// in a folder of the bench's own name under the temporary one. The problem
// when they cannot be made.
inline std::optional<std::string> MakeAvatarWorld(const std::string& bench) {
    engine::World::Reset();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / bench;
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    engine::Application::SetShippedDataPath(WORLD_DATA_DIR);

    auto& catalogue = engine::GameObject::Create("PlayerSkinManager").AddComponent<PlayerSkinManager>();
    if (std::optional<std::string> problem = avatardata::Configure(catalogue, avatardata::Folder())) return problem;

    const std::string mapPath = avatardata::Folder() + "/" + avatardata::kItemIdsFile;
    engine::TextAsset* map = engine::TextAsset::Load(mapPath);
    if (map == nullptr) return mapPath + ": cannot be read";
    // The map is set before the manager wakes, as a scene sets it.
    engine::GameObject& ids = engine::GameObject::Create("NetworkAvatarConfigManager");
    ids.SetActive(false);
    ids.AddComponent<NetworkAvatarConfigManager>().avatarConfigTextAsset = map;
    ids.SetActive(true);

    // The catalogue starts in the first frame.
    engine::World::Step(1.0f / 60);
    if (catalogue.skinIdToSkin.empty() || catalogue.colorSlotIndices.empty()) {
        return std::string("the catalogue stayed empty");
    }
    if (NetworkAvatarConfigManager::IdsLocalMap().empty()) return mapPath + ": no codes were read";
    return std::nullopt;
}
