/*
 * Fits the camera once at start, and does nothing without a canvas or camera or when the canvas is
 * not a screen space overlay.
 */
#include "ui/SizeOrthographicCameraToCanvas.h"

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"

void SizeOrthographicCameraToCanvas::Start() {
    if (!canvas) canvas = gameObject().GetComponentInParent<engine::Canvas>();
    engine::Canvas* target = canvas.Get();
    engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    if (target == nullptr || camera == nullptr || target->renderMode() != engine::RenderMode::ScreenSpaceOverlay)
        return;
    // Integer halves drop an odd pixel: a 1125 by 2001 screen gives size 1000 and centre (562,
    // 1000). The camera keeps its depth.
    int halfWidth = engine::Screen::width() / 2;
    int halfHeight = engine::Screen::height() / 2;
    camera->SetOrthographicSize(static_cast<float>(halfHeight));
    engine::Vector3 position = camera->transform().position();
    camera->transform().SetPosition({static_cast<float>(halfWidth), static_cast<float>(halfHeight), position.z});
}
