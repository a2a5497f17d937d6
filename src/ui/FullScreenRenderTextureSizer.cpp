#include "ui/FullScreenRenderTextureSizer.h"

#include "platform/engine/Application.h"

void FullScreenRenderTextureSizer::Start() {
    engine::RenderTexture* target = renderTexture.Get();
    if (target == nullptr) return;
    // A created target keeps its size, so it is released first.
    target->Release();
    target->SetSize(engine::Screen::width(), engine::Screen::height());
    target->Create();
}
