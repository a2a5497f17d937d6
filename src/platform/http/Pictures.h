#pragma once

#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace http {

// A downloaded picture, or why there is none.
struct Picture {
    engine::Ref<engine::Texture2D> texture;  // absent when the download or decoding failed
    std::string error;
};

// Downloads pictures (PNG, JPEG and the other formats stb_image reads) into
// RGBA textures.
class Pictures {
public:
    // Fetches and decodes on a worker, then creates the texture on the main
    // thread, where the task completes. A transport failure, a status other
    // than 2xx or a body that is no picture gives no texture and an error text.
    // Cancelling the token aborts the download and the task ends cancelled.
    static engine::Task<Picture> Download(std::string url, engine::CancellationToken token = {});
};

}  // namespace http
