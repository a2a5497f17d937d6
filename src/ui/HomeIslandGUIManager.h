#pragma once

#include "app/Singleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "ui/HomeIslandPopupManager.h"
#include "world/HomeIslandHUD.h"

// The home-island interface's scene singleton. The HUD shows only on the home
// island and only while no blocking popup and no closet is up; its canvas
// draws below the tutorial while the tutorial shows.
class HomeIslandGUIManager : public Singleton<HomeIslandGUIManager> {
public:
    engine::Ref<HomeIslandPopupManager> homeIslandPopupManager;
    engine::Ref<engine::GameObject> hudHomeIsland;
    // Its sorting order is set every fixed step.
    engine::Ref<engine::Canvas> hudHomeIslandCanvas;
    engine::Ref<engine::CanvasGroup> hudHomeIslandCanvasGroup;
    engine::Ref<::HomeIslandHUD> homeIslandHUD;
    int normalSortOrder = 300;
    int tutorialSortOrder = -100;
    // Stopped when the manager is destroyed.
    engine::Tween hudAnimationTween;
    bool _tutorialShowing = false;

    ::HomeIslandHUD* HomeIslandHUD() const { return homeIslandHUD.Get(); }

    // The HUD's chat and swipe buttons.
    void RefreshHUD();
    void RefreshProfilePic();
    // Whether the HUD takes input.
    void SetHomeIslandHud(bool active);
    // Shows or hides the HUD without switching it off.
    void HomeIslandHubVisible(bool visible);
    void SetTutorialShowing(bool showing) { _tutorialShowing = showing; }
    // Switches the HUD on exactly on the home island.
    void OnSceneLoadedFunction();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    int _sceneLoadedListener = 0;
};
