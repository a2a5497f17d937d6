/*
 * Checks small display components by building a scene in code, running a frame or so and reading
 * back sizes, positions, texture rectangles and engine settings. The first fixture makes a canvas
 * on the 800 x 600 test screen; the screenshot tests use the plain engine fixture and look for a
 * file in the test's data folder. Component fields are filled in after AddComponent and before the
 * first frame, so the components have to pick them up when that frame runs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OnDemandRendering.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/UiFixture.h"
#include "ui/CanvasExtensions.h"
#include "ui/CopyOrthographicCameraSize.h"
#include "ui/FixPhysicalSizeCanvasInEditor.h"
#include "ui/FullScreenRenderTextureSizer.h"
#include "ui/GraphicsManager.h"
#include "ui/RawImageSubrectsFromScreenSize.h"
#include "ui/ScreenShotHandler.h"
#include "ui/SetCanvasToCamera.h"
#include "ui/SizeOrthographicCameraToCanvas.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using uitest::ExpectNear;

class DisplayHelpersTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
    }

    // Makes an image centred on the shared canvas and turned by the given degrees. A texture width
    // of 0 leaves it without a texture.
    engine::RawImage& Picture(Vector2 rectSize, int textureWidth, int textureHeight, float turn = 0) {
        auto& rect = MakeRect("Picture", *canvas, {}, rectSize);
        rect.transform().SetLocalEulerAngles({0, 0, turn});
        auto& image = rect.gameObject().AddComponent<engine::RawImage>();
        if (textureWidth > 0) image.SetTexture(&engine::Asset::Create<engine::Texture2D>(textureWidth, textureHeight));
        return image;
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(DisplayHelpersTest, SizeToParentFitsTheTextureIntoTheReferenceRectangle) {
    struct Case {
        Vector2 rect;
        int textureWidth, textureHeight;
        float turn, padding;
        Vector2 expected;
    };
    // The first row traced: the texture is twice as wide as high, so the full width of 100 gives a
    // height of 50. In the padding row, half of 200 x 100 leaves 100 x 50, and a square fits into
    // that at 50 x 50.
    const Case cases[] = {
        {{100, 100}, 200, 100, 0, 0, {100, 50}},       // limited by the width
        {{100, 100}, 100, 200, 0, 0, {50, 100}},       // limited by the height
        {{100, 200}, 200, 100, 90, 0, {200, 100}},     // a quarter turn swaps the sides
        {{100, 200}, 200, 100, 270, 0, {200, 100}},    //
        {{100, 200}, 200, 100, 180, 0, {100, 50}},     // a half turn does not
        {{100, 200}, 200, 100, 90.4f, 0, {200, 100}},  // whole degrees count
        {{200, 100}, 100, 100, 0, 0.5f, {50, 50}},     // padding is a share of the rectangle
        {{100, 100}, 0, 0, 0, 0, {0, 0}},              // no texture
    };
    for (const Case& c : cases) {
        auto& image = Picture(c.rect, c.textureWidth, c.textureHeight, c.turn);
        Vector2 size = CanvasExtensions::SizeToParent(image, c.padding);
        ExpectNear(size, c.expected);
        // The returned size must also be the one the rectangle itself was given.
        ExpectNear(image.rectTransform().rect().size(), c.expected);
        engine::Destroy(&image.gameObject());
    }
}

TEST_F(DisplayHelpersTest, SizeOrthographicCameraToCanvasUsesWholeHalfPixels) {
    // Both sides are odd: half of 801 is 400.5 and half of 1081 is 540.5, and the half pixel is
    // dropped, which gives 400 and 540.
    engine::Screen::SetResolution(801, 1081);
    engine::Canvas::ForceUpdateCanvases();
    // The camera hangs below the canvas and the component's canvas field stays unset, unlike in
    // the next test.
    auto& cameraObject = GameObject::Create("UiCamera", &canvas->transform());
    cameraObject.transform().SetPosition({1, 2, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<SizeOrthographicCameraToCanvas>();
    RunFrames(1);
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 540);
    // x and y move to the middle of the canvas, while the depth of -10 stays as it was set.
    ExpectNear(camera.transform().position(), {400, 540, -10});
}

TEST_F(DisplayHelpersTest, SizeOrthographicCameraToCanvasLeavesOtherCanvasesAlone) {
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    auto& camera = GameObject::Create("UiCamera").AddComponent<Camera>();
    camera.gameObject().AddComponent<SizeOrthographicCameraToCanvas>().canvas = canvas;
    RunFrames(1);
    // Nothing in this test sets a size, so 5 is the one a new camera starts with.
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 5);
}

TEST_F(DisplayHelpersTest, SetCanvasToCameraKeepsLookingUntilACameraOfThatNameExists) {
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->gameObject().AddComponent<SetCanvasToCamera>().cameraName = "UICamera";
    GameObject::Create("OtherCamera").AddComponent<Camera>();
    // Several frames pass with a camera of another name, which must not be taken as a substitute.
    RunFrames(5);
    EXPECT_EQ(canvas->worldCamera(), nullptr);

    auto& wanted = GameObject::Create("UICamera").AddComponent<Camera>();
    RunFrames(1);
    EXPECT_EQ(canvas->worldCamera(), &wanted);

    // Once it has one it stops looking.
    GameObject::Create("UICamera").AddComponent<Camera>();
    RunFrames(1);
    EXPECT_EQ(canvas->worldCamera(), &wanted);
}

TEST_F(DisplayHelpersTest, RawImageSubrectsShowThePartOfTheScreenUnderTheImage) {
    // 800 x 600 screen; a 200 x 150 image whose bottom-left corner is at
    // (100, 300).
    auto& image = Picture({200, 150}, 8, 6);
    // The offset counts from the canvas centre (400, 300), so the image's centre lies at (200,
    // 375), and taking off half its size gives the corner (100, 300).
    image.rectTransform().SetAnchoredPosition({-200, 75});
    image.gameObject().AddComponent<RawImageSubrectsFromScreenSize>();
    RunFrames(1);
    engine::Rect uv = image.uvRect();
    // Shares of the screen: 100 / 800, 300 / 600, 200 / 800 and 150 / 600. The texture's own 8 x 6
    // pixels play no part.
    EXPECT_FLOAT_EQ(uv.x, 0.125f);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
    EXPECT_FLOAT_EQ(uv.height, 0.25f);
}

TEST_F(DisplayHelpersTest, RawImageSubrectsThroughTheCanvasCamera) {
    // A camera canvas fills the camera's view, so the image keeps the same
    // share of the screen as over it.
    auto& camera = GameObject::Create("UiCamera").AddComponent<Camera>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&camera);
    auto& image = Picture({200, 150}, 8, 6);
    image.rectTransform().SetAnchoredPosition({-200, 75});
    image.gameObject().AddComponent<RawImageSubrectsFromScreenSize>();
    RunFrames(1);
    engine::Rect uv = image.uvRect();
    // Compared with a tolerance, because the corners pass through the camera's projection and can
    // pick up rounding.
    EXPECT_NEAR(uv.x, 0.125f, 1e-4f);
    EXPECT_NEAR(uv.y, 0.5f, 1e-4f);
    EXPECT_NEAR(uv.width, 0.25f, 1e-4f);
    EXPECT_NEAR(uv.height, 0.25f, 1e-4f);
}

TEST_F(DisplayHelpersTest, FullScreenRenderTextureSizerRemakesTheTargetAtScreenSize) {
    auto& target = engine::Asset::Create<engine::RenderTexture>(16, 16);
    // Created at the small size first, so the test covers a target already in use, which has to be
    // in the created state again after the change.
    target.Create();
    GameObject::Create("Sizer").AddComponent<FullScreenRenderTextureSizer>().renderTexture = &target;
    RunFrames(1);
    EXPECT_EQ(target.width(), 800);
    EXPECT_EQ(target.height(), 600);
    EXPECT_TRUE(target.IsCreated());
    // Four values per pixel, so the pixel store must have grown along with the reported size.
    EXPECT_EQ(target.pixels().size(), 800u * 600u * 4u);
}

TEST_F(DisplayHelpersTest, CopyOrthographicCameraSizeCopiesBeforeTheFirstFrame) {
    auto& source = GameObject::Create("Main").AddComponent<Camera>();
    // Differs from the starting size of 5, so the copy can have it only from the source.
    source.SetOrthographicSize(7.5f);
    auto& copy = GameObject::Create("Copy").AddComponent<Camera>();
    copy.gameObject().AddComponent<CopyOrthographicCameraSize>().copyFrom = &source;
    RunFrames(1);
    EXPECT_FLOAT_EQ(copy.orthographicSize(), 7.5f);
}

TEST_F(DisplayHelpersTest, FixPhysicalSizeCanvasScalesWithTheScreen) {
    auto& scaler = canvas->gameObject().AddComponent<engine::CanvasScaler>();
    // Starts in a mode other than the expected one, so the change is visible.
    scaler.SetUiScaleMode(engine::CanvasScaler::ScaleMode::ConstantPhysicalSize);
    canvas->gameObject().AddComponent<FixPhysicalSizeCanvasInEditor>();
    // No frame has run: the mode switches as soon as the component is added.
    EXPECT_EQ(scaler.uiScaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

TEST_F(DisplayHelpersTest, GraphicsManagerSetsTheFramePacingBeforeTheFirstFrame) {
    // An interval other than the expected 1, so the check below shows that the manager resets it.
    engine::OnDemandRendering::SetRenderFrameInterval(3);
    auto& graphics = GameObject::Create("Graphics").AddComponent<GraphicsManager>();
    // Set after the component was added, so the manager has to read it when it starts and not on
    // creation.
    graphics.framerate = 45;
    RunFrames(1);
    EXPECT_EQ(engine::QualitySettings::vSyncCount(), 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);
    EXPECT_EQ(engine::OnDemandRendering::renderFrameInterval(), 1);
    EXPECT_EQ(GraphicsManager::Instance(), &graphics);
}

// Screenshot tests need a camera but no canvas, so they stand on the plain engine fixture. Both
// tests look for the file at the one path given here.
class ScreenShotHandlerTest : public testsupport::EngineTest {
protected:
    std::filesystem::path ShotPath() const { return std::filesystem::path(dataFolder()) / "CameraScreenshot.png"; }
};

TEST_F(ScreenShotHandlerTest, SavesWhatTheCameraSeesAtTheEndOfTheFrame) {
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.SetBackgroundColor(engine::Color::Red());
    auto& handler = camera.gameObject().AddComponent<ScreenShotHandler>();
    // The handler makes itself the instance and finds the camera on its own object while it is
    // being added, before a frame runs.
    EXPECT_EQ(ScreenShotHandler::Instance(), &handler);
    EXPECT_EQ(handler.myCamera.Get(), &camera);

    // The request just prepares the shot: the flag and the camera's off-screen target are in place
    // at once, while the file appears after the frame has run.
    ScreenShotHandler::TakeScreenShot_Static(32, 16);
    EXPECT_TRUE(handler.takeScreenShotOnNextFrame);
    engine::RenderTexture* target = camera.targetTexture();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width(), 32);
    EXPECT_EQ(target->depth(), 16);
    EXPECT_FALSE(std::filesystem::exists(ShotPath()));

    RunFrames(1);
    EXPECT_TRUE(log->Has(engine::LogLevel::Info, "SAVED SCREENSHOT"));
    EXPECT_FALSE(handler.takeScreenShotOnNextFrame);
    EXPECT_EQ(camera.targetTexture(), nullptr) << "the camera is back on the screen";
    // Asserted rather than expected, since file_size throws for a path that does not exist.
    ASSERT_TRUE(std::filesystem::exists(ShotPath()));
    EXPECT_GT(std::filesystem::file_size(ShotPath()), 0u);
}

TEST_F(ScreenShotHandlerTest, TheStaticFormWithoutAHandlerDoesNothing) {
    // No handler exists in this test's world, so the request has nowhere to go and must pass
    // without failing or leaving a file.
    ScreenShotHandler::TakeScreenShot_Static(32, 16);
    RunFrames(1);
    EXPECT_FALSE(std::filesystem::exists(ShotPath()));
}

}  // namespace
