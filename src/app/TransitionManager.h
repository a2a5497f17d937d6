#pragma once

#include "app/SingletonPersistent.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

class ShowHideTransition;

// Shows the black overlay and the load bar for scene changes. Requests last
// one frame: callers repeat them every frame for as long as they want either
// shown, and both fade out through their transitions once the requests stop.
class TransitionManager : public SingletonPersistent<TransitionManager> {
public:
    engine::Ref<ShowHideTransition> blackOverlay;
    engine::Ref<engine::GameObject> loadBarContainer;
    engine::Ref<engine::Slider> loadBarSlider;
    // Test switch: keeps requesting the overlay.
    bool enableBarProcess = false;

    void InitProgressBar();
    void LoadBar();
    void BlackOverlay();
    float GetBlackOverlayProgress() const;

    void TestOn() { enableBarProcess = true; }
    void TestOff() { enableBarProcess = false; }
    void EnableLoadBar(bool /*unused*/) { enableBarProcess = false; }

    void Update() override;

private:
    void SwitchLoadBarOnNow();

    bool _wantsBlackOverlay = false;
    bool _wantsLoadBar = false;
    bool _progressBarInitialized = false;
};
