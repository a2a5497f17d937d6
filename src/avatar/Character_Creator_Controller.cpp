/*
 * Runs a character editor on one skeleton: Start files the data's skins by body part, the stepping
 * methods change which skin a part wears, and the colour methods tint the part's slots. A body
 * index is a position in kParts: 0 skin, 1 hair, 2 top, 3 bottom, 4 shoes. That table holds
 * pointers to the controller's members, so one set of helpers serves every part. Stepping needs
 * the counts that Start fills in. A step ends in BuildSkin, which composes the whole skin anew and
 * repaints every part from its stored colour.
 */
#include "avatar/Character_Creator_Controller.h"

#include <array>
#include <span>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace {

using engine::Color32;
using Self = Character_Creator_Controller;

// The two ends of the slider's blend: color shows at 0 and partner at 1.
struct PaletteColor {
    Color32 color;
    Color32 partner;
};

// Takes 0xRRGGBB and gives an opaque colour. Each cast keeps the low eight bits of the shifted
// value: 0x432E26 gives 0x43, 0x2E and 0x26, that is 67, 46 and 38.
constexpr Color32 Rgb(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb),
            255};
}

// The row number is the index updateGradientColor receives, so moving a row changes which colour
// an index picks.
constexpr std::array<PaletteColor, Self::kPaletteSize> kPalette = {{
    {Rgb(0x432E26), Rgb(0xDBC6BD)},  // dark brown
    {Rgb(0x654031), Rgb(0xFBD6C7)},  // dark brown 2
    {Rgb(0x7D553B), Rgb(0xFFE2C8)},  // mid brown
    {Rgb(0x956445), Rgb(0xFFFFFD)},  // mid brown 2
    {Rgb(0xB8815F), Rgb(0xFFFFE4)},  // light brown
    {Rgb(0xDEA581), Rgb(0xFFFFFF)},  // light brown 2
    {Rgb(0xF0B996), Rgb(0xFFFFFF)},  // tan
    {Rgb(0xF8CAAB), Rgb(0xFFFFFF)},  // tan 2
    {Rgb(0xFBD3B9), Rgb(0xFFFFFF)},  // tan 3
    {Rgb(0xB1AEAE), Rgb(0xFFFFFF)},  // grey
    {Rgb(0xD63216), Rgb(0xFFE7CB)},  // red
    {Rgb(0xF38302), Rgb(0xFFFFB8)},  // orange
    {Rgb(0xFFD03B), Rgb(0xFFFFFF)},  // yellow
    {Rgb(0x73BB25), Rgb(0xFFFFFF)},  // green
    {Rgb(0x5697FF), Rgb(0xFFFFFF)},  // blue
    {Rgb(0x9673F2), Rgb(0xFFFFFF)},  // purple
    {Rgb(0xED6CA6), Rgb(0xFFFFFF)},  // pink
}};

constexpr std::array<std::string_view, 10> kSkinSlots = {
    "head_skin",    "body_skin",     "leftarm_skin",   "lefthand_skin",  "leftfoot_skin",
    "leftleg_skin", "rightarm_skin", "righthand_skin", "rightfoot_skin", "rightleg_skin"};
constexpr std::array<std::string_view, 4> kHairSlots = {"hair", "hair_back", "ponytail", "ponytail2"};
constexpr std::array<std::string_view, 5> kTopSlots = {"bodyShirt", "rightarmSleeve", "leftarmSleeve",
                                                       "rightarmSleeveShort", "leftarmSleeveShort"};
constexpr std::array<std::string_view, 5> kBottomSlots = {"hips", "rightlegPant", "leftlegPant", "rightlegShort",
                                                          "leftlegShort"};
constexpr std::array<std::string_view, 2> kShoeSlots = {"rightShoe", "leftShoe"};

// A body part: the skins it steps through (none for the skin part), the key
// worn, its colour and the slots that colour paints. The skeleton is made
// with every slot of a required part; the others are often missing.
struct Part {
    // Used only in warnings.
    const char* name;
    // Null for the skin part, as are count and index; code that follows these three must leave out
    // kSkinPart.
    Self::SkinNames Self::*skins;
    std::int32_t Self::*count;
    std::int32_t Self::*index;
    Color32 Self::*color;
    std::span<const std::string_view> slots;
    // Decides only whether a missing slot is warned about; the slots that exist are painted either
    // way.
    bool slotsRequired;
};

constexpr std::int32_t kSkinPart = 0;
// The order is fixed by the methods below, which pass the positions as plain numbers (NextTop
// steps 2, updateShoeColor paints 4).
const std::array<Part, 5> kParts = {{
    {"skin", nullptr, nullptr, nullptr, &Self::currentSkinColor, kSkinSlots, true},
    {"hair", &Self::hair_skins, &Self::hairSkinCount, &Self::currentHairIndex, &Self::currentHairColor, kHairSlots,
     false},
    {"top", &Self::tops_skins, &Self::topsSkinCount, &Self::currentTopIndex, &Self::currentTopColor, kTopSlots, false},
    {"bottom", &Self::bottoms_skins, &Self::bottomsSkinCount, &Self::currentBottomIndex, &Self::currentBottomColor,
     kBottomSlots, false},
    {"shoes", &Self::shoes_skins, &Self::shoesSkinCount, &Self::currentShoeIndex, &Self::currentShoeColor, kShoeSlots,
     true},
}};

bool IsPart(std::int32_t bodyIndex) {
    return bodyIndex >= 0 && bodyIndex < static_cast<std::int32_t>(kParts.size());
}

// Skins are filed under the first of these words their name contains.
struct Filing {
    std::string_view word;
    Self::SkinNames Self::*skins;
    std::int32_t Self::*count;
};
// The order decides where a name holding two of the words goes: "Tops/Hair Bow" is filed under
// Tops, since that row comes before Hair. Full skins are filed and counted here, but no row of
// kParts steps through them.
const std::array<Filing, 5> kFilings = {{
    {"Full Skins", &Self::full_skins, &Self::fullSkinCount},
    {"Bottoms", &Self::bottoms_skins, &Self::bottomsSkinCount},
    {"Tops", &Self::tops_skins, &Self::topsSkinCount},
    {"Shoes", &Self::shoes_skins, &Self::shoesSkinCount},
    {"Hair", &Self::hair_skins, &Self::hairSkinCount},
}};

void Warn(const std::string& message) {
    engine::Log::Warning("Character_Creator_Controller: " + message);
}

// Adds the data's skin of that name; a name the data lacks adds nothing.
void AddDataSkin(skeleton::Skin& into, const skeleton::SkeletonData& data, const std::string& name) {
    if (const auto& skin = data.FindSkin(name)) {
        into.AddSkin(*skin);
    } else {
        Warn("the skeleton data has no skin \"" + name + "\"");
    }
}

}  // namespace

// Refiles from nothing on each call, so running it again does not number a skin twice.
void Character_Creator_Controller::Start() {
    slider = gameObject().GetComponent<engine::Slider>();
    if (!slider) Warn("no slider on " + gameObject().name() + "; colours are not blended");

    for (const Filing& filing : kFilings) {
        (this->*filing.skins).clear();
        this->*filing.count = 0;
    }
    // Building the skin below reports a missing skeleton.
    const skeleton::AnimatedSkeleton* animated = animatedSkeleton.Get();
    const skeleton::Skeleton* edited = animated != nullptr ? animated->skeleton() : nullptr;
    if (const skeleton::SkeletonData* data = edited != nullptr ? edited->data() : nullptr) {
        for (const auto& skin : data->skins()) {
            if (skin == nullptr) continue;
            for (const Filing& filing : kFilings) {
                if (skin->name().find(filing.word) == std::string::npos) continue;
                // The count doubles as the next free key, so the keys run from 0 to count - 1
                // without gaps. Step relies on this when it wraps around.
                std::int32_t& count = this->*filing.count;
                (this->*filing.skins)[count] = skin->name();
                ++count;
                break;
            }
        }
        // Starts after the skin part, whose count pointer is null. The full skins may be missing
        // without a warning.
        for (std::int32_t i = kSkinPart + 1; i < static_cast<std::int32_t>(kParts.size()); ++i) {
            if (this->*kParts[i].count == 0) Warn(std::string("the skeleton has no ") + kParts[i].name + " skins");
        }
    }
    BuildSkin();
}

// Looks the skeleton up anew on each call and warns each time there is none, so callers only need
// to return on null.
skeleton::Skeleton* Character_Creator_Controller::Edited() const {
    skeleton::AnimatedSkeleton* animated = animatedSkeleton.Get();
    skeleton::Skeleton* edited = animated != nullptr ? animated->skeleton() : nullptr;
    if (edited == nullptr) Warn("no skeleton to edit");
    return edited;
}

// Composes a new skin from baseSkin and then the worn hair, top, bottom and shoes, in the order of
// kParts. Without a skeleton or its data nothing changes, and characterSkin keeps its earlier
// value.
void Character_Creator_Controller::BuildSkin() {
    skeleton::Skeleton* edited = Edited();
    const skeleton::SkeletonData* data = edited != nullptr ? edited->data() : nullptr;
    if (data == nullptr) return;
    auto skin = std::make_shared<skeleton::Skin>(kCharacterSkinName);
    AddDataSkin(*skin, *data, baseSkin);
    for (std::int32_t i = kSkinPart + 1; i < static_cast<std::int32_t>(kParts.size()); ++i) {
        const Part& part = kParts[i];
        // A part without skins is passed over quietly here; a key that matches no filed skin is
        // warned about below, and the rest of the skin is still built.
        if (this->*part.count == 0) continue;
        const SkinNames& names = this->*part.skins;
        const auto worn = names.find(this->*part.index);
        if (worn != names.end()) {
            AddDataSkin(*skin, *data, worn->second);
        } else {
            Warn(std::string("no ") + part.name + " skin " + std::to_string(this->*part.index));
        }
    }
    // Must come before the move on the next line, which leaves the local pointer empty.
    characterSkin = skin;
    edited->SetSkin(std::move(skin));
    edited->SetToSetupPose();
    // Painting comes last, so the slots end up with the parts' colours whatever the setup pose put
    // there.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kParts.size()); ++i) PaintPart(i);
}

// Takes a body index of 1 to 4; the skin part has no count or index to follow. Only the sign of by
// matters: the key moves one place whatever its size.
void Character_Creator_Controller::Step(std::int32_t bodyIndex, int by) {
    const Part& part = kParts[bodyIndex];
    const std::int32_t count = this->*part.count;
    if (count <= 0) {
        Warn(std::string("no ") + part.name + " skins to step through");
        return;
    }
    // A key the scene left out of range comes back to the nearer end.
    const std::int32_t last = count - 1;
    std::int32_t& index = this->*part.index;
    if (by > 0) {
        // Forward, the last key and any key out of range go to 0. With three skins, 0 goes to 1, 2
        // goes to 0, and both -1 and 7 go to 0.
        index = index < 0 || index >= last ? 0 : index + 1;
    } else {
        // Backward, key 0 and any key out of range go to the last one. With three skins, 2 goes to
        // 1, and 0, -1 and 7 all go to 2.
        index = index <= 0 || index > last ? last : index - 1;
    }
    BuildSkin();
}

// Steps the part being edited. The skin part and an index outside kParts do nothing, without a
// warning.
void Character_Creator_Controller::Next() {
    if (currentBodyIndex > kSkinPart && IsPart(currentBodyIndex)) Step(currentBodyIndex, 1);
}
void Character_Creator_Controller::Previous() {
    if (currentBodyIndex > kSkinPart && IsPart(currentBodyIndex)) Step(currentBodyIndex, -1);
}
// This and the other methods named after a part work on that part whatever currentBodyIndex is,
// and leave it unchanged.
void Character_Creator_Controller::NextHair() {
    Step(1, 1);
}
void Character_Creator_Controller::NextTop() {
    Step(2, 1);
}
void Character_Creator_Controller::NextBottom() {
    Step(3, 1);
}
void Character_Creator_Controller::NextShoe() {
    Step(4, 1);
}
void Character_Creator_Controller::PreviousHair() {
    Step(1, -1);
}
void Character_Creator_Controller::PreviousTop() {
    Step(2, -1);
}
void Character_Creator_Controller::PreviousBottom() {
    Step(3, -1);
}
void Character_Creator_Controller::PreviousShoe() {
    Step(4, -1);
}

// Picks a palette row as the two ends of the blend and recolours the current part. An index
// outside the palette is warned about and keeps the earlier pair, yet the part is still repainted
// with it.
void Character_Creator_Controller::updateGradientColor(std::int32_t index) {
    if (index >= 0 && index < kPaletteSize) {
        const PaletteColor& chosen = kPalette[static_cast<std::size_t>(index)];
        currentColor = chosen.color;
        baseColor = chosen.partner;
        if (engine::Material* target = material.Get()) {
            // The material gets the unblended palette colour; the slider's share goes only to the
            // part.
            target->SetColor(kGradientColorProperty, currentColor.ToColor());
        } else {
            Warn("no material takes the palette colour");
        }
    } else {
        Warn("no palette colour " + std::to_string(index));
    }
    updateColor();
}

// Does nothing while currentBodyIndex names no part.
void Character_Creator_Controller::updateColor() {
    if (IsPart(currentBodyIndex)) ApplyPartColor(currentBodyIndex, BlendedColor());
}

// Mixes currentColor towards baseColor by the slider's position. Without a slider the result is
// currentColor itself.
Color32 Character_Creator_Controller::BlendedColor() const {
    float t = 0;
    if (const engine::Slider* blend = slider.Get()) {
        t = blend->normalizedValue();
    } else {
        Warn("no slider; the palette colour is not blended");
    }
    // A NaN counts as 0.
    t = t > 0 ? (t < 1 ? t : 1) : 0;
    // With t held to 0..1 the result stays between the two bytes, so the cast back cannot
    // overflow; it drops the fraction. Halfway between 38 and 189 is 113.5, stored as 113.
    const auto mix = [t](std::uint8_t from, std::uint8_t to) {
        const float blended = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
        return static_cast<std::uint8_t>(blended);
    };
    // Alpha is mixed too; two palette colours are both opaque, so their blend stays at 255.
    return {mix(currentColor.r, baseColor.r), mix(currentColor.g, baseColor.g), mix(currentColor.b, baseColor.b),
            mix(currentColor.a, baseColor.a)};
}

// Stores the colour before painting, because PaintPart reads it from the field. It is kept even
// when there is no skeleton, and a later BuildSkin paints it.
void Character_Creator_Controller::ApplyPartColor(std::int32_t bodyIndex, Color32 color) {
    this->*kParts[bodyIndex].color = color;
    PaintPart(bodyIndex);
}

// Expects a valid body index. A missing slot does not stop the rest from being painted.
void Character_Creator_Controller::PaintPart(std::int32_t bodyIndex) const {
    skeleton::Skeleton* edited = Edited();
    if (edited == nullptr) return;
    const Part& part = kParts[bodyIndex];
    const engine::Color color = (this->*part.color).ToColor();
    for (const std::string_view name : part.slots) {
        if (skeleton::Slot* slot = edited->FindSlot(name)) {
            slot->SetColor(color);
        } else if (part.slotsRequired) {
            Warn("the skeleton has no slot \"" + std::string(name) + "\"");
        }
    }
}

void Character_Creator_Controller::updateSkinColor() {
    ApplyPartColor(0, BlendedColor());
}
// Each overload with a colour uses it as given, alpha included, without reading the slider or the
// palette pair.
void Character_Creator_Controller::updateSkinColor(Color32 color) {
    ApplyPartColor(0, color);
}
void Character_Creator_Controller::updateHairColor() {
    ApplyPartColor(1, BlendedColor());
}
void Character_Creator_Controller::updateHairColor(Color32 color) {
    ApplyPartColor(1, color);
}
void Character_Creator_Controller::updateTopColor() {
    ApplyPartColor(2, BlendedColor());
}
void Character_Creator_Controller::updateTopColor(Color32 color) {
    ApplyPartColor(2, color);
}
void Character_Creator_Controller::updateBottomColor() {
    ApplyPartColor(3, BlendedColor());
}
void Character_Creator_Controller::updateBottomColor(Color32 color) {
    ApplyPartColor(3, color);
}
void Character_Creator_Controller::updateShoeColor() {
    ApplyPartColor(4, BlendedColor());
}
void Character_Creator_Controller::updateShoeColor(Color32 color) {
    ApplyPartColor(4, color);
}
