/*
 * Keeps the list of enabled cameras, converts points between world, viewport and screen, and draws
 * the renderers a camera sees into its target texture. OnEnable and OnDisable maintain the list
 * that main, allCameras and allEnabled read. The conversions and the view planes share one
 * orthographic model: a box around the camera's position, its height set by orthographicSize_ and
 * its width by the target's aspect. LateUpdate starts the drawing on frames that are to be
 * rendered.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/DrawContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OnDemandRendering.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Statics.h"

namespace engine {

namespace {
// Enabled cameras on active objects, in the order they were enabled. A camera
// always leaves through OnDisable (also when destroyed), so plain pointers do.
std::vector<Camera*>& EnabledCameras() {
    static ResettableStatic<std::vector<Camera*>> cameras;
    return cameras.Get();
}
}  // namespace

Camera* Camera::main() {
    // With several tagged cameras, the one enabled first wins.
    for (Camera* camera : EnabledCameras()) {
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras = EnabledCameras();
    // Sorts a copy, so the shared list keeps its enabling order; the stable sort keeps that order
    // between cameras of equal depth.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
    return cameras;
}

const std::vector<Camera*>& Camera::allEnabled() {
    // This is the live list, not a copy: enabling or disabling a camera while looping over it can
    // invalidate the iterators.
    return EnabledCameras();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

int Camera::pixelWidth() const {
    const RenderTexture* target = targetTexture();
    return target != nullptr ? target->width() : Screen::width();
}

int Camera::pixelHeight() const {
    const RenderTexture* target = targetTexture();
    return target != nullptr ? target->height() : Screen::height();
}

float Camera::aspect() const {
    int height = pixelHeight();
    // Avoids dividing by zero when the target or screen has no height.
    if (height <= 0) return 1;
    return static_cast<float>(pixelWidth()) / static_cast<float>(height);
}

void Camera::SetTargetTexture(RenderTexture* texture) {
    targetTexture_ = texture;
}

ViewPlanes Camera::viewPlanes() const {
    Vector3 p = transform().position();
    // orthographicSize_ is half the visible height. With size 5 on a 1080 x 1920 target the aspect
    // is 0.5625, so the view reaches 5 up and down and 2.8125 to either side. Only the position is
    // read, so the box stays aligned with the world axes.
    float halfHeight = orthographicSize_;
    float halfWidth = halfHeight * aspect();
    return {p.x - halfWidth,  p.x + halfWidth,      p.y - halfHeight,
            p.y + halfHeight, p.z + nearClipPlane_, p.z + farClipPlane_};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 p = transform().position();
    float height = 2 * orthographicSize_;
    float width = height * aspect();
    // The camera's own position maps to (0.5, 0.5), the middle of the view. With a width of 5.625,
    // a point 1.40625 to its right gives 0.25 + 0.5 = 0.75. The z is the distance from the camera
    // in world units, not a fraction.
    return {(world.x - p.x) / width + 0.5f, (world.y - p.y) / height + 0.5f, world.z - p.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 p = transform().position();
    float height = 2 * orthographicSize_;
    float width = height * aspect();
    // Exact reverse of WorldToViewportPoint, so the two must change together; viewport z is again
    // a world distance.
    return {p.x + (viewport.x - 0.5f) * width, p.y + (viewport.y - 0.5f) * height, p.z + viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    // Pixels are those of the target texture when there is one, otherwise of the screen: x = 810
    // on a width of 1080 gives 0.75.
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::Render() {
    // Overlays add to their base camera's picture and never clear it.
    if (renderType_ == CameraRenderType::Overlay) return;
    RenderTexture* target = targetTexture();
    // A camera without a target texture draws nothing here.
    if (target == nullptr) return;
    if (!target->IsCreated()) target->Create();
    target->Fill(backgroundColor_);
    if (!target->IsCreated()) return;

    // Each renderer seen, with its layer's value looked up once rather than
    // in every comparison.
    std::vector<std::pair<int, Renderer*>> order;
    for (Renderer* renderer : Renderer::allEnabled()) {
        if (!renderer->IsSeenBy(*this)) continue;
        order.emplace_back(SortingLayer::GetLayerValueFromID(renderer->sortingLayerID()), renderer);
    }
    // Layer value decides first and sorting order only within a layer: layer 0 with order 5 is
    // drawn before layer 1 with order -3. Full ties keep the order of Renderer::allEnabled.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->sortingOrder() < b.second->sortingOrder();
    });
    DrawContext context(*target, viewPlanes());
    for (const auto& entry : order) entry.second->Draw(context);
}

void Camera::LateUpdate() {
    // On a skipped frame the target is neither cleared nor redrawn from here, so it keeps its last
    // picture.
    if (OnDemandRendering::willCurrentFrameRender()) Render();
}

}  // namespace engine
