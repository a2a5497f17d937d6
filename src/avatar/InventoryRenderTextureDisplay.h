#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RenderTexture.h"

// The closet's picture of the own avatar: at start it sizes the render
// texture the preview camera draws into to the screen's width and its own
// rectangle's shape, so the avatar shows undistorted at full resolution.
class InventoryRenderTextureDisplay : public engine::Component {
public:
    engine::Ref<engine::RenderTexture> renderTexture;

    // Released and created again at the new size. Without a texture, without
    // a rectangle, or for a rectangle (or a size) that is not positive it
    // logs and keeps the texture as it is.
    void Start() override;
};
