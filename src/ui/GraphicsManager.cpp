#include "ui/GraphicsManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/OnDemandRendering.h"
#include "platform/engine/QualitySettings.h"

void GraphicsManager::Start() {
    // Without vertical sync the target frame rate is what paces the frames.
    engine::QualitySettings::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(framerate);
    engine::OnDemandRendering::SetRenderFrameInterval(RenderFrameInterval());
}
