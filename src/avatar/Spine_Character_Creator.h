#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/Skin.h"

// An older hair-only avatar editor driven by interface controls: the
// skeleton on the same object wears the base skin and one of 27 numbered
// hair skins, in one hair colour, red at start. A skin or slot the skeleton
// lacks is passed over and logged.
class Spine_Character_Creator : public engine::Component {
public:
    static constexpr const char* kCharacterSkinName = "character-base";
    static constexpr std::size_t kHairCount = 27;

    // Taken from this object when it wakes.
    engine::Ref<skeleton::AnimatedSkeleton> animatedSkeleton;
    std::string baseSkin = "Bareskin";
    // "Hair/Hair1" to "Hair/Hair27".
    std::array<std::string, kHairCount> hairSkins = HairSkinNames();
    // The back parts of the hairs that have one; not worn by this editor.
    std::array<std::string, 8> hair_back_Skins = {
        "hair_back/backhair2",  "hair_back/backhair3",  "hair_back/backhair7",  "hair_back/backhair9",
        "hair_back/backhair11", "hair_back/backhair14", "hair_back/backhair15", "hair_back/backhair25"};
    // Index into hairSkins.
    std::int32_t activeHairIndex = 0;
    // The hair colour applied last.
    engine::Color hairColor;
    // The skin built last.
    std::shared_ptr<skeleton::Skin> characterSkin;

    // Step to the next or previous hair (the stepped index is logged before
    // it wraps around), rebuild the skin and colour the hair again.
    void NextHairSkin();
    void PrevHairSkin();
    // The base skin and the active hair on the skeleton, in the setup pose.
    void UpdateCharacterSkin();
    // Colours the slot "hair", and "hair_back" for a hair that has a back
    // part, and keeps the colour.
    void UpdateColor(engine::Color color);
    // Whether the hair of that index has a back part.
    bool backHair(std::int32_t hairIndex) const;
    void UpdateCombinedSkin() {}

    void Awake() override;
    void Start() override;

private:
    static std::array<std::string, kHairCount> HairSkinNames();
    void Step(int by);
};
