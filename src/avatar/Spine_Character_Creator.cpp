/*
 * Builds one combined skin from a base skin and a numbered hair skin, puts it on the skeleton of
 * the same object and tints the hair. Start and both stepping methods take the same path,
 * UpdateCharacterSkin and then UpdateColor, and both read activeHairIndex. The order matters
 * because the rebuild ends in the setup pose, which puts slot colours back to their defaults.
 */
#include "avatar/Spine_Character_Creator.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace {

// Zero-based positions in hairSkins, one below the number in the name: index 1 is "Hair/Hair2",
// whose back part is "hair_back/backhair2".
constexpr std::array<std::int32_t, 8> kBackHairIndices = {1, 2, 6, 8, 10, 13, 14, 24};

void Warn(const std::string& message) {
    engine::Log::Warning("Spine_Character_Creator: " + message);
}

void PaintSlot(skeleton::Skeleton& edited, std::string_view name, engine::Color color) {
    if (skeleton::Slot* slot = edited.FindSlot(name)) {
        slot->SetColor(color);
    } else {
        Warn("the skeleton has no slot \"" + std::string(name) + "\"");
    }
}

}  // namespace

std::array<std::string, Spine_Character_Creator::kHairCount> Spine_Character_Creator::HairSkinNames() {
    std::array<std::string, kHairCount> names;
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = "Hair/Hair" + std::to_string(i + 1);
    return names;
}

void Spine_Character_Creator::Awake() {
    animatedSkeleton = gameObject().GetComponent<skeleton::AnimatedSkeleton>();
}

void Spine_Character_Creator::Start() {
    UpdateCharacterSkin();
    UpdateColor(engine::Color::Red());
}

bool Spine_Character_Creator::backHair(std::int32_t hairIndex) const {
    return std::find(kBackHairIndices.begin(), kBackHairIndices.end(), hairIndex) != kBackHairIndices.end();
}

void Spine_Character_Creator::UpdateCharacterSkin() {
    skeleton::AnimatedSkeleton* animated = animatedSkeleton.Get();
    skeleton::Skeleton* edited = animated != nullptr ? animated->skeleton() : nullptr;
    const skeleton::SkeletonData* data = edited != nullptr ? edited->data() : nullptr;
    if (data == nullptr) {
        Warn("no skeleton to edit");
        return;
    }
    auto skin = std::make_shared<skeleton::Skin>(kCharacterSkinName);
    const bool inRange = activeHairIndex >= 0 && static_cast<std::size_t>(activeHairIndex) < hairSkins.size();
    // An index outside the array is logged and the character is still built, with the base skin
    // alone.
    if (!inRange) Warn("no hair " + std::to_string(activeHairIndex));
    const auto add = [&](const std::string& name) {
        if (const auto& part = data->FindSkin(name)) {
            skin->AddSkin(*part);
        } else {
            Warn("the skeleton data has no skin \"" + name + "\"");
        }
    };
    add(baseSkin);
    if (inRange) add(hairSkins[static_cast<std::size_t>(activeHairIndex)]);
    // The member and the skeleton share ownership of one skin, so the pointer is copied here
    // before the next line moves it away.
    characterSkin = skin;
    edited->SetSkin(std::move(skin));
    edited->SetToSetupPose();
}

void Spine_Character_Creator::UpdateColor(engine::Color color) {
    // Kept before the skeleton is looked up, so a colour chosen while there is none is still used
    // by the next Step.
    hairColor = color;
    skeleton::AnimatedSkeleton* animated = animatedSkeleton.Get();
    skeleton::Skeleton* edited = animated != nullptr ? animated->skeleton() : nullptr;
    if (edited == nullptr) {
        Warn("no skeleton to colour");
        return;
    }
    PaintSlot(*edited, "hair", color);
    if (backHair(activeHairIndex)) PaintSlot(*edited, "hair_back", color);
}

void Spine_Character_Creator::Step(int by) {
    activeHairIndex += by;
    // With 27 hairs, stepping on from 26 logs 27 and lands on 0; stepping back from 0 logs -1 and
    // lands on 26.
    engine::Log::Info(std::to_string(activeHairIndex));
    const auto last = static_cast<std::int32_t>(hairSkins.size()) - 1;
    if (activeHairIndex > last) activeHairIndex = 0;
    if (activeHairIndex < 0) activeHairIndex = last;
    UpdateCharacterSkin();
    UpdateColor(hairColor);
}

void Spine_Character_Creator::NextHairSkin() {
    Step(1);
}
void Spine_Character_Creator::PrevHairSkin() {
    Step(-1);
}
