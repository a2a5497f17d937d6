/*
 * Keeps lists of ids in an ordered map of categories and converts that map to and from JSON. The
 * map is a vector searched from the front, which preserves the order of adding. Inventories share
 * lists through pointers: Integrate replaces a list it has to change, whereas Add writes into the
 * list in place. A missing map and an empty one are kept apart throughout, in memory and in the
 * stored text.
 */
#include "avatar/InventoryConfig.h"

#include <tuple>
#include <type_traits>
#include <unordered_set>

#include "platform/json/Json.h"

namespace {

// The stored JSON. The map is a document of its own, since its keys are the
// categories; it is checked when read.
struct StoredForm {
    json::Value _categorizedItems;

    static constexpr auto members = std::tuple{json::Member("_categorizedItems", &StoredForm::_categorizedItems)};
};

// The map's entry of the category, or nullptr; const with a const map.
template <typename Map>
auto* EntryOf(Map& map, std::string_view category) {
    using Entry = std::remove_reference_t<decltype(*map.begin())>;
    // The pointer returned leads into the vector, so it holds only until a category is appended.
    for (Entry& entry : map) {
        if (entry.first == category) return &entry;
    }
    return static_cast<Entry*>(nullptr);
}

// Each id once, the first list's before the second's new ones.
InventoryConfig::ItemList Union(const InventoryConfig::ItemList& first, const InventoryConfig::ItemList& second) {
    InventoryConfig::ItemList united;
    std::unordered_set<std::string> seen;
    for (const InventoryConfig::ItemList* list : {&first, &second}) {
        for (const std::string& id : *list) {
            // Insert reports true only for an id not met before: {a, b, a} with {b, c} gives {a,
            // b, c}.
            if (seen.insert(id).second) united.push_back(id);
        }
    }
    return united;
}

}  // namespace

std::optional<InventoryConfig::ItemList> InventoryConfig::GetAllItems() const {
    // A map without categories gives an empty list instead of none.
    if (!_categorizedItems) return std::nullopt;
    ItemList all;
    for (const auto& [category, items] : *_categorizedItems) all.insert(all.end(), items->begin(), items->end());
    return all;
}

void InventoryConfig::Integrate(const InventoryConfig* another) {
    // Leaves before a map is made, so that a missing map stays missing when there is nothing to
    // take over.
    if (another == nullptr || !another->_categorizedItems) return;
    // A copy, since another may be this inventory.
    const CategoryMap theirs = *another->_categorizedItems;
    if (!_categorizedItems) _categorizedItems.emplace();
    for (const auto& [category, items] : theirs) {
        // Looked up anew for each category, since appending may move the entries.
        auto* mine = EntryOf(*_categorizedItems, category);
        if (mine == nullptr) {
            _categorizedItems->emplace_back(category, items);
        } else {
            // A new list, so that an inventory this list was handed to
            // earlier keeps its own.
            mine->second = std::make_shared<ItemList>(Union(*mine->second, *items));
        }
    }
}

const InventoryConfig::ItemList* InventoryConfig::Find(std::string_view category) const {
    if (!_categorizedItems) return nullptr;
    const auto* entry = EntryOf(*_categorizedItems, category);
    // The list belongs to the map's shared pointer; a later Integrate may replace it, so the
    // result is not for keeping.
    return entry != nullptr ? entry->second.get() : nullptr;
}

void InventoryConfig::Add(std::string_view category, std::string id) {
    if (!_categorizedItems) _categorizedItems.emplace();
    if (auto* entry = EntryOf(*_categorizedItems, category)) {
        // Appends in place, so an inventory sharing this list after Integrate gets the id too.
        entry->second->push_back(std::move(id));
        return;
    }
    _categorizedItems->emplace_back(std::string(category), std::make_shared<ItemList>(ItemList{std::move(id)}));
}

std::string InventoryConfig::ToJson() const {
    StoredForm stored;
    if (_categorizedItems) {
        // Made an object before the loop, so that an empty map is written as {} and not as null.
        stored._categorizedItems = json::Value::object();
        for (const auto& [category, items] : *_categorizedItems) stored._categorizedItems[category] = *items;
    }
    return json::Write(stored);
}

json::Result<std::optional<InventoryConfig>> InventoryConfig::FromJson(std::string_view text) {
    json::Result<std::optional<StoredForm>> read = json::Read<std::optional<StoredForm>>(text);
    if (!read) return json::Error{read.error()};
    // The text null is a successful read that holds no inventory, distinct from an error.
    if (!read.value()) return std::optional<InventoryConfig>();
    const json::Value& map = read.value()->_categorizedItems;

    InventoryConfig inventory;
    if (map.is_null()) return std::optional<InventoryConfig>(std::move(inventory));
    if (!map.is_object()) return json::Error{"\"_categorizedItems\": expected an object"};
    // Made before the loop, so that an empty object reads as an empty map.
    inventory._categorizedItems.emplace();
    for (const auto& [category, ids] : map.items()) {
        const std::string place = "\"_categorizedItems." + category + "\": ";
        if (!ids.is_array()) return json::Error{place + "expected an array of texts"};
        auto items = std::make_shared<ItemList>();
        for (const json::Value& id : ids) {
            // One id that is not a text fails the whole read; no partly filled inventory is
            // returned.
            if (!id.is_string()) return json::Error{place + "expected an array of texts"};
            items->push_back(id.get<std::string>());
        }
        inventory._categorizedItems->emplace_back(category, std::move(items));
    }
    return std::optional<InventoryConfig>(std::move(inventory));
}
