/*
 * Instantiates the content when enabled but keeps its skeleton object at zero scale, because the
 * skeleton itself may not be built yet. FixedUpdate polls until it is, dresses it once and
 * restores the saved scale. The same step watches the first child and asks PopupManager for an
 * empty popup name once that child is inactive.
 */
#include "avatar/LootBoxPopup.h"

#include <memory>
#include <set>

#include "avatar/PlayerSkinManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/PopupManager.h"

void LootBoxPopup::OnEnable() {
    _skeletonInit = false;
    _animatedSkeleton = nullptr;
    if (!popupStartTemplate) return;
    engine::GameObject& content = engine::Instantiate(popupStartTemplate, &transform());
    _animatedSkeleton = content.GetComponentInChildren<skeleton::AnimatedSkeleton>(true);
    if (!_animatedSkeleton) return;
    engine::GameObject& shown = _animatedSkeleton->gameObject();
    // Must be read before the scale is zeroed, since FixedUpdate puts this value back.
    _oldAnimatedSkeletonScale = shown.transform().localScale();
    // Hidden until the item is on it.
    shown.transform().SetLocalScale({0, 0, 0});
}

void LootBoxPopup::FixedUpdate() {
    if (!_skeletonInit && _animatedSkeleton) {
        if (skeleton::Skeleton* built = _animatedSkeleton->skeleton()) {
            _skeletonInit = true;
            ShowItem(*built);
            _animatedSkeleton->gameObject().transform().SetLocalScale(_oldAnimatedSkeletonScale);
        }
    }
    // The content switching itself off ends the popup.
    engine::Transform& self = transform();
    // The count check comes first because there may be no child to ask for, as when no template is
    // set.
    if (self.childCount() > 0 && !self.GetChild(0).gameObject().activeSelf()) {
        if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup("");
    }
}

void LootBoxPopup::ShowItem(skeleton::Skeleton& target) {
    std::shared_ptr<const skeleton::Skin> item;
    if (const PlayerSkinManager* catalogue = PlayerSkinManager::Instance()) {
        const auto found = catalogue->skinIdToSkin.find(itemId);
        if (found != catalogue->skinIdToSkin.end()) item = found->second;
    }
    std::set<int> itemSlots;
    if (item) {
        for (const skeleton::Skin::Entry& entry : item->entries()) itemSlots.insert(entry.slotIndex);
        target.SetSkin(item);
    } else {
        engine::Log::Warning("LootBoxPopup: the catalogue has no skin \"" + itemId + "\"; nothing is shown");
    }
    for (skeleton::Slot& slot : target.slots()) {
        // An item with entries for slots 3 and 7 leaves those two alone and empties the others.
        // With no skin found the set is empty, so every slot is cleared.
        if (!itemSlots.contains(slot.index())) slot.SetAttachment(nullptr);
    }
}

void LootBoxPopup::OnDisable() {
    engine::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) engine::Destroy(&self.GetChild(i).gameObject());
    _animatedSkeleton = nullptr;
}
