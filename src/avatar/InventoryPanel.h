#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/SceneType.h"
#include "app/Singleton.h"
#include "avatar/AvatarConfig.h"
#include "platform/engine/Color32.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Toggle.h"
#include "ui/ShowHideTransition.h"

class InventoryCell;
class InventoryColorPicker;
class SkinCategorySelector;
class Spine_Player_Controller;
class TextCategorySelector;

// The closet: the full-screen panel on which the user dresses the own
// avatar. It owns the row of category tabs and the grid of item cells,
// passes colours to and from the colour picker, and edits the live outfit
// held by the own player's avatar renderer. Every change shows at once on
// the own avatar, locally; only leaving the closet sends the outfit to the
// room and stores it.
//
// Two modes: the regular one dresses the avatar from the owned items and
// offers the text tabs (the name colour); body edit is the first-avatar
// editor, with its own tabs, a title, and requirements each tab may set
// before the closet may be left.
//
// The panel is open while its object is active. It starts active in the
// scene, registers itself and hides on its first activation.
class InventoryPanel : public Singleton<InventoryPanel, SingletonRule::LastWins> {
public:
    // Settings, from the scene.
    // The default templates of an item cell (an object with an
    // InventoryCell, a HideChildAboveTransform and a rectangle) and of an
    // empty padding cell.
    engine::TemplatePtr inventoryCellTemplate;
    engine::TemplatePtr emptyInventoryCellTemplate;
    // The grids cells are made in; a tab picks one by its layoutIndex and
    // only that one shows.
    std::vector<engine::Ref<engine::RectTransform>> cellLayouts;
    // Its content is the grid in use.
    engine::Ref<engine::ScrollRect> scrollRect;
    // The item tabs of the regular mode, the text tabs (regular mode only)
    // and the tabs of body edit.
    std::vector<engine::Ref<SkinCategorySelector>> skinTypeButtons;
    std::vector<engine::Ref<TextCategorySelector>> TextCategorySelectors;
    std::vector<engine::Ref<SkinCategorySelector>> skinTypeButtonsBodyEditMode;
    // Shown in one mode and hidden in the other.
    std::vector<engine::Ref<engine::GameObject>> activateInRegularMode;
    std::vector<engine::Ref<engine::GameObject>> activateInBodyEditMode;
    // Shown in body edit for tabs that ask for it.
    engine::Ref<engine::GameObject> pickOneMessage;
    // Hidden by the text tabs.
    engine::Ref<engine::GameObject> twitterDropMessage;
    engine::Ref<engine::GameObject> connectWalletButton;
    engine::Ref<engine::GameObject> refreshWalletButton;
    engine::Ref<engine::GameObject> saveButton;
    engine::Ref<InventoryColorPicker> colorPicker;
    // Laid over the plain create control once every body-edit requirement
    // is met.
    engine::Ref<engine::GameObject> bodyEditHighlightedCreateButton;
    // Switched on at every opening.
    engine::Ref<engine::GameObject> bottomPart;
    // The panel's own show/hide transition.
    engine::Ref<ShowHideTransition> transition;
    // The next opening is a body-edit opening; false again once the panel
    // closes.
    bool bodyEditMode = false;
    // Seconds between accepted cell taps, counted down in fixed steps.
    float cellTapCooldownTime = 0.33f;
    // Kept when a full skin is put on (the hair, say).
    std::vector<std::string> categoriesImmuneToFullSkinClear;
    // The grids' bottom padding outside the home island.
    float regularGridLayoutBottomPadding = 2.0f;
    // On the home island the grids' bottom padding is this rectangle's
    // height.
    engine::Ref<engine::RectTransform> homeIslandGridLayoutBottomReferenceAndroid;
    // The edit-avatar controls: the toggle that opens the popup (an object
    // of the panel), the title shown only in body edit, the popup's button
    // that starts body edit, the one that cancels it, and the one back to
    // the closet.
    engine::Ref<engine::Toggle> m_editAvatarToggle;
    engine::Ref<engine::GameObject> m_editAvatarPopup;
    engine::Ref<engine::GameObject> m_createTitle;
    engine::Ref<engine::Button> m_editAvatarButton;
    engine::Ref<engine::Button> m_cancelCreateAvatar;
    engine::Ref<engine::Button> m_backButton;

    // State.
    // The item cells drawn now, in drawing order.
    std::vector<engine::Ref<InventoryCell>> InventoryCells;
    // The live outfit at the latest opening (for Cancel), and when body edit
    // was started from the popup (for OnCancleEditAvatar).
    std::optional<AvatarConfig> _avatarWhenEnabled;
    std::optional<AvatarConfig> _avataCacheWhenEnabled;
    float _cellTapCooldown = 0;
    // The item tab selected last; kept while a text tab is selected.
    engine::Ref<SkinCategorySelector> _selectedCategorySelector;
    engine::Ref<TextCategorySelector> _selectedTextCategorySelector;
    bool everEnabledBefore = false;

    // Called by other parts of the world.
    // Leaves the closet when the body-edit requirements allow it, putting
    // the live outfit on the own player: sent to the room and stored when
    // networkReplicate is set, locally otherwise. Refused, the unmet tabs
    // flash, "no_can_do" plays and the closet stays open.
    virtual void UserWantsExit(bool networkReplicate);
    // The grids' bottom padding for the scene type.
    void SetSceneMode(SceneType scene_type);
    // Redraws the cells of the selected item tab; nothing while none has
    // been selected.
    virtual void RefreshInventory();

    // Called by the tabs, cells and picker.
    void OnCategorySelected(SkinCategorySelector& selector);
    void OnTextCategorySelected(TextCategorySelector& selector);
    void ShowColors(TextCategorySelector& selector);
    // Draws the cells of the tab.
    void RefreshInventory(SkinCategorySelector& scs);
    void CellTapped(InventoryCell& cell);
    void ColorChosen(engine::Color32 color);
    // The own player's live outfit and its renderer; null without an own
    // player (or renderer). The cells and tabs read them too, also before a
    // panel is set on them.
    static AvatarConfig* GetAvatarConfig();
    static Spine_Player_Controller* GetSpinePlayerController();
    void setActivePickOneMessage(bool isActive);
    void setActiveTwitterDropMessage(bool isActive);
    // Destroys every drawn cell and every child of every grid, and empties
    // InventoryCells; the text tabs clear the grid with it too.
    void DestroyCells();

    // Marks each drawn cell whose skin the live outfit wears.
    void RefreshCellSelectionsFromAvatarConfig();
    // Brings the tabs' faces in line with the live outfit.
    void RefreshCategoryIcons();
    void RefreshCategoryIcons(bool isSkinChanged);
    // The wallet-outfit tab's picture.
    static void SetNftCategorySprite(const AvatarConfig& avatarConfig, SkinCategorySelector& category_settings);
    // Every body-edit requirement holds (always outside body edit); with
    // do_flashes each unmet tab flashes.
    bool AllowedToExit(bool do_flashes);
    void EnableBodyEditMode() { bodyEditMode = true; }
    void DisableBodyEditMode() { bodyEditMode = false; }

    // The edit-avatar controls, wired at creation.
    void OnEditAvatarToggleChangeValue(bool isOn);
    void OnEditAvatar();
    void OnCancleEditAvatar();
    void OnBackToInventory();
    // "connect_wallet": a wallet was linked (its address is not used).
    void OnWalletConnect(std::string obj);

    // Entries for the panel's controls.
    // Puts back the outfit of the latest opening; the closet stays open.
    void Cancel();
    void SaveAvatarConfigToAssetService();
    void ConnectWallet();
    void FadeOut();
    void OnSlidingPanelDisable();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // Hides every mode object, tab and text tab.
    void ResetModeObjects();
    // The opening's steps after the first: the copy for Cancel, the mode's
    // objects and tabs, the first tab of the mode selected.
    void Open();
    // The tab set of the current mode.
    const std::vector<engine::Ref<SkinCategorySelector>>& CurrentTabs() const;
    // Draws one cell per id, padded to whole rows.
    void DrawCells(const std::vector<std::string>& skinIds, engine::Color cellColor, SkinCategorySelector& scs);
    // The renderer shows the live outfit locally with change effects.
    static void ApplyLocally();
};
