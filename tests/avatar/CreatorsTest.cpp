#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "avatar/Character_Creator_Controller.h"
#include "avatar/SetSkeletonColor.h"
#include "avatar/Spine_Character_Creator.h"
#include "platform/engine/Color32.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Material.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UiFixture.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "support/UiTap.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::LogLevel;
using engine::Vector2;

using Names = std::vector<std::string>;

// The slots each part of the outfit creator colours, as the skeleton names
// them.
const Names kSkinSlots = {"head_skin",    "body_skin",     "leftarm_skin",   "lefthand_skin",  "leftfoot_skin",
                          "leftleg_skin", "rightarm_skin", "righthand_skin", "rightfoot_skin", "rightleg_skin"};
const Names kHairSlots = {"hair", "hair_back", "ponytail", "ponytail2"};
const Names kTopSlots = {"bodyShirt", "rightarmSleeve", "leftarmSleeve", "rightarmSleeveShort", "leftarmSleeveShort"};
const Names kBottomSlots = {"hips", "rightlegPant", "leftlegPant", "rightlegShort", "leftlegShort"};
const Names kShoeSlots = {"rightShoe", "leftShoe"};

// The outfit skeleton's skins in the data's order: the slots each dresses
// and the part it is filed under (none: ignored).
struct OutfitSkin {
    const char* name;
    Names slots;
    const char* part;
};
const std::vector<OutfitSkin> kOutfitSkins = {
    {"default", {}, nullptr},
    {"Bareskin", kSkinSlots, nullptr},
    {"Hair/Bob", {"hair"}, "hair"},
    {"Tops/Tee", {"bodyShirt"}, "tops"},
    {"Hair/Long", {"hair", "hair_back"}, "hair"},
    {"Hair Tops/Hood", {"bodyShirt"}, "tops"},
    {"Bottoms/Jeans", {"hips"}, "bottoms"},
    {"Full Skins/Robot Hair", {"body_skin"}, "full"},
    {"Shoes/Boots", kShoeSlots, "shoes"},
    {"Hats/Cap", {"hair"}, nullptr},
    {"Shoes Bottoms/Socks", {"hips"}, "bottoms"},
    {"Hair/Curls", {"hair"}, "hair"},
    {"Shoes/Sandals", kShoeSlots, "shoes"},
    {"Tops/Vest", {"bodyShirt"}, "tops"},
};

// The hairs of the hair creator that have a back part.
const std::set<int> kBackHairs = {1, 2, 6, 8, 10, 13, 14, 24};

std::string Hex(Color color) {
    return engine::ToHtmlStringRGBA(color);
}
std::string Hex(Color32 color) {
    return Hex(color.ToColor());
}

// Skeleton data whose every slot shows, in the setup pose, the attachment
// named after it, white; each skin files an attachment of its own in each of
// its slots.
skeleton::SkeletonData& MakeData(const Names& slotNames, const std::vector<std::pair<std::string, Names>>& skinSlots) {
    std::vector<skeleton::SlotData> slots;
    for (const std::string& name : slotNames) {
        slots.push_back({.name = name, .color = Color::White(), .attachmentName = name});
    }
    std::vector<std::shared_ptr<const skeleton::Skin>> skins;
    for (const auto& [name, dressed] : skinSlots) {
        auto skin = std::make_shared<skeleton::Skin>(name);
        for (const std::string& slot : dressed) {
            const auto index = std::find(slotNames.begin(), slotNames.end(), slot);
            if (index == slotNames.end()) continue;
            skin->SetAttachment(static_cast<int>(index - slotNames.begin()), slot,
                                std::make_shared<skeleton::Attachment>());
        }
        skins.push_back(std::move(skin));
    }
    return engine::Asset::Create<skeleton::SkeletonData>(std::move(slots), std::move(skins));
}

// What the outfit scene leaves out.
struct Lacks {
    Names skins;
    Names slots;
    bool slider;
    bool material;
    bool skeleton;
};
constexpr bool kWith = false;
constexpr bool kWithout = true;

// A test part that paints the slot "hair" white in every update, as an
// animation would.
class HairPainter : public engine::Component {
public:
    engine::Ref<skeleton::AnimatedSkeleton> painted;
    void Update() override {
        if (skeleton::Skeleton* built = painted ? painted->skeleton() : nullptr) {
            built->FindSlot("hair")->SetColor(Color::White());
        }
    }
};

// The creators as a scene holds them: a skeleton in the world and, on one
// canvas, the controls wired to the creator's operations, reached by tapping
// and sliding through the event system.
class CreatorsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Creators");
    }

    // The outfit creator on the slider "Slider" (on "Palette", without
    // one), with the part buttons "Skin" to "Shoes", the steps "Next",
    // "Previous", "NextHair" to "PreviousShoe", the swatches "Swatch0" to
    // "Swatch16", and the skeleton "Character"; started.
    Character_Creator_Controller& BuildOutfitCreator(const Lacks& lacks = {{}, {}, kWith, kWith, kWith}) {
        Names slotNames;
        for (const Names* part : {&kSkinSlots, &kHairSlots, &kTopSlots, &kBottomSlots, &kShoeSlots}) {
            for (const std::string& slot : *part) {
                if (std::find(lacks.slots.begin(), lacks.slots.end(), slot) == lacks.slots.end()) {
                    slotNames.push_back(slot);
                }
            }
        }
        std::vector<std::pair<std::string, Names>> skins;
        for (const OutfitSkin& skin : kOutfitSkins) {
            if (std::find(lacks.skins.begin(), lacks.skins.end(), skin.name) == lacks.skins.end()) {
                skins.emplace_back(skin.name, skin.slots);
            }
        }
        Character(MakeData(slotNames, skins));

        engine::GameObject& palette =
            MakeRect(lacks.slider ? "Palette" : "Slider", *canvas, {0, 0}, {200, 20}).gameObject();
        palette.AddComponent<engine::Image>();
        engine::Slider* slider = lacks.slider ? nullptr : &palette.AddComponent<engine::Slider>();
        auto& creator = palette.AddComponent<Character_Creator_Controller>();
        if (!lacks.skeleton) creator.animatedSkeleton = character;
        if (!lacks.material) {
            material = &engine::Asset::Create<engine::Material>();
            material->SetColor(Character_Creator_Controller::kGradientColorProperty, Color::White());
            creator.material = material;
        }
        if (slider != nullptr) slider->onValueChanged().AddListener([&creator](float) { creator.updateColor(); });

        const char* parts[] = {"Skin", "Hair", "Top", "Bottom", "Shoes"};
        for (int i = 0; i < 5; ++i) {
            Button(parts[i], {-200.0f + 100 * i, 250}).AddListener([&creator, i] { creator.SetCurrentBodyIndex(i); });
        }
        Button("Next", {-50, 200}).AddListener(&creator, &Character_Creator_Controller::Next);
        Button("Previous", {50, 200}).AddListener(&creator, &Character_Creator_Controller::Previous);
        using Step = void (Character_Creator_Controller::*)();
        const std::pair<const char*, Step> steps[] = {
            {"NextHair", &Character_Creator_Controller::NextHair},
            {"NextTop", &Character_Creator_Controller::NextTop},
            {"NextBottom", &Character_Creator_Controller::NextBottom},
            {"NextShoe", &Character_Creator_Controller::NextShoe},
            {"PreviousHair", &Character_Creator_Controller::PreviousHair},
            {"PreviousTop", &Character_Creator_Controller::PreviousTop},
            {"PreviousBottom", &Character_Creator_Controller::PreviousBottom},
            {"PreviousShoe", &Character_Creator_Controller::PreviousShoe},
        };
        for (int i = 0; i < 8; ++i)
            Button(steps[i].first, {-350.0f + 100 * i, 150}).AddListener(&creator, steps[i].second);
        for (int i = 0; i < Character_Creator_Controller::kPaletteSize; ++i) {
            Button("Swatch" + std::to_string(i), {-360.0f + 45 * i, 100}, {40, 40}).AddListener([&creator, i] {
                creator.updateGradientColor(i);
            });
        }
        RunFrames(1);
        return creator;
    }

    // The hair creator on the skeleton "Character" of hair data, with the
    // buttons "NextHairSkin" and "PrevHairSkin"; started. Without data the
    // object has no skeleton.
    Spine_Character_Creator& BuildHairCreator(skeleton::SkeletonData* data) {
        engine::GameObject& object =
            data != nullptr ? Character(*data).gameObject() : engine::GameObject::Create("Character");
        auto& creator = object.AddComponent<Spine_Character_Creator>();
        Button("NextHairSkin", {-50, -150}).AddListener(&creator, &Spine_Character_Creator::NextHairSkin);
        Button("PrevHairSkin", {50, -150}).AddListener(&creator, &Spine_Character_Creator::PrevHairSkin);
        RunFrames(1);
        return creator;
    }

    // The slots of the hair creator: the base skin's "head_skin", "hair" and,
    // unless left out, "hair_back"; "Bareskin" and the numbered hairs up to
    // hairs.
    static skeleton::SkeletonData& HairData(int hairs = 27, bool backSlot = true) {
        Names slots = {"head_skin", "hair"};
        if (backSlot) slots.push_back("hair_back");
        std::vector<std::pair<std::string, Names>> skins = {{"default", {}}, {"Bareskin", {"head_skin"}}};
        for (int i = 1; i <= hairs; ++i) skins.push_back({"Hair/Hair" + std::to_string(i), {"hair"}});
        return MakeData(slots, skins);
    }

    // A skeleton of hair data with the tint on it and the button "Tint"
    // wired to it.
    SetSkeletonColor& BuildTint(Color color, bool setEveryFrame, bool withSkeleton = true) {
        engine::GameObject& object = Character(HairData()).gameObject();
        auto& tint = object.AddComponent<SetSkeletonColor>();
        if (withSkeleton) tint.animatedSkeleton = character;
        tint.color = color;
        tint.setEveryFrame = setEveryFrame;
        Button("Tint", {0, -200}).AddListener(&tint, &SetSkeletonColor::SetColor);
        RunFrames(1);
        return tint;
    }

    // Taps the control of that name.
    void Tap(const std::string& name) {
        engine::GameObject* control = engine::GameObject::Find(name);
        ASSERT_NE(control, nullptr) << "no control " << name;
        EXPECT_EQ(testsupport::TapCentre(*control), control) << name << " took no tap";
    }

    // Presses the slider at one value and drags it to another.
    void Slide(float from, float to) {
        engine::InputDevice::FingerDown(0, SliderPoint(from));
        RunFrames(1);
        engine::InputDevice::FingerMove(0, SliderPoint(to));
        RunFrames(1);
        engine::InputDevice::FingerUp(0);
        RunFrames(1);
    }

public:
    // The skin whose attachment the slot shows; empty for none.
    std::string Shown(const std::string& slotName) const {
        const skeleton::Slot* slot = Built().FindSlot(slotName);
        if (slot == nullptr || !slot->attachment()) return "";
        for (const auto& skin : Built().data()->skins()) {
            for (const skeleton::Skin::Entry& entry : skin->entries()) {
                if (entry.attachment == slot->attachment()) return skin->name();
            }
        }
        return "an attachment of no skin";
    }
    std::string ColorOf(const std::string& slotName) const {
        const skeleton::Slot* slot = Built().FindSlot(slotName);
        return slot != nullptr ? Hex(slot->color()) : "no slot " + slotName;
    }
    // Every slot of the list that the skeleton has, in that colour.
    void ExpectColored(const Names& slots, const std::string& hex) const {
        for (const std::string& slot : slots) {
            if (Built().FindSlot(slot) != nullptr) {
                EXPECT_EQ(ColorOf(slot), hex) << slot;
            }
        }
    }

    skeleton::Skeleton& Built() const { return *character->skeleton(); }

protected:
    engine::Canvas* canvas = nullptr;
    skeleton::AnimatedSkeleton* character = nullptr;
    engine::Material* material = nullptr;

private:
    skeleton::AnimatedSkeleton& Character(skeleton::SkeletonData& data) {
        engine::GameObject& object = engine::GameObject::Create("Character");
        character = &object.AddComponent<skeleton::AnimatedSkeleton>();
        character->skeletonDataAsset = &data;
        character->Initialize();
        return *character;
    }

    engine::Event<>& Button(const std::string& name, Vector2 position, Vector2 size = {90, 40}) {
        engine::Image& face = MakeImage(name, *canvas, position, size);
        return face.gameObject().AddComponent<engine::Button>().onClick();
    }

    Vector2 SliderPoint(float value) const {
        const Vector2 centre = *testsupport::ScreenCentre(*engine::GameObject::Find("Slider"));
        return {centre.x + (value - 0.5f) * 200, centre.y};
    }
};

// The worn skin of each part at start: the first of its skins.
const std::vector<std::pair<std::string, std::string>> kFirstOutfit = {
    {"hair", "Hair/Bob"}, {"bodyShirt", "Tops/Tee"}, {"hips", "Bottoms/Jeans"}, {"rightShoe", "Shoes/Boots"}};

// Skins are filed under the first part word of the filing order their name
// holds, keyed in the data's order, and the first of each part is worn over
// the base skin.
TEST_F(CreatorsTest, SkinsAreFiledUnderTheFirstPartWordTheirNameHolds) {
    Character_Creator_Controller& creator = BuildOutfitCreator();
    const struct {
        const char* part;
        const Character_Creator_Controller::SkinNames& skins;
        std::int32_t count;
    } parts[] = {
        {"hair", creator.hair_skins, creator.hairSkinCount},
        {"tops", creator.tops_skins, creator.topsSkinCount},
        {"bottoms", creator.bottoms_skins, creator.bottomsSkinCount},
        {"shoes", creator.shoes_skins, creator.shoesSkinCount},
        {"full", creator.full_skins, creator.fullSkinCount},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.part);
        Character_Creator_Controller::SkinNames expected;
        for (const OutfitSkin& skin : kOutfitSkins) {
            if (skin.part != nullptr && std::string(skin.part) == part.part) {
                expected[static_cast<std::int32_t>(expected.size())] = skin.name;
            }
        }
        EXPECT_EQ(part.skins, expected);
        EXPECT_EQ(part.count, static_cast<std::int32_t>(expected.size()));
    }

    ASSERT_TRUE(creator.characterSkin);
    EXPECT_EQ(creator.characterSkin->name(), "character-base");
    EXPECT_EQ(Built().skin(), creator.characterSkin);
    for (const auto& [slot, skin] : kFirstOutfit) EXPECT_EQ(Shown(slot), skin) << slot;
    for (const std::string& slot : kSkinSlots) EXPECT_EQ(Shown(slot), "Bareskin") << slot;
    EXPECT_EQ(Shown("leftShoe"), "Shoes/Boots");
    for (const Names* part : {&kSkinSlots, &kHairSlots, &kTopSlots, &kBottomSlots, &kShoeSlots}) {
        ExpectColored(*part, "FFFFFFFF");
    }
}

// Each part steps through its skins by its own buttons and, once chosen,
// by Next and Previous; Previous on the first shows the last, Next on the
// last shows the first, and the other parts keep what they wear.
TEST_F(CreatorsTest, EachPartOfTheOutfitCreatorStepsThroughItsSkinsAndWrapsAround) {
    BuildOutfitCreator();
    struct Row {
        const char* what;
        const char* select;
        const char* next;
        const char* previous;
        std::string slot;
        Names skins;
    };
    const Names hairs = {"Hair/Bob", "Hair/Long", "Hair/Curls"};
    const Names tops = {"Tops/Tee", "Hair Tops/Hood", "Tops/Vest"};
    const Names bottoms = {"Bottoms/Jeans", "Shoes Bottoms/Socks"};
    const Names shoes = {"Shoes/Boots", "Shoes/Sandals"};
    const Row rows[] = {
        {"hair by its buttons", nullptr, "NextHair", "PreviousHair", "hair", hairs},
        {"hair chosen", "Hair", "Next", "Previous", "hair", hairs},
        {"top by its buttons", nullptr, "NextTop", "PreviousTop", "bodyShirt", tops},
        {"top chosen", "Top", "Next", "Previous", "bodyShirt", tops},
        {"bottom by its buttons", nullptr, "NextBottom", "PreviousBottom", "hips", bottoms},
        {"bottom chosen", "Bottom", "Next", "Previous", "hips", bottoms},
        {"shoes by their buttons", nullptr, "NextShoe", "PreviousShoe", "rightShoe", shoes},
        {"shoes chosen", "Shoes", "Next", "Previous", "rightShoe", shoes},
        {"skin chosen: nothing steps", "Skin", "Next", "Previous", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.select != nullptr) Tap(row.select);
        // Previous from the first, then Next once round and one further.
        std::vector<std::pair<const char*, std::size_t>> taps = {{row.previous, 0}, {row.next, 0}};
        if (!row.skins.empty()) {
            taps = {{row.previous, row.skins.size() - 1}};
            for (std::size_t i = 0; i <= row.skins.size(); ++i) taps.emplace_back(row.next, i % row.skins.size());
        }
        for (const auto& [button, shown] : taps) {
            Tap(button);
            for (const auto& [slot, first] : kFirstOutfit) {
                EXPECT_EQ(Shown(slot), slot == row.slot ? row.skins[shown] : first) << "after " << button;
            }
        }
    }
}

// The palette as the swatches give it, with the slider at either end: the
// colour itself, and its partner.
TEST_F(CreatorsTest, EachSwatchGivesItsColourAndTheSliderItsPartner) {
    BuildOutfitCreator();
    const struct {
        const char* colour;
        const char* partner;
    } palette[] = {
        {"432E26FF", "DBC6BDFF"}, {"654031FF", "FBD6C7FF"}, {"7D553BFF", "FFE2C8FF"}, {"956445FF", "FFFFFDFF"},
        {"B8815FFF", "FFFFE4FF"}, {"DEA581FF", "FFFFFFFF"}, {"F0B996FF", "FFFFFFFF"}, {"F8CAABFF", "FFFFFFFF"},
        {"FBD3B9FF", "FFFFFFFF"}, {"B1AEAEFF", "FFFFFFFF"}, {"D63216FF", "FFE7CBFF"}, {"F38302FF", "FFFFB8FF"},
        {"FFD03BFF", "FFFFFFFF"}, {"73BB25FF", "FFFFFFFF"}, {"5697FFFF", "FFFFFFFF"}, {"9673F2FF", "FFFFFFFF"},
        {"ED6CA6FF", "FFFFFFFF"},
    };
    for (std::size_t i = 0; i < std::size(palette); ++i) {
        SCOPED_TRACE("swatch " + std::to_string(i));
        Tap("Swatch" + std::to_string(i));
        ExpectColored(kSkinSlots, palette[i].colour);
        EXPECT_EQ(Hex(material->GetColor("_GradientColor")), palette[i].colour);
        Slide(0.8f, 1.5f);
        ExpectColored(kSkinSlots, palette[i].partner);
        EXPECT_EQ(Hex(material->GetColor("_GradientColor")), palette[i].colour);
        Slide(0.2f, -0.5f);
        ExpectColored(kSkinSlots, palette[i].colour);
    }
    ExpectColored(kHairSlots, "FFFFFFFF");
}

// The slider blends the chosen colour toward its partner, each byte
// truncated: the red pair at half way gives (234, 140, 112, 255). The part
// keeps its colour when it changes skin.
TEST_F(CreatorsTest, TheSliderBlendsTheChosenColourTowardItsPartner) {
    Character_Creator_Controller& creator = BuildOutfitCreator();
    Tap("Hair");
    Tap("Swatch10");
    const struct {
        const char* what;
        float from, to;
        const char* hair;
    } rows[] = {
        {"half way", 0.3f, 0.5f, "EA8C70FF"},
        {"pushed past the right end", 0.8f, 1.5f, "FFE7CBFF"},
        {"three quarters: each byte truncated, not rounded", 0.6f, 0.75f, "F4B99DFF"},
        {"pushed past the left end", 0.2f, -0.5f, "D63216FF"},
        {"half way again", 0.3f, 0.5f, "EA8C70FF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Slide(row.from, row.to);
        ExpectColored(kHairSlots, row.hair);
        EXPECT_EQ(Hex(creator.currentHairColor), row.hair);
        ExpectColored(kSkinSlots, "FFFFFFFF");
        ExpectColored(kTopSlots, "FFFFFFFF");
    }
    Tap("NextHair");
    EXPECT_EQ(Shown("hair"), "Hair/Long");
    ExpectColored(kHairSlots, "EA8C70FF");
}

// A palette index no swatch has keeps the chosen colours and the material;
// only the slider's blend is applied again, to the part chosen now.
TEST_F(CreatorsTest, APaletteIndexOutOfRangeOnlyAppliesTheBlendAgain) {
    Character_Creator_Controller& creator = BuildOutfitCreator();
    Tap("Hair");
    Tap("Swatch10");
    Slide(0.3f, 0.5f);
    const struct {
        std::int32_t index;
        const char* select;
        const Names& slots;
    } rows[] = {{17, "Top", kTopSlots}, {-1, "Bottom", kBottomSlots}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        Tap(row.select);
        ExpectColored(row.slots, "FFFFFFFF");
        creator.updateGradientColor(row.index);
        EXPECT_TRUE(log->Has(LogLevel::Warning,
                             "Character_Creator_Controller: no palette colour " + std::to_string(row.index)));
        ExpectColored(row.slots, "EA8C70FF");
        EXPECT_EQ(Hex(creator.currentColor), "D63216FF");
        EXPECT_EQ(Hex(creator.baseColor), "FFE7CBFF");
        EXPECT_EQ(Hex(material->GetColor("_GradientColor")), "D63216FF");
        ExpectColored(kHairSlots, "EA8C70FF");
        ExpectColored(kSkinSlots, "FFFFFFFF");
    }
}

// What the outfit scene lacks is logged and passed over; everything else
// works.
struct LackCase {
    const char* name;
    Lacks lacks;
    Names taps;
    Names logged;
    // Words no log line holds.
    Names unlogged;
    std::function<void(const CreatorsTest&, const Character_Creator_Controller&)> check;
};
void PrintTo(const LackCase& row, std::ostream* out) {
    *out << row.name;
}

class OutfitCreatorLacksTest : public CreatorsTest, public ::testing::WithParamInterface<LackCase> {};

TEST_P(OutfitCreatorLacksTest, WhatTheSceneLacksIsLoggedAndPassedOver) {
    const LackCase& row = GetParam();
    const Character_Creator_Controller& creator = BuildOutfitCreator(row.lacks);
    for (const std::string& tap : row.taps) Tap(tap);
    for (const std::string& line : row.logged) {
        EXPECT_TRUE(log->Has(LogLevel::Warning, "Character_Creator_Controller: " + line)) << line;
    }
    for (const auto& [level, line] : log->entries()) {
        for (const std::string& word : row.unlogged) EXPECT_EQ(line.find(word), std::string::npos) << line;
    }
    row.check(*this, creator);
}

INSTANTIATE_TEST_SUITE_P(
    Lacks, OutfitCreatorLacksTest,
    ::testing::Values(LackCase{"APartWithoutSkins",
                               {{"Shoes/Boots", "Shoes/Sandals"}, {}, kWith, kWith, kWith},
                               {"NextShoe", "PreviousShoe", "Shoes", "Next", "Previous", "NextHair"},
                               {"the skeleton has no shoes skins", "no shoes skins to step through"},
                               {},
                               [](const CreatorsTest& test, const Character_Creator_Controller& creator) {
                                   EXPECT_EQ(creator.shoesSkinCount, 0);
                                   EXPECT_EQ(creator.currentShoeIndex, 0);
                                   EXPECT_EQ(test.Shown("rightShoe"), "");
                                   EXPECT_EQ(test.Shown("hair"), "Hair/Long");
                               }},
                      LackCase{"TheBaseSkin",
                               {{"Bareskin"}, {}, kWith, kWith, kWith},
                               {"NextHair"},
                               {"the skeleton data has no skin \"Bareskin\""},
                               {},
                               [](const CreatorsTest& test, const Character_Creator_Controller&) {
                                   EXPECT_EQ(test.Shown("head_skin"), "");
                                   EXPECT_EQ(test.Shown("hair"), "Hair/Long");
                               }},
                      LackCase{"SlotsOfTheSkinAndTheShoes",
                               {{}, {"head_skin", "leftShoe", "ponytail2"}, kWith, kWith, kWith},
                               {"Swatch10", "Shoes", "Swatch10", "Hair", "Swatch10"},
                               {"the skeleton has no slot \"head_skin\"", "the skeleton has no slot \"leftShoe\""},
                               {"ponytail2"},
                               [](const CreatorsTest& test, const Character_Creator_Controller&) {
                                   EXPECT_EQ(test.ColorOf("body_skin"), "D63216FF");
                                   EXPECT_EQ(test.ColorOf("rightShoe"), "D63216FF");
                                   EXPECT_EQ(test.ColorOf("ponytail"), "D63216FF");
                               }},
                      LackCase{"TheSlider",
                               {{}, {}, kWithout, kWith, kWith},
                               {"Hair", "Swatch10"},
                               {"no slider on Palette; colours are not blended",
                                "no slider; the palette colour is not blended"},
                               {},
                               [](const CreatorsTest& test, const Character_Creator_Controller& creator) {
                                   EXPECT_EQ(test.ColorOf("hair"), "D63216FF");
                                   EXPECT_EQ(Hex(creator.currentHairColor), "D63216FF");
                               }},
                      LackCase{"TheMaterial",
                               {{}, {}, kWith, kWithout, kWith},
                               {"Swatch10"},
                               {"no material takes the palette colour"},
                               {},
                               [](const CreatorsTest& test, const Character_Creator_Controller&) {
                                   EXPECT_EQ(test.ColorOf("body_skin"), "D63216FF");
                               }},
                      LackCase{"TheSkeleton",
                               {{}, {}, kWith, kWith, kWithout},
                               {"NextHair", "Swatch10", "Hair", "Previous"},
                               {"no skeleton to edit", "no hair skins to step through"},
                               {},
                               [](const CreatorsTest&, const Character_Creator_Controller& creator) {
                                   EXPECT_TRUE(creator.hair_skins.empty());
                                   EXPECT_FALSE(creator.characterSkin);
                                   EXPECT_EQ(Hex(creator.currentSkinColor), "D63216FF");
                               }}),
    [](const ::testing::TestParamInfo<LackCase>& row) { return std::string(row.param.name); });

// The hair creator steps through the 27 numbered hairs, logging the stepped
// index before it wraps, and colours the new hair as the last.
TEST_F(CreatorsTest, TheHairCreatorStepsThroughTheNumberedHairsAndWrapsAround) {
    Spine_Character_Creator& creator = BuildHairCreator(&HairData());
    EXPECT_EQ(Shown("hair"), "Hair/Hair1");
    EXPECT_EQ(Shown("head_skin"), "Bareskin");
    EXPECT_EQ(ColorOf("hair"), "FF0000FF");
    const struct {
        const char* tap;
        const char* logged;
        std::int32_t index;
        const char* hair;
    } rows[] = {
        {"PrevHairSkin", "-1", 26, "Hair/Hair27"},
        {"NextHairSkin", "27", 0, "Hair/Hair1"},
        {"NextHairSkin", "1", 1, "Hair/Hair2"},
        {"PrevHairSkin", "0", 0, "Hair/Hair1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.tap) + " to " + row.hair);
        log->Clear();
        Tap(row.tap);
        EXPECT_EQ(log->entries(), (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Info, row.logged}}));
        EXPECT_EQ(creator.activeHairIndex, row.index);
        EXPECT_EQ(Shown("hair"), row.hair);
        EXPECT_EQ(Shown("head_skin"), "Bareskin");
        EXPECT_EQ(ColorOf("hair"), "FF0000FF");
        EXPECT_EQ(Built().skin(), creator.characterSkin);
    }
}

// The hair colour goes to "hair", and to "hair_back" only for the hairs
// that have a back part: the fourth hair (index 3) colours "hair" alone, the
// second (index 1) both.
TEST_F(CreatorsTest, TheHairCreatorColoursTheBackPartOnlyOfTheHairsThatHaveOne) {
    Spine_Character_Creator& creator = BuildHairCreator(&HairData());
    for (int index = 0; index < 27; ++index) {
        SCOPED_TRACE("hair index " + std::to_string(index));
        ASSERT_EQ(creator.activeHairIndex, index);
        EXPECT_EQ(Shown("hair"), "Hair/Hair" + std::to_string(index + 1));
        EXPECT_EQ(ColorOf("hair"), "FF0000FF");
        EXPECT_EQ(ColorOf("hair_back"), kBackHairs.contains(index) ? "FF0000FF" : "FFFFFFFF");
        Tap("NextHairSkin");
    }
}

// Missing hair skins and a missing "hair_back" slot are logged and passed
// over; without a skeleton the creator still steps.
TEST_F(CreatorsTest, TheHairCreatorPassesOverWhatItsSkeletonLacks) {
    Spine_Character_Creator& creator = BuildHairCreator(&HairData(3, false));
    Tap("NextHairSkin");
    EXPECT_TRUE(log->Has(LogLevel::Warning, "Spine_Character_Creator: the skeleton has no slot \"hair_back\""));
    EXPECT_EQ(ColorOf("hair"), "FF0000FF");
    Tap("NextHairSkin");
    Tap("NextHairSkin");
    EXPECT_TRUE(log->Has(LogLevel::Warning, "Spine_Character_Creator: the skeleton data has no skin \"Hair/Hair4\""));
    EXPECT_EQ(creator.activeHairIndex, 3);
    EXPECT_EQ(Shown("hair"), "");
    EXPECT_EQ(Shown("head_skin"), "Bareskin");
}

TEST_F(CreatorsTest, TheHairCreatorWithoutASkeletonOnlyLogs) {
    Spine_Character_Creator& creator = BuildHairCreator(nullptr);
    EXPECT_TRUE(log->Has(LogLevel::Warning, "Spine_Character_Creator: no skeleton to edit"));
    EXPECT_TRUE(log->Has(LogLevel::Warning, "Spine_Character_Creator: no skeleton to colour"));
    Tap("PrevHairSkin");
    EXPECT_TRUE(log->Has(LogLevel::Info, "-1"));
    EXPECT_EQ(creator.activeHairIndex, 26);
    EXPECT_EQ(Hex(creator.hairColor), "FF0000FF");
}

// The tint colours every slot on request; with setEveryFrame it is put
// back after every frame's updates, over what they painted.
TEST_F(CreatorsTest, TheTintColoursEverySlotOnceOrAfterEveryFrame) {
    const Color teal = Color32{51, 102, 153, 255}.ToColor();
    const struct {
        const char* what;
        bool setEveryFrame;
        const char* beforeTap;
        const char* hairAfterFrame;
    } rows[] = {
        {"once, on request", false, "FFFFFFFF", "FFFFFFFF"},
        {"after every frame", true, "336699FF", "336699FF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        BuildTint(teal, row.setEveryFrame);
        character->gameObject().AddComponent<HairPainter>().painted = character;
        RunFrames(1);
        EXPECT_EQ(ColorOf("head_skin"), row.beforeTap);
        Tap("Tint");
        for (const auto& slot : Built().slots()) {
            if (slot.name() != "hair") {
                EXPECT_EQ(Hex(slot.color()), "336699FF") << slot.name();
            }
        }
        RunFrames(1);
        EXPECT_EQ(ColorOf("hair"), row.hairAfterFrame);
        EXPECT_EQ(ColorOf("head_skin"), "336699FF");
        engine::Destroy(engine::GameObject::Find("Tint"));
        engine::Destroy(&character->gameObject());
        RunFrames(1);
    }
}

// Without a skeleton the tint logs each request, and a missing skeleton
// once while it stays missing.
TEST_F(CreatorsTest, TheTintWithoutASkeletonLogsOnce) {
    BuildTint(Color::Red(), true, false);
    RunFrames(10);
    EXPECT_EQ(log->CountOf("SetSkeletonColor: no skeleton to tint"), 1);
    Tap("Tint");
    Tap("Tint");
    EXPECT_EQ(log->CountOf("SetSkeletonColor: no skeleton to tint"), 3);
}

}  // namespace
