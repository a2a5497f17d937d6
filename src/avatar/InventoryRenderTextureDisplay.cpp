#include "avatar/InventoryRenderTextureDisplay.h"

#include <array>
#include <limits>
#include <sstream>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/RectTransform.h"

void InventoryRenderTextureDisplay::Start() {
    engine::RenderTexture* texture = renderTexture.Get();
    const engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
    if (texture == nullptr || rect == nullptr) {
        engine::Log::Warning(gameObject().name() + ": no render texture or rectangle to size");
        return;
    }
    // Bottom-left and top-right.
    const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
    const float dx = corners[2].x - corners[0].x;
    const float dy = corners[2].y - corners[0].y;
    const int width = engine::Screen::width();
    // Truncated toward zero; a height past what a size can hold counts as
    // none.
    const double exact = dx > 0 ? static_cast<double>(width) * dy / dx : 0;
    const int height = exact < std::numeric_limits<int>::max() ? static_cast<int>(exact) : 0;
    // A flat, empty or turned rectangle would leave the camera no texture
    // at all: the one there is stays.
    if (dx <= 0 || dy <= 0 || width <= 0 || height <= 0) {
        std::ostringstream message;
        message << gameObject().name() << ": cannot size the render texture to a " << dx << " by " << dy
                << " rectangle on a screen " << width << " wide; it stays " << texture->width() << " by "
                << texture->height();
        engine::Log::Warning(message.str());
        return;
    }
    texture->Release();
    texture->SetSize(width, height);
    texture->Create();
}
