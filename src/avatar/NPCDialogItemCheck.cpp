/*
 * Works on a local copy of the owned ids, first to decide whether the gift is still due, then to
 * count the set with the gift added.
 */
#include "avatar/NPCDialogItemCheck.h"

#include <algorithm>
#include <set>

#include "avatar/GiveBoxOnStart.h"
#include "avatar/PlayerInventoryManager.h"
#include "ui/MultiPageDialog.h"

void NPCDialogItemCheck::OnEnable() {
    std::set<std::string> owned = PlayerInventoryManager::GetInventory("");
    const std::string gift = giveBoxOnStart ? giveBoxOnStart->itemId : std::string();
    if (giveBoxOnStart && owned.contains(gift)) {
        giveBoxOnStart->SetEnabled(false);
        if (multiPageDialog) multiPageDialog->ShowPage(static_cast<int>(multiPageDialog->pages.size()) - 1);
    }
    if (collectedText) {
        // The dialog gives the gift, so it counts as collected.
        owned.insert(gift);
        // Inserting an owned gift changes nothing, so it counts once. With three ids, one owned
        // and another the gift, the label reads COLLECTED 2 OF 3.
        const auto collected = std::count_if(allItemIds.begin(), allItemIds.end(),
                                             [&](const std::string& id) { return owned.contains(id); });
        collectedText->SetText("COLLECTED " + std::to_string(collected) + " OF " + std::to_string(allItemIds.size()));
    }
}
