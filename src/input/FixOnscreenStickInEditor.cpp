#include "input/FixOnscreenStickInEditor.h"

#include "platform/engine/Application.h"

namespace {

bool DesktopDevelopmentRun() {
    return engine::Application::isDevelopmentRun() &&
           engine::Application::platform() == engine::RuntimePlatform::Desktop;
}

}  // namespace

void FixOnscreenStickInEditor::Start() {
    if (!DesktopDevelopmentRun()) return;
    engine::GameObject* parent = newParent.Get();
    transform().SetParent(parent != nullptr ? &parent->transform() : nullptr, false);
    ApplyScale();
}

void FixOnscreenStickInEditor::LateUpdate() {
    if (DesktopDevelopmentRun()) ApplyScale();
}

void FixOnscreenStickInEditor::ApplyScale() {
    transform().SetLocalScale({newScale, newScale, newScale});
}
