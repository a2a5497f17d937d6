/*
 * Sets one orthographic size on all listed cameras whenever the screen size changes.
 */
#include "input/VertPlusOrthoSize.h"

#include "platform/engine/Application.h"

void VertPlusOrthoSize::Update() {
    int width = engine::Screen::width();
    int height = engine::Screen::height();
    if (width == _oldScreenWidth && height == _oldScreenHeight && !keepUpdating) return;
    _oldScreenWidth = width;
    _oldScreenHeight = height;

    float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Visible width is twice the size times the aspect. With size 13 at aspect 0.5, a square
    // screen gets 6.5, and both show a width of 13.
    float size = referenceSize * referenceAspect / aspect;
    for (const auto& camera : camerasToModfy) {
        if (camera) camera->SetOrthographicSize(size);
    }
    for (const auto& camera : virtualCameras) {
        if (camera) camera->SetLensOrthographicSize(size);
    }
}
