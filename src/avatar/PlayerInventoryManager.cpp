/*
 * Keeps the owned item ids as one JSON text in the preferences. Start rewrites an older flat list
 * into lists per category, the form the other operations read. A query merges those lists with the
 * wallet's outfits into a set, and a grant appends to a list and writes the whole text back. The
 * upload works only on the inventory it is handed, not on the stored one.
 */
#include "avatar/PlayerInventoryManager.h"

#include <optional>
#include <utility>

#include "app/BuildManager.h"
#include "avatar/AssetApi.h"
#include "lands/PlayerNftSkinManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/json/Json.h"

namespace {

std::string StoredText() {
    return engine::Preferences::GetString(InventoryConfig::kPreferenceKey, "{}");
}

// The stored inventory; one without a map when none is stored, the text is
// null or it cannot be read.
InventoryConfig ReadStored(const std::string& text) {
    json::Result<std::optional<InventoryConfig>> read = InventoryConfig::FromJson(text);
    if (!read) {
        engine::Log::Error("PlayerInventoryManager: the stored inventory could not be read: " + read.error());
        return {};
    }
    return read->value_or(InventoryConfig());
}

void Store(const InventoryConfig& inventory) {
    engine::Preferences::SetString(InventoryConfig::kPreferenceKey, inventory.ToJson());
}

// NFT skins are never stored, also while no wallet manager exists.
bool IsNftCategory(std::string_view category) {
    const PlayerNftSkinManager* nft = PlayerNftSkinManager::Instance();
    return category == (nft != nullptr ? std::string_view(nft->category) : PlayerNftSkinManager::kCategory);
}

}  // namespace

void PlayerInventoryManager::Start() {
    const std::string text = StoredText();
    InventoryConfig inventory;
    // Only a parse that yields at least one id counts as the older form; a failed one or an empty
    // list goes to the current reader.
    json::Result<StoredInventory> older = json::Read<StoredInventory>(text);
    if (older && !older->items.empty()) {
        for (std::string& id : older->items) {
            // Copied out before id is moved from. "Hats/Cap/Red" has its first "/" at 4 and gives
            // "Hats".
            const std::string category = id.substr(0, id.find('/'));
            inventory.Add(category, std::move(id));
        }
    } else {
        inventory = ReadStored(text);
        if (!inventory._categorizedItems) inventory._categorizedItems.emplace();
    }
    Store(inventory);
}

std::set<std::string> PlayerInventoryManager::GetInventory(std::string_view category) {
    // A set, because a stored list can hold an id twice and the wallet may name one already
    // stored.
    std::set<std::string> owned;
    const InventoryConfig inventory = ReadStored(StoredText());
    if (category.empty()) {
        if (std::optional<InventoryConfig::ItemList> all = inventory.GetAllItems()) {
            owned.insert(all->begin(), all->end());
        }
    } else if (const InventoryConfig::ItemList* items = inventory.Find(category)) {
        owned.insert(items->begin(), items->end());
    }
    if (const PlayerNftSkinManager* nft = PlayerNftSkinManager::Instance()) {
        for (std::string& key : nft->getNFTSkins(category)) owned.insert(std::move(key));
    }
    return owned;
}

void PlayerInventoryManager::AddInventoryItem(std::string_view category, std::string_view item_id) {
    if (category == "Hair" || IsNftCategory(category)) return;
    // Read afresh for each grant, so grants made in a row build on each other instead of
    // overwriting the last one.
    InventoryConfig inventory = ReadStored(StoredText());
    inventory.Add(category, std::string(item_id));
    Store(inventory);
}

void PlayerInventoryManager::UpdateInventory2AssetApi(InventoryConfig inventoryConfig) {
    if (BuildManager::IsEditorDebuging()) engine::Log::Info("updating inventory to asset api");
    AssetApi* client = AssetApi::Instance();
    if (client == nullptr) {
        engine::Log::Error("updating inventory to asset api: no asset service client");
        return;
    }
    // Not awaited: the caller gets no word of how the update ends.
    engine::Task<void> update = client->UpdateInventory(std::move(inventoryConfig), true);
    (void)update;
}
