/*
 * Checks the pixel side of the engine: textures written by hand, render textures filled by
 * cameras, block copies between them, PNG encoding and the pool of temporary textures. A camera
 * draws into its target while a frame runs, so the camera tests set up the scene, call RunFrames
 * and then read the target's bytes. Pixel coordinates count from the bottom left while the bytes
 * are stored from the top row down, and several checks turn on that difference. Refused operations
 * return false, and where a log line is expected it is read through the fixture's log.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdint>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/OnDemandRendering.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

using engine::Asset;
using engine::Camera;
using engine::Color;
using engine::GameObject;
using engine::LogLevel;
using engine::OnDemandRendering;
using engine::RenderTexture;
using engine::Texture2D;

using Rgba = std::vector<std::uint8_t>;

// Reads the four stored bytes directly, without the vertical flip of GetPixel: coordinate y is
// stored row height - 1 - y. Column 2 of row 0 starts at byte 8. The position is not range
// checked, so it must lie inside the texture.
Rgba PixelAt(const Texture2D& texture, int column, int storedRow) {
    auto start = texture.pixels().begin() + (storedRow * texture.width() + column) * 4;
    return Rgba(start, start + 4);
}

class RenderTextureTest : public testsupport::EngineTest {
protected:
    // The camera keeps a pointer to the target, so the target has to outlive the frames that draw
    // into it.
    Camera& MakeCamera(RenderTexture& target, Color background) {
        auto& camera = GameObject::Create("camera").AddComponent<Camera>();
        camera.SetTargetTexture(&target);
        camera.SetBackgroundColor(background);
        return camera;
    }
};

TEST_F(RenderTextureTest, PixelCoordinatesStartAtTheBottomLeft) {
    Texture2D texture(3, 2);
    texture.SetPixel(0, 0, Color::Red());
    // Channels are scaled by 255 and rounded: 0.5 gives 127.5 and is stored as 128, 0.2 gives 51.
    texture.SetPixel(2, 1, Color(0, 0.5f, 1, 0.2f));

    EXPECT_EQ(PixelAt(texture, 0, 1), (Rgba{255, 0, 0, 255}));  // bottom row is stored last
    EXPECT_EQ(PixelAt(texture, 2, 0), (Rgba{0, 128, 255, 51}));
    EXPECT_EQ(texture.GetPixel(0, 0), Color::Red());
    // Outside the picture reads clamp to the edge and writes do nothing.
    EXPECT_EQ(texture.GetPixel(-4, -1), Color::Red());
    texture.SetPixel(3, 0, Color::Blue());
    texture.SetPixel(0, -1, Color::Blue());
    EXPECT_EQ(texture.GetPixel(1, 0), Color::Clear());
    // Channels beyond 0..1 are clamped.
    texture.SetPixel(1, 1, Color(2, -1, 0.5f, 1));
    EXPECT_EQ(PixelAt(texture, 1, 0), (Rgba{255, 0, 128, 255}));
}

TEST_F(RenderTextureTest, CameraFillsItsTargetWithTheBackgroundColourWhenTheFrameRenders) {
    auto& target = Asset::Create<RenderTexture>(4, 3, 16);
    MakeCamera(target, Color(1, 0.5f, 0, 1));
    // Making the asset does not allocate its pixels; the first frame that draws into it does.
    EXPECT_FALSE(target.IsCreated());

    RunFrames(1);
    ASSERT_TRUE(target.IsCreated());
    ASSERT_EQ(target.pixels().size(), 4u * 3u * 4u);
    // Steps by four bytes, one RGBA pixel at a time, so a partly filled target fails too.
    for (std::size_t i = 0; i < target.pixels().size(); i += 4) {
        EXPECT_EQ(Rgba(target.pixels().begin() + i, target.pixels().begin() + i + 4), (Rgba{255, 128, 0, 255}));
    }
}

TEST_F(RenderTextureTest, OverlayCameraNeverClearsTheTarget) {
    auto& target = Asset::Create<RenderTexture>(2, 2);
    Camera& base = MakeCamera(target, Color::Green());
    Camera& overlay = MakeCamera(target, Color::Red());
    overlay.SetRenderType(engine::CameraRenderType::Overlay);
    // Both cameras share one target, so a red first pixel would mean the overlay had cleared what
    // the base drew.
    base.cameraStack().push_back(&overlay);

    RunFrames(1);
    EXPECT_EQ(Rgba(target.pixels().begin(), target.pixels().begin() + 4), (Rgba{0, 255, 0, 255}));
}

TEST_F(RenderTextureTest, ReadPixelsCopiesABlockAndEncodesToADecodablePng) {
    auto& target = Asset::Create<RenderTexture>(4, 3);
    MakeCamera(target, Color(0.2f, 0.4f, 0.6f, 1));
    RunFrames(1);

    auto& picture = Asset::Create<Texture2D>(5, 4);
    // Takes the 2 x 3 block at (1, 0) of the source and puts it at (3, 1). It fills columns 3 to 4
    // and rows 1 to 3, ending exactly at the top-right corner of the 5 x 4 picture. The checks
    // below look at both ends of the block and at the pixels just left of it and below it.
    ASSERT_TRUE(picture.ReadPixels(target, 1, 0, 2, 3, 3, 1));
    const Color copied = picture.GetPixel(3, 1);
    EXPECT_EQ(PixelAt(picture, 3, 2), (Rgba{51, 102, 153, 255}));  // (3, 1) from the bottom is stored row 2
    EXPECT_EQ(picture.GetPixel(4, 3), copied);
    EXPECT_EQ(picture.GetPixel(2, 1), Color::Clear());
    EXPECT_EQ(picture.GetPixel(3, 0), Color::Clear());
    picture.SetPixel(0, 3, Color::Magenta());  // top-left marks the orientation

    std::vector<std::uint8_t> png = picture.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // These are the eight signature bytes that open a PNG file; the size assertion above keeps
    // this read inside the buffer.
    EXPECT_EQ(Rgba(png.begin(), png.begin() + 8), (Rgba{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}));

    int width = 0, height = 0, channels = 0;
    // The final 4 asks stb for four channels whatever the file holds, so the decoded buffer is
    // width * height * 4 bytes.
    stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 4);
    // The bytes are copied out before the decoder's buffer is freed, because the comparisons come
    // after that.
    Rgba pixels(decoded, decoded + width * height * 4);
    stbi_image_free(decoded);
    EXPECT_EQ(pixels, picture.pixels());
    EXPECT_EQ(Rgba(pixels.begin(), pixels.begin() + 4), (Rgba{255, 0, 255, 255}));
}

TEST_F(RenderTextureTest, ReadPixelsRefusesBlocksThatDoNotFitAndReleasedSources) {
    auto& target = Asset::Create<RenderTexture>(4, 4);
    target.SetName("shot");
    // Fill also creates the texture, so the refusals below come from the blocks and not from an
    // uncreated source.
    target.Fill(Color::White());
    Texture2D picture(4, 4);

    struct Case {
        const char* label;
        int x, y, width, height, destX, destY;
    };
    // Each case breaks one limit: x 3 with width 2 would need a fifth source column, and destY 3
    // with height 2 a fifth destination row.
    const Case cases[] = {
        {"past the source's right edge", 3, 0, 2, 1, 0, 0},
        {"below the source", 0, -1, 1, 2, 0, 0},
        {"past the destination's top", 0, 0, 2, 2, 0, 3},
        {"negative size", 0, 0, -1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(picture.ReadPixels(target, c.x, c.y, c.width, c.height, c.destX, c.destY)) << c.label;
    }
    // One error for each case above, so this count has to change along with the table.
    EXPECT_EQ(log->Count(LogLevel::Error), 4);
    // A refused block copies nothing, not even the part that would have fitted.
    EXPECT_EQ(picture.pixels(), Rgba(4 * 4 * 4, 0));

    target.Release();
    EXPECT_FALSE(picture.ReadPixels(target, 0, 0, 1, 1, 0, 0));
    EXPECT_TRUE(log->Has(LogLevel::Error, "ReadPixels: the render texture 'shot' is not created"));
}

TEST_F(RenderTextureTest, CreatedTextureKeepsItsSizeUntilReleased) {
    auto& target = Asset::Create<RenderTexture>(4, 4);
    target.SetName("screen");
    ASSERT_TRUE(target.Create());
    EXPECT_FALSE(target.SetSize(8, 8));
    EXPECT_TRUE(log->Has(LogLevel::Error, "Cannot resize the created render texture 'screen': release it first"));
    EXPECT_EQ(target.width(), 4);

    // Releasing drops the pixels, after which a new size is accepted; the next Create allocates
    // for that size.
    target.Release();
    EXPECT_TRUE(target.pixels().empty());
    ASSERT_TRUE(target.SetSize(8, 6));
    ASSERT_TRUE(target.Create());
    EXPECT_EQ(target.pixels().size(), 8u * 6u * 4u);

    // A texture with a zero side cannot be created.
    auto& empty = Asset::Create<RenderTexture>(0, 4);
    EXPECT_FALSE(empty.Create());
}

TEST_F(RenderTextureTest, TemporaryTexturesHandedBackAreHandedOutAgainForTheirSizeAndDepth) {
    RenderTexture& first = RenderTexture::GetTemporary(4, 4, 24);
    EXPECT_FALSE(first.IsCreated());
    first.Fill(Color::Red());
    RenderTexture::ReleaseTemporary(first);
    // Handing it back a second time must not put it in the pool twice, or two later callers would
    // share one texture.
    RenderTexture::ReleaseTemporary(first);
    // The first texture is waiting in the pool during these two requests, so matching on width
    // alone or ignoring the depth would hand it out here.
    EXPECT_NE(&RenderTexture::GetTemporary(4, 2, 24), &first);
    EXPECT_NE(&RenderTexture::GetTemporary(4, 4, 16), &first);

    RenderTexture& again = RenderTexture::GetTemporary(4, 4, 24);
    ASSERT_EQ(&again, &first);
    // Still created, with what was drawn last.
    ASSERT_TRUE(again.IsCreated());
    EXPECT_EQ(Rgba(again.pixels().begin(), again.pixels().begin() + 4), (Rgba{255, 0, 0, 255}));
    // Handed back twice, it was handed out once.
    EXPECT_NE(&RenderTexture::GetTemporary(4, 4, 24), &first);

    // Neither a destroyed texture nor one handed back before a reset is
    // handed out: the new ones are not created yet.
    RenderTexture::ReleaseTemporary(again);
    engine::Destroy(&again);
    RunFrames(1);
    // A new texture may land at the address of the destroyed one, so the check is on the created
    // state, not on the address.
    EXPECT_FALSE(RenderTexture::GetTemporary(4, 4, 24).IsCreated());
    RenderTexture& kept = RenderTexture::GetTemporary(2, 2);
    kept.Fill(Color::Blue());
    RenderTexture::ReleaseTemporary(kept);
    engine::World::Reset();
    EXPECT_FALSE(RenderTexture::GetTemporary(2, 2).IsCreated());
}

TEST_F(RenderTextureTest, EmptyPictureEncodesToNothing) {
    // A picture without pixels gives no bytes at all, not even a PNG header.
    EXPECT_TRUE(Texture2D(0, 0).EncodeToPNG().empty());
}

TEST_F(RenderTextureTest, OnlyEveryNthFrameRenders) {
    // The interval is static state, so this default holds only if nothing set by another test
    // carries over.
    EXPECT_EQ(OnDemandRendering::renderFrameInterval(), 1);
    OnDemandRendering::SetRenderFrameInterval(3);
    std::vector<long> rendered;
    // The frame count rises by one per frame, and a frame renders when its count is a multiple of
    // the interval.
    for (int i = 0; i < 9; ++i) {
        RunFrames(1);
        if (OnDemandRendering::willCurrentFrameRender()) rendered.push_back(engine::Time::frameCount());
    }
    EXPECT_EQ(rendered, (std::vector<long>{3, 6, 9}));

    // An interval of 0 is raised to 1, so every frame renders.
    OnDemandRendering::SetRenderFrameInterval(0);
    EXPECT_EQ(OnDemandRendering::renderFrameInterval(), 1);
}

TEST_F(RenderTextureTest, CameraSkipsFramesThatDoNotRender) {
    OnDemandRendering::SetRenderFrameInterval(2);
    auto& target = Asset::Create<RenderTexture>(1, 1);
    Camera& camera = MakeCamera(target, Color::Red());

    // With an interval of 2, frame 2 draws red. The colour changed after it shows up only when
    // frame 4 draws.
    RunFrames(2);
    EXPECT_EQ(target.pixels(), (Rgba{255, 0, 0, 255}));
    camera.SetBackgroundColor(Color::Blue());
    RunFrames(1);  // frame 3 is not drawn
    EXPECT_EQ(target.pixels(), (Rgba{255, 0, 0, 255}));
    RunFrames(1);
    EXPECT_EQ(target.pixels(), (Rgba{0, 0, 255, 255}));
}

}  // namespace
