/*
 * Hands new assets to the world's list, queues them for destruction, and does the pixel work of
 * pictures and the loading of texts. The picture methods first ask HoldsPixels whether the buffer
 * really covers the stated size, and only then index it through PixelOffset, which turns
 * bottom-left coordinates into top-first rows. Colours pass through Color32 on their way in and
 * out of the bytes.
 */
#include "platform/engine/Asset.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Color32.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/WorldState.h"

namespace engine {

void Asset::Adopt(std::shared_ptr<Asset> asset) {
    detail::State().assets.push_back(std::move(asset));
}

void Destroy(Asset* asset) {
    // An asset already gone or already queued is skipped, so repeated calls queue it once. The
    // request flag does not end its life: IsAlive stays true until destroyed_ is set.
    if (asset == nullptr || asset->destroyed_ || asset->destroyRequested_) return;
    asset->destroyRequested_ = true;
    // The queue gets a shared pointer, which requires that the asset is already owned by one, as
    // those made by Asset::Create are.
    detail::FrameLoop::RequestDestroy(asset->shared_from_this());
}

namespace detail {
void ColorToRgba(Color color, std::uint8_t* rgba) {
    const Color32 bytes = Color32::FromColor(color);
    rgba[0] = bytes.r;
    rgba[1] = bytes.g;
    rgba[2] = bytes.b;
    rgba[3] = bytes.a;
}

Color RgbaToColor(const std::uint8_t* rgba) {
    return Color32{rgba[0], rgba[1], rgba[2], rgba[3]}.ToColor();
}
}  // namespace detail

namespace {
// Byte offset of a pixel given from the bottom-left, in rows stored from the top.
std::size_t PixelOffset(int width, int height, int x, int y) {
    // In a picture 4 wide and 3 high, pixel (1, 0) lies in the last stored row: ((3 - 1 - 0) * 4 +
    // 1) * 4 = 36.
    return (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
           4;
}

// The constructor that takes a buffer accepts one of any length, so the size alone does not prove
// that the pixels exist. A longer buffer passes.
bool HoldsPixels(int width, int height, const std::vector<std::uint8_t>& pixels) {
    return width > 0 && height > 0 &&
           pixels.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
}  // namespace

// A negative side counts as 0 for the buffer, and the sides are widened before multiplying so that
// the product is not computed in int.
Texture2D::Texture2D(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4, 0) {}

Color Texture2D::GetPixel(int x, int y) const {
    // Must come before the clamps: with a width of 0 the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (!HoldsPixels(width_, height_, pixels_)) return Color::Clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return detail::RgbaToColor(&pixels_[PixelOffset(width_, height_, x, y)]);
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (!HoldsPixels(width_, height_, pixels_) || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    detail::ColorToRgba(color, &pixels_[PixelOffset(width_, height_, x, y)]);
}

bool Texture2D::ReadPixels(const RenderTexture& source, int x, int y, int width, int height, int destX, int destY) {
    // A block may end exactly at the edge: start 6 with length 4 fits a size of 10, start 7 does
    // not.
    auto inside = [](int start, int length, int size) { return start >= 0 && length >= 0 && start + length <= size; };
    if (!source.IsCreated() || !HoldsPixels(source.width(), source.height(), source.pixels())) {
        Log::Error("ReadPixels: the render texture '" + source.name() + "' is not created");
        return false;
    }
    if (!HoldsPixels(width_, height_, pixels_) || !inside(x, width, source.width()) ||
        !inside(y, height, source.height()) || !inside(destX, width, width_) || !inside(destY, height, height_)) {
        Log::Error("ReadPixels: the block " + std::to_string(width) + "x" + std::to_string(height) + " at (" +
                   std::to_string(x) + ", " + std::to_string(y) + ") does not fit");
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // Pixels of a row are contiguous, so a row is one copy. Both offsets flip y in the same
        // way, which keeps the block upright even when the two pictures differ in height.
        auto from = source.pixels().begin() +
                    static_cast<std::ptrdiff_t>(PixelOffset(source.width(), source.height(), x, y + row));
        std::copy_n(from, rowBytes,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(PixelOffset(width_, height_, destX, destY + row)));
    }
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> png;
    if (!HoldsPixels(width_, height_, pixels_)) return png;
    // The encoder takes a plain function pointer, so the lambda captures nothing and reaches the
    // vector through context. It appends because the data may come in several pieces.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    // A result of 0 means failure; clearing drops whatever was already appended, so callers never
    // get part of a file.
    if (stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4) == 0) png.clear();
    return png;
}

TextAsset* TextAsset::Load(const std::string& path) {
    std::optional<std::string> text = AtomicFile::Read(path);
    if (!text) return nullptr;
    // Nothing is looked up by path: loading the same file twice makes two separate assets.
    auto& asset = Asset::Create<TextAsset>(std::move(*text));
    asset.SetName(std::filesystem::path(path).filename().string());
    return &asset;
}

}  // namespace engine
