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

void DrawContext::FillSpan(int row, float from, float to, const std::uint8_t* rgba) {
    const int width = target_.width();
    int first = std::max(FirstCentreFrom(from), 0);
    int end = std::min(FirstCentreFrom(to), width);
    if (first >= end) return;
    // Rows are stored from the top.
    std::uint8_t* p = target_.pixels_.data() +
                      (static_cast<std::size_t>(target_.height() - 1 - row) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(first)) *
                          4;
    const unsigned alpha = rgba[3];
    if (alpha == 255) {
        for (int x = first; x < end; ++x, p += 4) std::copy_n(rgba, 4, p);
        return;
    }
    // Over: the colour by its alpha, what is there by the rest; the alphas
    // add up the same way.
    const unsigned rest = 255 - alpha;
    auto blend = [](unsigned a, unsigned b) { return static_cast<std::uint8_t>((a + b + 127) / 255); };
    for (int x = first; x < end; ++x, p += 4) {
        for (int c = 0; c < 3; ++c) p[c] = blend(rgba[c] * alpha, p[c] * rest);
        p[3] = static_cast<std::uint8_t>(alpha + (p[3] * rest + 127) / 255);
    }
}

void DrawContext::FillRectangle(const DrawFrame& frame, Rect area, Color color) {
    std::uint8_t rgba[4];
    detail::ColorToRgba(color, rgba);
    if (rgba[3] == 0 || !target_.IsCreated()) return;
    Rect box = ToPixels(frame, area);
    int first = std::max(FirstCentreFrom(box.y), 0);
    int end = std::min(FirstCentreFrom(box.y + box.height), target_.height());
    for (int row = first; row < end; ++row) FillSpan(row, box.x, box.x + box.width, rgba);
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
        FillSpan(row, centre.x - half, centre.x + half, rgba);
    }
}

}  // namespace engine
