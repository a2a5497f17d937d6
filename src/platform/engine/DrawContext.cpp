#include "platform/engine/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/Asset.h"
#include "platform/engine/RenderTexture.h"

namespace engine {

namespace {
// The first pixel whose centre lies at or beyond the edge: pixel n covers
// n..n+1, its centre is n + 0.5.
int FirstCentreFrom(float edge) {
    return static_cast<int>(std::ceil(edge - 0.5f));
}
}  // namespace

DrawContext::DrawContext(RenderTexture& target, const ViewPlanes& view)
    : target_(target), left_(view.left), bottom_(view.bottom) {
    float width = view.right - view.left, height = view.top - view.bottom;
    // A collapsed view maps everything to nothing rather than dividing by zero.
    pixelsPerUnitX_ = width > 0 ? static_cast<float>(target.width()) / width : 0;
    pixelsPerUnitY_ = height > 0 ? static_cast<float>(target.height()) / height : 0;
}

Rect DrawContext::ToPixels(const DrawFrame& frame, Rect area) const {
    Vector2 a = frame.ToWorld(area.min()), b = frame.ToWorld(area.max());
    float x0 = (std::min(a.x, b.x) - left_) * pixelsPerUnitX_, x1 = (std::max(a.x, b.x) - left_) * pixelsPerUnitX_;
    float y0 = (std::min(a.y, b.y) - bottom_) * pixelsPerUnitY_, y1 = (std::max(a.y, b.y) - bottom_) * pixelsPerUnitY_;
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawContext::FillSpan(int row, int first, int end, const std::uint8_t* rgba) {
    const int width = target_.width();
    first = std::max(first, 0);
    end = std::min(end, width);
    if (first >= end) return;
    // Rows are stored from the top.
    std::uint8_t* p = target_.pixels_.data() +
                      (static_cast<std::size_t>(target_.height() - 1 - row) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(first)) *
                          4;
    const std::size_t count = static_cast<std::size_t>(end - first);
    const unsigned alpha = rgba[3];
    if (alpha == 255) {
        detail::FillPixels(p, count, rgba);
        return;
    }
    // Over: the colour by its alpha, what is there by the rest, rounded; the
    // alphas add up the same way. The colour's part is worked out once, into
    // values of the loop's own that no byte written can change. Every sum is
    // at most 255 * 255 + 127, so it fits 16 bits, and there (x + 1 + x / 256)
    // / 256 is x / 255 for every such x.
    const auto rest = static_cast<std::uint16_t>(255 - alpha);
    const std::uint16_t own[4] = {static_cast<std::uint16_t>(rgba[0] * alpha + 127),
                                  static_cast<std::uint16_t>(rgba[1] * alpha + 127),
                                  static_cast<std::uint16_t>(rgba[2] * alpha + 127), 127};
    auto over = [rest](std::uint16_t part, std::uint8_t there) {
        const auto x = static_cast<std::uint16_t>(part + there * rest);
        return static_cast<std::uint8_t>(static_cast<std::uint16_t>(x + 1 + (x >> 8)) >> 8);
    };
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        p[0] = over(own[0], p[0]);
        p[1] = over(own[1], p[1]);
        p[2] = over(own[2], p[2]);
        p[3] = static_cast<std::uint8_t>(alpha + over(own[3], p[3]));
    }
}

void DrawContext::FillRectangle(const DrawFrame& frame, Rect area, Color color) {
    std::uint8_t rgba[4];
    detail::ColorToRgba(color, rgba);
    if (rgba[3] == 0 || !target_.IsCreated()) return;
    Rect box = ToPixels(frame, area);
    int first = std::max(FirstCentreFrom(box.y), 0);
    int end = std::min(FirstCentreFrom(box.y + box.height), target_.height());
    // Every row covers the same columns.
    const int firstColumn = FirstCentreFrom(box.x), endColumn = FirstCentreFrom(box.x + box.width);
    for (int row = first; row < end; ++row) FillSpan(row, firstColumn, endColumn, rgba);
}

void DrawContext::FillEllipse(const DrawFrame& frame, Rect area, Color color) {
    std::uint8_t rgba[4];
    detail::ColorToRgba(color, rgba);
    if (rgba[3] == 0 || !target_.IsCreated()) return;
    Rect box = ToPixels(frame, area);
    if (box.width <= 0 || box.height <= 0) return;
    Vector2 centre = box.center();
    float rx = box.width * 0.5f, ry = box.height * 0.5f;
    int first = std::max(FirstCentreFrom(box.y), 0);
    int end = std::min(FirstCentreFrom(box.y + box.height), target_.height());
    for (int row = first; row < end; ++row) {
        float dy = (static_cast<float>(row) + 0.5f - centre.y) / ry;
        if (dy * dy >= 1) continue;
        float half = rx * std::sqrt(1 - dy * dy);
        FillSpan(row, FirstCentreFrom(centre.x - half), FirstCentreFrom(centre.x + half), rgba);
    }
}

}  // namespace engine
