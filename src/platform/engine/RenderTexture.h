#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"

namespace engine {

namespace detail {
// Sets count pixels from out on to one colour. The colour is held as one word
// of its own: read through rgba, it could be among the bytes written, and
// the loop would read it again after every byte.
inline void FillPixels(std::uint8_t* out, std::size_t count, const std::uint8_t* rgba) {
    std::uint32_t pixel;
    std::memcpy(&pixel, rgba, 4);
    for (std::size_t i = 0; i < count; ++i) std::memcpy(out + i * 4, &pixel, 4);
}
}  // namespace detail

// A picture a camera renders into: RGBA pixels, 4 bytes per pixel, rows from
// the top, held only while created. Rendering fills it with the camera's
// background colour and draws over it (DrawContext); Texture2D::ReadPixels
// copies it out.
class RenderTexture : public Asset {
public:
    // depth: bits of the depth buffer, kept for callers that ask for one.
    RenderTexture(int width, int height, int depth = 0) : width_(width), height_(height), depth_(depth) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    // A created texture keeps its size: this logs an error and returns false
    // unless the texture is released first.
    bool SetSize(int width, int height);

    // Allocates the pixels (transparent black); false for a size that is not
    // positive. Creating a created texture keeps its pixels.
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // Sets every pixel, creating the texture when needed.
    void Fill(Color color);
    // Empty while released.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // A render texture for a short use, handed back with ReleaseTemporary:
    // one handed back before with the same size and depth, still created and
    // holding what was last drawn, or else a new one. The textures handed
    // back belong to the world and go with it.
    static RenderTexture& GetTemporary(int width, int height, int depth = 0);
    static void ReleaseTemporary(RenderTexture& texture);

private:
    friend class DrawContext;

    int width_;
    int height_;
    int depth_;
    bool created_ = false;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
