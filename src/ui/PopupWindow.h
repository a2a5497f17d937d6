#pragma once

#include <vector>

#include "platform/engine/Component.h"

// The window of a popup object; popups need not have one.
class PopupWindow : public engine::Component {
public:
    enum class Type {
        // Closed by a tap outside it.
        TapOuttable = 0,
        // Stays until closed by its own buttons.
        NonTapOuttable = 1,
        // Play goes on behind it: no tap-out panel, no background fade, no
        // held-back popups.
        CanKeepPlaying = 2,
        // The welcome window: no tap-out panel.
        Welcome = 3
    };

    Type type = Type::TapOuttable;
    // One flag per child camera of FullScreenUIRenderTextureCamerasManager:
    // the cameras this window draws from.
    std::vector<bool> fullScreenRenderTextureCamerasUsed;

    // Button targets: closes every popup.
    void WelcomePopupDone();
    // Button target: shows this window as the welcome popup.
    void ShowWelcomePopupAgain();

    // A welcome window registers itself in place of the child "welcome" and
    // waits switched off.
    void Start() override;
    // Keeps the cameras it draws from running while it is up.
    void Update() override;
};
