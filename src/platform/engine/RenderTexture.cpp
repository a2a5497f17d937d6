/*
 * Manages the pixels of render textures and a pool of those handed back for reuse. Create
 * allocates, Release frees, and the size can change only while released. GetTemporary takes a
 * matching texture out of the world's list, and ReleaseTemporary puts it back.
 */
#include "platform/engine/RenderTexture.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/Log.h"
#include "platform/engine/WorldState.h"

namespace engine {

bool RenderTexture::SetSize(int width, int height) {
    if (created_) {
        Log::Error("Cannot resize the created render texture '" + name() + "': release it first");
        return false;
    }
    // Any size is accepted here; Create is what refuses one that is not positive.
    width_ = width;
    height_ = height;
    return true;
}

bool RenderTexture::Create() {
    if (created_) return true;
    if (width_ <= 0 || height_ <= 0) return false;
    // Widened before multiplying, so the product is not computed in int. A 2 by 3 texture gets 24
    // zero bytes.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    created_ = false;
    pixels_.clear();
    // clear() alone would keep the capacity.
    pixels_.shrink_to_fit();
}

void RenderTexture::Fill(Color color) {
    if (!Create()) return;
    std::uint8_t rgba[4];
    detail::ColorToRgba(color, rgba);
    detail::FillPixels(pixels_.data(), pixels_.size() / 4, rgba);
}

RenderTexture& RenderTexture::GetTemporary(int width, int height, int depth) {
    auto& free = detail::State().temporaryRenderTextures;
    // Destroyed ones are dropped on the way.
    std::erase_if(free, [](const Ref<RenderTexture>& texture) { return !texture; });
    for (auto it = free.begin(); it != free.end(); ++it) {
        RenderTexture& texture = **it;
        if (texture.width_ != width || texture.height_ != height || texture.depth_ != depth) continue;
        // Off the list, the texture cannot be handed out again while in use. The reference names
        // the texture, not the list entry, so it outlives the erase.
        free.erase(it);
        return texture;
    }
    return Asset::Create<RenderTexture>(width, height, depth);
}

void RenderTexture::ReleaseTemporary(RenderTexture& texture) {
    auto& free = detail::State().temporaryRenderTextures;
    // Handed back twice, it would be handed out twice.
    if (std::ranges::any_of(free, [&](const Ref<RenderTexture>& held) { return held.Is(&texture); })) return;
    free.emplace_back(&texture);
}

}  // namespace engine
