/*
 * Holds an outfit as two lists paired by position, category and skin id, and moves it between its
 * forms: stored JSON, the compact record of numeric codes sent between players, and the skins and
 * colours put on a skeleton. Stored and received data is checked on the way in, so that the rest
 * can work by position. Drawing and Validate depend on the shared skin catalogue, which may be
 * absent; each of them then falls back to something simpler. Methods that add or remove a pair
 * must change both lists together.
 */
#include "avatar/AvatarConfig.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/PhotonSerializer.h"
#include "avatar/NetworkAvatarConfigManager.h"
#include "avatar/PlayerSkinManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ui/Text.h"
#include "platform/json/Json.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "player/Player_Controller_Mobile.h"

namespace {

using SkinText = AvatarConfig::SkinText;
using SkinList = std::vector<SkinText>;

// The outfit's stored JSON, member for member. The full skin is no field of
// the outfit, so it is read apart and put on afterwards; it starts as a
// discarded value, which no text can hold, so that a missing member is told
// apart from a null one.
struct StoredForm {
    // The initial values stand for members the text lacks. An emptied optional means the text held
    // null, and FromJson then leaves the new outfit's own list in place.
    std::optional<SkinList> _skinCategories = SkinList{};
    std::optional<SkinList> _skinIds = SkinList{};
    // ToJson leaves this at null and FromJson does not look at it; it only keeps the member's
    // place in the stored form.
    json::Value avatarConfigTextAsset;
    json::Value playerSettingsDictionary = json::Value::object();
    std::optional<std::vector<AvatarConfig::ColorSerializable>> colorSerializables =
        std::vector<AvatarConfig::ColorSerializable>{};
    json::Value fullSkin = json::Value(json::Value::value_t::discarded);

    static constexpr auto members =
        std::tuple{json::Member("_skinCategories", &StoredForm::_skinCategories),
                   json::Member("_skinIds", &StoredForm::_skinIds),
                   json::Member("avatarConfigTextAsset", &StoredForm::avatarConfigTextAsset),
                   json::Member("playerSettingsDictionary", &StoredForm::playerSettingsDictionary),
                   json::Member("colorSerializables", &StoredForm::colorSerializables),
                   json::Member("fullSkin", &StoredForm::fullSkin)};
};

// Settings are texts by name; anything else is no outfit.
std::optional<std::string> SettingsProblem(const json::Value& settings, std::string_view member) {
    // Null is not an object and is refused here, so callers deal with it first: FromJson skips a
    // null member and Deserialize replaces it. The first bad entry decides the message, for
    // example "P.x": expected a string.
    if (!settings.is_object()) return "\"" + std::string(member) + "\": expected an object";
    for (const auto& [key, value] : settings.items()) {
        if (!value.is_string()) return "\"" + std::string(member) + "." + key + "\": expected a string";
    }
    return std::nullopt;
}

// A template because code lists and colour lists share the limit. A list that is none passes, and
// so does one of exactly kMaxEntries.
template <typename List>
std::optional<std::string> LengthProblem(const std::optional<List>& list, std::string_view member) {
    constexpr std::size_t kMax = AvatarConfig::AvatarConfigCompact::kMaxEntries;
    if (!list || list->size() <= kMax) return std::nullopt;
    return "\"" + std::string(member) + "\": " + std::to_string(list->size()) + " entries, more than " +
           std::to_string(kMax);
}

// What a received record holds beyond what the reader checks by type.
std::optional<std::string> ReceivedProblem(const AvatarConfig::AvatarConfigCompact& record) {
    // The first problem found is returned. The type of P is checked before its size, as a count of
    // settings means something only for an object.
    if (auto problem = LengthProblem(record.S, "S")) return problem;
    if (auto problem = LengthProblem(record.I, "I")) return problem;
    if (auto problem = SettingsProblem(record.P, "P")) return problem;
    constexpr std::size_t kMaxSettings = AvatarConfig::AvatarConfigCompact::kMaxSettings;
    if (record.P.size() > kMaxSettings) {
        return "\"P\": " + std::to_string(record.P.size()) + " settings, more than " + std::to_string(kMaxSettings);
    }
    if (auto problem = LengthProblem(record.C, "C")) return problem;
    return std::nullopt;
}

// Gives nothing both for a none category and for a name outside the table; Init leaves such a pair
// out of the record.
std::optional<std::uint16_t> CodeOfCategory(const SkinText& category) {
    if (!category) return std::nullopt;
    for (const auto& entry : AvatarConfig::AvatarConfigCompact::CategoryNetworkMap) {
        if (*category == entry.name) return entry.code;
    }
    return std::nullopt;
}

// The reverse lookup, by linear search. The returned pointer belongs to the table, and null means
// the code is unknown, which the caller must test before making a text of it.
const char* CategoryOfCode(std::uint16_t code) {
    for (const auto& entry : AvatarConfig::AvatarConfigCompact::CategoryNetworkMap) {
        if (entry.code == code) return entry.name;
    }
    return nullptr;
}

}  // namespace

// With no default label, a compiler can warn when a new category has no name here. The empty text
// after the switch is reached only by a value outside the listed ones.
std::string_view AvatarConfig::CategoryName(SkinCategory category) {
    switch (category) {
        case SkinCategory::Tops:
            return "Tops";
        case SkinCategory::Bottoms:
            return "Bottoms";
        case SkinCategory::Shoes:
            return "Shoes";
        case SkinCategory::Hats:
            return "Hats";
        case SkinCategory::Onepieces:
            return "Onepieces";
        case SkinCategory::Glasses:
            return "Glasses";
        case SkinCategory::Sunglasses:
            return "Sunglasses";
        case SkinCategory::Neck:
            return "Neck";
        case SkinCategory::Sets:
            return "Sets";
    }
    return "";
}

// Overwrites the id of the first pair with this category, or appends to both lists so that
// positions still match. A none skin keeps the category in the outfit with nothing worn.
void AvatarConfig::SetSkin(std::string_view category, SkinText skin) {
    for (std::size_t i = 0; i < _skinCategories.size(); ++i) {
        if (_skinCategories[i] && *_skinCategories[i] == category) {
            _skinIds[i] = std::move(skin);
            return;
        }
    }
    _skinCategories.emplace_back(std::string(category));
    _skinIds.push_back(std::move(skin));
}

// None means either that the category is absent or that it is present with nothing worn; callers
// can't tell the two apart from the result.
AvatarConfig::SkinText AvatarConfig::GetSkin(std::string_view category) const {
    for (std::size_t i = 0; i < _skinCategories.size(); ++i) {
        if (_skinCategories[i] && *_skinCategories[i] == category)
            return i < _skinIds.size() ? _skinIds[i] : SkinText();
    }
    return std::nullopt;
}

// An index past the stored colours reads as opaque white, the same colour SetColor uses to fill
// gaps.
AvatarConfig::Color32 AvatarConfig::GetColor(std::size_t index) const {
    if (index < colorSerializables.size()) return colorSerializables[index].GetColor();
    return {255, 255, 255, 255};
}

// Grows the list up to the index, filling with white: with one colour stored, setting index 3
// makes four entries, of which 1 and 2 are white. Only red, green and blue are kept; the alpha
// passed in is dropped.
void AvatarConfig::SetColor(std::size_t index, Color32 color) {
    if (colorSerializables.size() <= index) colorSerializables.resize(index + 1, ColorSerializable{255, 255, 255});
    colorSerializables[index] = {color.r, color.g, color.b};
}

// The catalogue's name wins over the built-in one when it is set. The view may point into the
// catalogue's own text, so it must not be kept beyond the catalogue's life or a change of that
// name.
std::string_view AvatarConfig::FullSkinCategory() {
    const PlayerSkinManager* catalogue = PlayerSkinManager::Instance();
    if (catalogue == nullptr || catalogue->fullSkinCategoryName.empty()) return kFullSkinCategory;
    return catalogue->fullSkinCategoryName;
}

// Empties ids but leaves the categories, so no position moves. With Tops and Hats worn and Hats to
// be kept, Tops stays listed with a none id. An id whose category is none or lies past the
// category list is cleared as well.
void AvatarConfig::ClearAllSkins(std::span<const std::string> keepCategories) {
    for (std::size_t i = 0; i < _skinIds.size(); ++i) {
        const SkinText& category = i < _skinCategories.size() ? _skinCategories[i] : SkinText();
        const bool kept =
            category && std::find(keepCategories.begin(), keepCategories.end(), *category) != keepCategories.end();
        if (!kept) _skinIds[i].reset();
    }
}

// Compares whole ids, case included, in whatever category they are worn; none ids don't match,
// even for an empty name.
bool AvatarConfig::IsUsingSkin(std::string_view skinName) const {
    return std::any_of(_skinIds.begin(), _skinIds.end(), [&](const SkinText& id) { return id && *id == skinName; });
}

// A category missing from one outfit counts the same as one present with nothing worn, so that
// difference alone is no change. A none category can appear in the result.
std::vector<AvatarConfig::SkinText> AvatarConfig::GetChangedCategories(const AvatarConfig& other) const {
    // The id worn in a category; a none category matches only a none one.
    const auto worn = [](const AvatarConfig& outfit, const SkinText& category) -> SkinText {
        const auto at = std::find(outfit._skinCategories.begin(), outfit._skinCategories.end(), category);
        if (at == outfit._skinCategories.end()) return std::nullopt;
        const auto position = static_cast<std::size_t>(at - outfit._skinCategories.begin());
        return position < outfit._skinIds.size() ? outfit._skinIds[position] : SkinText();
    };
    std::vector<SkinText> changed;
    const auto compare = [&](const AvatarConfig& from, const AvatarConfig& against) {
        for (std::size_t i = 0; i < from._skinIds.size() && i < from._skinCategories.size(); ++i) {
            const SkinText& category = from._skinCategories[i];
            if (from._skinIds[i] == worn(against, category)) continue;
            // A category worn differently in both outfits turns up in both passes but must be
            // listed once.
            if (std::find(changed.begin(), changed.end(), category) == changed.end()) changed.push_back(category);
        }
    };
    // One pass sees only the categories of its first outfit, so both directions are needed. With
    // Tops a and Hats b here against Tops a and Shoes c there, the first pass finds Hats and the
    // second adds Shoes.
    compare(*this, other);
    compare(other, *this);
    return changed;
}

// Each id is followed by the separator, the last one too, and a none id leaves its place empty: a,
// none, b gives "a :  : b : ".
std::string AvatarConfig::ToString() const {
    std::string text;
    for (const SkinText& id : _skinIds) {
        if (id) text += *id;
        text += " : ";
    }
    return text;
}

// Sets only the categories in the default list; others in the target stay as they are. An item
// without a skin takes off whatever the target wore there.
void AvatarConfig::SetDefault(AvatarConfig& target, std::string_view excludeCategory) {
    for (const DefaultItem& item : _defaultAvatarItems) {
        const std::string_view category = CategoryName(item.category);
        if (category == excludeCategory) continue;
        target.SetSkin(category, item.skin != nullptr ? SkinText(item.skin) : SkinText());
    }
}

std::string AvatarConfig::ToJson() const {
    StoredForm stored;
    stored._skinCategories = _skinCategories;
    stored._skinIds = _skinIds;
    stored.playerSettingsDictionary = playerSettingsDictionary;
    stored.colorSerializables = colorSerializables;
    const SkinText full = fullSkin();
    // Must be assigned even when there is no full skin: the member starts out discarded, which is
    // not a JSON value, and an explicit null tells FromJson to call SetFullSkin with none.
    stored.fullSkin = full ? json::Value(*full) : json::Value(nullptr);
    return json::Write(stored);
}

// Three outcomes: an error with a message, success holding none for the text null, or success
// holding an outfit. Callers have to test both the result and the optional inside it.
json::Result<std::optional<AvatarConfig>> AvatarConfig::FromJson(std::string_view text) {
    json::Result<std::optional<StoredForm>> read = json::Read<std::optional<StoredForm>>(text);
    if (!read) return json::Error{read.error()};
    if (!read.value()) return std::optional<AvatarConfig>();
    StoredForm& stored = *read.value();

    AvatarConfig config;
    if (stored._skinCategories) config._skinCategories = std::move(*stored._skinCategories);
    if (stored._skinIds) config._skinIds = std::move(*stored._skinIds);
    // Categories and ids pair by position; lists that cannot pair are no outfit.
    if (config._skinCategories.size() != config._skinIds.size()) {
        return json::Error{"\"_skinIds\": " + std::to_string(config._skinIds.size()) + " ids for " +
                           std::to_string(config._skinCategories.size()) + " categories"};
    }
    if (!stored.playerSettingsDictionary.is_null()) {
        if (std::optional<std::string> problem =
                SettingsProblem(stored.playerSettingsDictionary, "playerSettingsDictionary")) {
            return json::Error{*problem};
        }
        config.playerSettingsDictionary = std::move(stored.playerSettingsDictionary);
    }
    if (stored.colorSerializables) config.colorSerializables = std::move(*stored.colorSerializables);
    // Runs after the lists are in place, since the full skin is put on the outfit they describe. A
    // text sets it, null clears it, and a missing member leaves the outfit as the lists gave it;
    // any other type is an error.
    if (stored.fullSkin.is_string()) {
        config.SetFullSkin(stored.fullSkin.get<std::string>());
    } else if (stored.fullSkin.is_null()) {
        config.SetFullSkin(std::nullopt);
    } else if (!stored.fullSkin.is_discarded()) {
        return json::Error{"\"fullSkin\" is not a text"};
    }
    return std::optional<AvatarConfig>(std::move(config));
}

// Replaces the whole text stored under the key; nothing of the earlier outfit is merged in.
void AvatarConfig::saveAvatarConfig(const AvatarConfig& config) {
    engine::Preferences::SetString(kPreferenceKey, config.ToJson());
}

void AvatarConfig::AvatarConfigCompact::Init(const AvatarConfig& config) {
    if (!S) S.emplace();
    if (!I) I.emplace();
    const std::map<std::string, std::uint16_t>& ids = NetworkAvatarConfigManager::IdsNetworkMap();
    for (std::size_t i = 0; i < config._skinCategories.size(); ++i) {
        const std::optional<std::uint16_t> code = CodeOfCategory(config._skinCategories[i]);
        if (!code) continue;
        S->push_back(*code);
        const SkinText& id = i < config._skinIds.size() ? config._skinIds[i] : SkinText();
        const auto found = id ? ids.find(*id) : ids.end();
        // A none id and an id without a network code are both sent as kNoCode, so the category
        // still arrives but with nothing worn.
        I->push_back(found != ids.end() ? found->second : kNoCode);
    }
    P = config.playerSettingsDictionary;
    C = config.colorSerializables;
    F = config.fullSkin();
}

// Builds what it can instead of failing: a pair that can't be used is logged and dropped, and the
// others are still converted. With three codes in S and two in I, the first two pairs are read and
// the third is left out.
AvatarConfig AvatarConfig::AvatarConfigCompact::ConvertToAvatarConfig() const {
    AvatarConfig config;
    const std::size_t categories = S ? S->size() : 0;
    const std::size_t skins = I ? I->size() : 0;
    if (categories != skins) {
        engine::Log::Warning("AvatarConfigCompact: \"S\" holds " + std::to_string(categories) + " codes and \"I\" " +
                             std::to_string(skins) + "; the pairs past the shorter are dropped");
    }
    const std::map<std::uint16_t, std::string>& ids = NetworkAvatarConfigManager::IdsLocalMap();
    for (std::size_t i = 0; i < std::min(categories, skins); ++i) {
        const std::uint16_t code = (*S)[i];
        const char* category = CategoryOfCode(code);
        if (category == nullptr) {
            engine::Log::Warning("AvatarConfigCompact: the category code " + std::to_string(code) +
                                 " is unknown; its pair is dropped");
            continue;
        }
        // An outfit holds each category once.
        if (std::find(config._skinCategories.begin(), config._skinCategories.end(), SkinText(category)) !=
            config._skinCategories.end()) {
            engine::Log::Warning(std::string("AvatarConfigCompact: the category \"") + category +
                                 "\" is repeated; its later pair is dropped");
            continue;
        }
        const std::uint16_t skin = (*I)[i];
        // kNoCode is kept out of the lookup, so it reads as none whatever the map holds. A skin
        // code the map lacks also gives none, and the category stays.
        const auto found = skin != kNoCode ? ids.find(skin) : ids.end();
        config._skinCategories.emplace_back(category);
        config._skinIds.push_back(found != ids.end() ? SkinText(found->second) : SkinText());
    }
    if (P.is_object()) config.playerSettingsDictionary = P;
    if (C) config.colorSerializables = *C;
    // Comes after the pairs, so the full skin is applied to the finished lists; a none F is passed
    // on too.
    config.SetFullSkin(F);
    return config;
}

std::vector<std::uint8_t> AvatarConfig::AvatarConfigCompact::Serialize(const AvatarConfigCompact& record) {
    return PhotonSerializer::Serialize(record);
}

AvatarConfig::AvatarConfigCompact AvatarConfig::AvatarConfigCompact::Deserialize(
    const std::vector<std::uint8_t>& bytes) {
    AvatarConfigCompact record = PhotonSerializer::Deserialize<AvatarConfigCompact>(bytes);
    // A null read empties a member; the record keeps a fresh one's value instead.
    const AvatarConfigCompact fresh;
    if (!record.S) record.S = fresh.S;
    if (!record.I) record.I = fresh.I;
    if (!record.C) record.C = fresh.C;
    if (record.P.is_null()) record.P = fresh.P;
    // Has to follow the replacements above: a P still null would be refused as not being an
    // object.
    if (std::optional<std::string> problem = ReceivedProblem(record)) throw PhotonSerializer::ReadFailure(*problem);
    return record;
}

// Builds one combined skin from the catalogue's body skins and the worn items, sets it on the
// skeleton and returns it. Without a catalogue the default skin is used instead, or null is
// returned and the skeleton left alone when it has no data either.
std::shared_ptr<const skeleton::Skin> AvatarConfig::ApplySkinsToAnimatedSkeleton(skeleton::Skeleton& target) const {
    const skeleton::SkeletonData* data = target.data();
    PlayerSkinManager* catalogue = PlayerSkinManager::Instance();
    if (catalogue == nullptr) {
        engine::Log::Error("AvatarConfig: no skin catalogue; the skeleton wears its default skin");
        if (data == nullptr) return nullptr;
        target.SetSkin(data->defaultSkin());
        return data->defaultSkin();
    }
    using Tags = PlayerSkinManager::SkinTags;
    auto combined = std::make_shared<skeleton::Skin>("character-base");
    if (data != nullptr) {
        for (const std::string& name : catalogue->defaultSkinNames) {
            if (const auto& body = data->FindSkin(name)) combined->AddSkin(*body);
        }
    }
    const int squishSlot = data != nullptr ? data->FindSlotIndex(HatAttachmentName) : -1;
    // Ids that are none, empty or unknown to the catalogue are passed over silently; this test
    // also makes the unchecked find in the second loop valid.
    const auto worn = [&](const SkinText& id) { return id && !id->empty() && catalogue->skinIdToSkin.contains(*id); };

    std::vector<std::string> modifiers;
    // Modifiers are gathered from all worn items before any skin is chosen, because an item late
    // in the list, such as a hat, can change how an earlier one is drawn.
    for (const SkinText& id : _skinIds) {
        if (!worn(id)) continue;
        const Tags tags = PlayerSkinManager::GetTagsFor(*id);
        if (!tags.doesModifiers.empty()) {
            // Tags that name modifiers take precedence; only a skin without them is examined for
            // an attachment in the hat slot, which then counts as HairHalfSquish. When the
            // skeleton has no such slot, squishSlot is -1 and this check is skipped.
            modifiers.insert(modifiers.end(), tags.doesModifiers.begin(), tags.doesModifiers.end());
        } else if (const auto& skin = data != nullptr ? data->FindSkin(*id) : nullptr;
                   skin && squishSlot >= 0 && skin->GetAttachment(squishSlot, HatAttachmentName)) {
            modifiers.emplace_back(Tags::HairHalfSquish);
        }
    }

    for (const SkinText& id : _skinIds) {
        if (!worn(id)) continue;
        const Tags tags = PlayerSkinManager::GetTagsFor(*id);
        std::shared_ptr<const skeleton::Skin> chosen = catalogue->skinIdToSkin.find(*id)->second;
        bool hidden = false;
        for (const std::string& modifier : modifiers) {
            // For the base name "curly" and a modifier "M" the key is "curly__IS_M". When several
            // modifiers have a variant the last one wins; with no variant the plain skin stays.
            const auto variant = catalogue->skinsSquished.find(tags.baseName + "__IS_" + modifier);
            if (variant != catalogue->skinsSquished.end()) chosen = variant->second;
            // One matching modifier is enough to hide the item, and later modifiers can't bring it
            // back.
            hidden = hidden ||
                     std::find(tags.noModifiers.begin(), tags.noModifiers.end(), modifier) != tags.noModifiers.end();
        }
        if (!hidden && chosen) combined->AddSkin(*chosen);
    }
    std::shared_ptr<const skeleton::Skin> result = std::move(combined);
    target.SetSkin(result);
    return result;
}

// Colour i tints the slots listed in group i. Groups beyond the stored colours get white, which
// also removes a tint left by an earlier outfit: with three groups and two colours, the third
// group turns white. Stored colours beyond the groups are ignored, and a slot in two groups ends
// with the later one's colour.
void AvatarConfig::ApplyColorsToAnimatedSkeleton(skeleton::Skeleton& target) const {
    const PlayerSkinManager* catalogue = PlayerSkinManager::Instance();
    if (catalogue == nullptr) return;
    // Runs for every player in every frame: sizes and data are read once.
    skeleton::Slot* const slots = target.slots().data();
    const auto slotCount = static_cast<unsigned>(target.slots().size());
    const std::vector<std::vector<int>>& indices = catalogue->colorSlotIndices;
    const std::size_t stored = colorSerializables.size();
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const engine::Color color =
            (i < stored ? colorSerializables[i].GetColor() : Color32{255, 255, 255, 255}).ToColor();
        for (const int slot : indices[i]) {
            // A negative index turns into one past every slot.
            if (static_cast<unsigned>(slot) < slotCount) slots[slot].SetColor(color);
        }
    }
}

// White applies only when the setting is missing. A setting that is no text, or that doesn't parse
// as a colour, gives all zeros, alpha included.
void AvatarConfig::ApplyNameColors(Player_Controller_Mobile& pcm) const {
    engine::Color color = engine::Color::White();
    if (playerSettingsDictionary.is_object()) {
        const auto name = playerSettingsDictionary.find(kNameSetting);
        if (name != playerSettingsDictionary.end()) {
            const std::optional<Color32> parsed =
                name->is_string() ? engine::ParseHtmlColor(name->get<std::string>()) : std::nullopt;
            color = parsed ? parsed->ToColor() : engine::Color{0, 0, 0, 0};
        }
    }
    // The colour is kept on the player even when there is no name text to paint yet.
    pcm.usernameColor = color;
    if (pcm.playerName) pcm.playerName->SetColor(color);
}

// Removes pairs whose id is none or unknown to the catalogue. Ids containing "RGBA" are kept
// without a lookup. Afterwards a category that had nothing worn is gone from the outfit, though
// GetSkin still answers none for it.
void AvatarConfig::Validate() {
    const PlayerSkinManager* catalogue = PlayerSkinManager::Instance();
    // Collected first and erased afterwards, because erasing inside the loop would invalidate its
    // iterators.
    std::vector<SkinText> dropped;
    for (const SkinText& id : _skinIds) {
        if (!id) {
            dropped.push_back(id);
        } else if (catalogue != nullptr && id->find("RGBA") == std::string::npos && !catalogue->ContainsSkin(*id)) {
            dropped.push_back(id);
        }
    }
    if (catalogue == nullptr) engine::Log::Error("AvatarConfig: no skin catalogue; only empty ids are dropped");
    for (const SkinText& id : dropped) {
        // Each entry removes the first id equal to it, and a repeated id was collected once per
        // occurrence, so all copies go: none, a, none collects two nones and leaves a.
        const auto at = std::find(_skinIds.begin(), _skinIds.end(), id);
        if (at == _skinIds.end()) continue;
        const auto position = at - _skinIds.begin();
        _skinIds.erase(at);
        // The category at the same position must go with its id, or every later pair would shift
        // by one.
        if (static_cast<std::size_t>(position) < _skinCategories.size()) {
            _skinCategories.erase(_skinCategories.begin() + position);
        }
    }
}
