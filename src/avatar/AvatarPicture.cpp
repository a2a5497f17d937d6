#include "avatar/AvatarPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Renderer.h"
#include "platform/skeleton/AnimatedSkeleton.h"

namespace {
// How far in front of the avatar the camera stands; well inside its clip
// planes.
constexpr float kCameraDistance = 10;
}  // namespace

int AvatarPicture::ColumnOf(float worldX) const {
    return static_cast<int>(std::floor((worldX - view.left) / (view.right - view.left) * kSize));
}

int AvatarPicture::RowOf(float worldY) const {
    return static_cast<int>(std::floor((worldY - view.bottom) / (view.top - view.bottom) * kSize));
}

AvatarPicture AvatarPicture::Take(skeleton::AnimatedSkeleton& avatar) {
    AvatarPicture picture;
    engine::MeshRenderer* mesh = avatar.meshRenderer();
    if (mesh == nullptr) {
        engine::Log::Error("AvatarPicture: " + avatar.gameObject().name() + " has no mesh renderer");
        return picture;
    }
    avatar.UpdateMeshBounds();
    const engine::Bounds box = mesh->bounds();
    const engine::Vector3 size = box.size();
    const float side = std::max({size.x, size.y, 0.01f}) * (1 + 2 * kMargin);

    // The target is needed only while the picture is taken, and one picture
    // follows another: the same pixels serve them all.
    auto& target = engine::RenderTexture::GetTemporary(kSize, kSize, 24);
    target.SetName("AvatarPicture");
    engine::GameObject& object = engine::GameObject::Create("AvatarPictureCamera");
    object.transform().SetPosition({box.center.x, box.center.y, box.center.z - kCameraDistance});
    auto& camera = object.AddComponent<engine::Camera>();
    // Rendered here alone: disabled, it is not among the world's cameras.
    camera.SetEnabled(false);
    camera.SetOrthographicSize(side / 2);
    camera.SetBackgroundColor(engine::Color::Clear());
    camera.SetTargetTexture(&target);
    camera.Render();
    picture.view = camera.viewPlanes();

    // The picture is the target whole: copied, not cleared and read into.
    auto& texture = engine::Asset::Create<engine::Texture2D>(kSize, kSize, target.pixels());
    texture.SetName("AvatarPicture");
    picture.texture = &texture;
    engine::Destroy(&object);
    engine::RenderTexture::ReleaseTemporary(target);
    return picture;
}
