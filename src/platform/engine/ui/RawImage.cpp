/*
 * Holds a texture of one of two kinds: setting one kind drops the other, so the readers can try
 * them in turn.
 */
#include "platform/engine/ui/RawImage.h"

namespace engine {

Asset* RawImage::texture() const {
    if (Texture2D* t = texture2D()) return t;
    return renderTexture();
}

void RawImage::SetTexture(Texture2D* texture) {
    texture2D_ = texture;
    renderTexture_.Reset();
}

void RawImage::SetTexture(RenderTexture* texture) {
    renderTexture_ = texture;
    texture2D_.Reset();
}

// A literal nullptr would be ambiguous between the two SetTexture overloads; this empties both
// kinds.
void RawImage::ClearTexture() {
    texture2D_.Reset();
    renderTexture_.Reset();
}

Vector2 RawImage::textureSize() const {
    if (const Texture2D* t = texture2D()) return {static_cast<float>(t->width()), static_cast<float>(t->height())};
    if (const RenderTexture* t = renderTexture()) {
        return {static_cast<float>(t->width()), static_cast<float>(t->height())};
    }
    return {};
}

}  // namespace engine
