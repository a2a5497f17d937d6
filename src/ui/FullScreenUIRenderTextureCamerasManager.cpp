/*
 * Relies on order within a frame: Update turns all child cameras off, and each request after it
 * turns one on until the next Update.
 */
#include "ui/FullScreenUIRenderTextureCamerasManager.h"

#include "platform/engine/GameObject.h"

void FullScreenUIRenderTextureCamerasManager::MaintainCameraActive(int index) {
    // An index outside the children is ignored.
    if (index < 0 || index >= transform().childCount()) return;
    transform().GetChild(index).gameObject().SetActive(true);
}

void FullScreenUIRenderTextureCamerasManager::Update() {
    for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i).gameObject().SetActive(false);
}
