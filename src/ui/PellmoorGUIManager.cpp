#include "ui/PellmoorGUIManager.h"

#include "avatar/InventoryPanel.h"
#include "platform/engine/GameObject.h"

void PellmoorGUIManager::Awake() {
    Singleton<PellmoorGUIManager>::Awake();
    // The closet panel sets itself up when first enabled; do that now, once,
    // so that it is ready before it is first opened.
    InventoryPanel* panel = inventoryPanel.Get();
    if (panel != nullptr && !panel->everEnabledBefore) panel->gameObject().SetActive(true);
}
