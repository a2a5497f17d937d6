#pragma once

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

// An interface picture showing a texture as it is (a picture or a render
// target), or the part of it that uvRect names, as fractions of the texture.
class RawImage : public Graphic {
public:
    // The texture of either kind; null when none is set, or once it is
    // destroyed.
    Asset* texture() const;
    Texture2D* texture2D() const { return texture2D_.Get(); }
    RenderTexture* renderTexture() const { return renderTexture_.Get(); }
    void SetTexture(Texture2D* texture);
    void SetTexture(RenderTexture* texture);
    void ClearTexture();
    // The texture's size in pixels; zero without one.
    Vector2 textureSize() const;

    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect rect) { uvRect_ = rect; }

private:
    Ref<Texture2D> texture2D_;
    Ref<RenderTexture> renderTexture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
