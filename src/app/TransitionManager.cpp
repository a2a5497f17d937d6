#include "app/TransitionManager.h"

#include "platform/engine/GameObject.h"
#include "ui/CanvasGroupTransitionExtensions.h"
#include "ui/ShowHideTransition.h"

void TransitionManager::SwitchLoadBarOnNow() {
    _progressBarInitialized = true;
    // The first showing skips the fade so the bar is there from the start.
    if (engine::GameObject* container = loadBarContainer.Get()) container->SetActive(true);
}

void TransitionManager::InitProgressBar() {
    _wantsLoadBar = true;
    SwitchLoadBarOnNow();
}

void TransitionManager::LoadBar() {
    _wantsLoadBar = true;
    if (!_progressBarInitialized) SwitchLoadBarOnNow();
}

void TransitionManager::BlackOverlay() {
    _wantsBlackOverlay = true;
}

float TransitionManager::GetBlackOverlayProgress() const {
    ShowHideTransition* overlay = blackOverlay.Get();
    return overlay != nullptr ? overlay->progress : 0.0f;
}

void TransitionManager::Update() {
    engine::GameObject* overlay = blackOverlay ? &blackOverlay->gameObject() : nullptr;
    if (_wantsBlackOverlay) {
        _wantsLoadBar = true;
        CanvasGroupTransitionExtensions::SetActiveWithTransition(overlay, true);
        _wantsBlackOverlay = false;
    } else {
        CanvasGroupTransitionExtensions::SetActiveWithTransition(overlay, false);
    }

    if (_wantsLoadBar) {
        CanvasGroupTransitionExtensions::SetActiveWithTransition(loadBarContainer.Get(), true);
        _wantsLoadBar = false;
    } else {
        CanvasGroupTransitionExtensions::SetActiveWithTransition(loadBarContainer.Get(), false);
    }

    if (enableBarProcess) _wantsBlackOverlay = true;
}
