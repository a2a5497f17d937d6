/*
 * Draws one closet item on the cell's skeleton and reports taps on it to the panel. Both public
 * set-up calls end in SetUp, which either puts the item on a clone of the live outfit or shows the
 * bare skin with the other slots emptied. It records the slots the skin uses, which SetColor later
 * tints, and the tab, which LateUpdate reads to decide whether the live colours apply. SetUp also
 * shrinks the skeleton and starts a countdown that Update runs down before restoring the scale.
 */
#include "avatar/InventoryCell.h"

#include <cstddef>

#include "avatar/AvatarConfig.h"
#include "avatar/InventoryPanel.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/SkinCategorySelector.h"
#include "lands/PlayerNftSkinManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

bool InventoryCell::selected() const {
    const engine::GameObject* visual = selectedVisual.Get();
    // Reads the hierarchy, not the flag SetSelected writes: a cell under a hidden parent counts as
    // not selected even after SetSelected(true).
    return visual != nullptr && visual->activeInHierarchy();
}

void InventoryCell::SetSelected(bool value) {
    if (engine::GameObject* visual = selectedVisual.Get()) visual->SetActive(value);
}

void InventoryCell::SetSkin(const std::string& skin_id, engine::Color color, SkinCategorySelector& scs,
                            std::span<const std::string> categories_immune_to_full_skin_clear) {
    SetUp(skin_id, color, scs, categories_immune_to_full_skin_clear, false);
}

void InventoryCell::SetNftSkin(const std::string& cellSkinName, engine::Color color, SkinCategorySelector& scs,
                               std::span<const std::string> categoriesImmuneToFullSkinClear) {
    SetUp(cellSkinName, color, scs, categoriesImmuneToFullSkinClear, true);
}

void InventoryCell::SetUp(const std::string& skin_id, engine::Color color, SkinCategorySelector& scs,
                          std::span<const std::string> categories_immune_to_full_skin_clear, bool walletOutfit) {
    _lastSkinCategorySelector = &scs;
    // Stays empty for a wallet outfit, whose id is not looked up in the catalogue, so SetColor
    // then tints nothing.
    _skinUsedSlots.clear();
    skeleton::AnimatedSkeleton* preview = animatedSkeleton.Get();
    // A cell drawn before it wakes has no skeleton yet: drawn while the
    // closet is hidden (a redraw the wallet asks for), or by the opening, which
    // runs before the grid counts as shown. Its skeleton is built here, and
    // kept when it wakes.
    if (preview != nullptr && preview->skeleton() == nullptr) preview->Initialize();
    skeleton::Skeleton* rig = preview != nullptr ? preview->skeleton() : nullptr;
    if (rig == nullptr) {
        engine::Log::Warning(gameObject().name() + ": a closet cell without a skeleton");
    } else {
        const PlayerSkinManager* catalogue = PlayerSkinManager::Instance();
        PlayerSkinManager::SkinPtr skin;
        if (catalogue != nullptr && !walletOutfit) {
            // An id the catalogue lacks leaves the skin null; on a tab that doesn't show all
            // slots, only the slots in keep can then hold an attachment.
            if (auto found = catalogue->skinIdToSkin.find(skin_id); found != catalogue->skinIdToSkin.end()) {
                skin = found->second;
            }
        }

        std::set<int> keep;
        for (const std::string& slot : scs.slotsToAlwaysShow) {
            const int index = rig->FindSlotIndex(slot);
            if (index < 0) {
                engine::Log::Warning(scs.gameObject().name() + ": no slot \"" + slot + "\" to always show");
                continue;
            }
            keep.insert(index);
        }
        if (skin) {
            for (const skeleton::Skin::Entry& entry : skin->entries()) _skinUsedSlots.insert(entry.slotIndex);
        }

        if (walletOutfit || scs.showAllSlots) {
            // The whole avatar wearing the item: the own outfit (a bare one
            // without an own player) down to the immune categories.
            const AvatarConfig* live = InventoryPanel::GetAvatarConfig();
            // A clone, so clearing and trying on the item here leaves the outfit the player wears
            // untouched.
            AvatarConfig shown = live != nullptr ? live->Clone() : AvatarConfig{};
            shown.ClearAllSkins(categories_immune_to_full_skin_clear);
            if (walletOutfit) {
                if (const PlayerNftSkinManager* wallet = PlayerNftSkinManager::Instance()) {
                    wallet->SetSkin(shown, skin_id);
                }
            } else {
                shown.SetSkin(scs.category, skin_id);
            }
            shown.ApplySkinsToAnimatedSkeleton(*rig);
        } else {
            rig->SetSkin(skin);
        }

        // The setup pose comes before the slots are emptied, because it puts attachments back.
        // With a skin that has entries in slots 3 and 5 and slot 7 in keep, every slot but 3, 5
        // and 7 is then cleared.
        rig->SetToSetupPose();
        if (!walletOutfit && !scs.showAllSlots) {
            for (skeleton::Slot& slot : rig->slots()) {
                if (!_skinUsedSlots.contains(slot.index()) && !keep.contains(slot.index())) slot.SetAttachment(nullptr);
            }
        }
        if (skeleton::Slot* shadow = rig->FindSlot("shadow")) shadow->SetAttachment(nullptr);
    }

    if (preview == nullptr) return;
    if (!scs.cellDoesAnimation) {
        if (engine::Animator* animator = preview->animator()) animator->SetEnabled(false);
    }
    engine::Transform& placement = preview->transform();
    // Offset and scale are relative to the placement the skeleton already has: a local scale of 2
    // with a cell scale of 0.5 gives 1.
    placement.SetLocalPosition(placement.localPosition() +
                               engine::Vector3{scs.cellSkeletonTranslation.x, scs.cellSkeletonTranslation.y, 0});
    placement.SetLocalScale(placement.localScale() * scs.cellSkeletonScale);

    SetColor(color);

    // Shrunk to nothing for two frames while the new look settles.
    if (_frameStutterBugfix <= 0) {
        _skeletonOriginalScale = placement.localScale();
        placement.SetLocalScale(engine::Vector3::Zero());
        _frameStutterBugfix = 2;
    }
}

void InventoryCell::SetColor(engine::Color color) {
    skeleton::AnimatedSkeleton* preview = animatedSkeleton.Get();
    skeleton::Skeleton* rig = preview != nullptr ? preview->skeleton() : nullptr;
    if (rig == nullptr) return;
    std::vector<skeleton::Slot>& slots = rig->slots();
    for (const int index : _skinUsedSlots) {
        // The indices come from the skin's entries, not from this skeleton, so each is checked
        // against its slot count.
        if (index >= 0 && static_cast<std::size_t>(index) < slots.size()) {
            slots[static_cast<std::size_t>(index)].SetColor(color);
        }
    }
}

void InventoryCell::TappedMe() {
    const double now = engine::Time::time();
    // Game time stands still within a frame, so a second tap reported in the same frame is
    // dropped.
    if (now == _lastTimePressed) return;
    _lastTimePressed = now;
    if (InventoryPanel* panel = inventoryPanel.Get()) panel->CellTapped(*this);
    engine::Log::Info("Tapped cell with skinName \"" + skinName + "\"");
}

void InventoryCell::Update() {
    if (_frameStutterBugfix <= 0) return;
    --_frameStutterBugfix;
    // From 2, the first Update leaves 1 and the skeleton stays at zero; the second reaches 0 and
    // puts the saved scale back.
    if (_frameStutterBugfix == 0) {
        if (skeleton::AnimatedSkeleton* preview = animatedSkeleton.Get()) {
            preview->transform().SetLocalScale(_skeletonOriginalScale);
        }
    }
}

void InventoryCell::LateUpdate() {
    const SkinCategorySelector* tab = _lastSkinCategorySelector.Get();
    // Only previews that can show more than the item's own slots follow the live outfit's colours;
    // the other cells keep the tint from SetColor.
    if (tab == nullptr || (!tab->showAllSlots && tab->slotsToAlwaysShow.empty())) return;
    skeleton::AnimatedSkeleton* preview = animatedSkeleton.Get();
    skeleton::Skeleton* rig = preview != nullptr ? preview->skeleton() : nullptr;
    const AvatarConfig* live = InventoryPanel::GetAvatarConfig();
    if (rig != nullptr && live != nullptr) live->ApplyColorsToAnimatedSkeleton(*rig);
}
