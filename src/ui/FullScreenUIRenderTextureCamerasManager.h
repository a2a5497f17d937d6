#pragma once

#include "app/Singleton.h"

// The off-screen cameras some popup windows and the closet draw from, its
// child objects by index. A camera runs only in frames in which somebody asks
// for it.
class FullScreenUIRenderTextureCamerasManager : public Singleton<FullScreenUIRenderTextureCamerasManager> {
public:
    // Switches the child camera with that index on for the current frame.
    void MaintainCameraActive(int index);

    // Before the windows' per-frame steps, so that their requests of this
    // frame come after the switch-off.
    int ExecutionOrder() const override { return -100; }
    // Switches every camera off.
    void Update() override;
};
