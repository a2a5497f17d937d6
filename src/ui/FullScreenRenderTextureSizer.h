#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RenderTexture.h"

// Before its first frame, gives an off-screen render target the screen's
// size in pixels.
class FullScreenRenderTextureSizer : public engine::Component {
public:
    engine::Ref<engine::RenderTexture> renderTexture;

    void Start() override;
};
