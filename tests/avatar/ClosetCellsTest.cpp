#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "avatar/AvatarConfig.h"
#include "avatar/InventoryCell.h"
#include "avatar/InventoryPanel.h"
#include "avatar/PlayerInventoryManager.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/SkinCategorySelector.h"
#include "avatar/Spine_Player_Controller.h"
#include "avatar/TextCategorySelector.h"
#include "platform/engine/Color32.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/Skeleton.h"
#include "player/Player_Controller_Mobile.h"
#include "scenes/Closet.h"
#include "support/ClosetFixture.h"
#include "support/UiTap.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;
// What a skeleton shows: for each slot with an attachment, the skin that
// attachment comes from.
using SlotSkins = std::map<std::string, std::string>;

constexpr const char* kBob = "Hair/Bob";
constexpr const char* kHoodie = "Tops/Hoodie Green";
constexpr const char* kTee = "Tops/Tee V Neck White";
constexpr const char* kRobot = "Full Skins/Robot Suit";

// Outfit0's colours, and the tab faces' pictures as the closet names them.
const Color32 kSkin = scenes::kSkinSwatches[2];
constexpr Color32 kHairColour{200, 30, 60, 255};
constexpr const char* kInactive = "closet_tab_inactive";
constexpr const char* kActive = "closet_tab_active";
constexpr const char* kEquipped = "closet_tab_equipped";
constexpr const char* kInactiveLight = "closet_tab_inactive_light";
constexpr const char* kRequired = "closet_tab_required";

std::string Hex(Color color) {
    return engine::ToHtmlStringRGBA(color);
}
std::string Hex(Color32 color) {
    return Hex(color.ToColor());
}

// The closet over the shipped catalogue, with two owned items beyond the
// starters: a second top and a full skin.
class ClosetCellsTest : public testsupport::ClosetTest {
protected:
    void SetUp() override {
        ClosetTest::SetUp();
        if (HasFatalFailure()) return;
        PlayerInventoryManager::AddInventoryItem("Tops", kHoodie);
        PlayerInventoryManager::AddInventoryItem("Full Skins", kRobot);
    }

    SkinCategorySelector& TabAt(const std::string& path) const {
        auto* tab = At(path).GetComponent<SkinCategorySelector>();
        EXPECT_NE(tab, nullptr) << path << " is no item tab";
        return *tab;
    }

    InventoryCell* CellOf(const std::string& id) const {
        for (const auto& ref : panel->InventoryCells) {
            if (InventoryCell* cell = ref.Get(); cell != nullptr && cell->skinName == id) return cell;
        }
        ADD_FAILURE() << "no cell of " << id << " is drawn";
        return nullptr;
    }

    // The ids of the drawn cells that show their selection mark.
    std::vector<std::string> SelectedCells() const {
        std::vector<std::string> ids;
        for (const auto& ref : panel->InventoryCells) {
            if (const InventoryCell* cell = ref.Get(); cell != nullptr && cell->selected())
                ids.push_back(cell->skinName);
        }
        return ids;
    }

    // Which skin each slot's attachment comes from ("default" for the body
    // skin), found by the attachments the catalogue's skins share.
    SlotSkins ShownBy(const skeleton::Skeleton& rig) const {
        SlotSkins shown;
        for (const skeleton::Slot& slot : rig.slots()) {
            if (!slot.attachment()) continue;
            std::string from = "?";
            if (const auto& body = catalogue->skeletonData->defaultSkin()) {
                for (const auto& entry : body->entries()) {
                    if (entry.attachment == slot.attachment()) from = "default";
                }
            }
            for (const auto& [id, skin] : catalogue->skinIdToSkin) {
                for (const auto& entry : skin->entries()) {
                    if (entry.attachment == slot.attachment()) from = id;
                }
            }
            shown[slot.name()] = from;
        }
        return shown;
    }

    // The picture the tab's face shows, by name.
    static std::string Face(const SkinCategorySelector& tab) {
        const engine::Image* face = tab.displayImage.Get();
        const engine::Sprite* sprite = face != nullptr ? face->sprite() : nullptr;
        return sprite != nullptr ? sprite->name() : "none";
    }

    // Puts an outfit on the own player as the game would before the closet
    // opens.
    void Wear(const AvatarConfig& outfit) {
        renderer->SetAvatarConfig(outfit, false, false);
        RunFrames(1);
    }

    // Outfit0 without the given categories.
    static AvatarConfig Outfit0Without(const std::vector<std::string>& categories) {
        AvatarConfig outfit = Outfit0();
        for (const std::string& category : categories) outfit.SetSkin(category, std::nullopt);
        return outfit;
    }
};

// A cell drawn by a tab tap shows nothing in the frame of the tap and the
// next (its skeleton is shrunk to zero), and from the frame after shows the
// item at the template's size times the tab's scale, moved by the tab's
// translation.
TEST_F(ClosetCellsTest, ANewCellShowsNothingForTwoFramesThenTheItemAtItsScaledSize) {
    struct Row {
        const char* name;
        const char* tab;
        const char* cell;
        float cellSkeletonScale;
        engine::Vector2 cellSkeletonTranslation;
        Vector3 scale;
        Vector3 position;
    };
    // The item cell's skeleton sits 20 up at 90 times; the full-skin cell's
    // at 160 times, 40 lower by its tab's translation.
    const Row rows[] = {
        {"an item cell", "Tabs/Tops", kTee, 1, {0, 0}, {90, 90, 1}, {0, 20, 0}},
        {"a full-skin cell", "Tabs/Full Skins", kRobot, 1, {0, -40}, {160, 160, 1}, {0, -20, 0}},
        {"a tab's own scale and translation", "Tabs/Tops", kTee, 0.5f, {10, 5}, {45, 45, 0.5f}, {10, 25, 0}},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SkinCategorySelector& tab = TabAt(row.tab);
        tab.cellSkeletonScale = row.cellSkeletonScale;
        tab.cellSkeletonTranslation = row.cellSkeletonTranslation;
        ASSERT_TRUE(Tap(row.tab));
        InventoryCell* cell = CellOf(row.cell);
        ASSERT_NE(cell, nullptr);
        engine::Transform& preview = cell->animatedSkeleton->transform();
        EXPECT_EQ(preview.localScale(), Vector3::Zero()) << "in the frame of the tap";
        RunFrames(1);
        EXPECT_EQ(preview.localScale(), Vector3::Zero()) << "in the next frame";
        RunFrames(1);
        EXPECT_EQ(preview.localScale(), row.scale);
        EXPECT_EQ(preview.localPosition(), row.position);
        RunFrames(3);
        EXPECT_EQ(preview.localScale(), row.scale) << "and it stays";
    }
}

// A hair cell (its tab keeps the body) shows the body and the hair and
// nothing else; an item cell of a tab that keeps nothing shows the item
// alone; a full-skin cell shows the whole avatar in the full skin with the
// own hair kept (hair is immune to the full skin) and the other own items
// off. No cell shows the shadow. Cells that show the body take the live
// outfit's colours; the others take the cell colour on the item's slots.
TEST_F(ClosetCellsTest, CellsShowTheirItemWithTheSlotsTheirTabKeeps) {
    struct Row {
        const char* tab;
        const char* cell;
        SlotSkins shown;
        std::map<std::string, std::string> colours;
    };
    const Row rows[] = {
        // As the opening draws them, and drawn again by a tap.
        {nullptr, kBob, {{"body", "default"}, {"hair", kBob}}, {{"body", Hex(kSkin)}, {"hair", Hex(kHairColour)}}},
        {"Tabs/Hair", kBob, {{"body", "default"}, {"hair", kBob}}, {{"body", Hex(kSkin)}, {"hair", Hex(kHairColour)}}},
        {"Tabs/Tops", kTee, {{"top", kTee}}, {{"top", "FFFFFFFF"}}},
        {"Tabs/Tops", kHoodie, {{"top", kHoodie}}, {{"top", "FFFFFFFF"}}},
        {"Tabs/Full Skins",
         kRobot,
         {{"body", "default"}, {"top", kRobot}, {"bottom", kRobot}, {"hat", kRobot}, {"hair", kBob}},
         {{"body", Hex(kSkin)}, {"hair", Hex(kHairColour)}}},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.tab != nullptr ? row.tab : "opened") + " " + row.cell);
        if (row.tab != nullptr) {
            ASSERT_TRUE(Tap(row.tab));
            RunFrames(2);
        }
        InventoryCell* cell = CellOf(row.cell);
        ASSERT_NE(cell, nullptr);
        const skeleton::Skeleton& rig = *cell->animatedSkeleton->skeleton();
        EXPECT_EQ(ShownBy(rig), row.shown);
        EXPECT_EQ(rig.FindSlot("shadow")->attachment(), nullptr);
        for (const auto& [slot, colour] : row.colours) {
            EXPECT_EQ(Hex(rig.FindSlot(slot)->color()), colour) << slot;
        }
    }
}

// Two fingers lifting from one cell in one frame tap it twice at the same
// game time: it counts once (the top goes on, and is not taken off again)
// and is logged once. A tap in a later frame counts again. The panel's own
// tap cool-down is off here, so only the cell's rule is at work.
TEST_F(ClosetCellsTest, TwoTapsOnACellAtOneGameTimeCountOnce) {
    Open();
    ASSERT_TRUE(Tap("Tabs/Tops"));
    panel->cellTapCooldownTime = 0;
    InventoryCell* cell = CellOf(kHoodie);
    ASSERT_NE(cell, nullptr);
    const std::string line = std::string("Tapped cell with skinName \"") + kHoodie + "\"";

    struct Row {
        const char* name;
        std::vector<int> fingers;
        std::optional<std::string> top;
        int logged;
    };
    const Row rows[] = {
        {"two fingers in one frame", {0, 1}, kHoodie, 1},
        {"one finger in a later frame", {0}, std::nullopt, 2},
        {"three fingers in one frame", {0, 1, 2}, kHoodie, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<engine::Vector2> point = testsupport::ScreenCentre(cell->gameObject());
        ASSERT_TRUE(point);
        for (const int finger : row.fingers) engine::InputDevice::FingerDown(finger, *point);
        RunFrames(1);
        for (const int finger : row.fingers) engine::InputDevice::FingerUp(finger);
        RunFrames(1);
        EXPECT_EQ(Live().GetSkin("Tops"), row.top);
        EXPECT_EQ(log->CountOf(line), row.logged);
        RunFrames(1);
    }
}

// The cells' selection marks follow the live outfit: the worn hair is marked
// on opening, a tapped worn item loses the mark, a tapped one takes it from
// the one worn before, a full skin takes the marks of the items it clears
// but the hair (immune to it) stays marked.
TEST_F(ClosetCellsTest, TheSelectionMarkFollowsTheLiveOutfit) {
    struct Row {
        const char* name;
        const char* tab;
        const char* cell;
        std::vector<std::string> selected;
    };
    const Row rows[] = {
        {"opened on the hair", nullptr, nullptr, {kBob}},
        {"the worn hair tapped", nullptr, kBob, {}},
        {"the hair put back on", nullptr, kBob, {kBob}},
        {"on the tops", "Tabs/Tops", nullptr, {kTee}},
        {"another top tapped", nullptr, kHoodie, {kHoodie}},
        {"a full skin put on", "Tabs/Full Skins", kRobot, {kRobot}},
        {"back on the hair tab", "Tabs/Hair", nullptr, {kBob}},
        {"the tops under the full skin", "Tabs/Tops", nullptr, {}},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.tab != nullptr) {
            ASSERT_TRUE(Tap(row.tab));
        }
        if (row.cell != nullptr) {
            ASSERT_TRUE(TapCell(row.cell));
        }
        // Past the panel's tap cool-down.
        RunFor(0.4);
        EXPECT_EQ(SelectedCells(), row.selected);
    }
}

// In body edit a Visited tab is met once it has been selected (from the
// frame after), and stays met; an Equipped tab only by an item or a colour
// other than white, never by a visit; a tab without a requirement always.
// The own player starts with no hair, top, bottoms or shoes, a hair colour of
// white and the skin colour of a swatch.
TEST_F(ClosetCellsTest, VisitedTabsAreMetBySelectionEquippedTabsByAnItemOrAColour) {
    AvatarConfig bare = Outfit0Without({"Hair", "Tops", "Bottoms", "Shoes"});
    bare.colorSerializables = {{kSkin.r, kSkin.g, kSkin.b}};
    Wear(bare);

    const char* const tabs[] = {"SkinColor", "Hair", "Tops", "Bottoms", "Shoes"};
    struct Row {
        const char* name;
        std::function<void()> act;
        std::vector<bool> met;  // in the order of tabs
    };
    const Color32 white{255, 255, 255, 255};
    const Row rows[] = {
        {"opened on the skin colour", [] {}, {true, false, false, false, true}},
        {"tops selected", [&] { ASSERT_TRUE(Tap("BodyEditTabs/Tops")); }, {true, false, true, false, true}},
        // The hair tab puts its first swatch on the white hair.
        {"hair selected", [&] { ASSERT_TRUE(Tap("BodyEditTabs/Hair")); }, {true, true, true, false, true}},
        {"white hair chosen", [&] { panel->ColorChosen(white); }, {true, false, true, false, true}},
        {"a hair put on", [&] { ASSERT_TRUE(TapCell(kBob)); }, {true, true, true, false, true}},
        {"bottoms selected", [&] { ASSERT_TRUE(Tap("BodyEditTabs/Bottoms")); }, {true, true, true, true, true}},
        {"skin colour selected, white chosen",
         [&] {
             ASSERT_TRUE(Tap("BodyEditTabs/SkinColor"));
             panel->ColorChosen(white);
         },
         {false, true, true, true, true}},
    };
    Open(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        RunFrames(1);
        for (std::size_t i = 0; i < std::size(tabs); ++i) {
            EXPECT_EQ(TabAt(std::string("BodyEditTabs/") + tabs[i]).BodyEditExitRequirementSatisfied(), row.met[i])
                << tabs[i];
        }
    }
}

// With the default flash settings, a flash shows the required picture in
// the first 0.05 s of each 0.1 s period, five periods in all, between them
// the tab's normal face, and the normal face from 0.5 s on. Frames of 0.01 s;
// the frames on the period's edges are not judged.
TEST_F(ClosetCellsTest, ARequiredFlashAlternatesFiveTimesInHalfASecond) {
    struct Row {
        const char* name;
        bool bodyEdit;
        const char* tab;
        const char* normal;
    };
    const Row rows[] = {
        {"a regular tab wearing an item", false, "Tabs/Tops", kEquipped},
        {"a body-edit tab wearing nothing", true, "BodyEditTabs/Bottoms", kInactiveLight},
    };
    Wear(Outfit0Without({"Bottoms"}));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open(row.bodyEdit);
        SkinCategorySelector& tab = TabAt(row.tab);
        ASSERT_EQ(Face(tab), row.normal);
        tab.FlashRequired();
        int flashes = 0;
        bool wasRequired = false;
        for (int frame = 1; frame <= 70; ++frame) {
            RunFrames(1, 0.01f);
            const bool required = Face(tab) == kRequired;
            if (required && !wasRequired) ++flashes;
            wasRequired = required;
            const int phase = frame % 10;
            if (frame < 50 && (phase == 0 || phase == 5)) continue;
            const bool expected = frame < 50 && phase < 5;
            EXPECT_EQ(Face(tab), expected ? kRequired : row.normal) << "at " << frame * 10 << " ms";
        }
        EXPECT_EQ(flashes, 5);
        Close();
    }
}

// A tab's face: the active picture while selected, the inactive one with
// nothing worn (the light one in body edit), the equipped one otherwise; its
// icon only with nothing worn; its skeleton the worn item alone in the
// category's colour, at the tab's size, hidden with nothing worn. The skin
// colour tab (no items) shows its coloured icon in the skin colour instead
// of its icon, and so counts as equipped.
TEST_F(ClosetCellsTest, ATabsFaceIconAndSkeletonShowTheCategorysState) {
    struct Row {
        bool bodyEdit;
        const char* tab;
        const char* face;
        bool icon;
        std::optional<std::string> coloredIcon;  // its colour while shown
        SlotSkins shown;                         // empty: the skeleton is hidden
        std::map<std::string, std::string> colours;
    };
    const Row rows[] = {
        {false, "Tabs/Hair", kActive, false, std::nullopt, {{"hair", kBob}}, {{"hair", Hex(kHairColour)}}},
        {false, "Tabs/Tops", kEquipped, false, std::nullopt, {{"top", kTee}}, {{"top", "FFFFFFFF"}}},
        {false, "Tabs/Hats", kInactive, true, std::nullopt, {}, {}},
        {false, "Tabs/Bottoms", kInactive, true, std::nullopt, {}, {}},
        {false, "Tabs/SkinColor", kEquipped, false, Hex(kSkin), {}, {}},
        {true, "BodyEditTabs/SkinColor", kActive, false, Hex(kSkin), {}, {}},
        {true, "BodyEditTabs/Bottoms", kInactiveLight, true, std::nullopt, {}, {}},
        {true, "BodyEditTabs/Tops", kEquipped, false, std::nullopt, {{"top", kTee}}, {}},
    };
    Wear(Outfit0Without({"Bottoms"}));
    for (const bool bodyEdit : {false, true}) {
        Open(bodyEdit);
        for (const Row& row : rows) {
            if (row.bodyEdit != bodyEdit) continue;
            SCOPED_TRACE(row.tab);
            SkinCategorySelector& tab = TabAt(row.tab);
            EXPECT_EQ(Face(tab), row.face);
            EXPECT_EQ(tab.icon->activeSelf(), row.icon);
            const engine::Image* colored = tab.coloredIcon.Get();
            EXPECT_EQ(colored != nullptr && colored->gameObject().activeSelf(), row.coloredIcon.has_value());
            if (row.coloredIcon) {
                EXPECT_EQ(Hex(colored->color()), *row.coloredIcon);
            }
            skeleton::AnimatedSkeleton& preview = *tab.animatedSkeleton;
            EXPECT_EQ(preview.gameObject().activeSelf(), !row.shown.empty());
            if (row.shown.empty()) continue;
            EXPECT_EQ(ShownBy(*preview.skeleton()), row.shown);
            EXPECT_EQ(preview.transform().localScale(), (Vector3{45, 45, 1}));
            for (const auto& [slot, colour] : row.colours) {
                EXPECT_EQ(Hex(preview.skeleton()->FindSlot(slot)->color()), colour) << slot;
            }
        }
        Close();
    }
}

// The skin-colour tab, seen from another tab: a colour other than white
// shows its coloured icon in that colour, hides the icon and gives the
// equipped face; white hides the coloured icon and shows the icon on the
// inactive face.
TEST_F(ClosetCellsTest, TheSkinColourTabShowsItsColourUnlessWhite) {
    struct Row {
        Color32 chosen;
        bool coloured;
        const char* face;
    };
    const Row rows[] = {
        {{255, 255, 255, 255}, false, kInactive},
        {scenes::kSkinSwatches[4], true, kEquipped},
        {{255, 255, 255, 255}, false, kInactive},
    };
    Open();
    SkinCategorySelector& tab = TabAt("Tabs/SkinColor");
    for (const Row& row : rows) {
        SCOPED_TRACE(Hex(row.chosen));
        ASSERT_TRUE(Tap("Tabs/SkinColor"));
        panel->ColorChosen(row.chosen);
        ASSERT_TRUE(Tap("Tabs/Tops"));
        RunFrames(1);
        EXPECT_EQ(Hex(Live().GetColor(0)), Hex(row.chosen));
        EXPECT_EQ(tab.coloredIcon->gameObject().activeSelf(), row.coloured);
        if (row.coloured) {
            EXPECT_EQ(Hex(tab.coloredIcon->color()), Hex(row.chosen));
        }
        EXPECT_EQ(tab.icon->activeSelf(), !row.coloured);
        EXPECT_EQ(Face(tab), row.face);
    }
}

// Taking the worn item off (tapping its cell) leaves the tab's picture of
// it: the tab keeps its skin id, its skeleton still shows the item and, once
// another tab is selected, its face is the equipped one.
TEST_F(ClosetCellsTest, TakingAnItemOffLeavesTheTabsPictureOfIt) {
    struct Row {
        const char* tab;
        const char* category;
        const char* item;
        SlotSkins shown;
    };
    const Row rows[] = {
        {"Tabs/Hair", "Hair", kBob, {{"hair", kBob}}},
        {"Tabs/Tops", "Tops", kTee, {{"top", kTee}}},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tab);
        ASSERT_TRUE(Tap(row.tab));
        ASSERT_TRUE(TapCell(row.item));
        RunFor(0.4);
        ASSERT_EQ(Live().GetSkin(row.category), std::nullopt) << "the item is off";
        ASSERT_TRUE(Tap("Tabs/Shoes"));
        RunFrames(1);
        SkinCategorySelector& tab = TabAt(row.tab);
        EXPECT_EQ(tab.skinId(), std::optional<std::string>(row.item));
        EXPECT_EQ(Face(tab), kEquipped);
        EXPECT_FALSE(tab.icon->activeSelf());
        EXPECT_TRUE(tab.animatedSkeleton->gameObject().activeSelf());
        EXPECT_EQ(ShownBy(*tab.animatedSkeleton->skeleton()), row.shown);
    }
}

// Each opening reads the name colour setting "Name" and writes it back as
// "#RRGGBBAA": missing, it becomes opaque white; other colour forms are
// rewritten; a text that is no colour reads as fully transparent. The name
// tab's label shows the own name in that colour.
TEST_F(ClosetCellsTest, OpeningWritesTheNameColourBackInItsEightDigitForm) {
    struct Row {
        std::optional<std::string> stored;
        const char* written;
    };
    const Row rows[] = {
        {std::nullopt, "#FFFFFFFF"}, {"#00BFFF80", "#00BFFF80"},    {"#f80", "#FF8800FF"},
        {"#FF69B4", "#FF69B4FF"},    {"not a colour", "#00000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored.value_or("none"));
        json::Value& settings = Live().playerSettingsDictionary;
        settings.erase("Name");
        if (row.stored) settings["Name"] = *row.stored;
        Open();
        ASSERT_TRUE(Live().playerSettingsDictionary.contains("Name"));
        EXPECT_EQ(Live().playerSettingsDictionary["Name"], row.written);
        auto& tab = *At("Tabs/Name").GetComponent<TextCategorySelector>();
        EXPECT_EQ("#" + Hex(tab.color()), row.written);
        EXPECT_EQ(tab.colorName->text(), "Ann");
        EXPECT_EQ("#" + Hex(tab.colorName->color()), row.written);
        Close();
    }
}

// A colour chosen while the name tab is selected reaches the setting
// "Name", the tab and its label, and the own player's name colour and name
// label, and nothing else: the hair colour of the item tab selected before
// stays. The name tab's face is active until an item tab is selected; a
// colour chosen then goes to that tab's slot and leaves the name alone.
TEST_F(ClosetCellsTest, TheNameTabsColourReachesTheNameOnly) {
    struct Row {
        const char* tap;
        Color32 chosen;
        const char* name;
        Color32 hair;
        const char* face;
    };
    const Row rows[] = {
        {"Tabs/Name", scenes::kNameSwatches[3], "#00BFFFFF", kHairColour, "closet_name_tab_active"},
        {"Tabs/Name", scenes::kNameSwatches[2], "#FF69B4FF", kHairColour, "closet_name_tab_active"},
        {"Tabs/Hair", scenes::kHairSwatches[1], "#FF69B4FF", scenes::kHairSwatches[1], "closet_name_tab_inactive"},
    };
    Open();
    auto& tab = *At("Tabs/Name").GetComponent<TextCategorySelector>();
    const auto* face = tab.gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(face->sprite()->name(), "closet_name_tab_inactive");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.tap) + " " + Hex(row.chosen));
        ASSERT_TRUE(Tap(row.tap));
        panel->ColorChosen(row.chosen);
        RunFrames(1);
        EXPECT_EQ(Live().playerSettingsDictionary["Name"], row.name);
        const std::string name = std::string(row.name).substr(1);
        EXPECT_EQ(Hex(tab.color()), name);
        EXPECT_EQ(Hex(tab.colorName->color()), name);
        EXPECT_EQ(Hex(mine->usernameColor), name);
        EXPECT_EQ(Hex(mine->playerName->color()), name);
        EXPECT_EQ(Hex(Live().GetColor(1)), Hex(row.hair));
        EXPECT_EQ(face->sprite()->name(), row.face);
    }
}

// Bad scene data is logged with the tab's name and the closet goes on: a
// slot to always show that the skeleton lacks is skipped (the hair cell
// still shows the body), and a default swatch outside the swatches puts no
// colour on (the own hair colour matches none of them), and a swatch layout
// the picker lacks shows no swatches.
TEST_F(ClosetCellsTest, BadTabSettingsAreLoggedWithTheTabsName) {
    struct Row {
        const char* name;
        std::function<void(SkinCategorySelector&)> set;
        const char* logged;
    };
    const Row rows[] = {
        {"an unknown slot",
         [](SkinCategorySelector& tab) {
             tab.slotsToAlwaysShow = {"head", "body"};
         },
         "Hair: no slot \"head\" to always show"},
        {"a swatch past the end", [](SkinCategorySelector& tab) { tab.defaultToColorIndex = 6; },
         "Hair: defaultToColorIndex 6 is not one of its 6 colours"},
        {"a swatch below -1", [](SkinCategorySelector& tab) { tab.defaultToColorIndex = -2; },
         "Hair: defaultToColorIndex -2 is not one of its 6 colours"},
        {"a swatch layout the picker lacks", [](SkinCategorySelector& tab) { tab.colorPickerLayoutIndex = 5; },
         "Hair: the colour picker has no swatch layout 5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SkinCategorySelector& hair = TabAt("Tabs/Hair");
        const std::vector<std::string> keptSlots = hair.slotsToAlwaysShow;
        const int defaultSwatch = hair.defaultToColorIndex;
        const int layout = hair.colorPickerLayoutIndex;
        row.set(hair);
        log->Clear();
        Open();
        EXPECT_TRUE(log->Has(engine::LogLevel::Warning, row.logged));
        EXPECT_EQ(Hex(Live().GetColor(1)), Hex(kHairColour));
        InventoryCell* cell = CellOf(kBob);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(ShownBy(*cell->animatedSkeleton->skeleton()), (SlotSkins{{"body", "default"}, {"hair", kBob}}));
        Close();
        hair.slotsToAlwaysShow = keptSlots;
        hair.defaultToColorIndex = defaultSwatch;
        hair.colorPickerLayoutIndex = layout;
    }
}

}  // namespace
