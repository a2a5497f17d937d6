#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"

namespace engine {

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

private:
    friend class DrawContext;

    int width_;
    int height_;
    int depth_;
    bool created_ = false;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
