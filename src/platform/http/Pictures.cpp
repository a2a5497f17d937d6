#include "platform/http/Pictures.h"

#include <stb/stb_image.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/http/Transfer.h"

namespace http {

namespace {

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;
};

Decoded Decode(const Response& response) {
    Decoded decoded;
    if (!response.error.empty()) {
        decoded.error = response.error;
        return decoded;
    }
    if (response.status < 200 || response.status > 299) {
        decoded.error = "Picture download failed with HTTP status " + std::to_string(response.status);
        return decoded;
    }
    if (response.body.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        decoded.error = "Picture is too large to decode";
        return decoded;
    }
    std::span<const std::uint8_t> bytes = response.bytes();
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &decoded.width,
                                            &decoded.height, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        decoded.error = std::string("Picture could not be decoded: ") + (reason != nullptr ? reason : "unknown");
        return decoded;
    }
    decoded.rgba.assign(pixels, pixels + static_cast<std::size_t>(decoded.width) * decoded.height * 4);
    stbi_image_free(pixels);
    return decoded;
}

// Fetches and decodes on a worker: decoding is work the main thread should
// not wait for.
engine::Task<Decoded> FetchAndDecode(std::string url, engine::CancellationToken token) {
    Request request;
    request.url = Url(std::move(url));
    auto cancel = detail::CancelSignal::Watch(token);
    return engine::Tasks::Run(
        [request = std::move(request), cancel] {
            std::optional<Response> response = detail::Transfer::Run(request, cancel.get());
            if (!response) throw engine::OperationCanceledException();
            return Decode(*response);
        },
        token);
}

}  // namespace

engine::Task<Picture> Pictures::Download(std::string url, engine::CancellationToken token) {
    Decoded decoded = co_await FetchAndDecode(std::move(url), std::move(token));
    if (!decoded.error.empty()) co_return Picture{{}, std::move(decoded.error)};
    // The texture belongs to the engine, which only the main thread touches.
    auto& texture = engine::Asset::Create<engine::Texture2D>(decoded.width, decoded.height, std::move(decoded.rgba));
    co_return Picture{engine::Ref<engine::Texture2D>(&texture), {}};
}

}  // namespace http
