// Feeds arbitrary bytes to the reader of the compact outfit record, as a peer
// may send them in spawn data, the outfit answer or the outfit call: a
// record that is read is turned into an outfit, and that outfit into a
// record again, which must be read back and write the same text. A small
// item id map is loaded once, so that ids travel both with and without codes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/PhotonSerializer.h"
#include "avatar/AvatarConfig.h"
#include "avatar/NetworkAvatarConfigManager.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {

using Compact = AvatarConfig::AvatarConfigCompact;

constexpr const char* kItemIdMap = R"({"pairs":[
  {"key":"Tops/Hoodie Red","value":12},
  {"key":"Bottoms/Jeans","value":40},
  {"key":"Hair/Bob","value":7},
  {"key":"Shoes/Boots","value":3},
  {"key":"Full Skins/Astronaut","value":100},
  {"key":"Hats/Cap","value":0}
]})";

void SetUp() {
    engine::Log::SetConsoleOutput(false);
    engine::World::Reset();
    engine::GameObject& object = engine::GameObject::Create("NetworkAvatarConfigManager");
    object.SetActive(false);
    auto& manager = object.AddComponent<NetworkAvatarConfigManager>();
    manager.avatarConfigTextAsset = &engine::Asset::Create<engine::TextAsset>(kItemIdMap);
    object.SetActive(true);
    if (NetworkAvatarConfigManager::IdsLocalMap().size() != 6) {
        std::fprintf(stderr, "the item id map was not loaded\n");
        std::abort();
    }
}

[[noreturn]] void Fail(const char* what, const std::vector<std::uint8_t>& wire, const std::string& detail) {
    std::fprintf(stderr, "%s\n  wire: %s\n  %s\n", what, std::string(wire.begin(), wire.end()).c_str(), detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    [[maybe_unused]] static const bool setUp = (SetUp(), true);

    Compact received;
    try {
        received = Compact::Deserialize(std::vector<std::uint8_t>(data, data + size));
    } catch (const PhotonSerializer::ReadFailure&) {
        return 0;
    }
    AvatarConfig outfit = received.ConvertToAvatarConfig();
    // Validate and the two skeleton operations join here once the skin
    // catalogue exists: outfit.Validate(), then ApplySkinsToAnimatedSkeleton
    // and ApplyColorsToAnimatedSkeleton on a skeleton of the catalogue's data.

    const Compact resent(outfit);
    const std::vector<std::uint8_t> wire = Compact::Serialize(resent);
    Compact again;
    try {
        again = Compact::Deserialize(wire);
    } catch (const PhotonSerializer::ReadFailure& e) {
        Fail("a record made from a received outfit cannot be read back", wire, e.what());
    }
    if (Compact::Serialize(again) != wire) {
        Fail("a record made from a received outfit reads back as another", wire,
             std::string("rewritten: ") + PhotonSerializer::FromAscii(Compact::Serialize(again)));
    }
    return 0;
}
