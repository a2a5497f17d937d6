#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ui/PointerEventData.h"

namespace engine {

class Camera;
class Canvas;

// Finds the elements of the canvas on its object that lie under a screen
// point: graphics that are raycast targets, enabled, on active objects, not
// below a canvas group that stops raycasts, whose rectangle the line from
// the screen point into the canvas crosses. Graphics of canvases nested in
// it are left to those canvases' own raycasters.
class GraphicRaycaster : public Component {
public:
    // Null without an enabled canvas on its object.
    Canvas* canvas() const;
    Camera* eventCamera() const;

    // Front to back: drawn later (higher depth) first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // Appends the hits for the pointer's position, front to back.
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    // Every enabled raycaster on an active object, in the order they were
    // enabled.
    static std::vector<GraphicRaycaster*> All();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
