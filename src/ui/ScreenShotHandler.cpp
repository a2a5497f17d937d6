/*
 * Takes a picture by pointing the camera at a temporary render texture and saving that at the end
 * of the frame. TakeScreenshot sets up the target and starts SaveAtEndOfFrame, which reads,
 * encodes and writes it. The flag and target_ tell the routine whether a shot is still wanted, and
 * ReleaseTarget gives the camera back after saving, on disabling and before a new request.
 */
#include "ui/ScreenShotHandler.h"

#include <filesystem>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void ScreenShotHandler::Awake() {
    Singleton::Awake();
    myCamera = gameObject().GetComponent<engine::Camera>();
}

void ScreenShotHandler::TakeScreenShot_Static(int width, int height) {
    if (ScreenShotHandler* handler = Instance()) handler->TakeScreenshot(width, height);
}

void ScreenShotHandler::TakeScreenshot(int width, int height) {
    engine::Camera* camera = myCamera.Get();
    if (camera == nullptr) return;
    // A second request in the same frame replaces the first one's target.
    ReleaseTarget();
    auto& target = engine::Asset::Create<engine::RenderTexture>(width, height, 16);
    target.Create();
    target_ = &target;
    camera->SetTargetTexture(&target);
    takeScreenShotOnNextFrame = true;
    StartRoutine(SaveAtEndOfFrame());
}

engine::Routine ScreenShotHandler::SaveAtEndOfFrame() {
    co_await engine::WaitEndOfFrame{};
    engine::RenderTexture* target = target_.Get();
    // After two requests in one frame, the first routine to wake saves the newer target and clears
    // the flag, and the other ends here.
    if (!takeScreenShotOnNextFrame || target == nullptr) co_return;
    takeScreenShotOnNextFrame = false;

    engine::Texture2D picture(target->width(), target->height());
    picture.ReadPixels(*target, 0, 0, target->width(), target->height(), 0, 0);
    auto png = picture.EncodeToPNG();
    std::string path =
        (std::filesystem::path(engine::Application::persistentDataPath()) / "CameraScreenshot.png").string();
    if (engine::AtomicFile::Write(path, std::string(png.begin(), png.end()))) engine::Log::Info("SAVED SCREENSHOT");
    ReleaseTarget();
}

void ScreenShotHandler::OnDisable() {
    takeScreenShotOnNextFrame = false;
    ReleaseTarget();
}

void ScreenShotHandler::ReleaseTarget() {
    engine::RenderTexture* target = target_.Get();
    if (target == nullptr) return;
    // A different target set on the camera in the meantime is left in place. The camera lets go
    // before the texture is destroyed.
    if (engine::Camera* camera = myCamera.Get(); camera != nullptr && camera->targetTexture() == target) {
        camera->SetTargetTexture(nullptr);
    }
    target->Release();
    engine::Destroy(target);
    target_.Reset();
}
