#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a tree of interface elements, and its place in the drawing
// order.
//
// A root canvas drawn in screen space sizes and places its own rectangle: it
// is the screen (in canvas units: pixels divided by the scale factor),
//  - over the screen (ScreenSpaceOverlay): world units are screen pixels,
//    the canvas lies at z 0 with its bottom-left corner at (0, 0);
//  - in front of its camera (ScreenSpaceCamera): planeDistance ahead of the
//    camera, scaled to fill its view; without a camera it lies over the
//    screen.
// The placement is written when the canvas is enabled or changed, at every
// frame (after Update), and whenever a rectangle below it is used, so a
// new screen size or a moved camera shows there. A world-space canvas is
// placed and sized like any rectangle.
//
// A canvas below another canvas is nested: it takes the root's render mode
// and, unless it overrides sorting, the root's sorting layer and order.
class Canvas : public Component {
public:
    RenderMode renderMode() const;
    void SetRenderMode(RenderMode mode);
    // Null when none is set, or once it is destroyed.
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);

    int sortingOrder() const;
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // A name that is not a sorting layer puts the canvas on "Default".
    std::string sortingLayerName() const;
    void SetSortingLayerName(std::string_view name);
    int sortingLayerID() const;
    void SetSortingLayerID(int id);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool override) { overrideSorting_ = override; }

    // Canvas units per screen pixel: the canvas scaler's on this object
    // when it has an enabled one, the value set here otherwise (1).
    float scaleFactor() const;
    void SetScaleFactor(float factor);

    // The first enabled canvas on the object; the nearest one on the object
    // or above it. Null when there is none.
    static Canvas* EnabledOn(const GameObject& object);
    static Canvas* Enclosing(const GameObject& object);

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // The canvas whose sorting this one's elements follow: itself when it is
    // a root or overrides sorting, else the nearest such canvas above.
    Canvas& sortingCanvas();

    // The camera through which screen points reach this canvas: none over
    // the screen; the canvas's camera in front of one; for world space the
    // canvas's camera, or the main camera when it has none.
    Camera* eventCamera();

    RectTransform& rectTransform() const;

    // The size of a screen-space root canvas in canvas units.
    Vector2 screenSpaceSize() const;

    // The line through a screen point, in world space, along which the
    // screen looks into this canvas; false when no camera shows it.
    bool ScreenPointToRay(Vector2 screenPoint, Vector3& origin, Vector3& direction);

    // Brings the placement of every rectangle of every enabled canvas up to
    // date (after the screen size changed, say).
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Engine internals: a screen-space root writes its size and placement.
    void PlaceRoot();

private:
    void PlaceIfRoot();

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    int sortingLayerID_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    // The last placement written, so that only a change re-lays the tree.
    bool placed_ = false;
    Vector2 placedSize_{};
};

}  // namespace engine
