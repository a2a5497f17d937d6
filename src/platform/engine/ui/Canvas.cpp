/*
 * Keeps a registry of enabled canvases and fits the screen-space roots among them to the screen or
 * their camera. Enabling a canvas registers it and, if needed, the shared frame hook; that hook
 * and the setters that affect placement lead to PlaceRoot, which writes rectangle and transform
 * together. Nesting is not stored: root, render mode and sorting are found by walking up the
 * parents at each query, so disabling a canvas in between changes the answers at once.
 * ScreenPointToRay uses the same walk to choose the camera for a screen point.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Statics.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

namespace {
// Enabled canvases; a canvas always leaves through OnDisable, also when it is
// destroyed. The frame hook that places the roots is registered by the first
// canvas of a world.
struct Registry {
    std::vector<Canvas*> canvases;
    int hook = 0;
};

Registry& Canvases() {
    static ResettableStatic<Registry> registry;
    return registry.Get();
}

std::vector<Canvas*>& EnabledCanvases() {
    return Canvases().canvases;
}

void PlaceRoots() {
    // Loops over a copy, so a change to the registry during placement cannot invalidate the
    // iteration.
    auto canvases = EnabledCanvases();
    for (Canvas* canvas : canvases) {
        if (canvas->isRootCanvas() && canvas->renderMode() != RenderMode::WorldSpace) canvas->PlaceRoot();
    }
}

Canvas* CanvasAbove(const Canvas& canvas) {
    // Starts at the parent, since Enclosing also looks at the object it is given and would return
    // this canvas itself.
    const Transform* parent = canvas.transform().parent();
    return parent != nullptr ? Canvas::Enclosing(parent->gameObject()) : nullptr;
}
}  // namespace

Canvas* Canvas::EnabledOn(const GameObject& object) {
    for (Canvas* canvas : object.GetComponents<Canvas>()) {
        if (canvas->enabled()) return canvas;
    }
    return nullptr;
}

Canvas* Canvas::Enclosing(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (Canvas* found = EnabledOn(t->gameObject())) return found;
    }
    return nullptr;
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    Registry& registry = Canvases();
    registry.canvases.push_back(this);
    // One hook serves all canvases; 0 means none is registered yet. OnDisable leaves it in place,
    // so it may run over an empty list.
    if (registry.hook == 0) registry.hook = World::AddFrameHook(PlaceRoots);
    PlaceIfRoot();
}

void Canvas::PlaceIfRoot() {
    // Reading renderMode_ directly is enough here, because a root's mode is its own.
    if (isActiveAndEnabled() && isRootCanvas() && renderMode_ != RenderMode::WorldSpace) PlaceRoot();
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    PlaceIfRoot();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    PlaceIfRoot();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    PlaceIfRoot();
}

void Canvas::SetScaleFactor(float factor) {
    scaleFactor_ = factor;
    PlaceIfRoot();
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

bool Canvas::isRootCanvas() const {
    return CanvasAbove(*this) == nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* above = CanvasAbove(*root)) root = above;
    return *root;
}

Canvas& Canvas::sortingCanvas() {
    Canvas* canvas = this;
    // Ends at the first canvas that overrides sorting, or at the root. A nested canvas with order
    // 5 and no override, under a root with order 2, therefore reports 2.
    while (!canvas->overrideSorting_) {
        Canvas* above = CanvasAbove(*canvas);
        if (above == nullptr) break;
        canvas = above;
    }
    return *canvas;
}

RenderMode Canvas::renderMode() const {
    // A nested canvas keeps its own renderMode_, which takes effect once it becomes a root. The
    // cast is needed because rootCanvas is not const.
    return isRootCanvas() ? renderMode_ : const_cast<Canvas*>(this)->rootCanvas().renderMode_;
}

int Canvas::sortingOrder() const {
    return const_cast<Canvas*>(this)->sortingCanvas().sortingOrder_;
}

int Canvas::sortingLayerID() const {
    return const_cast<Canvas*>(this)->sortingCanvas().sortingLayerID_;
}

void Canvas::SetSortingLayerID(int id) {
    // An unknown id falls back to layer 0, as a negative lookup result does in
    // SetSortingLayerName.
    sortingLayerID_ = SortingLayer::IsValid(id) ? id : 0;
}

std::string Canvas::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID());
}

void Canvas::SetSortingLayerName(std::string_view name) {
    int id = SortingLayer::NameToID(name);
    sortingLayerID_ = id < 0 ? 0 : id;
}

float Canvas::scaleFactor() const {
    for (const CanvasScaler* scaler : gameObject().GetComponents<CanvasScaler>()) {
        // An enabled scaler wins even when its factor is zero or negative; screenSpaceSize and
        // PlaceRoot replace such a factor with 1.
        if (scaler->enabled()) return scaler->ComputeScaleFactor();
    }
    return scaleFactor_;
}

RectTransform& Canvas::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Camera* Canvas::eventCamera() {
    Canvas& root = rootCanvas();
    switch (root.renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root.worldCamera();
        case RenderMode::WorldSpace:
            return root.worldCamera() != nullptr ? root.worldCamera() : Camera::main();
    }
    return nullptr;
}

Vector2 Canvas::screenSpaceSize() const {
    float scale = scaleFactor();
    if (scale <= 0) scale = 1;
    Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    float width = static_cast<float>(camera != nullptr ? camera->pixelWidth() : Screen::width());
    float height = static_cast<float>(camera != nullptr ? camera->pixelHeight() : Screen::height());
    // At a scale of 2, a 1920 by 1080 screen is 960 by 540 canvas units.
    return {width / scale, height / scale};
}

void Canvas::PlaceRoot() {
    float scale = scaleFactor();
    if (scale <= 0) scale = 1;
    Vector2 size = screenSpaceSize();
    Vector3 position;
    float worldScale = scale;
    Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    if (camera != nullptr && camera->pixelHeight() > 0) {
        Vector3 eye = camera->transform().position();
        position = {eye.x, eye.y, eye.z + planeDistance_};
        // orthographicSize is half the view height, so this is world units per pixel times scale.
        // With scale 2, size 5 and 1000 pixels, the result is 0.02; the canvas is 500 units high
        // and covers 10 world units, the full view.
        worldScale = scale * 2 * camera->orthographicSize() / static_cast<float>(camera->pixelHeight());
    } else {
        // The pivot is the centre, so placing it at mid-screen brings the bottom-left corner to
        // (0, 0).
        position = {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0};
    }

    RectTransform& rt = rectTransform();
    // With both anchors on one point, sizeDelta is the whole size and does not depend on a parent
    // rectangle.
    rt.anchorMin_ = {0, 0};
    rt.anchorMax_ = {0, 0};
    rt.pivot_ = {0.5f, 0.5f};
    rt.sizeDelta_ = size;
    Transform& t = transform();
    t.SetPosition(position);
    t.SetRotation(Quaternion::Identity());
    Vector3 parentScale = t.parent() != nullptr ? t.parent()->lossyScale() : Vector3::One();
    // Cancels the parent's scale: under a parent scaled by 2, a world scale of 1 needs a local
    // scale of 0.5.
    t.SetLocalScale(DivideSafe(Vector3{worldScale, worldScale, worldScale}, parentScale));
    // Read back only after SetPosition, so that the anchored position matches the local position
    // just written.
    rt.anchoredPosition_ = {t.localPosition().x, t.localPosition().y};
    rt.written_ = rt.anchoredPosition_;
    rt.synced_ = true;

    // The elements' local placement depends only on the canvas's size.
    bool resized = !placed_ || size != placedSize_;
    placed_ = true;
    placedSize_ = size;
    if (resized) rt.SyncChildren();
}

bool Canvas::ScreenPointToRay(Vector2 screenPoint, Vector3& origin, Vector3& direction) {
    direction = {0, 0, 1};
    Camera* camera = eventCamera();
    if (camera == nullptr) {
        // Without a camera, a world-space canvas cannot be reached, and origin is left unwritten.
        // The other modes lie over the screen, where world units are pixels, so the screen point
        // itself is the origin.
        if (rootCanvas().renderMode_ == RenderMode::WorldSpace) return false;
        origin = {screenPoint.x, screenPoint.y, 0};
        return true;
    }
    // The cameras look along +z whatever their rotation.
    origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return true;
}

void Canvas::ForceUpdateCanvases() {
    auto canvases = EnabledCanvases();
    for (Canvas* canvas : canvases) {
        // Nested canvases are skipped because they lie in the tree below a root; world-space roots
        // are included.
        if (canvas->isRootCanvas()) canvas->rectTransform().ForceUpdateRectTransforms();
    }
}

}  // namespace engine
