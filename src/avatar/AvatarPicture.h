#pragma once

#include "platform/engine/Camera.h"
#include "platform/engine/Math.h"

namespace engine {
class Texture2D;
}
namespace skeleton {
class AnimatedSkeleton;
}

// A square picture of an avatar as the world shows it: a camera framing the
// avatar's mesh renders into a render texture, which is read into a texture
// (a PNG with Texture2D::EncodeToPNG). The camera draws whatever it sees
// there, over a transparent background; it is not one of the world's cameras
// and is gone when the picture is taken.
struct AvatarPicture {
    static constexpr int kSize = 256;
    // Around the avatar's box, in parts of the box's larger side.
    static constexpr float kMargin = 0.1f;

    // Owned by the engine, for the taker to destroy; null when no picture
    // was taken.
    engine::Texture2D* texture = nullptr;
    // What the picture shows, in world units.
    engine::ViewPlanes view;

    // The pixel that shows a world point, from the bottom-left as
    // Texture2D::GetPixel counts.
    int ColumnOf(float worldX) const;
    int RowOf(float worldY) const;

    // Frames the skeleton's mesh with its box as it is now (brought up to
    // date first) and takes the picture. Without a mesh renderer on the
    // skeleton's object nothing is taken (logged).
    static AvatarPicture Take(skeleton::AnimatedSkeleton& avatar);
};
