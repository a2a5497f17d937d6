#pragma once

#include <filesystem>
#include <string>

#include "avatar/NetworkAvatarConfigManager.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"

namespace testsupport {

// The small item id map of the avatar tests (tests/avatar/item_id_map.json): "Tops/Hoodie Red" 12,
// "Bottoms/Jeans" 40, "Hair/Bob" 7, "Shoes/Boots" 3 and
// "Full Skins/Astronaut" 100.
inline std::string ItemIdMapPath() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "avatar" / "item_id_map.json").string();
}

// A manager on an object of its own, with the text set before it is created,
// as a scene sets it.
inline NetworkAvatarConfigManager& MakeIdMapManager(engine::TextAsset* map, const std::string& name = "Ids") {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetActive(false);
    auto& manager = object.AddComponent<NetworkAvatarConfigManager>();
    manager.avatarConfigTextAsset = map;
    object.SetActive(true);
    return manager;
}

}  // namespace testsupport
