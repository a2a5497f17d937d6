#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "avatar/InventoryColorPicker.h"
#include "avatar/InventoryColorSlider.h"
#include "avatar/InventoryPanel.h"
#include "avatar/SkinCategorySelector.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Color32.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UIGradient.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/Closet.h"
#include "support/ClosetFixture.h"
#include "support/SoundRecorder.h"
#include "support/UiTap.h"
#include "ui/OnboardingManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupWindow.h"
#include "voice/Agora_Manager.h"
#include "world/RippleColorer.h"
#include "world/RippleLerper.h"
#include "world/SimpleColorLerp.h"

namespace {

using engine::Color;
using engine::Color32;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kTeal{51, 102, 153, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kAlmostWhite{254, 254, 254, 255};

// The closet's colour picker as the closet builder makes it, reached by
// tapping its swatches and dragging its slider.
class InventoryColorPickerTest : public testsupport::ClosetTest {
protected:
    InventoryColorPicker& Picker() const { return *panel->colorPicker; }
    InventoryColorSlider& Shades() const { return *Picker().inventoryColorSlider; }
    engine::Slider& Control() const { return *Shades().slider; }

    SkinCategorySelector& TabAt(const std::string& path) const {
        SkinCategorySelector* tab = At(path).GetComponent<SkinCategorySelector>();
        EXPECT_NE(tab, nullptr) << path << " is no item tab";
        return *tab;
    }

    // Taps the swatch at the index of those shown, a frame after they were
    // made: until the swatches they replace are gone at the end of the frame
    // that made them, the row lays them out behind those.
    bool TapSwatch(std::size_t index) {
        RunFrames(1);
        if (index >= Picker().colorImages.size() || !Picker().colorImages[index]) {
            ADD_FAILURE() << "no swatch " << index << " is shown";
            return false;
        }
        return testsupport::TapCentre(Picker().colorImages[index]->gameObject()) != nullptr;
    }

    // The faces of the swatches shown: true for the swatch marked in use.
    std::vector<bool> Marks() const {
        std::vector<bool> marks;
        for (const auto& image : Picker().colorImages) {
            marks.push_back(image && image->sprite() == Picker().colorSpriteSelected.Get());
        }
        return marks;
    }

    // The screen point of a slider value: the halves' centres stand at 0.25
    // and 0.75.
    engine::Vector2 SliderPoint(float value) const {
        const engine::Vector2 left = *testsupport::ScreenCentre(At("ColorPicker/Shades/Slider/Left"));
        const engine::Vector2 right = *testsupport::ScreenCentre(At("ColorPicker/Shades/Slider/Right"));
        return left + (right - left) * ((value - 0.25f) / 0.5f);
    }

    // Puts a finger on the slider's middle, where its handle stands, moves it
    // through the values a frame each, checking after each frame, and lifts it.
    void Slide(const std::vector<float>& values, const std::function<void(float)>& check = {}) {
        engine::InputDevice::FingerDown(0, SliderPoint(0.5f));
        RunFrames(1);
        for (float value : values) {
            engine::InputDevice::FingerMove(0, SliderPoint(value));
            RunFrames(1);
            if (check) check(value);
        }
        engine::InputDevice::FingerUp(0);
        RunFrames(1);
    }

    // The main camera's sound "change_color", which the fixture lacks.
    static void AddPickSound() {
        engine::GameObject& sounds = *engine::GameObject::Find("Sounds");
        engine::GameObject& pick = engine::GameObject::Create("change_color", &sounds.transform());
        pick.AddComponent<engine::AudioSource>().clip = std::make_shared<engine::AudioClip>("change_color", 0.3f);
    }

    Color32 SkinColour() const { return Live().GetColor(0); }
    Color32 HairColour() const { return Live().GetColor(1); }
};

// The swatch marked in use is the last one equal to the live colour of the
// tab's slot, by the colour equality rule.
TEST_F(InventoryColorPickerTest, TheSwatchInUseIsTheLastOneEqualToTheSelectedColour) {
    Open();
    SkinCategorySelector& tab = TabAt("Tabs/SkinColor");
    struct Row {
        const char* what;
        std::vector<Color32> swatches;
        Color selected;
        int index;
    };
    const Row rows[] = {
        {"no swatches", {}, Color::White(), -1},
        {"no swatch of the colour", {kRed, kTeal}, Color::Blue(), -1},
        {"one swatch of it", {kRed, kTeal, kWhite}, kTeal.ToColor(), 1},
        {"the last of two equal swatches", {kWhite, kRed, kWhite, kTeal}, Color::White(), 2},
        {"a colour within the equality rule of a swatch", {kRed, kTeal}, {0.2f + 1e-6f, 0.4f, 0.6f, 1}, 1},
        {"a byte apart in alpha", {kTeal}, Color32{51, 102, 153, 254}.ToColor(), -1},
        {"a byte apart in red", {kRed}, Color32{254, 0, 0, 255}.ToColor(), -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        tab.availableColors = row.swatches;
        EXPECT_EQ(Picker().DisplayColors(tab, row.selected), row.index);
        // Every swatch of the colour wears the face of the one in use.
        std::vector<bool> marks;
        for (const Color32 swatch : row.swatches) marks.push_back(swatch.ToColor() == row.selected);
        EXPECT_EQ(Marks(), marks);
    }
}

// The three ways an item tab shows: a swatch in use, a remembered swatch and
// slider value put back, nothing at all.
TEST_F(InventoryColorPickerTest, AnItemTabShowsItsSwatchInUseOrWhatItRemembers) {
    const Color32 base1 = scenes::kSkinSwatches[1];
    // The lighter shade of swatch 1 at t = 0.6 of the right half.
    const Color c1 = base1.ToColor();
    const auto light = [](float ch) { return ch > 0.25f ? std::min(1.35f * ch, 1.0f) : ch + 0.3375f; };
    const Color32 lighter1 = Color32::FromColor(Color::Lerp(c1, {light(c1.r), light(c1.g), light(c1.b), 1}, 0.6f));

    struct Row {
        const char* what;
        std::function<void()> before;
        const char* tab;
        std::vector<bool> marks;
        bool sliderShown;
        float sliderValue;
        std::function<Color32()> slot;
        std::function<Color32()> colour;
    };
    const std::vector<Row> rows = {
        {"the live colour is the third swatch",
         [] {},
         "Tabs/SkinColor",
         {false, false, true, false, false, false},
         true,
         0.5f,
         [this] { return SkinColour(); },
         [] { return scenes::kSkinSwatches[2]; }},
        {"swatch 1 and 0.8 remembered",
         [this, base1] {
             ASSERT_TRUE(Tap("Tabs/SkinColor"));
             ASSERT_TRUE(TapSwatch(1));
             Slide({0.6f, 0.7f, 0.8f});
             ASSERT_NEAR(Control().value(), 0.8f, 1e-4f);
             ASSERT_NE(SkinColour(), base1);
             RunFixedSteps(2);
             ASSERT_TRUE(Tap("Tabs/Hair"));
             // Whatever the colour has become meanwhile, the remembered shade
             // is put back.
             Live().SetColor(0, Color32{10, 20, 30, 255});
         },
         "Tabs/SkinColor",
         {false, false, false, false, false, false},
         true,
         0.8f,
         [this] { return SkinColour(); },
         [lighter1] { return lighter1; }},
        {"nothing remembered and no match",
         [] {},
         "Tabs/Hair",
         {false, false, false, false, false, false},
         false,
         0.5f,
         [this] { return HairColour(); },
         [] { return Outfit0().GetColor(1); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Open();
        row.before();
        ASSERT_TRUE(Tap(row.tab));
        EXPECT_EQ(Marks(), row.marks);
        EXPECT_EQ(IsShown("ColorPicker/Shades"), row.sliderShown);
        EXPECT_TRUE(IsShown("ColorPicker/Swatches"));
        EXPECT_FALSE(IsShown("ColorPicker/NameSwatches"));
        if (row.sliderShown) {
            EXPECT_NEAR(Control().value(), row.sliderValue, 1e-4f);
        }
        EXPECT_EQ(row.slot(), row.colour());
        Close();
    }
}

// A slider value remembered for a tab whose swatch was never tapped is not
// put back: the range on the slider is the last tab's, and a shade of it
// would become this tab's colour.
TEST_F(InventoryColorPickerTest, ARememberedSliderValueWithoutASwatchChangesNoColour) {
    Open();
    ASSERT_TRUE(Tap("Tabs/SkinColor"));
    Slide({0.4f, 0.3f});
    RunFixedSteps(2);
    const Color32 shade = SkinColour();
    ASSERT_NE(shade, scenes::kSkinSwatches[2]);
    Live().SetColor(1, scenes::kHairSwatches[0]);
    ASSERT_TRUE(Tap("Tabs/Hair"));
    ASSERT_TRUE(IsShown("ColorPicker/Shades")) << "the hair's range is on the slider";

    ASSERT_TRUE(Tap("Tabs/SkinColor"));
    EXPECT_EQ(Marks(), std::vector<bool>(scenes::kSkinSwatches.size(), false));
    EXPECT_FALSE(IsShown("ColorPicker/Shades"));
    EXPECT_EQ(SkinColour(), shade);
    EXPECT_EQ(HairColour(), scenes::kHairSwatches[0]);
}

// The shade range around a colour, and the slider's two ends handing its
// darkest and lightest shades to the panel.
TEST_F(InventoryColorPickerTest, TheShadeRangeDarkensByFactorAndLightensByFactorOrByAdding) {
    struct Row {
        const char* what;
        Color base;
        Color darkest;
        Color lightest;
    };
    const Row rows[] = {
        {"one full channel", {0.5f, 0.2f, 1.0f, 1}, {0.175f, 0.07f, 1.0f, 1}, {0.675f, 0.5375f, 1.0f, 1}},
        {"every channel dark", {0.1f, 0.0f, 0.25f, 1}, {0.035f, 0.0f, 0.0875f, 1}, {0.4375f, 0.3375f, 0.5875f, 1}},
    };
    Open();
    ASSERT_TRUE(Tap("Tabs/SkinColor"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Shades().DisplayBaseColors(row.base);
        EXPECT_EQ(Shades().uiGradientLeft->color1(), row.darkest);
        EXPECT_EQ(Shades().uiGradientLeft->color2(), row.base);
        EXPECT_EQ(Shades().uiGradientRight->color1(), row.base);
        EXPECT_EQ(Shades().uiGradientRight->color2(), row.lightest);
        EXPECT_EQ(SkinColour(), Color32::FromColor(row.base)) << "centring ends on the colour";

        Slide({0.3f, -0.05f});
        EXPECT_EQ(SkinColour(), Color32::FromColor(row.darkest));
        EXPECT_EQ(Shades().sliderCenterColor->color(), row.darkest);
        Slide({0.7f, 1.05f});
        EXPECT_EQ(SkinColour(), Color32::FromColor(row.lightest));
    }
}

// A white swatch hands opaque white to the panel, and the slider's centring
// leaves (254, 254, 254, 255): every place in a white range gives it.
TEST_F(InventoryColorPickerTest, AWhiteSwatchEndsAt254AndSoDoesEveryPlaceInItsRange) {
    TabAt("Tabs/SkinColor").availableColors.back() = kWhite;
    Open();
    ASSERT_TRUE(Tap("Tabs/SkinColor"));
    ASSERT_TRUE(TapSwatch(5));
    EXPECT_EQ(SkinColour(), kAlmostWhite);
    EXPECT_TRUE(IsShown("ColorPicker/Shades"));
    Slide({0.3f, 0.1f, 0.0f, 0.45f, 0.55f, 0.9f, 1.0f},
          [this](float value) { EXPECT_EQ(SkinColour(), kAlmostWhite) << "at " << value; });

    // The name's white swatch likewise, with no slider shown.
    ASSERT_TRUE(Tap("Tabs/Name"));
    EXPECT_TRUE(IsShown("ColorPicker/NameSwatches"));
    EXPECT_FALSE(IsShown("ColorPicker/Swatches"));
    ASSERT_TRUE(TapSwatch(1));
    ASSERT_TRUE(TapSwatch(0));
    EXPECT_FALSE(IsShown("ColorPicker/Shades"));
    EXPECT_EQ(Live().playerSettingsDictionary.value("Name", ""), "#FEFEFEFF");
    EXPECT_EQ(SkinColour(), kAlmostWhite) << "the name's pick is the name's alone";
}

// The white control chooses opaque white and keeps it: the range, the slider
// and its shade stay as they were.
TEST_F(InventoryColorPickerTest, TheWhiteControlLeavesOpaqueWhiteAndTheRangeAsItWas) {
    Open();
    ASSERT_TRUE(Tap("Tabs/SkinColor"));
    Slide({0.4f, 0.3f});
    const Color left1 = Shades().uiGradientLeft->color1(), left2 = Shades().uiGradientLeft->color2();
    const Color right1 = Shades().uiGradientRight->color1(), right2 = Shades().uiGradientRight->color2();
    const float value = Control().value();
    const Color centre = Shades().sliderCenterColor->color();

    ASSERT_TRUE(Tap("ColorPicker/Shades/White"));
    RunFor(0.5);
    EXPECT_EQ(SkinColour(), kWhite);
    EXPECT_EQ(Shades().uiGradientLeft->color1(), left1);
    EXPECT_EQ(Shades().uiGradientLeft->color2(), left2);
    EXPECT_EQ(Shades().uiGradientRight->color1(), right1);
    EXPECT_EQ(Shades().uiGradientRight->color2(), right2);
    EXPECT_EQ(Control().value(), value);
    EXPECT_EQ(Shades().sliderCenterColor->color(), centre);
}

// White from the white control survives leaving the closet: the stored
// outfit keeps it, and the own player's refresh shows and keeps it. Only a
// colour slot never stored still means the avatar was never finished.
TEST_F(InventoryColorPickerTest, AForcedWhiteSkinIsStoredAndKeptByTheOwnPlayersRefresh) {
    engine::GameObject& popups = engine::GameObject::Create("Popups");
    engine::GameObject& dialog = engine::GameObject::Create("you_need_avatar_dismissable", &popups.transform());
    dialog.AddComponent<PopupWindow>().type = PopupWindow::Type::NonTapOuttable;
    dialog.SetActive(false);
    popups.AddComponent<PopupManager>();
    engine::GameObject::Create("Onboarding").AddComponent<OnboardingManager>();
    RunFrames(1);

    Open();
    ASSERT_TRUE(Tap("Tabs/SkinColor"));
    ASSERT_TRUE(TapSwatch(2));
    ASSERT_TRUE(Tap("ColorPicker/Shades/White"));
    panel->UserWantsExit(true);
    RunFor(0.5);
    ASSERT_FALSE(panel->gameObject().activeSelf());
    const auto read = AvatarConfig::FromJson(engine::Preferences::GetString(AvatarConfig::kPreferenceKey));
    ASSERT_TRUE(read && *read);
    const AvatarConfig& stored = **read;
    ASSERT_EQ(stored.GetColor(0), kWhite);

    mine->RefreshSkin();
    RunFrames(1);
    EXPECT_TRUE(engine::Preferences::HasKey(AvatarConfig::kPreferenceKey));
    EXPECT_EQ(Live().GetColor(0), kWhite);
    EXPECT_EQ(PopupManager::Instance()->curPopup, "");

    AvatarConfig unfinished = stored;
    unfinished.colorSerializables.resize(1);
    AvatarConfig::saveAvatarConfig(unfinished);
    mine->RefreshSkin();
    RunFrames(1);
    EXPECT_FALSE(engine::Preferences::HasKey(AvatarConfig::kPreferenceKey));
    EXPECT_EQ(PopupManager::Instance()->curPopup, "you_need_avatar_dismissable");
}

// A tap: the swatch marked alone, three colour waves a period apart, the
// strong ripple, the overlay flashing halfway to white and "change_color" at
// pitch 1.
TEST_F(InventoryColorPickerTest, ATapMarksTheSwatchAndPlaysItsEffects) {
    AddPickSound();
    testsupport::SoundRecorder recorder;
    Open();
    ASSERT_TRUE(Tap("Tabs/SkinColor"));
    RippleColorer& colorer = *Picker().rippleColorer;
    colorer.waves.clear();

    ASSERT_TRUE(TapSwatch(4));
    const Color c = scenes::kSkinSwatches[4].ToColor();
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, false, true, false}));
    ASSERT_GE(colorer.waves.size(), 3u);
    const float p = colorer.wavePeriod;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(colorer.waves[static_cast<std::size_t>(i)].color, c);
        EXPECT_FLOAT_EQ(colorer.waves[static_cast<std::size_t>(i)].progress, -static_cast<float>(i) * p);
    }
    EXPECT_GT(Picker().rippleLerper->strongTimeLeft, 0);
    const SimpleColorLerp& overlay = *Picker().lightOverlayColorLerp;
    const Color halfway{(c.r + 1) / 2, (c.g + 1) / 2, (c.b + 1) / 2, 1};
    EXPECT_EQ(overlay.activatedColor, halfway);
    EXPECT_EQ(overlay.idleColor, (Color{halfway.r, halfway.g, halfway.b, 0}));
    EXPECT_GT(overlay.progress, 0);
    ASSERT_EQ(recorder.starts.size(), 1u);
    EXPECT_EQ(recorder.starts[0].name, "change_color");
    EXPECT_FLOAT_EQ(recorder.starts[0].pitch, 1.0f);
    EXPECT_EQ(SkinColour(), scenes::kSkinSwatches[4]);
}

// While the user is on voice in a room other than a voice space, a tap plays
// no sound; its colour and effects go on.
TEST_F(InventoryColorPickerTest, ATapIsSilentOnVoiceOutsideVoiceSpaces) {
    AddPickSound();
    struct Row {
        const char* what;
        std::optional<TizmoRoomType> room;
        bool voice;
        bool heard;
    };
    const Row rows[] = {
        {"a room without voice", TizmoRoomType::Dating, false, true},
        {"a room on voice", TizmoRoomType::Dating, true, false},
        {"a voice space on voice", TizmoRoomType::JubbChat, true, true},
        {"no room on voice", std::nullopt, true, true},
    };
    Open();
    ASSERT_TRUE(Tap("Tabs/SkinColor"));
    std::size_t swatch = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<engine::GameObject*> made;
        if (row.room) {
            made.push_back(&engine::GameObject::Create("Pellmoor_Network"));
            made.back()->AddComponent<Pellmoor_Network>().roomType = *row.room;
        }
        made.push_back(&engine::GameObject::Create("Agora_Manager"));
        made.back()->AddComponent<Agora_Manager>().connectionState =
            row.voice ? VoiceConnectionState::Connected : VoiceConnectionState::Disconnected;
        testsupport::SoundRecorder recorder;
        swatch = (swatch + 1) % scenes::kSkinSwatches.size();
        ASSERT_TRUE(TapSwatch(swatch));
        EXPECT_EQ(recorder.starts.size(), row.heard ? 1u : 0u);
        EXPECT_EQ(SkinColour(), scenes::kSkinSwatches[swatch]);
        for (engine::GameObject* object : made) engine::Destroy(object);
        RunFrames(1);
    }
}

// Sliding on and on sends a colour wave at most every 0.25 s, and nudges the
// ripple by the size of each move.
TEST_F(InventoryColorPickerTest, SlidingSendsAColourWaveAtMostEveryQuarterSecond) {
    Open();
    ASSERT_TRUE(Tap("Tabs/SkinColor"));
    RunFor(0.5);
    RippleColorer& colorer = *Picker().rippleColorer;
    colorer.waves.clear();
    Picker().rippleLerper->weakAmountToAdd = 0;

    std::vector<float> values;
    for (int i = 1; i <= 60; ++i) values.push_back(0.5f + 0.4f * std::sin(static_cast<float>(i) * 0.2f));
    std::vector<double> waveTimes;
    Slide(values, [&](float) {
        while (waveTimes.size() < colorer.waves.size()) waveTimes.push_back(engine::Time::time());
    });
    ASSERT_GE(waveTimes.size(), 3u);
    for (std::size_t i = 1; i < waveTimes.size(); ++i) {
        // The cool-down runs out in whole fixed steps; the wave goes with the
        // next move after it.
        EXPECT_GE(waveTimes[i] - waveTimes[i - 1], 0.25 - 1e-4) << "wave " << i;
        EXPECT_LE(waveTimes[i] - waveTimes[i - 1], 0.25 + engine::Time::fixedDeltaTime() + kFrame + 1e-4)
            << "wave " << i;
    }
    EXPECT_GT(Picker().rippleLerper->weakAmountToAdd, 0);
    EXPECT_LE(Picker().rippleLerper->weakAmountToAdd, Picker().rippleLerper->maxWeakRippleToAdd);
}

// What the name tab's picks are remembered under is the name's category: a
// shade left on the hair tab comes back unchanged after a name pick.
TEST_F(InventoryColorPickerTest, NamePicksNeverReachTheHairTab) {
    Open();
    ASSERT_TRUE(Tap("Tabs/Hair"));
    ASSERT_TRUE(TapSwatch(3));
    Slide({0.6f, 0.7f});
    const Color32 shade = HairColour();
    ASSERT_NE(shade, scenes::kHairSwatches[3]);
    RunFixedSteps(2);

    ASSERT_TRUE(Tap("Tabs/Name"));
    ASSERT_TRUE(TapSwatch(1));
    EXPECT_EQ(HairColour(), shade);
    ASSERT_TRUE(Tap("Tabs/Tops"));
    ASSERT_TRUE(Tap("Tabs/Hair"));
    EXPECT_EQ(HairColour(), shade);
    EXPECT_EQ(Live().playerSettingsDictionary.value("Name", ""),
              "#" + engine::ToHtmlStringRGBA(scenes::kNameSwatches[1].ToColor()));
    EXPECT_TRUE(IsShown("ColorPicker/Shades"));
}

// A swatch remembered on one tab of a category that another tab of it does
// not have counts as none there: that tab's default swatch is put on.
TEST_F(InventoryColorPickerTest, ARememberedSwatchBeyondTheTabsSwatchesCountsAsNone) {
    std::vector<Color32>& fewer = TabAt("BodyEditTabs/SkinColor").availableColors;
    fewer.resize(3);
    Open();
    ASSERT_TRUE(Tap("Tabs/SkinColor"));
    ASSERT_TRUE(TapSwatch(5));
    Slide({0.6f});
    RunFixedSteps(2);
    Close();

    Open(true);
    EXPECT_EQ(SkinColour(), scenes::kSkinSwatches[0]);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
}

}  // namespace
