/*
 * On desktop development runs, hangs its object under newParent, or under no parent when that is
 * empty, and then sets its local scale again every frame, since the scale is relative to the
 * parent.
 */
#include "input/FixOnscreenStickInEditor.h"

#include "platform/engine/Application.h"

void FixOnscreenStickInEditor::Start() {
    if (!engine::Application::isDesktopDevelopmentRun()) return;
    engine::GameObject* parent = newParent.Get();
    transform().SetParent(parent != nullptr ? &parent->transform() : nullptr, false);
    ApplyScale();
}

void FixOnscreenStickInEditor::LateUpdate() {
    if (engine::Application::isDesktopDevelopmentRun()) ApplyScale();
}

void FixOnscreenStickInEditor::ApplyScale() {
    transform().SetLocalScale({newScale, newScale, newScale});
}
