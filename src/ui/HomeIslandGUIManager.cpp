/*
 * Controls whether the home-island HUD is shown, takes input and draws above or below the
 * tutorial. The HUD object's active flag is written from the scene type on enabling, start and
 * scene loads, and from the popup and closet state in the fixed step. Alpha and input go through
 * the canvas group instead, so they can change while the object stays active.
 */
#include "ui/HomeIslandGUIManager.h"

#include "app/SceneInformationManager.h"
#include "avatar/InventoryPanel.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "ui/PopupManager.h"

void HomeIslandGUIManager::RefreshHUD() {
    if (::HomeIslandHUD* hud = homeIslandHUD.Get()) {
        hud->RefreshChatButton();
        hud->RefreshSwipeButton();
    }
}

void HomeIslandGUIManager::RefreshProfilePic() {
    if (::HomeIslandHUD* hud = homeIslandHUD.Get()) hud->RefreshProfilePic();
}

// Leaves alpha alone, so a HUD that stops taking input stays as visible as it was.
void HomeIslandGUIManager::SetHomeIslandHud(bool active) {
    if (engine::CanvasGroup* group = hudHomeIslandCanvasGroup.Get()) {
        group->SetInteractable(active);
        group->SetBlocksRaycasts(active);
    }
}

// Raycast blocking is also written by SetHomeIslandHud, so the later of the two calls decides it;
// interactable is not touched here.
void HomeIslandGUIManager::HomeIslandHubVisible(bool visible) {
    if (engine::CanvasGroup* group = hudHomeIslandCanvasGroup.Get()) {
        group->SetAlpha(visible ? 1.0f : 0.0f);
        group->SetBlocksRaycasts(visible);
    }
}

void HomeIslandGUIManager::OnSceneLoadedFunction() {
    engine::Log::Info("Calling OnSceneLoadedFunction");
    const SceneInformationManager* scene = SceneInformationManager::Instance();
    // Without a scene manager the answer is no, and the HUD goes off.
    const bool homeIsland = scene != nullptr && scene->SceneInformation().sceneType == SceneType::HomeIsland;
    if (engine::GameObject* hud = hudHomeIsland.Get()) hud->SetActive(homeIsland);
}

void HomeIslandGUIManager::Start() {
    RefreshHUD();
    RefreshProfilePic();
    OnSceneLoadedFunction();
}

// The listener captures this manager, so OnDisable has to remove it by the stored number. The
// direct call covers a scene loaded before the listener was added.
void HomeIslandGUIManager::OnEnable() {
    _sceneLoadedListener = engine::SceneManager::AddSceneLoadedListener(
        [this](engine::Scene&, engine::LoadSceneMode) { OnSceneLoadedFunction(); });
    OnSceneLoadedFunction();
}

void HomeIslandGUIManager::OnDisable() {
    engine::SceneManager::RemoveSceneLoadedListener(_sceneLoadedListener);
}

void HomeIslandGUIManager::OnDestroy() {
    hudAnimationTween.Kill();
}

void HomeIslandGUIManager::FixedUpdate() {
    if (const PopupManager* popups = PopupManager::Instance()) {
        // A popup without a window blocks play.
        const PopupWindow* window = popups->curPopupWindow.Get();
        // An empty popup key never blocks. With a key set, a CanKeepPlaying window gives false and
        // a window of another type gives true.
        const bool blockingPopup =
            !popups->curPopup.empty() && (window == nullptr || window->type != PopupWindow::Type::CanKeepPlaying);
        const InventoryPanel* closet = InventoryPanel::Instance();
        // A closet that exists but is inactive in the hierarchy does not hide the HUD.
        const bool closetOpen = closet != nullptr && closet->gameObject().activeInHierarchy();
        if (engine::GameObject* hud = hudHomeIsland.Get()) hud->SetActive(!blockingPopup && !closetOpen);
    }
    if (engine::Canvas* canvas = hudHomeIslandCanvas.Get()) {
        canvas->SetSortingOrder(_tutorialShowing ? tutorialSortOrder : normalSortOrder);
    }
}
