// Feeds arbitrary bytes to the reader of the compact outfit record, as a peer
// may send them in spawn data, the outfit answer or the outfit call. A record
// that is read goes the way a received one goes: it is turned into an
// outfit, the outfit is validated against the skin catalogue, put on a
// skeleton of the catalogue's data and tinted, and a record is made from it
// again, which must be read back and write the same text. The catalogue and
// the item id map are the shipped ones (data/avatar), made once.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PhotonSerializer.h"
#include "avatar/AvatarConfig.h"
#include "avatar/AvatarData.h"
#include "avatar/NetworkAvatarConfigManager.h"
#include "avatar/PlayerSkinManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Color32.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/skeleton/Skeleton.h"

namespace {

using Compact = AvatarConfig::AvatarConfigCompact;

[[noreturn]] void Abort(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// The catalogue as the start scene makes it, and the item id map beside it.
PlayerSkinManager& SetUp() {
    engine::Log::SetConsoleOutput(false);
    engine::World::Reset();
    engine::Application::SetShippedDataPath(WORLD_DATA_DIR);

    auto& catalogue = engine::GameObject::Create("PlayerSkinManager").AddComponent<PlayerSkinManager>();
    if (std::optional<std::string> problem = avatardata::Configure(catalogue, avatardata::Folder())) Abort(*problem);
    engine::World::Step(1 / 60.f);
    if (catalogue.skinIdToSkin.empty()) Abort("the skin catalogue is empty");

    const std::string map = (std::filesystem::path(avatardata::Folder()) / avatardata::kItemIdsFile).string();
    engine::TextAsset* text = engine::TextAsset::Load(map);
    if (text == nullptr) Abort(map + ": cannot be read");
    engine::GameObject& object = engine::GameObject::Create("NetworkAvatarConfigManager");
    object.SetActive(false);
    object.AddComponent<NetworkAvatarConfigManager>().avatarConfigTextAsset = text;
    object.SetActive(true);
    if (NetworkAvatarConfigManager::IdsLocalMap().empty()) Abort(map + ": the item id map was not loaded");
    return catalogue;
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

[[noreturn]] void Fail(const char* what, const std::vector<std::uint8_t>& received, const std::string& detail) {
    Abort(std::string(what) + "\n  received: " + Text(received) + "\n  " + detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PlayerSkinManager& catalogue = SetUp();

    const std::vector<std::uint8_t> bytes(data, data + size);
    Compact received;
    try {
        received = Compact::Deserialize(bytes);
    } catch (const PhotonSerializer::ReadFailure&) {
        return 0;
    }
    AvatarConfig outfit = received.ConvertToAvatarConfig();

    outfit.Validate();
    const std::vector<AvatarConfig::SkinText>& categories = outfit.skinCategories();
    const std::vector<AvatarConfig::SkinText>& ids = outfit.skinIds();
    if (categories.size() != ids.size()) Fail("a validated outfit lost a category's pairing", bytes, outfit.ToJson());
    for (const AvatarConfig::SkinText& id : ids) {
        if (!id) Fail("a validated outfit still holds a none id", bytes, outfit.ToJson());
        if (!catalogue.ContainsSkin(*id) && id->find("RGBA") == std::string::npos) {
            Fail("a validated outfit still holds an id the catalogue does not know", bytes, *id);
        }
    }

    skeleton::Skeleton body(*catalogue.skeletonData);
    const std::shared_ptr<const skeleton::Skin> combined = outfit.ApplySkinsToAnimatedSkeleton(body);
    if (!combined || combined->name() != "character-base" || body.skin() != combined) {
        Fail("the outfit's skin is not the combined skin the skeleton wears", bytes, outfit.ToJson());
    }
    outfit.ApplyColorsToAnimatedSkeleton(body);
    for (std::size_t index = 0; index < catalogue.colorSlotIndices.size(); ++index) {
        for (const int slot : catalogue.colorSlotIndices[index]) {
            if (engine::Color32::FromColor(body.slots().at(slot).color()) != outfit.GetColor(index)) {
                Fail("a colour slot does not show the outfit's colour", bytes,
                     "colour " + std::to_string(index) + ", slot " + body.slots().at(slot).name());
            }
        }
    }

    // Every category of a converted outfit has a code, so each pair travels;
    // an id goes under its own code or none.
    const Compact resent(outfit);
    if (resent.S->size() != categories.size() || resent.I->size() != ids.size()) {
        Fail("a record made from a received outfit lost pairs", bytes, outfit.ToJson());
    }
    const std::map<std::uint16_t, std::string>& names = NetworkAvatarConfigManager::IdsLocalMap();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::uint16_t code = (*resent.I)[i];
        const auto name = names.find(code);
        if (code != Compact::kNoCode ? name == names.end() || name->second != *ids[i]
                                     : NetworkAvatarConfigManager::IdsNetworkMap().contains(*ids[i])) {
            Fail("a record made from a received outfit sends an id under another code", bytes,
                 *ids[i] + " as " + std::to_string(code));
        }
    }

    const std::vector<std::uint8_t> wire = Compact::Serialize(resent);
    Compact again;
    try {
        again = Compact::Deserialize(wire);
    } catch (const PhotonSerializer::ReadFailure& e) {
        Fail("a record made from a received outfit cannot be read back", bytes, Text(wire) + "\n  " + e.what());
    }
    if (Compact::Serialize(again) != wire) {
        Fail("a record made from a received outfit reads back as another", bytes,
             "made: " + Text(wire) + "\n  rewritten: " + PhotonSerializer::FromAscii(Compact::Serialize(again)));
    }
    return 0;
}
