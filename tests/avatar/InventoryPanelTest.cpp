#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Messenger.h"
#include "app/MessengerEvents.h"
#include "app/SceneType.h"
#include "avatar/AvatarConfig.h"
#include "avatar/AvatarData.h"
#include "avatar/InventoryCell.h"
#include "avatar/InventoryPanel.h"
#include "avatar/PlayerInventoryManager.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/SkinCategorySelector.h"
#include "avatar/Spine_Player_Controller.h"
#include "lands/PlayerNftSkinManager.h"
#include "lands/WalletManager.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "player/Player_Controller_Mobile.h"
#include "scenes/Closet.h"
#include "support/ClosetFixture.h"
#include "support/ItemIdMap.h"
#include "support/RoomEntryFixture.h"
#include "support/RoomTap.h"
#include "support/SoundRecorder.h"
#include "support/UiTap.h"
#include "ui/CanvasGroupTransitionExtensions.h"
#include "ui/PopupManager.h"
#include "ui/PopupWindow.h"

namespace {

using engine::Preferences;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Skins = std::map<std::string, AvatarConfig::SkinText>;

constexpr const char* kRobot = "Full Skins/Robot Suit";
constexpr const char* kRacer = "NFT/NFT Sets/Neon Racer";

// The categories the tables check an outfit by.
const std::vector<std::string> kCategories = {"Hair", "Tops", "Bottoms", "Shoes", "Hats", "Full Skins"};

Skins WornIn(const AvatarConfig& outfit) {
    Skins worn;
    for (const std::string& category : kCategories) worn[category] = outfit.GetSkin(category);
    return worn;
}

// The closet of a content scene, with the helpers its tables share.
class InventoryPanelTest : public testsupport::ClosetTest {
protected:
    SkinCategorySelector& TabAt(const std::string& path) const {
        SkinCategorySelector* tab = At(path).GetComponent<SkinCategorySelector>();
        EXPECT_NE(tab, nullptr) << path << " is no item tab";
        return *tab;
    }

    // Puts the outfit on the own player as a scene start does.
    void Wear(const AvatarConfig& outfit) {
        renderer->SetAvatarConfig(outfit, false, false);
        RunFrames(1);
    }

    // Lets the cell-tap cool-down run out.
    void CoolDown() { RunFixedSteps(20); }

    // The regular closet, then the edit-avatar toggle and its popup's edit
    // button, as a user starts over with a new avatar.
    void StartOverFromThePopup() {
        Open();
        ASSERT_TRUE(Tap("EditAvatarToggle"));
        RunFor(0.3);
        ASSERT_TRUE(IsShown("EditAvatarPopup/EditAvatar"));
        ASSERT_TRUE(Tap("EditAvatarPopup/EditAvatar"));
        RunFrames(2);
    }

    static bool Stored() { return Preferences::HasKey(AvatarConfig::kPreferenceKey); }
};

// A closet a scene builds while the own player is dressed hides at its first
// activation and touches nothing (no copy of the outfit, no tab, no cell);
// the next showing opens it on the hair tab with the outfit of that moment.
TEST_F(InventoryPanelTest, TheFirstActivationHidesAndTouchesNothingTheNextShowingOpens) {
    AvatarConfig dressed = Outfit0();
    dressed.SetSkin("Hats", "Hats/Cap");
    Wear(dressed);
    const AvatarConfig before = Live();
    engine::Destroy(&panel->transform().parent()->gameObject());
    RunFrames(1);

    panel = &scenes::BuildCloset();
    RunFrames(1);
    EXPECT_EQ(InventoryPanel::Instance(), panel);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(panel->everEnabledBefore);
    EXPECT_EQ(Live(), before);
    EXPECT_FALSE(panel->_avatarWhenEnabled);
    EXPECT_FALSE(panel->_selectedCategorySelector);
    EXPECT_THAT(CellIds(), IsEmpty());

    Open();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->_selectedCategorySelector.Get(), &TabAt("Tabs/Hair"));
    EXPECT_EQ(panel->_avatarWhenEnabled, before);
    EXPECT_EQ(WornIn(Live()), WornIn(before)) << "opening dresses nothing";
    EXPECT_THAT(CellIds(), ElementsAre("Hair/Bob"));
}

// A regular opening selects the second regular tab (the hair) and shows the
// regular tabs and controls; a body-edit opening selects the first body-edit
// tab (the skin colour) and shows the editor's. A tap at the centre of a tab
// of the other mode, hidden, selects nothing there.
TEST_F(InventoryPanelTest, EachModeOpensOnItsTabWithItsTabsAndControls) {
    struct Row {
        const char* name;
        bool bodyEdit;
        std::string selected;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
        std::string hiddenTab;
    };
    const std::vector<Row> rows = {
        {"regular",
         false,
         "Tabs/Hair",
         {"Tabs/NFT", "Tabs/Tops", "Tabs/SkinColor", "Tabs/Name", "EditAvatarToggle", "BottomPart",
          "BottomPart/CreateHighlighted", "BottomPart/Save"},
         {"BodyEditTabs/SkinColor", "BodyEditTabs/Hair", "BodyEditTabs/Shoes", "CreateTitle", "BottomPart/Create",
          "BottomPart/CancelCreate", "EditAvatarPopup", "PickOneMessage"},
         "BodyEditTabs/Tops"},
        {"body edit",
         true,
         "BodyEditTabs/SkinColor",
         {"BodyEditTabs/SkinColor", "BodyEditTabs/Hair", "BodyEditTabs/Tops", "BodyEditTabs/Bottoms",
          "BodyEditTabs/Shoes", "CreateTitle", "BottomPart", "BottomPart/Create"},
         {"Tabs/NFT", "Tabs/Hair", "Tabs/Name", "EditAvatarToggle", "BottomPart/CancelCreate", "EditAvatarPopup"},
         "Tabs/Tops"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open(row.bodyEdit);
        EXPECT_EQ(panel->bodyEditMode, row.bodyEdit);
        EXPECT_EQ(panel->_selectedCategorySelector.Get(), &TabAt(row.selected));
        const auto& tabs = row.bodyEdit ? panel->skinTypeButtonsBodyEditMode : panel->skinTypeButtons;
        for (const auto& tab : tabs) {
            EXPECT_EQ(tab->highlighted(), tab.Get() == &TabAt(row.selected)) << tab->gameObject().name();
        }
        for (const std::string& path : row.shown) EXPECT_TRUE(IsShown(path)) << path;
        for (const std::string& path : row.hidden) EXPECT_FALSE(IsShown(path)) << path;

        Tap(row.hiddenTab);
        EXPECT_NE(panel->_selectedCategorySelector.Get(), &TabAt(row.hiddenTab));
        EXPECT_FALSE(TabAt(row.hiddenTab).highlighted());
        panel->UserWantsExit(false);
        RunFor(0.5);
        ASSERT_FALSE(panel->gameObject().activeSelf());
    }
}

// Whichever way the closet is left in body edit (an allowed exit, the
// cancel-create control, the fade-out entry, a popup being shown), body
// edit ends with it: the next plain showing is a regular one.
TEST_F(InventoryPanelTest, EveryWayOutEndsBodyEdit) {
    engine::GameObject& popups = engine::GameObject::Create("Popups");
    engine::GameObject& dialog = engine::GameObject::Create("dialog", &popups.transform());
    dialog.AddComponent<PopupWindow>().type = PopupWindow::Type::NonTapOuttable;
    dialog.SetActive(false);
    auto& popupManager = popups.AddComponent<PopupManager>();

    struct Row {
        const char* name;
        std::function<void()> startAndLeave;
    };
    const std::vector<Row> rows = {
        {"an allowed exit",
         [&] {
             Open(true);
             panel->UserWantsExit(false);
         }},
        {"the cancel-create control",
         [&] {
             StartOverFromThePopup();
             ASSERT_TRUE(panel->bodyEditMode);
             ASSERT_TRUE(Tap("BottomPart/CancelCreate"));
         }},
        {"the fade-out entry",
         [&] {
             Open(true);
             panel->FadeOut();
         }},
        {"a popup shown",
         [&] {
             Open(true);
             popupManager.ShowPopup("dialog");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.startAndLeave();
        RunFor(0.5);
        EXPECT_FALSE(panel->gameObject().activeSelf());
        EXPECT_FALSE(panel->bodyEditMode);

        popupManager.ShowPopup("");
        Open();
        EXPECT_TRUE(TabAt("Tabs/Hair").highlighted()) << "the next showing is regular";
        EXPECT_TRUE(IsShown("Tabs/Tops"));
        EXPECT_FALSE(IsShown("BodyEditTabs/Tops"));
        Close();
    }
}

// The grid holds at least the tab's minimum of cells and whole rows of it
// (16 and 4 on the item tabs); skipped ids count there, so a list with a
// retired id gets one cell fewer.
TEST_F(InventoryPanelTest, EmptyCellsPadTheGridToItsMinimumAndWholeRows) {
    std::vector<std::string> eighteen;
    for (int i = 1; i <= 18; ++i) eighteen.push_back("Tops/Tee " + std::to_string(i));
    struct Row {
        const char* name;
        std::vector<std::string> offered;
        std::vector<std::string> drawn;
        testsupport::ClosetTest::GridCells cells;
    };
    const std::vector<Row> rows = {
        {"five ids, one retired",
         {"Tops/Tee V Neck White", "Tops/Tee Retro", "Tops/Hoodie Green", "Tops/Tee 1", "Tops/Tee 2"},
         {"Tops/Tee V Neck White", "Tops/Hoodie Green", "Tops/Tee 1", "Tops/Tee 2"},
         {.items = 4, .empty = 11}},
        {"eighteen ids", eighteen, eighteen, {.items = 18, .empty = 2}},
        {"no ids", {}, {}, {.items = 0, .empty = 16}},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Offer("Tops", row.offered);
        ASSERT_TRUE(Tap("Tabs/Tops"));
        EXPECT_THAT(CellIds(), ElementsAreArray(row.drawn));
        EXPECT_EQ(Grid(), row.cells);
        RunFrames(1);
        EXPECT_EQ(Grid(), row.cells) << "the cells of the last drawing are gone";
    }
}

// Ids the catalogue lists as retired (the shipped "Tops/Tee Retro") or as
// body skins under every outfit are never drawn, even when owned.
TEST_F(InventoryPanelTest, RetiredAndBodyIdsAreNeverDrawn) {
    PlayerInventoryManager::AddInventoryItem("Tops", "Tops/Hoodie Green");
    PlayerInventoryManager::AddInventoryItem("Tops", "Tops/Tee Retro");
    struct Row {
        const char* name;
        std::vector<std::string> bodySkins;
        std::vector<std::string> drawn;
    };
    const std::vector<Row> rows = {
        {"the shipped settings", {"default"}, {"Tops/Tee V Neck White", "Tops/Hoodie Green"}},
        {"an item made a body skin", {"default", "Tops/Hoodie Green"}, {"Tops/Tee V Neck White"}},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        catalogue->defaultSkinNames = row.bodySkins;
        ASSERT_TRUE(Tap("Tabs/Tops"));
        EXPECT_THAT(CellIds(), ElementsAreArray(row.drawn));
        // The three ids listed count for the padding.
        EXPECT_EQ(Grid(),
                  (testsupport::ClosetTest::GridCells{.items = static_cast<int>(row.drawn.size()), .empty = 13}));
    }
}

// Only the grid the tab names shows, and it is what the scroll view scrolls;
// the full-skin tab draws its cells from its own template, two to a row; a
// tab without a category (the skin colour) shows no grid and no cells.
TEST_F(InventoryPanelTest, ATabShowsItsOwnGridAndCellsAndATabWithoutCategoryNone) {
    PlayerInventoryManager::AddInventoryItem("Full Skins", kRobot);
    struct Row {
        const char* tab;
        std::string grid;
        std::string cellTemplate;
        testsupport::ClosetTest::GridCells cells;
    };
    const std::vector<Row> rows = {
        {"Tabs/Tops", "ScrollView/ItemGrid", "InventoryCell", {.items = 1, .empty = 15}},
        {"Tabs/Full Skins", "ScrollView/FullSkinGrid", "FullSkinCell", {.items = 1, .empty = 3}},
        {"Tabs/SkinColor", "", "", {.items = 0, .empty = 0}},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tab);
        ASSERT_TRUE(Tap(row.tab));
        for (const char* grid : {"ScrollView/ItemGrid", "ScrollView/FullSkinGrid"}) {
            EXPECT_EQ(IsShown(grid), row.grid == grid) << grid;
        }
        if (!row.grid.empty()) {
            EXPECT_EQ(panel->scrollRect->content(), At(row.grid).GetComponent<engine::RectTransform>());
        }
        EXPECT_EQ(Grid(), row.cells);
        for (const auto& cell : panel->InventoryCells) {
            EXPECT_EQ(cell->gameObject().name(), row.cellTemplate);
            EXPECT_EQ(cell->gameObject().transform().parent(), &At(row.grid).transform());
        }
        if (row.grid.empty()) {
            EXPECT_THAT(CellIds(), IsEmpty());
        }
    }
}

// The pick-one message shows in body edit on the tabs that ask for it (the
// hair), never in the regular closet.
TEST_F(InventoryPanelTest, ThePickOneMessageShowsInBodyEditOnTheHairTab) {
    struct Row {
        const char* name;
        bool bodyEdit;
        std::string tab;
        bool shown;
    };
    const std::vector<Row> rows = {
        {"regular hair", false, "Tabs/Hair", false},
        {"body-edit skin colour", true, "BodyEditTabs/SkinColor", false},
        {"body-edit hair", true, "BodyEditTabs/Hair", true},
        {"body-edit tops", true, "BodyEditTabs/Tops", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Open(row.bodyEdit);
        ASSERT_TRUE(Tap(row.tab));
        EXPECT_EQ(IsShown("PickOneMessage"), row.shown);
        panel->UserWantsExit(false);
        RunFor(0.5);
    }
}

// On the wallet tab without a connected wallet only the connect control
// shows; it asks the wallet manager. Once "connect_wallet" arrives the
// refresh and save controls show instead; on an item tab only the save
// control shows, and a later "connect_wallet" shows no refresh there.
TEST_F(InventoryPanelTest, TheWalletTabOffersTheConnectControlUntilAWalletIsConnected) {
    auto& wallet = engine::GameObject::Create("WalletManager").AddComponent<WalletManager>();
    struct Row {
        const char* name;
        std::function<void()> act;
        bool connect;
        bool refresh;
        bool save;
        int requests;
    };
    const std::vector<Row> rows = {
        {"the wallet tab", [&] { ASSERT_TRUE(Tap("Tabs/NFT")); }, true, false, false, 0},
        {"the connect control tapped", [&] { ASSERT_TRUE(Tap("BottomPart/ConnectWallet")); }, true, false, false, 1},
        {"\"connect_wallet\"",
         [&] {
             wallet.SetWalletAddress("0xabc");
             Messenger::Broadcast(messenger_events::kConnectWallet, std::string("0xabc"));
         },
         false, true, true, 1},
        {"the refresh control tapped", [&] { ASSERT_TRUE(Tap("BottomPart/RefreshWallet")); }, false, true, true, 2},
        {"an item tab", [&] { ASSERT_TRUE(Tap("Tabs/Tops")); }, false, false, true, 2},
        {"\"connect_wallet\" on an item tab",
         [&] { Messenger::Broadcast(messenger_events::kConnectWallet, std::string("0xabc")); }, false, false, true, 2},
        {"the wallet tab, connected", [&] { ASSERT_TRUE(Tap("Tabs/NFT")); }, false, true, true, 2},
    };
    Open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        EXPECT_EQ(IsShown("BottomPart/ConnectWallet"), row.connect);
        EXPECT_EQ(IsShown("BottomPart/RefreshWallet"), row.refresh);
        EXPECT_EQ(IsShown("BottomPart/Save"), row.save);
        EXPECT_EQ(wallet.connectWalletRequests, row.requests);
    }
}

// A cell below the fold is off the screen, out of a finger's reach;
// dragging the grid up brings it into the view, where a tap puts it on.
TEST_F(InventoryPanelTest, DraggingTheGridBringsACellBelowTheFoldWithinReach) {
    std::vector<std::string> tops;
    for (int i = 1; i <= 24; ++i) tops.push_back("Tops/Tee " + std::to_string(i));
    Offer("Tops", tops);
    Open();
    ASSERT_TRUE(Tap("Tabs/Tops"));
    RunFrames(2);
    EXPECT_FALSE(TapCell("Tops/Tee 24")) << "below the screen";
    EXPECT_NE(Live().GetSkin("Tops"), "Tops/Tee 24");

    const float top = panel->scrollRect->verticalNormalizedPosition();
    Drag({540, 500}, {540, 1150});
    EXPECT_LT(panel->scrollRect->verticalNormalizedPosition(), top) << "scrolled towards the bottom";
    CoolDown();
    EXPECT_TRUE(TapCell("Tops/Tee 24"));
    EXPECT_EQ(Live().GetSkin("Tops"), "Tops/Tee 24");
}

// A cell tap changes the live outfit at once: a worn item comes off (the
// tab keeps its picture of it); a full skin clears all but the immune hair;
// a wallet outfit clears likewise and puts its pieces on; an item over a
// full skin drops it and puts the default items back around the item. The
// tapped cell shows selected when worn, and nothing is stored.
TEST_F(InventoryPanelTest, ACellTapDressesTheLiveOutfitByItsCategory) {
    for (const char* id : {"Tops/Hoodie Green", "Hats/Cap"}) {
        PlayerInventoryManager::AddInventoryItem(std::string(id).substr(0, std::string(id).find('/')), id);
    }
    PlayerInventoryManager::AddInventoryItem("Full Skins", kRobot);
    auto& wallet = engine::GameObject::Create("PlayerNftSkinManager").AddComponent<PlayerNftSkinManager>();
    wallet.StoreOutfits({{kRacer,
                          {std::nullopt,
                           {},
                           {{AvatarConfig::SkinCategory::Tops, "Tops/Hoodie Green"},
                            {AvatarConfig::SkinCategory::Shoes, "Shoes/Ice Skates Pink"}}}}});

    AvatarConfig capped = Outfit0();
    capped.SetSkin("Hats", "Hats/Cap");
    AvatarConfig robot = Outfit0();
    robot.ClearAllSkins(std::vector<std::string>{"Hair"});
    robot.SetFullSkin(kRobot);
    const std::optional<std::string> none;
    struct Row {
        const char* name;
        AvatarConfig start;
        std::string tab;
        std::string cell;
        Skins worn;
        bool selected;
    };
    const std::vector<Row> rows = {
        {"a worn item",
         Outfit0(),
         "Tabs/Tops",
         "Tops/Tee V Neck White",
         {{"Hair", "Hair/Bob"},
          {"Tops", none},
          {"Bottoms", "Bottoms/Pants Denim Black"},
          {"Shoes", "Shoes/Sneakers White"},
          {"Hats", none},
          {"Full Skins", none}},
         false},
        {"an item",
         capped,
         "Tabs/Tops",
         "Tops/Hoodie Green",
         {{"Hair", "Hair/Bob"},
          {"Tops", "Tops/Hoodie Green"},
          {"Bottoms", "Bottoms/Pants Denim Black"},
          {"Shoes", "Shoes/Sneakers White"},
          {"Hats", "Hats/Cap"},
          {"Full Skins", none}},
         true},
        {"a full skin",
         capped,
         "Tabs/Full Skins",
         kRobot,
         {{"Hair", "Hair/Bob"},
          {"Tops", none},
          {"Bottoms", none},
          {"Shoes", none},
          {"Hats", none},
          {"Full Skins", kRobot}},
         true},
        {"a wallet outfit",
         capped,
         "Tabs/NFT",
         kRacer,
         {{"Hair", "Hair/Bob"},
          {"Tops", "Tops/Hoodie Green"},
          {"Bottoms", none},
          {"Shoes", "Shoes/Ice Skates Pink"},
          {"Hats", none},
          {"Full Skins", kRacer}},
         true},
        {"an item over a full skin",
         robot,
         "Tabs/Hats",
         "Hats/Cap",
         {{"Hair", "Hair/Bob"},
          {"Tops", "Tops/Tee V Neck White"},
          {"Bottoms", "Bottoms/Pants Denim Black"},
          {"Shoes", "Shoes/Sneakers White"},
          {"Hats", "Hats/Cap"},
          {"Full Skins", none}},
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Wear(row.start);
        Open();
        ASSERT_TRUE(Tap(row.tab));
        RunFrames(2);
        CoolDown();
        const std::optional<std::string> picture = TabAt(row.tab).skinId();
        ASSERT_TRUE(TapCell(row.cell));
        EXPECT_EQ(WornIn(Live()), row.worn);
        EXPECT_EQ(Live().colorSerializables, Outfit0().colorSerializables);
        for (const auto& cell : panel->InventoryCells) {
            EXPECT_EQ(cell->selected(), cell->skinName == row.cell && row.selected) << cell->skinName;
        }
        if (!row.selected) {
            EXPECT_EQ(TabAt(row.tab).skinId(), picture) << "the tab keeps its picture";
        }
        EXPECT_FALSE(Stored()) << "a tap shows the change locally only";
        Close();
    }
}

// After an accepted cell tap the next is ignored until 0.33 s of fixed
// steps have run.
TEST_F(InventoryPanelTest, ACellTapWithinTheCooldownIsIgnored) {
    PlayerInventoryManager::AddInventoryItem("Tops", "Tops/Hoodie Green");
    struct Row {
        const char* name;
        int fixedSteps;
        bool accepted;
    };
    // A tap takes two frames, one or two fixed steps.
    const std::vector<Row> rows = {
        {"at once", 0, false},
        {"14 fixed steps later", 14, false},
        {"16 fixed steps later", 16, true},
    };
    Open();
    ASSERT_TRUE(Tap("Tabs/Tops"));
    RunFrames(2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Wear(Outfit0());
        CoolDown();
        ASSERT_TRUE(TapCell("Tops/Hoodie Green"));
        ASSERT_EQ(Live().GetSkin("Tops"), "Tops/Hoodie Green");
        RunFixedSteps(row.fixedSteps);
        ASSERT_TRUE(TapCell("Tops/Tee V Neck White"));
        EXPECT_EQ(Live().GetSkin("Tops"), row.accepted ? "Tops/Tee V Neck White" : "Tops/Hoodie Green");
    }
}

// A new user's outfit in the first-avatar editor: leaving is refused while
// a tab's requirement is unmet (exactly the unmet tabs flash, "no_can_do"
// plays, the editor stays open, nothing is stored); the highlighted create
// control shows once every requirement holds, and it leaves the editor and
// stores the outfit.
TEST_F(InventoryPanelTest, TheEditorCannotBeLeftUntilEveryRequirementHolds) {
    Wear(AvatarConfig());
    testsupport::SoundRecorder sounds;
    Open(true);
    const std::vector<std::string> tabs = {"SkinColor", "Hair", "Tops", "Bottoms", "Shoes"};
    EXPECT_FALSE(IsShown("BottomPart/CreateHighlighted"));

    panel->UserWantsExit(true);
    std::map<std::string, bool> flashed;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        for (const std::string& name : tabs) {
            SkinCategorySelector& tab = TabAt("BodyEditTabs/" + name);
            if (tab.displayImage->sprite() == tab.requiredSprite.Get()) flashed[name] = true;
        }
    }
    EXPECT_EQ(flashed, (std::map<std::string, bool>{{"Hair", true}, {"Tops", true}, {"Bottoms", true}}));
    const auto refusals = [&] { return std::count(sounds.lines.begin(), sounds.lines.end(), "no_can_do started"); };
    EXPECT_EQ(refusals(), 1);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_TRUE(panel->bodyEditMode);
    EXPECT_FALSE(Stored());
    RunFor(0.2);
    for (const std::string& name : tabs) {
        SkinCategorySelector& tab = TabAt("BodyEditTabs/" + name);
        EXPECT_NE(tab.displayImage->sprite(), tab.requiredSprite.Get()) << name << " flashes for 0.5 s";
    }

    struct Step {
        const char* name;
        std::function<void()> act;
        bool ready;
    };
    const std::vector<Step> steps = {
        {"the tops visited", [&] { ASSERT_TRUE(Tap("BodyEditTabs/Tops")); }, false},
        {"the bottoms visited", [&] { ASSERT_TRUE(Tap("BodyEditTabs/Bottoms")); }, false},
        {"a hair put on",
         [&] {
             ASSERT_TRUE(Tap("BodyEditTabs/Hair"));
             CoolDown();
             ASSERT_TRUE(TapCell("Hair/Bob"));
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(IsShown("BottomPart/CreateHighlighted"), step.ready);
    }
    EXPECT_EQ(Live().GetSkin("Hair"), "Hair/Bob");
    EXPECT_EQ(Live().GetColor(1), scenes::kHairSwatches[0]) << "the hair tab's first swatch";
    ASSERT_TRUE(Tap("BottomPart/CreateHighlighted"));
    RunFor(0.5);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(panel->bodyEditMode);
    EXPECT_EQ(Preferences::GetString(AvatarConfig::kPreferenceKey), Live().ToJson());
    EXPECT_EQ(refusals(), 1);
}

// Leaving without replication applies the outfit locally and stores
// nothing; with replication (the create control's way) it is stored.
TEST_F(InventoryPanelTest, OnlyAReplicatedExitStoresTheOutfit) {
    PlayerInventoryManager::AddInventoryItem("Tops", "Tops/Hoodie Green");
    for (const bool replicate : {false, true}) {
        SCOPED_TRACE(replicate ? "replicated" : "local");
        Preferences::DeleteKey(AvatarConfig::kPreferenceKey);
        Wear(Outfit0());
        Open();
        ASSERT_TRUE(Tap("Tabs/Tops"));
        CoolDown();
        ASSERT_TRUE(TapCell("Tops/Hoodie Green"));
        panel->UserWantsExit(replicate);
        RunFor(0.5);
        EXPECT_FALSE(panel->gameObject().activeSelf());
        EXPECT_EQ(Live().GetSkin("Tops"), "Tops/Hoodie Green");
        EXPECT_EQ(Stored(), replicate);
        if (replicate) {
            EXPECT_EQ(Preferences::GetString(AvatarConfig::kPreferenceKey), Live().ToJson());
        }
    }
}

// Cancel puts back the outfit of the opening, with the cells' selection,
// and the closet stays open.
TEST_F(InventoryPanelTest, CancelPutsBackTheOutfitOfTheOpening) {
    PlayerInventoryManager::AddInventoryItem("Hats", "Hats/Cap");
    const AvatarConfig opened = Live();
    Open();
    ASSERT_TRUE(Tap("Tabs/Hats"));
    CoolDown();
    ASSERT_TRUE(TapCell("Hats/Cap"));
    ASSERT_EQ(Live().GetSkin("Hats"), "Hats/Cap");

    panel->Cancel();
    EXPECT_EQ(Live(), opened);
    ASSERT_EQ(panel->InventoryCells.size(), 1u);
    EXPECT_FALSE(panel->InventoryCells[0]->selected());
    RunFrames(2);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FALSE(Stored());
}

// On the home island the grids' bottom padding is the reference
// rectangle's height, whole units; elsewhere it is 2.
TEST_F(InventoryPanelTest, TheSceneModeSetsTheGridsBottomPadding) {
    engine::GameObject& reference = engine::GameObject::Create("HomeIslandBottom", &panel->transform());
    auto& rect = engine::RectTransform::Of(reference);
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetSizeDelta({300, 180.7f});
    panel->homeIslandGridLayoutBottomReferenceAndroid = &rect;
    struct Row {
        SceneType type;
        int bottom;
    };
    const std::vector<Row> rows = {{SceneType::HomeIsland, 180},
                                   {SceneType::Regular, 2},
                                   {SceneType::HomeIsland, 180},
                                   {SceneType::LoginScreen, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        panel->SetSceneMode(row.type);
        for (const auto& grid : panel->cellLayouts) {
            EXPECT_EQ(grid->gameObject().GetComponent<engine::GridLayoutGroup>()->padding().bottom, row.bottom)
                << grid->gameObject().name();
        }
    }
}

// The edit-avatar toggle opens its popup; its edit button starts the
// first-avatar editor on a default outfit that keeps the hair and both
// colours, and the cancel-create control puts the outfit back and closes.
TEST_F(InventoryPanelTest, StartingOverFromThePopupResetsTheOutfitAndCancelPutsItBack) {
    PlayerInventoryManager::AddInventoryItem("Tops", "Tops/Hoodie Green");
    PlayerInventoryManager::AddInventoryItem("Hats", "Hats/Cap");
    AvatarConfig dressed = Outfit0();
    dressed.SetSkin("Tops", "Tops/Hoodie Green");
    dressed.SetSkin("Hats", "Hats/Cap");
    Wear(dressed);
    const AvatarConfig before = Live();

    StartOverFromThePopup();
    EXPECT_TRUE(panel->bodyEditMode);
    EXPECT_EQ(WornIn(Live()), (Skins{{"Hair", "Hair/Bob"},
                                     {"Tops", "Tops/Tee V Neck White"},
                                     {"Bottoms", "Bottoms/Pants Denim Black"},
                                     {"Shoes", "Shoes/Sneakers White"},
                                     {"Hats", std::nullopt},
                                     {"Full Skins", std::nullopt}}));
    EXPECT_EQ(Live().GetColor(0), before.GetColor(0));
    EXPECT_EQ(Live().GetColor(1), before.GetColor(1));
    for (const char* path : {"BodyEditTabs/SkinColor", "BodyEditTabs/Tops", "CreateTitle", "BottomPart/CancelCreate"}) {
        EXPECT_TRUE(IsShown(path)) << path;
    }
    for (const char* path : {"Tabs/Hair", "EditAvatarToggle", "EditAvatarPopup"}) EXPECT_FALSE(IsShown(path)) << path;
    EXPECT_TRUE(TabAt("BodyEditTabs/SkinColor").highlighted());
    EXPECT_EQ(TabAt("BodyEditTabs/Tops").skinId(), "") << "the editor's tabs start without pictures";
    EXPECT_FALSE(Stored());

    ASSERT_TRUE(Tap("BottomPart/CancelCreate"));
    EXPECT_EQ(WornIn(Live()), WornIn(before));
    EXPECT_EQ(Live().colorSerializables, before.colorSerializables);
    RunFor(0.5);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(Stored());
}

// The edit-avatar popup covers the cells under it, which take no tap; its
// back button turns the toggle off and hides it, and the closet is as it
// was, its cells within reach again.
TEST_F(InventoryPanelTest, ThePopupCoversTheCellsAndItsBackButtonReturnsToTheCloset) {
    PlayerInventoryManager::AddInventoryItem("Tops", "Tops/Hoodie Green");
    Open();
    ASSERT_TRUE(Tap("Tabs/Tops"));
    const AvatarConfig before = Live();
    ASSERT_TRUE(Tap("EditAvatarToggle"));
    RunFor(0.3);
    EXPECT_TRUE(panel->m_editAvatarToggle->isOn());
    EXPECT_TRUE(IsShown("EditAvatarPopup"));
    EXPECT_FALSE(TapCell("Tops/Hoodie Green")) << "under the popup";
    EXPECT_EQ(Live(), before);

    ASSERT_TRUE(Tap("EditAvatarPopup/Back"));
    EXPECT_FALSE(panel->m_editAvatarToggle->isOn());
    EXPECT_FALSE(IsShown("EditAvatarPopup"));
    EXPECT_FALSE(panel->bodyEditMode);
    EXPECT_EQ(Live(), before);
    EXPECT_TRUE(TabAt("Tabs/Tops").highlighted());
    CoolDown();
    EXPECT_TRUE(TapCell("Tops/Hoodie Green"));
    EXPECT_EQ(Live().GetSkin("Tops"), "Tops/Hoodie Green");
}

// A wallet outfit's cell shows the outfit's picture; worn, the wallet tab
// shows it too and the item tabs show no item. "nft_image_downloaded"
// redraws the cells with the pictures that have arrived.
TEST_F(InventoryPanelTest, WalletOutfitsShowTheirPicturesAndAPictureArrivingRedraws) {
    auto& wallet = engine::GameObject::Create("PlayerNftSkinManager").AddComponent<PlayerNftSkinManager>();
    const std::string ape = "NFT/NFT Sets/Ape 12";
    wallet.StoreOutfits({{kRacer, {std::nullopt, {}, {{AvatarConfig::SkinCategory::Tops, "Tops/Hoodie Green"}}}},
                         {ape, {std::nullopt, {}, {{AvatarConfig::SkinCategory::Hats, "Hats/Cap"}}}}});
    auto& racerPicture = engine::Asset::Create<engine::Sprite>(engine::Vector2{64, 64});
    auto& apePicture = engine::Asset::Create<engine::Sprite>(engine::Vector2{64, 64});
    wallet.OutfitPictureArrived(kRacer, racerPicture);
    Open();
    ASSERT_TRUE(Tap("Tabs/NFT"));
    ASSERT_THAT(CellIds(), ElementsAre(kRacer, ape));
    const auto picture = [&](std::size_t cell) {
        return panel->InventoryCells[cell]->gameObject().GetComponent<engine::Image>()->sprite();
    };
    EXPECT_EQ(picture(0), &racerPicture);
    InventoryCell* before = panel->InventoryCells[1].Get();

    wallet.OutfitPictureArrived(ape, apePicture);
    ASSERT_THAT(CellIds(), ElementsAre(kRacer, ape));
    EXPECT_NE(panel->InventoryCells[1].Get(), before) << "drawn anew";
    EXPECT_EQ(picture(1), &apePicture);

    RunFrames(2);
    CoolDown();
    ASSERT_TRUE(TapCell(kRacer));
    EXPECT_EQ(Live().fullSkin(), kRacer);
    SkinCategorySelector& tab = TabAt("Tabs/NFT");
    EXPECT_EQ(tab.displayImage->sprite(), &racerPicture);
    EXPECT_FALSE(tab.icon->activeSelf());
    EXPECT_EQ(TabAt("Tabs/Tops").skinId(), std::nullopt);
    EXPECT_EQ(TabAt("Tabs/Hair").skinId(), std::nullopt);
}

// Once the closet is gone, neither of its event-bus names reaches it.
TEST_F(InventoryPanelTest, AfterTeardownTheBusNamesReachNoCloset) {
    Open();
    EXPECT_TRUE(Messenger::HasListener(messenger_events::kNftImageDownloaded));
    EXPECT_TRUE(Messenger::HasListener(messenger_events::kConnectWallet));
    engine::Destroy(&panel->transform().parent()->gameObject());
    RunFrames(1);
    EXPECT_FALSE(Messenger::HasListener(messenger_events::kNftImageDownloaded));
    EXPECT_FALSE(Messenger::HasListener(messenger_events::kConnectWallet));
    Messenger::Broadcast(messenger_events::kNftImageDownloaded, MessengerMode::DONT_REQUIRE_LISTENER);
    Messenger::Broadcast(messenger_events::kConnectWallet, std::string("0xabc"), MessengerMode::DONT_REQUIRE_LISTENER);
    RunFrames(1);
}

// A colour chosen while the name tab is selected goes to the name alone:
// the last item tab (the hair, with its colour slot) keeps its colour. On
// the hair tab the colour goes to the hair and the name keeps its own.
TEST_F(InventoryPanelTest, AColourChosenOnTheNameTabGoesToTheNameOnly) {
    const engine::Color32 chosen = scenes::kNameSwatches[3];
    struct Row {
        const char* name;
        std::vector<std::string> taps;
        engine::Color32 hair;
        engine::Color nameColor;
        std::string nameSetting;
    };
    // The name tab writes opaque white under "Name" when it shows first.
    const std::vector<Row> rows = {
        {"the name tab after the hair tab",
         {"Tabs/Hair", "Tabs/Name"},
         Outfit0().GetColor(1),
         chosen.ToColor(),
         "#00BFFFFF"},
        {"the hair tab", {"Tabs/Hair"}, chosen, engine::Color::White(), "#FFFFFFFF"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Wear(Outfit0());
        mine->usernameColor = engine::Color::White();
        Open();
        for (const std::string& tab : row.taps) ASSERT_TRUE(Tap(tab));
        panel->ColorChosen(chosen);
        EXPECT_EQ(Live().GetColor(1), row.hair);
        EXPECT_EQ(mine->usernameColor, row.nameColor);
        EXPECT_EQ(mine->playerName->color(), row.nameColor);
        EXPECT_EQ(Live().playerSettingsDictionary.value("Name", ""), row.nameSetting);
        Close();
    }
}

// A redraw under the name tab (a wallet picture arriving) draws the last
// item tab's cells again but puts no colour on: the item tab's default
// swatch, which its colour matches none of, would otherwise go to the name.
TEST_F(InventoryPanelTest, ARedrawUnderTheNameTabPutsNoColourOn) {
    Open();
    ASSERT_TRUE(Tap("Tabs/Name"));
    ASSERT_EQ(Live().playerSettingsDictionary.value("Name", ""), "#FFFFFFFF");
    TabAt("Tabs/Hair").defaultToColorIndex = 0;
    Messenger::Broadcast(messenger_events::kNftImageDownloaded, MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_THAT(CellIds(), Contains("Hair/Bob")) << "the hair tab's cells are drawn again";
    EXPECT_EQ(Live().playerSettingsDictionary.value("Name", ""), "#FFFFFFFF");
    EXPECT_EQ(mine->usernameColor, engine::Color::White());
    EXPECT_EQ(Live().GetColor(1), Outfit0().GetColor(1));
}

// ---------------------------------------------------------------------------
// In a room, with the closet the room scene's builders make.

class InventoryPanelInRoomTest : public testsupport::RoomEntryTest {
protected:
    // The closet's object at the path; fails the test when there is none.
    static engine::GameObject& In(InventoryPanel& closet, const std::string& path) {
        engine::Transform* found = closet.transform().Find(path);
        EXPECT_NE(found, nullptr) << "no " << path << " in the closet";
        return found != nullptr ? found->gameObject() : closet.gameObject();
    }

    static std::vector<realtime::RpcData> OutfitCalls(const testsupport::RoomTap& tap) {
        std::vector<realtime::RpcData> calls;
        for (const realtime::RpcData& call : tap.calls) {
            if (call.method == "SetFullSkinRPC") calls.push_back(call);
        }
        return calls;
    }
};

// In a room the closet's changes stay on this device: a cell tap sends and
// stores nothing. The create control leaves the closet, and the room hears
// the outfit once by "SetFullSkinRPC" (in the shipped item codes); the
// outfit is stored.
TEST_F(InventoryPanelInRoomTest, TheCreateControlSendsTheOutfitToTheRoomAndStoresIt) {
    auto& catalogue = engine::GameObject::Create("PlayerSkinManager").AddComponent<PlayerSkinManager>();
    const std::optional<std::string> problem = avatardata::Configure(catalogue, avatardata::Folder());
    ASSERT_FALSE(problem) << *problem;
    testsupport::MakeIdMapManager(
        engine::TextAsset::Load((std::filesystem::path(avatardata::Folder()) / avatardata::kItemIdsFile).string()));
    PlayerInventoryManager::AddInventoryItem("Tops", "Tops/Hoodie Green");
    SignIn(43);
    localservices::ScriptedPeer& peer = Peer("42");
    peer.JoinByName("plaza");
    Run(0.5);
    ASSERT_TRUE(EnterHandedOver("plaza", "us"));
    Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    ASSERT_NE(own, nullptr);
    Spine_Player_Controller& renderer = *own->spinePlayerController;
    InventoryPanel* closet = InventoryPanel::Instance();
    ASSERT_NE(closet, nullptr);
    ASSERT_FALSE(closet->gameObject().activeSelf());
    const bool storedBefore = Preferences::HasKey(AvatarConfig::kPreferenceKey);

    testsupport::RoomTap heard(peer.client());
    CanvasGroupTransitionExtensions::SetActiveWithTransition(&closet->gameObject(), true);
    Run(0.5);
    ASSERT_TRUE(closet->gameObject().activeSelf());
    ASSERT_NE(testsupport::TapCentre(In(*closet, "Tabs/Tops")), nullptr);
    Run(0.5);
    InventoryCell* hoodie = nullptr;
    for (const auto& cell : closet->InventoryCells) {
        if (cell->skinName == "Tops/Hoodie Green") hoodie = cell.Get();
    }
    ASSERT_NE(hoodie, nullptr);
    ASSERT_NE(testsupport::TapCentre(hoodie->gameObject()), nullptr);
    EXPECT_EQ(renderer.avatarConfig->GetSkin("Tops"), "Tops/Hoodie Green");
    Run(0.5);
    EXPECT_THAT(OutfitCalls(heard), IsEmpty()) << "a tap is shown here only";
    EXPECT_EQ(Preferences::HasKey(AvatarConfig::kPreferenceKey), storedBefore);

    ASSERT_TRUE(In(*closet, "BottomPart/CreateHighlighted").activeInHierarchy());
    ASSERT_NE(testsupport::TapCentre(In(*closet, "BottomPart/CreateHighlighted")), nullptr);
    Run(0.5);
    EXPECT_FALSE(closet->gameObject().activeSelf());
    const std::vector<realtime::RpcData> calls = OutfitCalls(heard);
    ASSERT_EQ(calls.size(), 1u);
    const auto* record = calls[0].arguments[0].AsCustom<AvatarConfig::AvatarConfigCompact>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->ConvertToAvatarConfig().GetSkin("Tops"), "Tops/Hoodie Green");
    EXPECT_EQ(WornIn(record->ConvertToAvatarConfig()), WornIn(*renderer.avatarConfig));
    json::Result<std::optional<AvatarConfig>> stored =
        AvatarConfig::FromJson(Preferences::GetString(AvatarConfig::kPreferenceKey, "null"));
    ASSERT_TRUE(stored.ok());
    ASSERT_TRUE(stored->has_value());
    EXPECT_EQ((*stored)->GetSkin("Tops"), "Tops/Hoodie Green");
}

}  // namespace
