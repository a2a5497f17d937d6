/*
 * Binds the button's click to the virtual Clicked in Start and routes Close to the home island's
 * popup manager, if there is one.
 */
#include "ui/PopupBase.h"

#include "ui/HomeIslandGUIManager.h"
#include "ui/HomeIslandPopupManager.h"

void PopupBase::Close() {
    HomeIslandGUIManager* gui = HomeIslandGUIManager::Instance();
    if (gui != nullptr && gui->homeIslandPopupManager) gui->homeIslandPopupManager->ClosePopup();
}

void PopupBase::Start() {
    if (ctaButton) ctaButton->onClick().AddListener([this] { Clicked(); });
}
