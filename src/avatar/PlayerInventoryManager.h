#pragma once

#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/Singleton.h"
#include "avatar/InventoryConfig.h"
#include "platform/json/Member.h"

// The scene's keeper of the stored inventory ("PlayerInventory", the JSON of
// an InventoryConfig). It holds nothing itself: each operation reads the
// preference afresh and writes it back whole, so the operations need no
// instance. Hair is never stored, and the skins of the wallet's NFT outfits
// are added to answers rather than stored.
//
// A stored text that cannot be read is logged as an error and counts as an
// inventory without a map.
class PlayerInventoryManager : public Singleton<PlayerInventoryManager> {
public:
    // The inventory as it was once stored: every owned id in one list.
    struct StoredInventory {
        std::vector<std::string> items;

        static constexpr auto fields = std::tuple{json::Field("items", &StoredInventory::items)};
    };

    // Brings the stored inventory up to date: an older form with ids becomes
    // the current one, each id under the text before its first "/" (the
    // whole id without one), in order; anything else keeps its categories or
    // gets an empty map. The result is stored in every case.
    void Start() override;

    // The owned ids of the category, or of every category for the empty one;
    // for the wallet manager's category also the wallet's outfit keys.
    // Stores nothing.
    static std::set<std::string> GetInventory(std::string_view category);

    // Stores one granted item in the category's list, made when missing,
    // even when the list holds it already; nothing for "Hair" or the NFT
    // category. Local only: nothing goes to the asset service.
    static void AddInventoryItem(std::string_view category, std::string_view item_id);

    // Hands the inventory to the asset-service client, which unites it into
    // its record and uploads the record. Without a client only logged.
    static void UpdateInventory2AssetApi(InventoryConfig inventoryConfig);
};
