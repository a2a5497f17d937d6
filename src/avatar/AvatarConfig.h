#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/Color32.h"
#include "platform/json/Member.h"
#include "platform/json/Result.h"
#include "platform/json/Value.h"

namespace skeleton {
class Skeleton;
class Skin;
}  // namespace skeleton

class Player_Controller_Mobile;

// The outfit of one avatar: the skin worn in each category, the colour
// slots, named settings (the name label's colour under "Name") and the
// whole-body full skin. The user's own outfit is kept as its JSON under the
// preference "AvatarConfig"; other players receive its compact form.
class AvatarConfig {
public:
    // A skin id or category name; none where nothing is worn.
    using SkinText = std::optional<std::string>;

    using Color32 = engine::Color32;

    // One colour slot of an outfit. No alpha is stored: every stored colour
    // is opaque.
    struct ColorSerializable {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;

        Color32 GetColor() const { return {r, g, b, 255}; }

        bool operator==(const ColorSerializable&) const = default;

        static constexpr auto members =
            std::tuple{json::Member("r", &ColorSerializable::r), json::Member("g", &ColorSerializable::g),
                       json::Member("b", &ColorSerializable::b)};
    };

    // A category's name is the one used in skin ids and in the outfit.
    enum class SkinCategory : std::int32_t {
        Tops = 0,
        Bottoms = 1,
        Shoes = 2,
        Hats = 3,
        Onepieces = 4,
        Glasses = 5,
        Sunglasses = 6,
        Neck = 7,
        Sets = 8,
    };
    static std::string_view CategoryName(SkinCategory category);

    // The preference that keeps the user's own outfit as its JSON.
    static constexpr const char* kPreferenceKey = "AvatarConfig";

    static constexpr const char* _defaultTop = "Tops/Tee V Neck White";
    static constexpr const char* _defaultBottom = "Bottoms/Pants Denim Black";
    static constexpr const char* _defaultShoes = "Shoes/Sneakers White";
    static constexpr const char* HatAttachmentName = "hat_squishesHair";
    // The compact form's name of the category of whole-body skins; the skin
    // catalogue names it too (its fullSkinCategoryName), and its name holds
    // when there is one.
    static constexpr const char* kFullSkinCategory = "Full Skins";
    // The setting that holds the name label's colour, as HTML colour text.
    static constexpr const char* kNameSetting = "Name";

    // The default skin of each category, in the order SetDefault puts them
    // on; nullptr takes off whatever is worn there.
    struct DefaultItem {
        SkinCategory category;
        const char* skin;
    };
    static constexpr std::array<DefaultItem, 9> _defaultAvatarItems = {{
        {SkinCategory::Tops, _defaultTop},
        {SkinCategory::Bottoms, _defaultBottom},
        {SkinCategory::Shoes, _defaultShoes},
        {SkinCategory::Hats, nullptr},
        {SkinCategory::Sunglasses, nullptr},
        {SkinCategory::Glasses, nullptr},
        {SkinCategory::Neck, nullptr},
        {SkinCategory::Onepieces, nullptr},
        {SkinCategory::Sets, nullptr},
    }};

    // Named settings: an object of texts.
    json::Value playerSettingsDictionary = json::Value::object();
    // Colour slots by index: 0 skin, 1 hair, further ones as the catalogue
    // defines them.
    std::vector<ColorSerializable> colorSerializables;

    // Categories in the order they were first put on, each once; the id at
    // the same position is the skin worn there.
    const std::vector<SkinText>& skinCategories() const { return _skinCategories; }
    const std::vector<SkinText>& skinIds() const { return _skinIds; }

    // Replaces the id of the category's position, or appends the category
    // with the id. A none id keeps the category in place.
    void SetSkin(std::string_view category, SkinText skin);
    // The id worn in the category; none when it is missing or empty.
    SkinText GetSkin(std::string_view category) const;

    // The skin of the catalogue's full-skin category.
    SkinText fullSkin() const { return GetSkin(FullSkinCategory()); }
    void SetFullSkin(SkinText skin) { SetSkin(FullSkinCategory(), std::move(skin)); }
    // The catalogue's full-skin category; kFullSkinCategory while there is
    // no catalogue with its data.
    static std::string_view FullSkinCategory();

    // Takes off the skin of every category not kept (a position without a
    // category too); the categories stay in place with none ids.
    void ClearAllSkins(std::span<const std::string> keepCategories);
    // Some category wears exactly this id.
    bool IsUsingSkin(std::string_view skinName) const;
    // The categories whose ids differ between the two outfits (a category
    // one lacks counts as wearing none there): this outfit's first, then
    // the other's, each once.
    std::vector<SkinText> GetChangedCategories(const AvatarConfig& other) const;

    // The stored colour, opaque; opaque white past the stored colours (so a
    // caller that must know whether a slot is stored compares with
    // colorSerializables' size).
    Color32 GetColor(std::size_t index) const;
    // Stores the colour's r, g and b at the index (its alpha is dropped),
    // first filling the slots before it that are not stored with opaque
    // white.
    void SetColor(std::size_t index, Color32 color);

    // Puts the default item of every category but the excluded one ("" for
    // none) on the target; categories without a default get a none id.
    static void SetDefault(AvatarConfig& target, std::string_view excludeCategory);

    // Puts the outfit on a skeleton: one skin named "character-base" made of
    // the catalogue's default body skins and then each worn id the
    // catalogue knows, in id order, with the hair-squish variants and the
    // "NO_" hiding of the modifiers the worn skins switch on. Returns that
    // skin; the setup pose is left to the caller. Without a catalogue the
    // skeleton wears its data's default skin.
    std::shared_ptr<const skeleton::Skin> ApplySkinsToAnimatedSkeleton(skeleton::Skeleton& target) const;
    // Tints the catalogue's colour slots of each colour index with the
    // outfit's colour there (opaque white past the stored ones).
    void ApplyColorsToAnimatedSkeleton(skeleton::Skeleton& target) const;
    // Gives the player's name label the "Name" setting's colour: white
    // without one, fully transparent for a text that is no colour.
    void ApplyNameColors(Player_Controller_Mobile& pcm) const;
    // Drops every none id and every id the catalogue does not know (ids
    // holding "RGBA" are kept), each with the category at its position.
    // Without a catalogue only none ids are dropped.
    void Validate();
    // The stored form: exactly the members "_skinCategories", "_skinIds",
    // "avatarConfigTextAsset" (always null), "playerSettingsDictionary",
    // "colorSerializables" and "fullSkin", in that order, compact.
    std::string ToJson() const;
    // Reads the stored form: unknown members are ignored and a missing (or
    // null) member keeps an empty outfit's value; "fullSkin" is put on
    // through SetFullSkin when it is there, null too. The text null gives
    // none; a text that is no outfit, or whose categories and ids differ in
    // number, fails with the reader's message.
    static json::Result<std::optional<AvatarConfig>> FromJson(std::string_view text);
    // Keeps the outfit's JSON under the preference "AvatarConfig".
    static void saveAvatarConfig(const AvatarConfig& config);

    // Every id in order, each followed by " : " (a none id by that alone).
    std::string ToString() const;
    // An outfit with lists and settings of its own.
    AvatarConfig Clone() const { return *this; }

    bool operator==(const AvatarConfig&) const = default;

    // The outfit as it crosses the room service (custom type 253): category
    // and skin-id codes in place of their texts, the settings, the colour
    // slots and the full skin. On the wire it is its JSON in ASCII bytes; a
    // member that is none is left out, and a null received keeps the value a
    // fresh record has.
    class AvatarConfigCompact {
    public:
        // The skin-id code of an id without one.
        static constexpr std::uint16_t kNoCode = 65534;

        // The network code of each category the outfits use; part of the
        // wire form.
        struct CategoryCode {
            const char* name;
            std::uint16_t code;
        };
        static constexpr std::array<CategoryCode, 11> CategoryNetworkMap = {{
            {"Tops", 0},
            {"Bottoms", 1},
            {"Hair", 2},
            {"Shoes", 3},
            {kFullSkinCategory, 4},
            {"Onepieces", 5},
            {"Glasses", 6},
            {"Sunglasses", 7},
            {"Neck", 8},
            {"Hats", 9},
            {"Sets", 10},
        }};

        // Category codes, in the outfit's category order.
        std::optional<std::vector<std::uint16_t>> S = std::vector<std::uint16_t>{};
        // Skin-id codes, in the outfit's id order.
        std::optional<std::vector<std::uint16_t>> I = std::vector<std::uint16_t>{};
        // The outfit's settings: an object of texts.
        json::Value P = json::Value::object();
        std::optional<std::vector<ColorSerializable>> C = std::vector<ColorSerializable>{};
        // The full skin, by name.
        std::optional<std::string> F;

        AvatarConfigCompact() = default;
        explicit AvatarConfigCompact(const AvatarConfig& config) { Init(config); }

        // Appends the outfit's categories and the codes of their ids (kNoCode
        // for a none id or one without a code in the item id map) and copies
        // its settings, colours and full skin; for a fresh record. A category
        // without a code is passed over together with its id, so the pairs
        // stay aligned.
        void Init(const AvatarConfig& config);
        // A new outfit: the category of each code, paired by position with
        // the id of its skin code (none for kNoCode or a code this build's
        // map does not know), the settings, colours and then the full skin,
        // put on by name even when its id had no code. Dropped, each with a
        // warning: a pair whose category code this build does not know, a
        // later pair of a category already met (an outfit holds each once),
        // and the pairs past the shorter of S and I.
        AvatarConfig ConvertToAvatarConfig() const;

        bool operator==(const AvatarConfigCompact&) const = default;

        // The most entries a received S, I or C may hold, and the most
        // settings a received P may hold.
        static constexpr std::size_t kMaxEntries = 256;
        static constexpr std::size_t kMaxSettings = 64;

        // The wire form and back, through the network-type serializer.
        // Deserialize throws PhotonSerializer::ReadFailure, naming the member
        // and the fault, for a text that is not a JSON object, a member of
        // another kind, a fraction, a code outside 0..65535, a colour channel
        // outside 0..255, a setting that is not a text, a list of more than
        // kMaxEntries or more than kMaxSettings settings.
        static std::vector<std::uint8_t> Serialize(const AvatarConfigCompact& record);
        static AvatarConfigCompact Deserialize(const std::vector<std::uint8_t>& bytes);

        static constexpr auto members = std::tuple{json::Member("S", &AvatarConfigCompact::S, json::OmitDefault),
                                                   json::Member("I", &AvatarConfigCompact::I, json::OmitDefault),
                                                   json::Member("P", &AvatarConfigCompact::P, json::OmitDefault),
                                                   json::Member("C", &AvatarConfigCompact::C, json::OmitDefault),
                                                   json::Member("F", &AvatarConfigCompact::F, json::OmitDefault)};
    };

private:
    // The catalogue cleans an outfit's ids and categories together.
    friend class PlayerSkinManager;

    std::vector<SkinText> _skinCategories;
    std::vector<SkinText> _skinIds;
};
