/*
 * Each enabling of the object is one chance to give: the time is tested only here, so an enabling
 * that comes too early is not made up for later.
 */
#include "avatar/GiveBoxOnStart.h"

#include "avatar/LootBoxPopup.h"
#include "avatar/PlayerInventoryManager.h"
#include "platform/engine/Time.h"
#include "ui/PopupManager.h"

void GiveBoxOnStart::OnEnable() {
    if (engine::Time::timeSinceLevelLoad() < kSecondsAfterLoad || _didGiveBox) return;
    _didGiveBox = true;
    if (PopupManager* popups = PopupManager::Instance()) {
        if (popups->lootBoxPopup) popups->lootBoxPopup->itemId = itemId;
        popups->ShowPopup(kPopupName);
    }
    // Runs even without a popup manager, so the gift does not depend on it being shown.
    PlayerInventoryManager::AddInventoryItem(itemCategory, itemId);
}
