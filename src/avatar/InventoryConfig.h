#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/Result.h"

// The skins the user owns, by category. A category's name is by convention
// the part of its skin ids before the first "/". A list may hold an id more
// than once (adding does not look), so readers take the lists as sets. The
// user's inventory is kept as its JSON under the preference
// "PlayerInventory"; the asset service keeps the same record.
class InventoryConfig {
public:
    using ItemList = std::vector<std::string>;
    // Never null. Uniting inventories hands a category's list over as it
    // is, so two inventories may hold the same list.
    using SharedItems = std::shared_ptr<ItemList>;
    // Categories in the order they were added, each once.
    using CategoryMap = std::vector<std::pair<std::string, SharedItems>>;

    // The preference that keeps the user's inventory as its JSON.
    static constexpr const char* kPreferenceKey = "PlayerInventory";

    // None until something made it: a stored "{}" reads as none, not as an
    // empty map.
    std::optional<CategoryMap> _categorizedItems;

    // Every id of every category, categories in map order, repeats kept;
    // none when the map is.
    std::optional<ItemList> GetAllItems() const;

    // Unites another inventory into this one. For each of another's
    // categories in its order: one both have becomes this one's ids, each
    // once, followed by another's that are new, in their order; one only
    // another has is taken over as another's very list. Categories only this
    // one has stay. With another null or without a map nothing changes;
    // without a map of its own this one takes all of another's lists.
    // Uniting an inventory with itself only drops its repeats.
    void Integrate(const InventoryConfig* another);

    // The category's list; nullptr when the category or the map is missing.
    const ItemList* Find(std::string_view category) const;

    // Appends the id to the category's list, making the map and the list
    // when they are missing. Does not look for the id first.
    void Add(std::string_view category, std::string id);

    // The stored form: the one member "_categorizedItems", an object of
    // categories in map order, each an array of its ids, or null; compact.
    std::string ToJson() const;
    // Reads the stored form: unknown members are ignored and a missing
    // "_categorizedItems" reads as null. The text null gives none; a text
    // that is no inventory (a category that is not an array of texts, for
    // one) fails with a message naming the place.
    static json::Result<std::optional<InventoryConfig>> FromJson(std::string_view text);
};
