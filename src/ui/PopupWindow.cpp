/*
 * Connects a popup's window to the popup manager and to the full-screen cameras. A welcome window
 * hands its object over as welcomeObject and hides until Show brings it up.
 */
#include "ui/PopupWindow.h"

#include "platform/engine/GameObject.h"
#include "ui/FullScreenUIRenderTextureCamerasManager.h"
#include "ui/PopupManager.h"

void PopupWindow::WelcomePopupDone() {
    if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup();
}

void PopupWindow::ShowWelcomePopupAgain() {
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) return;
    // Show drops this reference when "welcome" gives way, so it has to be set again before the
    // name is requested.
    popups->welcomeObject = &gameObject();
    popups->ShowPopup("welcome");
}

void PopupWindow::Start() {
    if (type != Type::Welcome) return;
    if (PopupManager* popups = PopupManager::Instance()) popups->welcomeObject = &gameObject();
    gameObject().SetActive(false);
}

void PopupWindow::Update() {
    auto* cameras = FullScreenUIRenderTextureCamerasManager::Instance();
    if (cameras == nullptr) return;
    for (std::size_t i = 0; i < fullScreenRenderTextureCamerasUsed.size(); ++i) {
        // The flag's position is the camera's index.
        if (fullScreenRenderTextureCamerasUsed[i]) cameras->MaintainCameraActive(static_cast<int>(i));
    }
}
