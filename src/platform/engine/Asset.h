#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

namespace detail {
class FrameLoop;
}

// Loaded data that objects use (pictures, later sounds and clips). The engine
// owns every asset until it is destroyed; code holds Ref handles, which read as
// absent once the asset is gone.
class Asset : public Object {
public:
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool IsAlive() const override { return !destroyed_; }
    bool IsDestroyRequested() const { return destroyRequested_; }

    // Creates an asset owned by the engine.
    template <typename T, typename... Args>
    static T& Create(Args&&... args) {
        static_assert(std::is_base_of_v<Asset, T>);
        auto asset = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *asset;
        Adopt(std::move(asset));
        return ref;
    }

private:
    friend class detail::FrameLoop;
    friend void Destroy(Asset* asset);

    bool destroyed_ = false;
    bool destroyRequested_ = false;

    static void Adopt(std::shared_ptr<Asset> asset);
    std::string name_;
};

class RenderTexture;

// A picture: RGBA pixels, 4 bytes per pixel, rows from the top. Pixel
// coordinates, as on the screen, start at (0, 0) in the bottom-left corner.
class Texture2D : public Asset {
public:
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba)
        : width_(width), height_(height), pixels_(std::move(rgba)) {}
    // A transparent black picture.
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Coordinates outside the picture are clamped to its edge; transparent
    // black for an empty picture.
    Color GetPixel(int x, int y) const;
    // Channels are clamped to 0..1 and stored in 8 bits; outside the picture
    // nothing happens.
    void SetPixel(int x, int y, Color color);
    // Copies the width x height block at (x, y) of the source to (destX,
    // destY) of this picture. A block that is not wholly inside both, or a
    // released source, logs an error, copies nothing and returns false.
    bool ReadPixels(const RenderTexture& source, int x, int y, int width, int height, int destX, int destY);
    // The picture as a PNG file; empty when it cannot be encoded.
    std::vector<std::uint8_t> EncodeToPNG() const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// A text shipped with the build (a table, a list of names), read whole.
class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }

    // Reads the file at path whole into a new text asset named after the
    // file; nullptr when it does not exist or cannot be read.
    static TextAsset* Load(const std::string& path);

private:
    std::string text_;
};

// Requests destruction at the end of the current frame.
void Destroy(Asset* asset);

namespace detail {
// A pixel's four bytes from a colour and back, as Color32 turns them.
void ColorToRgba(Color color, std::uint8_t* rgba);
Color RgbaToColor(const std::uint8_t* rgba);
}  // namespace detail

}  // namespace engine
