/*
 * Runs the closet on the live outfit: taps and colours write straight into the config held by the
 * own player's renderer, and ApplyLocally then has it redrawn. Open takes a copy of the outfit,
 * shows the tabs of the current mode and selects one, which leads through OnCategorySelected to
 * RefreshInventory and DrawCells. CellTapped and ColorChosen act on whichever tab is selected at
 * that moment. UserWantsExit can replicate the result, while Cancel and OnCancleEditAvatar hand
 * the renderer a copy taken earlier.
 */
#include "avatar/InventoryPanel.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "app/Messenger.h"
#include "app/MessengerEvents.h"
#include "avatar/InventoryCell.h"
#include "avatar/InventoryColorPicker.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/SkinCategorySelector.h"
#include "avatar/Spine_Player_Controller.h"
#include "avatar/TextCategorySelector.h"
#include "input/Camera_Sound.h"
#include "lands/PlayerNftSkinManager.h"
#include "lands/WalletManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "player/Player_Controller_Mobile.h"
#include "ui/CanvasGroupTransitionExtensions.h"
#include "ui/FullScreenUIRenderTextureCamerasManager.h"
#include "ui/HideChildAboveTransform.h"

namespace {

// An unset reference is passed over, so callers need not check what the scene has filled in.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Switches the whole game object the component sits on, not just the component.
template <typename C>
void SetActive(const engine::Ref<C>& component, bool active) {
    if (C* c = component.Get()) c->gameObject().SetActive(active);
}

template <typename C>
void SetAllActive(const std::vector<engine::Ref<C>>& objects, bool active) {
    for (const auto& object : objects) SetActive(object, active);
}

bool IsNftCategory(std::string_view category) {
    return category == PlayerNftSkinManager::kCategory;
}

}  // namespace

// ---- The live outfit -------------------------------------------------------

Spine_Player_Controller* InventoryPanel::GetSpinePlayerController() {
    // Null while there is no own player or it has no renderer; callers have to test for it.
    Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    return own != nullptr ? own->spinePlayerController.Get() : nullptr;
}

AvatarConfig* InventoryPanel::GetAvatarConfig() {
    Spine_Player_Controller* renderer = GetSpinePlayerController();
    // The pointer returned leads into the renderer's own config, so a write through it changes the
    // live outfit. Methods fetch it when they need it and no member keeps it, as the renderer can
    // be given another config.
    if (renderer == nullptr || !renderer->avatarConfig) return nullptr;
    return &*renderer->avatarConfig;
}

void InventoryPanel::ApplyLocally() {
    // Passes no config, because the edits are already in the renderer's own. The second argument
    // is where UserWantsExit passes its replicate flag; here it is false, so trying things on
    // stays local.
    if (Spine_Player_Controller* renderer = GetSpinePlayerController()) {
        renderer->SetAvatarConfig(std::nullopt, false, true);
    }
}

// ---- Lifecycle ---------------------------------------------------------------

void InventoryPanel::Awake() {
    Singleton<InventoryPanel, SingletonRule::LastWins>::Awake();
    // RefreshInventory is overloaded, and the cast picks the version without arguments. OnDestroy
    // has to name the same one for the removal to match.
    Messenger::AddListener(messenger_events::kNftImageDownloaded, this,
                           static_cast<void (InventoryPanel::*)()>(&InventoryPanel::RefreshInventory));
    Messenger::AddListener(messenger_events::kConnectWallet, this, &InventoryPanel::OnWalletConnect);
    if (engine::Toggle* toggle = m_editAvatarToggle.Get()) {
        toggle->onValueChanged().AddListener(this, &InventoryPanel::OnEditAvatarToggleChangeValue);
    }
    if (engine::Button* button = m_editAvatarButton.Get()) {
        button->onClick().AddListener(this, &InventoryPanel::OnEditAvatar);
    }
    if (engine::Button* button = m_cancelCreateAvatar.Get()) {
        button->onClick().AddListener(this, &InventoryPanel::OnCancleEditAvatar);
    }
    if (engine::Button* button = m_backButton.Get()) {
        button->onClick().AddListener(this, &InventoryPanel::OnBackToInventory);
    }
}

void InventoryPanel::OnDestroy() {
    // Mirrors Awake: a listener added there needs its removal here, or the messenger would go on
    // holding one for a destroyed panel.
    Messenger::RemoveListener(messenger_events::kNftImageDownloaded, this,
                              static_cast<void (InventoryPanel::*)()>(&InventoryPanel::RefreshInventory));
    Messenger::RemoveListener(messenger_events::kConnectWallet, this, &InventoryPanel::OnWalletConnect);
    if (engine::Toggle* toggle = m_editAvatarToggle.Get()) {
        toggle->onValueChanged().RemoveListener(this, &InventoryPanel::OnEditAvatarToggleChangeValue);
    }
    if (engine::Button* button = m_editAvatarButton.Get()) {
        button->onClick().RemoveListener(this, &InventoryPanel::OnEditAvatar);
    }
    if (engine::Button* button = m_cancelCreateAvatar.Get()) {
        button->onClick().RemoveListener(this, &InventoryPanel::OnCancleEditAvatar);
    }
    if (engine::Button* button = m_backButton.Get()) {
        button->onClick().RemoveListener(this, &InventoryPanel::OnBackToInventory);
    }
}

void InventoryPanel::OnEnable() {
    if (!everEnabledBefore) {
        // Shown once by the scene so that it registers itself; it hides
        // until somebody opens it.
        everEnabledBefore = true;
        gameObject().SetActive(false);
        return;
    }
    // Open reads bodyEditMode, so the flag has to be set before the panel is shown for it to open
    // in body edit.
    Open();
}

void InventoryPanel::OnDisable() {
    // The next showing is a regular one unless the flag is set again.
    bodyEditMode = false;
}

void InventoryPanel::Update() {
    if (FullScreenUIRenderTextureCamerasManager* cameras = FullScreenUIRenderTextureCamerasManager::Instance()) {
        // Asked again each frame while the panel is active; the requests end by themselves when
        // Update no longer runs.
        cameras->MaintainCameraActive(0);
        cameras->MaintainCameraActive(1);
    }
}

void InventoryPanel::FixedUpdate() {
    // Stops at 0, the value at which CellTapped accepts a tap again.
    _cellTapCooldown = std::max(0.0f, _cellTapCooldown - engine::Time::fixedDeltaTime());
}

// ---- Opening -----------------------------------------------------------------

void InventoryPanel::ResetModeObjects() {
    // Everything of both modes goes off before Open turns one mode's objects on. An object listed
    // for both modes therefore ends up active, which it would not if the other mode's list were
    // switched off last.
    SetActive(m_cancelCreateAvatar, false);
    SetActive(m_editAvatarPopup, false);
    SetAllActive(activateInBodyEditMode, false);
    SetAllActive(activateInRegularMode, false);
    SetAllActive(skinTypeButtons, false);
    SetAllActive(skinTypeButtonsBodyEditMode, false);
    SetAllActive(TextCategorySelectors, false);
}

void InventoryPanel::Open() {
    // The copy is taken before a tab is selected, because drawing a tab may already put its
    // default colour on the outfit. Cancel would otherwise bring back that colour instead of the
    // one worn at opening.
    if (const AvatarConfig* outfit = GetAvatarConfig()) {
        _avatarWhenEnabled = outfit->Clone();
    } else {
        _avatarWhenEnabled.reset();
    }
    ResetModeObjects();
    if (bodyEditMode) {
        SetAllActive(activateInBodyEditMode, true);
        SetAllActive(skinTypeButtonsBodyEditMode, true);
        SetActive(m_editAvatarToggle, false);
        SetActive(m_createTitle, true);
    } else {
        SetAllActive(activateInRegularMode, true);
        SetAllActive(skinTypeButtons, true);
        SetAllActive(TextCategorySelectors, true);
        SetActive(m_editAvatarToggle, true);
        SetActive(m_createTitle, false);
    }
    SetActive(bottomPart, true);

    // Body edit opens on its first tab; the regular closet on its second.
    const std::size_t first = bodyEditMode ? 0 : 1;
    // The tab list follows bodyEditMode. A list too short for the wanted index and an unset entry
    // are treated alike: a warning, and no tab is selected.
    const auto& tabs = CurrentTabs();
    SkinCategorySelector* tab = first < tabs.size() ? tabs[first].Get() : nullptr;
    if (tab == nullptr) {
        engine::Log::Warning(gameObject().name() + ": no " + (bodyEditMode ? "body-edit" : "regular") + " tab " +
                             std::to_string(first) + " to open on");
        return;
    }
    OnCategorySelected(*tab);
}

// Follows the flag at the time of the call, so OnEditAvatar has to change the flag before it calls
// Open.
const std::vector<engine::Ref<SkinCategorySelector>>& InventoryPanel::CurrentTabs() const {
    return bodyEditMode ? skinTypeButtonsBodyEditMode : skinTypeButtons;
}

// ---- Tabs --------------------------------------------------------------------

void InventoryPanel::OnCategorySelected(SkinCategorySelector& selector) {
    // If the toggle was on, this reaches OnEditAvatarToggleChangeValue, which hides the edit
    // popup.
    if (engine::Toggle* toggle = m_editAvatarToggle.Get()) toggle->SetIsOn(false);
    for (const auto& ref : CurrentTabs()) {
        if (SkinCategorySelector* tab = ref.Get()) tab->SetHighlighted(tab == &selector);
    }
    // The text tab lets go first, so that a colour the drawing applies (the
    // tab's default swatch) goes to the item tab and not to the name.
    if (TextCategorySelector* text = _selectedTextCategorySelector.Get()) text->OnChooseOtherCategory();
    _selectedTextCategorySelector.Reset();
    // Set before the drawing, since RefreshInventory may call ColorChosen for a default swatch and
    // ColorChosen looks up the selected tab here.
    _selectedCategorySelector = &selector;
    RefreshInventory(selector);
}

void InventoryPanel::OnTextCategorySelected(TextCategorySelector& selector) {
    if (engine::Toggle* toggle = m_editAvatarToggle.Get()) toggle->SetIsOn(false);
    // The item tab stays remembered in _selectedCategorySelector, so its cells remain and later
    // redraws still find it. ColorChosen checks the text tab first and leaves the item tab alone.
    _selectedTextCategorySelector = &selector;
    for (const auto& ref : CurrentTabs()) {
        if (SkinCategorySelector* tab = ref.Get()) tab->SetHighlighted(false);
    }
}

void InventoryPanel::ShowColors(TextCategorySelector& selector) {
    InventoryColorPicker* picker = colorPicker.Get();
    if (picker == nullptr) return;
    // Any negative slot index means the tab has no colours to offer.
    if (selector.colorSlotsIndex < 0) {
        picker->HideUI();
    } else {
        picker->DisplayColors(selector, selector.color());
    }
}

void InventoryPanel::setActivePickOneMessage(bool isActive) {
    SetActive(pickOneMessage, isActive);
}

void InventoryPanel::setActiveTwitterDropMessage(bool isActive) {
    SetActive(twitterDropMessage, isActive);
}

// ---- Cells -------------------------------------------------------------------

void InventoryPanel::RefreshInventory() {
    // Serves callers that know no tab, such as the messenger; before the first selection it does
    // nothing.
    if (SkinCategorySelector* tab = _selectedCategorySelector.Get()) RefreshInventory(*tab);
}

void InventoryPanel::DestroyCells() {
    // Two passes: the cells on record, then whatever else sits under the grids. The second one is
    // needed for the empty cells, which DrawCells never records in InventoryCells.
    for (const auto& ref : InventoryCells) {
        if (InventoryCell* cell = ref.Get()) {
            engine::Destroy(&cell->gameObject());
            engine::Destroy(cell);
        }
    }
    for (const auto& ref : cellLayouts) {
        engine::RectTransform* grid = ref.Get();
        if (grid == nullptr) continue;
        engine::Transform& parent = grid->transform();
        // Counting up visits each child only as long as Destroy leaves the child list unchanged
        // during the loop.
        for (int i = 0; i < parent.childCount(); ++i) engine::Destroy(&parent.GetChild(i).gameObject());
    }
    InventoryCells.clear();
}

void InventoryPanel::RefreshInventory(SkinCategorySelector& scs) {
    DestroyCells();

    AvatarConfig* outfit = GetAvatarConfig();
    // The guard for liveColor, which casts the slot index to an unsigned type and so must not be
    // called with a negative one. Being a lambda, it reads the outfit at each call and sees a
    // colour put on in between.
    const bool hasColorSlot = scs.colorSlotsIndex >= 0;
    const auto liveColor = [&] {
        return outfit != nullptr ? outfit->GetColor(static_cast<std::size_t>(scs.colorSlotsIndex)).ToColor()
                                 : engine::Color::White();
    };
    // A tab without a category has no items to list, so the grids are hidden and only its colours
    // remain.
    if (scs.category.empty()) {
        for (const auto& grid : cellLayouts) SetActive(grid, false);
    } else {
        PlayerSkinManager* catalogue = PlayerSkinManager::Instance();
        const std::vector<std::string> ids =
            catalogue != nullptr ? catalogue->GetSkins(scs.category) : std::vector<std::string>{};
        DrawCells(ids, hasColorSlot ? liveColor() : engine::Color::White(), scs);
    }

    RefreshCellSelectionsFromAvatarConfig();
    RefreshCategoryIcons();

    setActivePickOneMessage(bodyEditMode && scs.showPickOneMessageInBodyEdit);

    // On the wallet tab without a connection, which includes having no wallet manager, the connect
    // button takes the place of refreshing and saving. In all other cases saving is offered, and
    // refreshing only on the wallet tab.
    const bool nft = !scs.category.empty() && IsNftCategory(scs.category);
    const WalletManager* wallet = WalletManager::Instance();
    if (nft && (wallet == nullptr || !wallet->IsConnected())) {
        SetActive(connectWalletButton, true);
        SetActive(refreshWalletButton, false);
        SetActive(saveButton, false);
    } else {
        SetActive(connectWalletButton, false);
        SetActive(refreshWalletButton, nft);
        SetActive(saveButton, true);
    }

    InventoryColorPicker* picker = colorPicker.Get();
    // Under a text tab (a redraw the wallet asks for) the picker keeps that
    // tab's swatches, and no item colour is put on, which would go to the
    // name.
    if (picker == nullptr || _selectedTextCategorySelector) return;
    if (!hasColorSlot) {
        picker->HideUI();
        return;
    }
    // Goes on only when DisplayColors returns -1 and the tab names a default swatch. Otherwise the
    // outfit keeps its colour.
    if (picker->DisplayColors(scs, liveColor()) != -1 || scs.defaultToColorIndex == -1) return;
    // With 5 colours the valid indexes are 0 to 4; both 5 and -2 end in the warning.
    if (scs.defaultToColorIndex < 0 ||
        static_cast<std::size_t>(scs.defaultToColorIndex) >= scs.availableColors.size()) {
        engine::Log::Warning(scs.gameObject().name() + ": defaultToColorIndex " +
                             std::to_string(scs.defaultToColorIndex) + " is not one of its " +
                             std::to_string(scs.availableColors.size()) + " colours");
        return;
    }
    // Goes through ColorChosen so that outfit, tab and cells all take the colour. The picker is
    // then shown once more, because its first showing was given the old colour.
    ColorChosen(scs.availableColors[static_cast<std::size_t>(scs.defaultToColorIndex)]);
    picker->DisplayColors(scs, liveColor());
}

void InventoryPanel::DrawCells(const std::vector<std::string>& skinIds, engine::Color cellColor,
                               SkinCategorySelector& scs) {
    // A tab's own template goes before the panel's shared one; the same holds for empty cells.
    const engine::TemplatePtr& cellTemplate =
        scs.cellTemplateOverride ? scs.cellTemplateOverride : inventoryCellTemplate;
    const engine::TemplatePtr& emptyTemplate =
        scs.emptyCellTemplateOverride ? scs.emptyCellTemplateOverride : emptyInventoryCellTemplate;

    // Leaves at most one grid active. Putting each grid back to the origin undoes the scrolling
    // done under an earlier tab.
    for (std::size_t i = 0; i < cellLayouts.size(); ++i) {
        engine::RectTransform* grid = cellLayouts[i].Get();
        if (grid == nullptr) continue;
        grid->gameObject().SetActive(static_cast<int>(i) == scs.layoutIndex);
        grid->transform().SetLocalPosition(engine::Vector3::Zero());
    }
    engine::RectTransform* grid = scs.layoutIndex >= 0 && static_cast<std::size_t>(scs.layoutIndex) < cellLayouts.size()
                                      ? cellLayouts[static_cast<std::size_t>(scs.layoutIndex)].Get()
                                      : nullptr;
    // Reached with an index outside the list or with an unset entry. By now the loop has hidden
    // the other grids, so the tab shows no cells.
    if (grid == nullptr) {
        engine::Log::Warning(scs.gameObject().name() + ": layoutIndex " + std::to_string(scs.layoutIndex) +
                             " names no grid of " + gameObject().name());
        return;
    }
    // The scroll view has to move the grid now shown, not the one of the tab before.
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetContent(grid);

    const PlayerSkinManager* catalogue = PlayerSkinManager::Instance();
    PlayerNftSkinManager* wallet = PlayerNftSkinManager::Instance();
    const AvatarConfig* outfit = GetAvatarConfig();
    // Ids on the catalogue's default or outdated list get no cell. Without a catalogue nothing is
    // skipped.
    const auto skipped = [&](const std::string& id) {
        if (catalogue == nullptr) return false;
        const auto listed = [&](const std::vector<std::string>& names) {
            return std::find(names.begin(), names.end(), id) != names.end();
        };
        return listed(catalogue->defaultSkinNames) || listed(catalogue->outdateSkinNames);
    };

    if (!cellTemplate) {
        engine::Log::Warning(gameObject().name() + ": no cell template for " + scs.gameObject().name());
    } else {
        for (const std::string& id : skinIds) {
            if (skipped(id)) continue;
            engine::GameObject& object = engine::Instantiate(cellTemplate, &grid->transform());
            engine::RectTransform::Of(object).SetPivot({0.5f, 0.0f});
            if (auto* hide = object.GetComponent<HideChildAboveTransform>()) hide->target = &gameObject();
            InventoryCell* cell = object.GetComponent<InventoryCell>();
            if (cell == nullptr) {
                // The object stays in the grid without being recorded; the sweep over the grids in
                // DestroyCells removes it later.
                engine::Log::Warning(object.name() + ": a closet cell without an InventoryCell");
                continue;
            }
            // Both tests have to hold for a wallet cell: the id contains the wallet's category
            // text and the wallet has the skin. An id that passes only the first is drawn as an
            // ordinary cell.
            if (wallet != nullptr && id.find(wallet->categoryType) != std::string::npos &&
                wallet->ContainsSkinInWallet(id)) {
                cell->SetNftSkin(id, cellColor, scs, categoriesImmuneToFullSkinClear);
                wallet->SetCellParams(*cell, id);
            } else {
                cell->SetSkin(id, cellColor, scs, categoriesImmuneToFullSkinClear);
            }
            cell->SetSelected(outfit != nullptr && outfit->IsUsingSkin(id));
            cell->inventoryPanel = this;
            // CellTapped and RefreshCellSelectionsFromAvatarConfig read the id back from here, so
            // a cell needs it before it is used.
            cell->skinName = id;
            InventoryCells.emplace_back(cell);
        }
    }

    // Empty cells fill the grid to its minimum and to whole rows; skipped
    // ids count as cells here.
    std::size_t cells = std::max(skinIds.size(), static_cast<std::size_t>(std::max(scs.minimumCells, 0)));
    // Rounds up to whole rows: 7 ids with a minimum of 9 and rows of 4 give (9 + 3) / 4 * 4 = 12
    // cells, so 5 empty ones are added. A row size of 0 skips the step and with it a division by
    // zero.
    if (scs.rowSize > 0) {
        const auto row = static_cast<std::size_t>(scs.rowSize);
        cells = (cells + row - 1) / row * row;
    }
    // Returns before the template check, so a missing empty-cell template is reported only when
    // one is needed.
    if (cells == skinIds.size()) return;
    if (!emptyTemplate) {
        engine::Log::Warning(gameObject().name() + ": no empty-cell template for " + scs.gameObject().name());
        return;
    }
    for (std::size_t i = skinIds.size(); i < cells; ++i) engine::Instantiate(emptyTemplate, &grid->transform());
}

void InventoryPanel::RefreshCellSelectionsFromAvatarConfig() {
    const AvatarConfig* outfit = GetAvatarConfig();
    // Without an outfit the cells keep the marks they have.
    if (outfit == nullptr) return;
    for (const auto& ref : InventoryCells) {
        if (InventoryCell* cell = ref.Get()) cell->SetSelected(outfit->IsUsingSkin(cell->skinName));
    }
}

void InventoryPanel::CellTapped(InventoryCell& cell) {
    // The wait starts with every accepted tap, even one that then finds no outfit or tab, and taps
    // during it are dropped.
    if (_cellTapCooldown > 0) return;
    _cellTapCooldown = cellTapCooldownTime;

    AvatarConfig* outfit = GetAvatarConfig();
    SkinCategorySelector* tab = _selectedCategorySelector.Get();
    if (outfit == nullptr || tab == nullptr) return;
    const PlayerSkinManager* catalogue = PlayerSkinManager::Instance();
    const std::string& id = cell.skinName;

    // Comes before the cases by category, so a tap on a worn cell is a request to take it off,
    // whatever the tab.
    if (outfit->IsUsingSkin(id)) {
        outfit->SetSkin(tab->category, std::nullopt);
    } else if (catalogue != nullptr && tab->category == catalogue->fullSkinCategoryName) {
        // Clearing has to come first: the other way round, it could take the new outfit off again.
        // The immune categories are left on.
        outfit->ClearAllSkins(categoriesImmuneToFullSkinClear);
        outfit->SetFullSkin(id);
    } else if (catalogue != nullptr && tab->category == catalogue->fullSkinNFTCategoryName) {
        outfit->ClearAllSkins(categoriesImmuneToFullSkinClear);
        // The wallet writes its part after the clearing, which would otherwise undo it, and before
        // the outfit's id is set.
        if (const PlayerNftSkinManager* wallet = PlayerNftSkinManager::Instance()) wallet->SetSkin(*outfit, id);
        outfit->SetFullSkin(id);
    } else {
        // A single item replaces a full outfit: the outfit comes off and SetDefault dresses the
        // player again before the item goes on. The tapped id is set last, so that it has the
        // final word in its category.
        if (outfit->fullSkin()) {
            outfit->ClearAllSkins(categoriesImmuneToFullSkinClear);
            outfit->SetFullSkin(std::nullopt);
            AvatarConfig::SetDefault(*outfit, tab->category);
        }
        outfit->SetSkin(tab->category, id);
    }

    // Marks and icons are read back from the outfit after the change. All cells are gone over,
    // because the item worn before has to lose its mark too.
    ApplyLocally();
    RefreshCellSelectionsFromAvatarConfig();
    RefreshCategoryIcons(true);
}

// ---- Colours -----------------------------------------------------------------

void InventoryPanel::ColorChosen(engine::Color32 color) {
    AvatarConfig* outfit = GetAvatarConfig();
    if (outfit == nullptr) return;
    const engine::Color chosen = color.ToColor();
    TextCategorySelector* text = _selectedTextCategorySelector.Get();

    // A colour picked on a text tab is that tab's alone.
    SkinCategorySelector* tab = _selectedCategorySelector.Get();
    // The outfit has to take the colour along with the tab and the cells, because the next redraw
    // reads it from the outfit's slot.
    if (text == nullptr && tab != nullptr && tab->colorSlotsIndex >= 0) {
        tab->SetColor(chosen);
        outfit->SetColor(static_cast<std::size_t>(tab->colorSlotsIndex), color);
        for (const auto& ref : InventoryCells) {
            if (InventoryCell* cell = ref.Get()) cell->SetColor(chosen);
        }
    }

    if (text != nullptr && text->colorSlotsIndex != -1) {
        text->SetColor(chosen);
        if (engine::Text* label = text->colorName.Get()) label->SetColor(chosen);
        // Members can be set only in a JSON object, so any other value, null included, gives way
        // to an empty one.
        if (!outfit->playerSettingsDictionary.is_object()) outfit->playerSettingsDictionary = json::Value::object();
        // Stored as text with alpha: opaque red becomes "#FF0000FF".
        outfit->playerSettingsDictionary[text->category] = "#" + engine::ToHtmlStringRGBA(chosen);
        // The name above the player is recoloured directly here, separately from the outfit's
        // stored setting.
        if (Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get()) {
            own->usernameColor = chosen;
            if (engine::Text* name = own->playerName.Get()) name->SetColor(chosen);
        }
    }

    ApplyLocally();
}

// ---- Tab faces ---------------------------------------------------------------

void InventoryPanel::RefreshCategoryIcons() {
    const AvatarConfig* outfit = GetAvatarConfig();
    for (const auto& ref : CurrentTabs()) {
        SkinCategorySelector* tab = ref.Get();
        if (tab == nullptr) continue;
        if (outfit != nullptr && !tab->category.empty()) {
            const AvatarConfig::SkinText worn = outfit->GetSkin(tab->category);
            // An id containing the wallet category's text is not put on the tab this way; the
            // wallet tab gets its picture from SetNftCategorySprite. With nothing worn the tab
            // keeps the id it had.
            if (worn && worn->find(PlayerNftSkinManager::kCategory) == std::string::npos) tab->SetSkinId(worn);
            if (IsNftCategory(tab->category)) SetNftCategorySprite(*outfit, *tab);
        }
        if (outfit != nullptr && tab->colorSlotsIndex >= 0) {
            tab->SetColor(outfit->GetColor(static_cast<std::size_t>(tab->colorSlotsIndex)).ToColor());
        }
        tab->lightMode = bodyEditMode;
    }
    // In body edit, one tab with an unmet requirement is enough to hide the highlighted create
    // button. Unset tabs do not count against it, and outside body edit the value stays true.
    bool ready = true;
    if (bodyEditMode) {
        for (const auto& ref : skinTypeButtonsBodyEditMode) {
            if (const SkinCategorySelector* tab = ref.Get();
                tab != nullptr && !tab->BodyEditExitRequirementSatisfied()) {
                ready = false;
            }
        }
    }
    SetActive(bodyEditHighlightedCreateButton, ready);
}

void InventoryPanel::RefreshCategoryIcons(bool isSkinChanged) {
    SkinCategorySelector* selected = _selectedCategorySelector.Get();
    const PlayerSkinManager* catalogue = PlayerSkinManager::Instance();
    // Only a skin change on the full wallet outfit tab takes the special path below; everything
    // else gets the plain refresh.
    if (!isSkinChanged || selected == nullptr || catalogue == nullptr ||
        selected->category != catalogue->fullSkinNFTCategoryName) {
        RefreshCategoryIcons();
        return;
    }
    // A wallet outfit replaces every item: the item tabs show nothing worn.
    const AvatarConfig* outfit = GetAvatarConfig();
    for (const auto& ref : skinTypeButtons) {
        SkinCategorySelector* tab = ref.Get();
        if (tab == nullptr || tab->category.empty()) continue;
        // This also blanks the selected tab if it is in the list, which is why its picture is set
        // after the loop.
        tab->SetSkinId(std::nullopt);
        if (outfit != nullptr && tab->colorSlotsIndex >= 0) {
            tab->SetColor(outfit->GetColor(static_cast<std::size_t>(tab->colorSlotsIndex)).ToColor());
        }
    }
    if (outfit != nullptr) SetNftCategorySprite(*outfit, *selected);
}

void InventoryPanel::SetNftCategorySprite(const AvatarConfig& avatarConfig, SkinCategorySelector& category_settings) {
    const AvatarConfig::SkinText full = avatarConfig.fullSkin();
    // With no full outfit the tab returns to its resting look: the inactive sprite with the icon
    // over it.
    if (!full) {
        if (engine::Image* face = category_settings.displayImage.Get()) {
            face->SetSprite(category_settings.inactiveSprite.Get());
        }
        SetActive(category_settings.icon, true);
        return;
    }
    const PlayerNftSkinManager* wallet = PlayerNftSkinManager::Instance();
    // An outfit that is not in the wallet, or has no picture, leaves the tab's face as it was.
    if (wallet == nullptr || !wallet->ContainsSkinInWallet(*full)) return;
    engine::Sprite* picture = wallet->GetOutfitImage(*full);
    if (picture == nullptr) return;
    if (engine::Image* face = category_settings.displayImage.Get()) face->SetSprite(picture);
    SetActive(category_settings.icon, false);
}

// ---- Leaving -----------------------------------------------------------------

bool InventoryPanel::AllowedToExit(bool do_flashes) {
    if (!bodyEditMode) return true;
    bool allowed = true;
    for (const auto& ref : skinTypeButtonsBodyEditMode) {
        SkinCategorySelector* tab = ref.Get();
        if (tab == nullptr || tab->BodyEditExitRequirementSatisfied()) continue;
        allowed = false;
        // The loop goes on after the first unmet tab, so that all of them flash at once.
        if (do_flashes) tab->FlashRequired();
    }
    return allowed;
}

void InventoryPanel::UserWantsExit(bool networkReplicate) {
    // A refused exit changes nothing on the outfit: the open tabs flash, a sound plays and the
    // panel stays.
    if (!AllowedToExit(true)) {
        if (Camera_Sound* sound = Camera_Sound::OfMainCamera()) sound->PlaySound("no_can_do");
        return;
    }
    // The edits are already on the live outfit; this call passes on the caller's wish to replicate
    // them, which ApplyLocally never does.
    if (Spine_Player_Controller* renderer = GetSpinePlayerController()) {
        renderer->SetAvatarConfig(std::nullopt, networkReplicate, false);
    }
    CanvasGroupTransitionExtensions::SetActiveWithTransition(&gameObject(), false);
}

void InventoryPanel::SetSceneMode(SceneType scene_type) {
    int bottom = static_cast<int>(regularGridLayoutBottomPadding);
    if (scene_type == SceneType::HomeIsland) {
        const engine::RectTransform* reference = homeIslandGridLayoutBottomReferenceAndroid.Get();
        if (reference == nullptr) {
            engine::Log::Warning(gameObject().name() + ": no home-island bottom reference for the grids");
            return;
        }
        // Corners 0 and 2 are the bottom left and the top right. Taken into the panel's own space,
        // their distance in y is the height in panel units whatever the canvas scale: -300 and
        // -180 give a padding of 120.
        const std::array<engine::Vector3, 4> corners = reference->GetWorldCorners();
        const engine::Vector3 low = transform().InverseTransformPoint(corners[0]);
        const engine::Vector3 high = transform().InverseTransformPoint(corners[2]);
        bottom = static_cast<int>(high.y - low.y);
    }
    for (const auto& ref : cellLayouts) {
        engine::RectTransform* grid = ref.Get();
        if (grid == nullptr) continue;
        engine::GridLayoutGroup* layout = grid->gameObject().GetComponent<engine::GridLayoutGroup>();
        if (layout == nullptr) {
            engine::Log::Warning(grid->gameObject().name() + ": a closet grid without a grid layout");
            continue;
        }
        // Changes the bottom on a copy and hands the whole back, so the other three sides keep
        // their values.
        engine::RectOffset padding = layout->padding();
        padding.bottom = bottom;
        layout->SetPadding(padding);
    }
}

// ---- Edit-avatar popup -------------------------------------------------------

void InventoryPanel::OnEditAvatarToggleChangeValue(bool isOn) {
    if (isOn) {
        CanvasGroupTransitionExtensions::SetActiveWithTransition(m_editAvatarPopup.Get(), true);
        SetActive(m_editAvatarButton, true);
    } else {
        SetActive(m_editAvatarPopup, false);
    }
}

void InventoryPanel::OnBackToInventory() {
    // Closing goes through the toggle, whose listener hides the popup, so that toggle and popup
    // stay in step.
    if (engine::Toggle* toggle = m_editAvatarToggle.Get()) toggle->SetIsOn(false);
}

void InventoryPanel::OnEditAvatar() {
    // Copied before ResetSkin, or cancelling would bring back the reset outfit. It needs a member
    // of its own, because the Open below overwrites _avatarWhenEnabled with the outfit after the
    // reset.
    if (const AvatarConfig* outfit = GetAvatarConfig()) {
        _avataCacheWhenEnabled = outfit->Clone();
    } else {
        _avataCacheWhenEnabled.reset();
    }
    if (engine::Toggle* toggle = m_editAvatarToggle.Get()) toggle->SetIsOn(false);
    if (Spine_Player_Controller* renderer = GetSpinePlayerController()) renderer->ResetSkin();
    bodyEditMode = true;
    Open();
    // Has to follow Open, whose icon refresh writes the worn ids onto these tabs; here they are
    // blanked again.
    for (const auto& ref : skinTypeButtonsBodyEditMode) {
        if (SkinCategorySelector* tab = ref.Get()) tab->SetSkinId(std::string{});
    }
    SetActive(m_editAvatarPopup, false);
    // Also after Open, since ResetModeObjects hides this button there.
    SetActive(m_cancelCreateAvatar, true);
}

void InventoryPanel::OnCancleEditAvatar() {
    Spine_Player_Controller* renderer = GetSpinePlayerController();
    // Puts back the outfit from before body edit; with no copy the live one stays. The panel then
    // closes without asking AllowedToExit, so body edit can be left with requirements unmet.
    if (renderer != nullptr && _avataCacheWhenEnabled) renderer->SetAvatarConfig(*_avataCacheWhenEnabled, false, false);
    RefreshCellSelectionsFromAvatarConfig();
    CanvasGroupTransitionExtensions::SetActiveWithTransition(&gameObject(), false);
}

// ---- Entries for controls ----------------------------------------------------

void InventoryPanel::Cancel() {
    Spine_Player_Controller* renderer = GetSpinePlayerController();
    // Returns to the outfit worn when the panel last opened. Unlike OnCancleEditAvatar it leaves
    // the panel showing.
    if (renderer != nullptr && _avatarWhenEnabled) renderer->SetAvatarConfig(*_avatarWhenEnabled, false, false);
    RefreshCellSelectionsFromAvatarConfig();
}

void InventoryPanel::SaveAvatarConfigToAssetService() {
    if (Spine_Player_Controller* renderer = GetSpinePlayerController()) renderer->SaveAvatarConfigToAssetService();
}

void InventoryPanel::ConnectWallet() {
    if (WalletManager* wallet = WalletManager::Instance()) wallet->ConnectWallet();
}

void InventoryPanel::OnWalletConnect(std::string obj) {
    (void)obj;
    SetActive(connectWalletButton, false);
    // The refresh button belongs to the wallet tab alone. On other tabs RefreshInventory has
    // already shown the save button, so nothing more is needed.
    const SkinCategorySelector* tab = _selectedCategorySelector.Get();
    if (tab != nullptr && IsNftCategory(tab->category)) {
        SetActive(refreshWalletButton, true);
        SetActive(saveButton, true);
    }
}

void InventoryPanel::FadeOut() {
    // Only hides the panel: no exit check and no replication, unlike UserWantsExit.
    CanvasGroupTransitionExtensions::SetActiveWithTransition(&gameObject(), false);
}

void InventoryPanel::OnSlidingPanelDisable() {
    if (Spine_Player_Controller* renderer = GetSpinePlayerController()) renderer->CancelCheckAnimationTriggers();
    // Leaves the objects of both modes off; the next Open turns on those it needs.
    ResetModeObjects();
}
