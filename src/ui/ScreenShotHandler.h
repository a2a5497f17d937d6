#pragma once

#include "app/Singleton.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Routine.h"

// Saves what the camera on its object sees as "CameraScreenshot.png" in the
// data folder, at the end of the frame in which it was asked for. Meant to
// be bound to controls.
class ScreenShotHandler : public Singleton<ScreenShotHandler, SingletonRule::LastWins> {
public:
    engine::Ref<engine::Camera> myCamera;
    bool takeScreenShotOnNextFrame = false;

    // The camera renders into a width x height target until the picture is
    // saved at the end of this frame.
    void TakeScreenshot(int width, int height);
    // The same on Instance(); nothing when there is none.
    static void TakeScreenShot_Static(int width, int height);

    void Awake() override;
    // A shot still pending gives the camera back to the screen.
    void OnDisable() override;

private:
    engine::Routine SaveAtEndOfFrame();
    // Stops the camera rendering into the target and releases it.
    void ReleaseTarget();

    engine::Ref<engine::RenderTexture> target_;
};
