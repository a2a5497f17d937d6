#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Color32.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Slider.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/Skin.h"

// An older avatar editor driven by interface controls: it dresses a skeleton
// from the skeleton's own data, one skin per body part (hair, top, bottom,
// shoes) over the base skin, steps each part through the skins whose names
// carry the part's word, and colours each part's slots from a palette of 17
// colours, each blended toward its light partner by the slider on the same
// object. It neither reads nor writes the stored outfit.
//
// Body parts by index: 0 skin, 1 hair, 2 top, 3 bottom, 4 shoes. A part the
// skeleton data has no skins for is left out of the skin built and does not
// step; a skin or a slot the skeleton lacks is passed over; each is logged.
class Character_Creator_Controller : public engine::Component {
public:
    using SkinNames = std::map<std::int32_t, std::string>;

    static constexpr const char* kGradientColorProperty = "_GradientColor";
    static constexpr const char* kCharacterSkinName = "character-base";
    static constexpr std::int32_t kPaletteSize = 17;

    // Set in the scene.
    engine::Ref<skeleton::AnimatedSkeleton> animatedSkeleton;
    // Receives the chosen palette colour as "_GradientColor".
    engine::Ref<engine::Material> material;
    // Taken from this object at start; none blends nothing.
    engine::Ref<engine::Slider> slider;

    std::string baseSkin = "Bareskin";
    // The skin built last.
    std::shared_ptr<skeleton::Skin> characterSkin;

    // The skin names of each part, keyed 0, 1, 2, ... in the order of the
    // skeleton data, and their numbers.
    SkinNames hair_skins, tops_skins, bottoms_skins, shoes_skins, full_skins;
    std::int32_t hairSkinCount = 0, topsSkinCount = 0, bottomsSkinCount = 0, shoesSkinCount = 0, fullSkinCount = 0;

    // The key worn per part.
    std::int32_t currentHairIndex = 0, currentTopIndex = 0, currentBottomIndex = 0, currentShoeIndex = 0;
    std::int32_t currentFullSkinIndex = 0;

    // The colour applied to each part.
    engine::Color32 currentSkinColor{255, 255, 255, 255}, currentHairColor{255, 255, 255, 255},
        currentTopColor{255, 255, 255, 255}, currentBottomColor{255, 255, 255, 255},
        currentShoeColor{255, 255, 255, 255};

    // The part Next, Previous and the colour controls act on.
    std::int32_t currentBodyIndex = 0;
    // The chosen palette colour and its light partner; white until one is
    // chosen, so that the slider leaves the parts white.
    engine::Color32 currentColor{255, 255, 255, 255}, baseColor{255, 255, 255, 255};

    void SetCurrentBodyIndex(std::int32_t index) { currentBodyIndex = index; }

    // Step the part of currentBodyIndex (1 to 4; any other value does
    // nothing) to its next or previous skin, wrapping at either end, and
    // rebuild the skin.
    void Next();
    void Previous();
    void NextHair();
    void NextTop();
    void NextBottom();
    void NextShoe();
    void PreviousHair();
    void PreviousTop();
    void PreviousBottom();
    void PreviousShoe();

    // Chooses the palette colour of that index (0 to 16; any other index
    // keeps the colour chosen) and gives it to the material, then colours the
    // current part as updateColor does.
    void updateGradientColor(std::int32_t index);
    // Colours the part of currentBodyIndex (0 to 4; any other value does
    // nothing) with the chosen colour blended toward its partner by the
    // slider.
    void updateColor();

    // Without a colour: the chosen colour blended by the slider. Each paints
    // the part's slots and keeps the colour as the part's.
    void updateSkinColor();
    void updateSkinColor(engine::Color32 color);
    void updateHairColor();
    void updateHairColor(engine::Color32 color);
    void updateTopColor();
    void updateTopColor(engine::Color32 color);
    void updateBottomColor();
    void updateBottomColor(engine::Color32 color);
    void updateShoeColor();
    void updateShoeColor(engine::Color32 color);

    void Start() override;

private:
    // Steps the part by one key up or down.
    void Step(std::int32_t bodyIndex, int by);
    // The base skin and every part's worn skin on the skeleton, in the setup
    // pose, with the parts' colours.
    void BuildSkin();
    // The chosen colour blended toward its partner by the slider's value.
    engine::Color32 BlendedColor() const;
    void ApplyPartColor(std::int32_t bodyIndex, engine::Color32 color);
    void PaintPart(std::int32_t bodyIndex) const;
    // Null, logged, while there is no skeleton to edit.
    skeleton::Skeleton* Edited() const;
};
