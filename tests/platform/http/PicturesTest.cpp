/*
 * Downloads pictures from a loopback HTTP server and checks what comes back: a texture, an error
 * text or a cancelled task. The images are encoded in memory as PNG and registered as routes
 * before the server starts. Downloads then run as tasks, and the tests pump frames until these
 * complete.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Cancellation.h"
#include "platform/http/Pictures.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/RunFramesUntil.h"

namespace {

using ::testing::HasSubstr;

// The first argument is the context pointer that EncodePng hands over, its own string. Appending
// by size keeps the zero bytes that a PNG contains.
void AppendTo(void* png, void* data, int size) {
    static_cast<std::string*>(png)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Encodes pixels of the given channel count as PNG.
std::string EncodePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
    std::string png;
    // The last argument is the length of a row in bytes, with no padding: 3 pixels of 4 channels
    // take 12. The pixel list must hold height times that many.
    stbi_write_png_to_func(&AppendTo, &png, width, height, channels, pixels.data(), width * channels);
    return png;
}

class HttpPicturesTest : public testsupport::EngineTest {
protected:
    void Serve(const std::string& path, int status, std::string body, std::string mediaType) {
        // The handler runs after this call has returned, so it captures copies of the arguments.
        server.Route("GET", path, [status, body, mediaType](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, mediaType.c_str());
        });
    }

    // Runs frames until the download's task is done; the texture is made on
    // the main thread, so the task completes only through a frame.
    http::Picture Await(engine::Task<http::Picture> task) {
        EXPECT_TRUE(testsupport::RunFramesUntil([&] { return task.IsCompleted(); }));
        return task.IsCompleted() && !task.IsFaulted() ? task.Result() : http::Picture{};
    }

    testsupport::LoopbackServer server;
};

TEST_F(HttpPicturesTest, DecodesIntoAnRgbaTexture) {
    // 3 by 2 pixels, each a different colour; the RGB form has no alpha.
    const std::vector<std::uint8_t> rgba = {255, 0,  0,  255, 0,  255, 0,  128, 0,   0,   255, 0,
                                            10,  20, 30, 40,  50, 60,  70, 80,  250, 251, 252, 253};
    // The second pixel, 0,255,0,128, is encoded as 0,255,0 here and expected back as 0,255,0,255:
    // a missing alpha reads as opaque.
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint8_t> rgbAsRgba;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        rgbAsRgba.insert(rgbAsRgba.end(), {rgba[i], rgba[i + 1], rgba[i + 2], 255});
    }
    Serve("/rgba.png", 200, EncodePng(3, 2, 4, rgba), "image/png");
    Serve("/rgb.png", 200, EncodePng(3, 2, 3, rgb), "image/png");
    server.Start();

    struct Case {
        std::string path;
        std::vector<std::uint8_t> pixels;
    };
    const Case cases[] = {{"/rgba.png", rgba}, {"/rgb.png", rgbAsRgba}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);

        http::Picture picture = Await(http::Pictures::Download(server.Url(c.path)));

        EXPECT_EQ(picture.error, "");
        ASSERT_TRUE(picture.texture);
        EXPECT_EQ(picture.texture->width(), 3);
        EXPECT_EQ(picture.texture->height(), 2);
        // Comparing raw bytes also pins row order and straight alpha: 0,255,0,128 must not come
        // back flipped to another row or multiplied down to 0,128,0,128.
        EXPECT_EQ(picture.texture->pixels(), c.pixels);
    }
}

TEST_F(HttpPicturesTest, FailuresGiveNoTextureButAnErrorText) {
    const std::string png = EncodePng(1, 1, 4, {1, 2, 3, 4});
    Serve("/text.png", 200, "this is not a picture", "image/png");
    Serve("/cut.png", 200, png.substr(0, png.size() / 2), "image/png");
    // The body is a complete picture, so only the status can make this download fail.
    Serve("/missing.png", 404, png, "image/png");
    server.Start();

    struct Case {
        std::string url;
        std::string errorPart;
    };
    const Case cases[] = {
        {server.Url("/text.png"), "could not be decoded"},
        {server.Url("/cut.png"), "could not be decoded"},
        {server.Url("/missing.png"), "HTTP status 404"},
        {testsupport::LoopbackServer::RefusingUrl() + "/any.png", "connect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);

        http::Picture picture = Await(http::Pictures::Download(c.url));

        EXPECT_FALSE(picture.texture);
        EXPECT_THAT(picture.error, HasSubstr(c.errorPart));
    }
}

TEST_F(HttpPicturesTest, CancelledDownloadEndsCancelled) {
    Serve("/any.png", 200, "", "image/png");
    server.Start();
    engine::CancellationTokenSource cancel;
    // Cancelling before the download starts keeps the outcome from depending on how fast the
    // server answers.
    cancel.Cancel();

    engine::Task<http::Picture> task = http::Pictures::Download(server.Url("/any.png"), cancel.Token());

    // Await would return only a picture, while this test needs the state of the task itself.
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsCanceled());
}

}  // namespace
