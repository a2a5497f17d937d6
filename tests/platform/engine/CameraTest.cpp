/*
 * Checks an orthographic camera's arithmetic and the rules by which cameras are chosen.
 * Conversions between world, screen and viewport run in both directions against hand-worked
 * points, with the picture's size taken from the screen or from a target texture. Further tests
 * cover the visible box used for overlap checks, and how main and allCameras pick cameras by tag,
 * state and depth. Destroyed objects are looked at one frame later, since destruction takes effect
 * at the end of a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/RenderTexture.h"
#include "support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Screen;
using engine::Vector3;

// Compares each component on its own, so a failure shows which axis is off. The default tolerance
// suits pixel values in the thousands; viewport values, mostly between 0 and 1, are checked with a
// tighter one.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testsupport::EngineTest {
protected:
    // The size is half the height of the view: the default 5 shows 10 world units from bottom to
    // top. The width follows from the aspect.
    Camera& MakeCamera(const std::string& name, Vector3 position = {0, 0, -10}, float size = 5) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(size);
        return camera;
    }
};

// In screen, x and y are pixels from the bottom left and z is the depth in front of the camera, so
// world z 5 seen from -10 gives 15. For the first row the view is 10 high and 10 x 1080 / 1920 =
// 5.625 wide: x = 540 + 1 / 5.625 x 1080 = 732 and y = 960 + 2 / 10 x 1920 = 1344.
struct ConversionCase {
    const char* label;
    int screenWidth, screenHeight;
    int targetWidth, targetHeight;  // 0: the camera renders to the screen
    float size;
    Vector3 cameraPosition;
    Vector3 world;
    Vector3 screen;
};

// Expected screen points worked out by hand from the view's size: height
// 2 x size, width height x aspect, centred on the camera.
const ConversionCase kConversions[] = {
    {"portrait phone", 1080, 1920, 0, 0, 5, {0, 0, -10}, {1, 2, 0}, {732, 1344, 10}},
    {"centre maps to the middle", 1080, 1920, 0, 0, 5, {0, 0, -10}, {0, 0, 0}, {540, 960, 10}},
    {"top-right corner", 1080, 1920, 0, 0, 5, {0, 0, -10}, {2.8125f, 5, 0}, {1080, 1920, 10}},
    {"landscape, moved camera", 1920, 1080, 0, 0, 3, {10, -4, -10}, {12, -1, 5}, {1320, 1080, 15}},
    {"bottom-left corner", 1920, 1080, 0, 0, 3, {10, -4, -10}, {10 - 16.0f / 3, -7, -10}, {0, 0, 0}},
    {"target texture sets the picture", 1080, 1920, 200, 100, 2, {-3, 1, -5}, {-5, 0, 0}, {50, 25, 5}},
};

TEST_F(CameraTest, ConvertsBetweenWorldScreenAndViewport) {
    for (const ConversionCase& c : kConversions) {
        SCOPED_TRACE(c.label);
        Screen::SetResolution(c.screenWidth, c.screenHeight);
        Camera& camera = MakeCamera(c.label, c.cameraPosition, c.size);
        if (c.targetWidth > 0) {
            // The target's size replaces the screen's. At 200 x 100 and size 2 the view is 8 x 4
            // units, so a point 2 left of and 1 below the centre lands at (50, 25).
            camera.SetTargetTexture(&engine::Asset::Create<engine::RenderTexture>(c.targetWidth, c.targetHeight));
        }

        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
        Vector3 viewport = camera.WorldToViewportPoint(c.world);
        // A viewport point is the pixel position as a fraction of the picture, with the depth left
        // undivided.
        ExpectNear(viewport, {c.screen.x / camera.pixelWidth(), c.screen.y / camera.pixelHeight(), c.screen.z}, 1e-5f);
        ExpectNear(camera.ViewportToWorldPoint(viewport), c.world);
        ExpectNear(camera.ScreenToViewportPoint(c.screen), viewport, 1e-5f);
        ExpectNear(camera.ViewportToScreenPoint(viewport), c.screen);
    }
}

// The aspect is worked out from the current picture size, so a later change of resolution or
// target shows without touching the camera.
TEST_F(CameraTest, AspectFollowsTheScreenUnlessThereIsATarget) {
    Screen::SetResolution(1000, 500);
    Camera& camera = MakeCamera("camera");
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    Screen::SetResolution(500, 1000);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);

    auto& target = engine::Asset::Create<engine::RenderTexture>(300, 100);
    camera.SetTargetTexture(&target);
    EXPECT_FLOAT_EQ(camera.aspect(), 3.0f);
    EXPECT_EQ(camera.pixelWidth(), 300);

    // A destroyed target leaves the camera on the screen again.
    engine::Destroy(&target);
    // The target goes away at the end of this frame; the camera must then report null and not the
    // destroyed texture.
    RunFrames(1);
    EXPECT_EQ(camera.targetTexture(), nullptr);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
}

// The planes are world positions, not distances from the camera. Half the width is 5 x 1080 / 1920
// = 2.8125 around x 1; the depths -9.7 and 990 are the camera's z of -10 plus clip distances of
// 0.3 and 1000.
TEST_F(CameraTest, ViewPlanesSpanTheVisibleRectangleAndTheClipDepths) {
    Screen::SetResolution(1080, 1920);
    Camera& camera = MakeCamera("camera", {1, 2, -10}, 5);

    engine::ViewPlanes view = camera.viewPlanes();
    EXPECT_FLOAT_EQ(view.left, 1 - 2.8125f);
    EXPECT_FLOAT_EQ(view.right, 1 + 2.8125f);
    EXPECT_FLOAT_EQ(view.bottom, -3);
    EXPECT_FLOAT_EQ(view.top, 7);
    EXPECT_FLOAT_EQ(view.near, -9.7f);
    EXPECT_FLOAT_EQ(view.far, 990);

    // Widening moves the four sides outward and leaves the depths alone.
    engine::ViewPlanes wide = view.Widened(0.6f);
    EXPECT_FLOAT_EQ(wide.left, view.left - 0.6f);
    EXPECT_FLOAT_EQ(wide.right, view.right + 0.6f);
    EXPECT_FLOAT_EQ(wide.bottom, -3.6f);
    EXPECT_FLOAT_EQ(wide.top, 7.6f);
    EXPECT_FLOAT_EQ(wide.near, view.near);
    EXPECT_FLOAT_EQ(wide.far, view.far);
}

TEST_F(CameraTest, ViewPlanesIntersectBoxesThatTouchOrOverlapThem) {
    // The values are left, right, bottom, top, near and far.
    engine::ViewPlanes view{-2, 2, -1, 1, 0, 10};
    struct Case {
        const char* label;
        engine::Bounds box;
        bool intersects;
    };
    // A box is given by its centre and full size: centre 3 with width 2 begins at x = 2, exactly
    // on the right edge, and touching counts. The enclosing box has no corner inside the view, so
    // a test of corners alone would miss it. Flat boxes of depth 0 count on the near plane too.
    const Case cases[] = {
        {"inside", {{0, 0, 5}, {1, 1, 0}}, true},
        {"touches the right edge", {{3, 0, 5}, {2, 1, 0}}, true},
        {"just past the right edge", {{3.01f, 0, 5}, {2, 1, 0}}, false},
        {"past the left edge", {{-3, 0, 5}, {1, 1, 0}}, false},
        {"above the top", {{0, 2, 5}, {1, 1, 0}}, false},
        {"encloses the view", {{0, 0, 5}, {10, 10, 0}}, true},
        {"behind the near plane", {{0, 0, -1}, {1, 1, 0}}, false},
        {"beyond the far plane", {{0, 0, 11}, {1, 1, 0}}, false},
        {"on the near plane", {{0, 0, 0}, {1, 1, 0}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.Intersects(c.box), c.intersects) << c.label;
    }
}

TEST_F(CameraTest, MainIsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    MakeCamera("untagged");
    Camera& disabled = MakeCamera("disabled");
    disabled.gameObject().SetTag("MainCamera");
    disabled.SetEnabled(false);
    Camera& inactive = MakeCamera("inactive");
    inactive.gameObject().SetTag("MainCamera");
    inactive.gameObject().SetActive(false);
    // Each of the three fails one requirement: the tag, being enabled, or an active object.
    EXPECT_EQ(Camera::main(), nullptr);

    Camera& first = MakeCamera("first");
    first.gameObject().SetTag("MainCamera");
    Camera& second = MakeCamera("second");
    second.gameObject().SetTag("MainCamera");
    // Both qualify, and the one made first wins.
    EXPECT_EQ(Camera::main(), &first);

    // The tag is read when asked, not when the camera was enabled.
    first.gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::main(), &second);

    // Activating this object and disabling the second camera leaves exactly one that qualifies.
    inactive.gameObject().SetActive(true);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &inactive);

    engine::Destroy(&inactive.gameObject());
    RunFrames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AllCamerasAreTheEnabledOnesByDepth) {
    Camera& a = MakeCamera("a");
    a.SetDepth(1);
    Camera& b = MakeCamera("b");
    b.SetDepth(-1);
    Camera& c = MakeCamera("c");
    c.SetDepth(1);
    MakeCamera("off").SetEnabled(false);

    // Lower depths come first; a and c share depth 1 and keep the order in which they were made.
    EXPECT_THAT(Camera::allCameras(), ::testing::ElementsAre(&b, &a, &c));
}

}  // namespace
