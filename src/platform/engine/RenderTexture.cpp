#include "platform/engine/RenderTexture.h"

#include <cstddef>

#include "platform/engine/Log.h"

namespace engine {

bool RenderTexture::SetSize(int width, int height) {
    if (created_) {
        Log::Error("Cannot resize the created render texture '" + name() + "': release it first");
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

bool RenderTexture::Create() {
    if (created_) return true;
    if (width_ <= 0 || height_ <= 0) return false;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    created_ = false;
    pixels_.clear();
    pixels_.shrink_to_fit();
}

void RenderTexture::Fill(Color color) {
    if (!Create()) return;
    std::uint8_t rgba[4];
    detail::ColorToRgba(color, rgba);
    // Through a pointer and a count of their own: a byte written through
    // the vector could be the vector's own, so the loop would read both
    // again after every byte.
    std::uint8_t* const out = pixels_.data();
    const std::size_t size = pixels_.size();
    for (std::size_t i = 0; i < size; i += 4) {
        for (std::size_t c = 0; c < 4; ++c) out[i + c] = rgba[c];
    }
}

}  // namespace engine
