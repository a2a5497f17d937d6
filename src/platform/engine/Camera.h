#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class RenderTexture;

// What an orthographic camera sees, in world units: the x and y edges of the
// visible rectangle and the near and far depths (world z).
struct ViewPlanes {
    float left = 0, right = 0, bottom = 0, top = 0;
    float near = 0, far = 0;

    // The same view with the four side edges moved out by margin; near and
    // far stay.
    ViewPlanes Widened(float margin) const {
        return {left - margin, right + margin, bottom - margin, top + margin, near, far};
    }
    // Touching counts as intersecting.
    bool Intersects(const Bounds& box) const {
        Vector3 lo = box.min(), hi = box.max();
        return hi.x >= left && lo.x <= right && hi.y >= bottom && lo.y <= top && hi.z >= near && lo.z <= far;
    }
};

// A base camera renders on its own and clears its picture; an overlay camera
// renders only as part of a base camera's stack, on top of it.
enum class CameraRenderType { Base, Overlay };

// An orthographic camera looking along +z from its transform's position (its
// rotation is not taken into account). It sees a rectangle twice the
// orthographic size high and aspect times that wide, from near to far clip
// planes in front of it. Its picture is the screen, or its target texture when
// one is set. Only a target texture is drawn into: rendering fills it with the
// background colour and draws the renderers the camera sees over it, in the
// late step after the other late updates, on frames that render.
class Camera : public Component {
public:
    // Late-step order of the rendering; components that must move the camera
    // before it renders use a lower order.
    static constexpr int kRenderOrder = 1'000'000;

    // The first enabled camera on an active object tagged "MainCamera", in
    // the order they were enabled; null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, by depth (equal depths in the
    // order they were enabled).
    static std::vector<Camera*> allCameras();
    // The same cameras in the order they were enabled, without the copy and
    // the sort, for asking whether any of them sees something.
    static const std::vector<Camera*>& allEnabled();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Width over height of the picture; 1 when its height is not positive.
    float aspect() const;
    // The picture's size: the target texture's, or the screen's.
    int pixelWidth() const;
    int pixelHeight() const;

    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Bit n set: objects on layer n are seen.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    // Null when rendering to the screen, or once the texture is destroyed.
    RenderTexture* targetTexture() const { return targetTexture_.Get(); }
    void SetTargetTexture(RenderTexture* texture);

    CameraRenderType renderType() const { return renderType_; }
    void SetRenderType(CameraRenderType type) { renderType_ = type; }
    // Overlay cameras rendered after this base camera, in order. Only a base
    // camera's stack counts, and only overlay cameras in it.
    std::vector<Ref<Camera>>& cameraStack() { return cameraStack_; }
    const std::vector<Ref<Camera>>& cameraStack() const { return cameraStack_; }

    ViewPlanes viewPlanes() const;

    // Viewport points run from (0, 0) at the bottom-left of the view to (1, 1)
    // at its top-right; screen points in pixels of the picture, from the
    // bottom-left. z is the distance in front of the camera, in world units.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // Renders now: a base camera with a target texture fills it with the
    // background colour (creating it when needed), then draws every enabled
    // renderer on an active object that it sees, by sorting layer, then
    // sorting order, then the order they were enabled. An overlay camera
    // draws nothing of its own and clears nothing.
    void Render();

    int ExecutionOrder() const override { return kRenderOrder; }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    float orthographicSize_ = 5;
    float depth_ = 0;
    int cullingMask_ = ~0;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000;
    Color backgroundColor_ = Color::Black();
    Ref<RenderTexture> targetTexture_;
    CameraRenderType renderType_ = CameraRenderType::Base;
    std::vector<Ref<Camera>> cameraStack_;
};

}  // namespace engine
