#pragma once

#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Ref.h"

// The session user's downloaded profile picture and the address it came from.
struct ProfilePicture {
    engine::Ref<engine::Texture2D> texture;
    std::string url;
};
