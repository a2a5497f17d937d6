#pragma once

#include <set>
#include <span>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/skeleton/AnimatedSkeleton.h"

class InventoryPanel;
class SkinCategorySelector;

// One cell of the closet's item grid: one skin id previewed on a small
// skeleton (a wallet outfit by its picture instead), whether the live outfit
// wears it, and its tap for the panel. A new cell's skeleton stays shrunk to
// nothing for two frames, so that it never shows half set up.
class InventoryCell : public engine::Component {
public:
    // A child object of the cell; a wallet outfit's picture replaces it. The
    // picture goes to the cell's own image, and the cell's colour gradient,
    // when it has one, goes off.
    engine::Ref<skeleton::AnimatedSkeleton> animatedSkeleton;
    // Shown while the cell is selected.
    engine::Ref<engine::GameObject> selectedVisual;
    // Set by the panel when it draws the cell.
    engine::Ref<InventoryPanel> inventoryPanel;
    std::string skinName;

    // Whether selectedVisual is shown in the hierarchy; writing shows or
    // hides it.
    bool selected() const;
    void SetSelected(bool value);

    // Shows a skin of the tab's category.
    void SetSkin(const std::string& skin_id, engine::Color color, SkinCategorySelector& scs,
                 std::span<const std::string> categories_immune_to_full_skin_clear);
    // Shows a wallet outfit on a copy of the live outfit.
    void SetNftSkin(const std::string& cellSkinName, engine::Color color, SkinCategorySelector& scs,
                    std::span<const std::string> categoriesImmuneToFullSkinClear);
    // Tints the slots the shown skin has attachments in.
    void SetColor(engine::Color color);
    // The cell's button: one accepted tap per game time.
    void TappedMe();

    void Update() override;
    void LateUpdate() override;

    engine::Ref<SkinCategorySelector> _lastSkinCategorySelector;
    engine::Vector3 _skeletonOriginalScale{1, 1, 1};
    int _frameStutterBugfix = 0;
    std::set<int> _skinUsedSlots;
    // -1 before the first tap, so that a tap at time 0 counts.
    double _lastTimePressed = -1;

private:
    // The set-up both kinds of cell share; a wallet outfit is shown whole,
    // put on a copy of the live outfit.
    void SetUp(const std::string& skin_id, engine::Color color, SkinCategorySelector& scs,
               std::span<const std::string> categories_immune_to_full_skin_clear, bool walletOutfit);
};
