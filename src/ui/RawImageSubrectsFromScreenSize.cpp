/*
 * Sets the image's UV rectangle to its own place on the screen, as fractions of the screen's size.
 * Awake looks up the image and its canvas, and LateUpdate does nothing unless both exist.
 */
#include "ui/RawImageSubrectsFromScreenSize.h"

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

void RawImageSubrectsFromScreenSize::Awake() {
    image_ = gameObject().GetComponent<engine::RawImage>();
    canvas_ = gameObject().GetComponentInParent<engine::Canvas>();
}

void RawImageSubrectsFromScreenSize::LateUpdate() {
    engine::RawImage* image = image_.Get();
    engine::Canvas* canvas = canvas_.Get();
    if (image == nullptr || canvas == nullptr) return;

    auto corners = engine::RectTransform::Of(gameObject()).GetWorldCorners();
    engine::Vector3 bottomLeft = corners[0];
    engine::Vector3 topRight = corners[2];

    // The screen's corners in the space the corners are in: pixels for a
    // canvas over the screen, world points through the canvas's camera.
    auto screenWidth = static_cast<float>(engine::Screen::width());
    auto screenHeight = static_cast<float>(engine::Screen::height());
    engine::Vector3 s0{0, 0, 0};
    engine::Vector3 s1{screenWidth, screenHeight, 0};
    if (engine::Camera* camera = canvas->eventCamera()) {
        s0 = camera->ScreenToWorldPoint(s0);
        s1 = camera->ScreenToWorldPoint(s1);
    }
    float spanX = s1.x - s0.x;
    float spanY = s1.y - s0.y;
    // An empty span would divide by zero below; the previous rectangle stays.
    if (spanX == 0 || spanY == 0) return;
    // On a 1000 x 500 screen without a canvas camera, an image from (250, 100) to (750, 300) gets
    // x 0.25, y 0.2, width 0.5 and height 0.4.
    image->SetUvRect({(bottomLeft.x - s0.x) / spanX, (bottomLeft.y - s0.y) / spanY, (topRight.x - bottomLeft.x) / spanX,
                      (topRight.y - bottomLeft.y) / spanY});
}
