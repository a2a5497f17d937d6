/*
 * Builds the catalogue of wearable skins from skeleton data and decides which of them a user is
 * offered. Start sorts the skin names into categories and files the variants apart; GetSkins then
 * filters a category by the stored inventory, the starter list and the worn outfit, and stores
 * what it grants. The CleanUpSkins overloads apply one rename table to three shapes of id lists.
 * That table and the starter list are parsed on first use, so both text assets have to be set
 * before then.
 */
#include "avatar/PlayerSkinManager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "avatar/AvatarConfig.h"
#include "avatar/PlayerInventoryManager.h"
#include "lands/PlayerNftSkinManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "ui/StringUtil.h"

namespace {

constexpr std::string_view kTagSeparator = "__";
constexpr std::string_view kRenameSeparator = "-->";
// What a wallet manager's outfit keys start with when none is made.
constexpr std::string_view kNftOutfitPrefix = "NFT/NFT Sets";

// Gives at least one part: "a__b" gives "a" and "b", and text without the separator comes back
// whole. The parts are views into text and must not outlive it. The separator must not be empty,
// or the search would stay at one place forever.
std::vector<std::string_view> SplitOn(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

// First occurrences kept, in order.
template <typename T>
std::vector<T> WithoutRepeats(const std::vector<T>& items) {
    std::vector<T> kept;
    for (const T& item : items) {
        if (std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(item);
    }
    return kept;
}

// The stored outfit's ids, for the worn set; an unreadable one counts as
// empty.
std::vector<AvatarConfig::SkinText> StoredOutfitIds() {
    const std::string text = engine::Preferences::GetString(AvatarConfig::kPreferenceKey, "{}");
    json::Result<std::optional<AvatarConfig>> read = AvatarConfig::FromJson(text);
    if (!read) {
        engine::Log::Error("PlayerSkinManager: the stored avatar config cannot be read: " + read.error());
        return {};
    }
    if (!read.value()) return {};
    return read.value()->skinIds();
}

}  // namespace

// If the manager is gone before the first call, the routine ends with an empty list. Ending does
// not clear the list, so Current still gives it afterwards.
bool PlayerSkinManager::SkinsRoutine::MoveNext() {
    if (step_ == 0 && manager_) {
        step_ = 1;
        current_ = manager_->GetSkins(category_);
        return true;
    }
    step_ = 2;
    return false;
}

void PlayerSkinManager::Start() {
    colorSlots.clear();
    for (const ColorSlots& entry : colorSlotsInspector) colorSlots.push_back(entry.slots);

    const skeleton::SkeletonData* main = skeletonData.Get();
    if (main == nullptr) {
        engine::Log::Error("PlayerSkinManager: no skeleton data; the catalogue stays empty");
        return;
    }
    // Built aside and moved in only when the names all resolve, so a failed start leaves the
    // earlier indices whole. Row i belongs to colour index i, in the order of its slot names.
    std::vector<std::vector<int>> indices;
    for (const std::vector<std::string>& slots : colorSlots) {
        std::vector<int>& resolved = indices.emplace_back();
        for (const std::string& name : slots) {
            const int index = main->FindSlotIndex(name);
            if (index < 0) {
                engine::Log::Error("PlayerSkinManager: the colour slot \"" + name +
                                   "\" is not a slot of the skeleton data; the catalogue stays empty");
                return;
            }
            resolved.push_back(index);
        }
    }
    colorSlotIndices = std::move(indices);

    if (!skinsByCategory.empty()) return;
    std::vector<const skeleton::SkeletonData*> sources;
    for (const engine::Ref<skeleton::SkeletonData>& accessory : accessoryData) {
        if (accessory.Get() == nullptr) {
            engine::Log::Error("PlayerSkinManager: an accessory entry has no skeleton data; the catalogue stays empty");
            return;
        }
        sources.push_back(accessory.Get());
    }
    // The main data comes last, so its skin replaces an accessory's of the same name in
    // skinIdToSkin.
    sources.push_back(main);

    for (const skeleton::SkeletonData* data : sources) {
        for (const SkinPtr& skin : data->skins()) {
            const std::string& name = skin->name();
            const std::size_t slash = name.find('/');
            if (slash == std::string::npos) continue;
            const SkinTags tags = GetTagsFor(name);
            if (!tags.isModifiers.empty()) {
                // "Hair/Bob__IS_A__IS_B" is filed twice, under "Hair/Bob__IS_A" and
                // "Hair/Bob__IS_B", so a lookup needs only the base name and one modifier.
                for (const std::string& modifier : tags.isModifiers) {
                    skinsSquished[tags.baseName + "__IS_" + modifier] = skin;
                }
                continue;
            }
            skinsByCategory[name.substr(0, slash)].push_back(name);
            skinIdToSkin[name] = skin;
        }
    }
}

std::vector<std::string> PlayerSkinManager::GetSkins(std::string_view category) {
    std::vector<std::string> catalogue;
    if (auto found = skinsByCategory.find(std::string(category)); found != skinsByCategory.end()) {
        catalogue = found->second;
    }
    const std::set<std::string> owned = PlayerInventoryManager::GetInventory(category);

    // A worn NFT outfit counts only while the wallet holds it; without a
    // wallet manager none is held.
    const PlayerNftSkinManager* wallet = PlayerNftSkinManager::Instance();
    const std::string_view outfitPrefix = wallet != nullptr ? std::string_view(wallet->categoryType) : kNftOutfitPrefix;
    std::set<std::string> worn;
    for (const SkinText& id : StoredOutfitIds()) {
        if (!id) continue;
        if (id->find(outfitPrefix) == std::string::npos || (wallet != nullptr && wallet->ContainsSkinInWallet(*id))) {
            worn.insert(*id);
        }
    }

    // The wallet's outfits replace the catalogue here. With none in the wallet the category goes
    // through the filter below like the others.
    if (wallet != nullptr && category == wallet->category) {
        std::vector<std::string> outfits = wallet->getNFTSkins(category);
        if (!outfits.empty()) return outfits;
    }

    std::vector<std::string> offered;
    const std::set<std::string>& starters = starterSkins();
    for (const std::string& id : catalogue) {
        // Tested first because a grant appends without looking for the id; an owned starter would
        // otherwise be stored again with every call.
        if (owned.contains(id)) {
            offered.push_back(id);
        } else if (starters.contains(id) || worn.contains(id)) {
            // For "Hair" and the NFT category this stores nothing, yet the id is offered all the
            // same.
            PlayerInventoryManager::AddInventoryItem(category, id);
            offered.push_back(id);
        }
    }
    return offered;
}

// "Hats/Cap__DOES_X__NO_Y" gives the base name "Hats/Cap", X in doesModifiers and Y in
// noModifiers.
PlayerSkinManager::SkinTags PlayerSkinManager::GetTagsFor(std::string_view skin_id) {
    SkinTags tags;
    const std::vector<std::string_view> parts = SplitOn(skin_id, kTagSeparator);
    tags.baseName = std::string(parts.front());
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        for (auto [prefix, list] : {std::pair{std::string_view("DOES_"), &tags.doesModifiers},
                                    std::pair{std::string_view("IS_"), &tags.isModifiers},
                                    std::pair{std::string_view("NO_"), &tags.noModifiers}}) {
            if (part.starts_with(prefix)) {
                list->emplace_back(part.substr(prefix.size()));
                break;
            }
        }
    }
    return tags;
}

// Variants with an "IS_" tag are not in skinIdToSkin, so they count as unknown here unless the
// wallet holds the id.
bool PlayerSkinManager::ContainsSkin(std::string_view skinId) const {
    if (skinIdToSkin.contains(skinId)) return true;
    const PlayerNftSkinManager* wallet = PlayerNftSkinManager::Instance();
    return wallet != nullptr && wallet->ContainsSkinInWallet(skinId);
}

// With "A-->B" and "C-->removed", the list A, B, C, none first becomes B, B, none, none and then
// B, none. Each id is looked up once, so a new id that is itself renamed is not followed further
// in the same call.
void PlayerSkinManager::CleanUpSkins(std::vector<SkinText>& skinIds) {
    const auto& renames = skinNameChange();
    std::vector<SkinText> copy = skinIds;
    for (std::size_t i = 0; i < skinIds.size(); ++i) {
        if (!skinIds[i]) continue;
        const auto found = renames.find(*skinIds[i]);
        if (found == renames.end()) continue;
        copy[i] = found->second == kRemoved ? SkinText() : SkinText(found->second);
    }
    skinIds = WithoutRepeats(copy);
}

// Repeats are looked for after renaming. With "A-->B", ids A, B and categories X, Y end as B with
// X; the second B goes and takes Y along.
void PlayerSkinManager::CleanUpSkins(AvatarConfig& config) {
    const auto& renames = skinNameChange();
    std::vector<SkinText> ids;
    std::vector<SkinText> categories;
    for (std::size_t i = 0; i < config._skinIds.size(); ++i) {
        SkinText id = config._skinIds[i];
        if (id) {
            if (const auto found = renames.find(*id); found != renames.end()) {
                id = found->second == kRemoved ? SkinText() : SkinText(found->second);
            }
        }
        // A repeat leaves together with the category it was paired with.
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        ids.push_back(std::move(id));
        // There may be fewer categories than ids. The ids without one come last, so the pairs
        // before them stay aligned.
        if (i < config._skinCategories.size()) categories.push_back(config._skinCategories[i]);
    }
    // Categories without an id of their own stay, as they were.
    for (std::size_t i = config._skinIds.size(); i < config._skinCategories.size(); ++i) {
        categories.push_back(config._skinCategories[i]);
    }
    config._skinIds = std::move(ids);
    config._skinCategories = std::move(categories);
}

void PlayerSkinManager::CleanUpSkins(InventoryConfig::CategoryMap& inventory) {
    const auto& renames = skinNameChange();
    InventoryConfig::CategoryMap cleaned;
    for (const auto& [category, items] : inventory) {
        if (category.empty()) continue;
        // A copy to edit, since erasing from the list being walked would spoil the loop. With
        // "A-->D" the list A, B, C becomes B, C, D. A category without a list gets an empty one.
        InventoryConfig::ItemList list = items ? *items : InventoryConfig::ItemList{};
        if (items) {
            for (const std::string& id : *items) {
                const auto found = renames.find(id);
                if (found == renames.end()) continue;
                if (auto at = std::find(list.begin(), list.end(), id); at != list.end()) list.erase(at);
                if (found->second != kRemoved) list.push_back(found->second);
            }
        }
        // A new list is made, so anyone sharing the old one does not see the change.
        cleaned.emplace_back(category, std::make_shared<InventoryConfig::ItemList>(WithoutRepeats(list)));
    }
    inventory = std::move(cleaned);
}

const std::set<std::string>& PlayerSkinManager::starterSkins() {
    if (!_starterSkins) {
        // Made before the asset is looked at: without a text the empty set is kept, and later
        // calls do not try again.
        _starterSkins.emplace();
        if (const engine::TextAsset* text = starterSkinsTextAsset.Get()) {
            for (std::string& line : StringUtil::TokenizeNewlineSeparated(text->text())) {
                _starterSkins->insert(std::move(line));
            }
        }
    }
    return *_starterSkins;
}

const std::map<std::string, std::string, std::less<>>& PlayerSkinManager::skinNameChange() {
    if (!_skinNameChange) {
        _skinNameChange.emplace();
        if (const engine::TextAsset* text = skinNameChangeTextAsset.Get()) {
            for (const std::string& line : StringUtil::TokenizeNewlineSeparated(text->text())) {
                // Split at the first "-->" and trimmed: "Hats/Old --> Hats/New" maps Hats/Old to
                // Hats/New. An old id listed twice keeps the later line.
                const std::size_t at = line.find(kRenameSeparator);
                if (at == std::string::npos) {
                    engine::Log::Error("PlayerSkinManager: the rename line \"" + line + "\" has no \"-->\"");
                    continue;
                }
                const std::string_view view(line);
                (*_skinNameChange)[std::string(StringUtil::Trim(view.substr(0, at)))] =
                    std::string(StringUtil::Trim(view.substr(at + kRenameSeparator.size())));
            }
        }
    }
    return *_skinNameChange;
}
