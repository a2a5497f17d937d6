#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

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

    // Engine internals: the frame loop reads and writes these. Not for game code.
    bool destroyed_ = false;
    bool destroyRequested_ = false;

private:
    static void Adopt(std::shared_ptr<Asset> asset);
    std::string name_;
};

// A picture: RGBA pixels, 4 bytes per pixel, rows from the top.
class Texture2D : public Asset {
public:
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba)
        : width_(width), height_(height), pixels_(std::move(rgba)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// Requests destruction at the end of the current frame.
void Destroy(Asset* asset);

}  // namespace engine
