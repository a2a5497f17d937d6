#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/Singleton.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Ref.h"
#include "platform/json/Member.h"

// Loads the item id map the build ships: the 16-bit code under which each
// skin id travels in the compact outfit record. Both ends of a room must
// carry the same map. The object keeps itself across scene loads (it is not
// one of the objects logout destroys), so the maps stay filled for the run.
//
// The map's text, read by field names:
//
//   {"pairs": [{"key": "Tops/Tee V Neck White", "value": 1}, ...]}
//
// "key" is a skin id as the catalogue names it, "value" its code; keys and
// values are unique, and no value is 65534 (the code of an id without one).
class NetworkAvatarConfigManager : public Singleton<NetworkAvatarConfigManager> {
public:
    struct Pair {
        std::string key;
        std::uint16_t value = 0;

        static constexpr auto fields = std::tuple{json::Field("key", &Pair::key), json::Field("value", &Pair::value)};
    };

    struct Pairs {
        // None when the text has no "pairs".
        std::optional<std::vector<Pair>> pairs;

        static constexpr auto fields = std::tuple{json::Field("pairs", &Pairs::pairs)};
    };

    // The item id map; set on the component before it is created.
    engine::Ref<engine::TextAsset> avatarConfigTextAsset;

    // Skin id to code and code to skin id. Empty until a manager has parsed
    // its map; they outlive every instance.
    static std::map<std::string, std::uint16_t>& IdsNetworkMap();
    static std::map<std::uint16_t, std::string>& IdsLocalMap();

    // Takes the single-instance slot (a later one destroys its own object,
    // but still parses), keeps the object across scene loads, then parses.
    void Awake() override;

    // Adds every pair of the map to IdsNetworkMap in order (a repeated key
    // keeps its last value), then replaces IdsLocalMap with the inverse of
    // the whole IdsNetworkMap. Two ids of one code have no inverse: then
    // IdsLocalMap keeps what it held, and an error names them. A text that
    // cannot be read, or has no "pairs", changes nothing and logs an error.
    void parseAvatarConfig();
};
