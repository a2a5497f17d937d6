/*
 * Compares the distances and volume fades that CameraBounds computes with values worked out by
 * hand for one fixed camera view. Points, rectangles and renderers each have a table whose rows
 * hold the input and the expected result. Distances are measured from the view after widening, are
 * 0 inside it or on its edge, and take the larger of the two axis gaps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input/CameraBounds.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Renderer.h"
#include "support/EngineFixture.h"

namespace {

using engine::Bounds;
using engine::Rect;
using engine::Vector2;

// A camera at (10, 20) of orthographic size 5 on a screen twice as wide as
// high: the exact view spans x 0..20 and y 15..25; widened by 0.5 it spans
// x -5..25 and y 12.5..27.5.
class CameraBoundsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Only the 2:1 ratio matters for the view: size 5 is half its height, so half its width is
        // 5 x 2 = 10.
        engine::Screen::SetResolution(1000, 500);
        engine::GameObject& object = engine::GameObject::Create("Main Camera");
        object.transform().SetPosition({10, 20, -10});
        camera = &object.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5);
    }

    engine::Camera* camera = nullptr;
};

// The extension is a share of the half size added on each side: 0.5 adds 5 to the left and right
// and 2.5 to the top and bottom, while 0 leaves the exact view.
struct PointCase {
    const char* name;
    Vector2 point;
    float extension;
    bool inside;
    float distance;
};

TEST_F(CameraBoundsTest, PointsInsideOnTheEdgeAndBeyondEachEdge) {
    // In the last row the point is 28 - 25 = 3 past the right edge and 12.5 - 8.5 = 4 below the
    // bottom one. The result is 4, the larger gap, and not the diagonal of 5.
    const std::vector<PointCase> rows = {
        {"the centre", {10, 20}, 0.5f, true, 0},
        {"a point on the widened right edge is inside", {25, 20}, 0.5f, true, 0},
        {"a point on the widened bottom-left corner is inside", {-5, 12.5f}, 0.5f, true, 0},
        {"the same point lies beyond the exact view", {25, 20}, 0, false, 5},
        {"beyond the left edge", {-7, 20}, 0.5f, false, 2},
        {"beyond the right edge", {25.5f, 20}, 0.5f, false, 0.5f},
        {"beyond the bottom edge", {10, 11}, 0.5f, false, 1.5f},
        {"beyond the top edge", {10, 30.5f}, 0.5f, false, 3},
        {"beyond two edges counts the farther one", {28, 8.5f}, 0.5f, false, 4},
    };
    for (const PointCase& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CameraBounds::IsPointWithinCameraBounds(*camera, row.point, row.extension), row.inside);
        EXPECT_FLOAT_EQ(CameraBounds::DistanceFromCameraBounds(*camera, row.point, row.extension), row.distance);
    }
}

// The rectangle is given as its lowest corner, then width and height: {-11, 15, 4, 2} ends at x
// -7, which is 2 short of the widened left edge at -5.
struct RectCase {
    const char* name;
    Rect rect;
    float distance;
};

TEST_F(CameraBoundsTest, RectanglesMeasureTheGapAndNothingWhenTheyOverlapOrTouch) {
    const std::vector<RectCase> rows = {
        {"overlapping a corner", {20, 25, 10, 10}, 0},
        {"holding the whole view", {-100, -100, 300, 300}, 0},
        {"touching the left edge", {-9, 15, 4, 2}, 0},
        {"touching the top edge", {0, 27.5f, 1, 1}, 0},
        {"left of the view", {-11, 15, 4, 2}, 2},
        {"right of the view", {27, 15, 4, 2}, 2},
        {"below the view", {0, 5, 2, 5}, 2.5f},
        {"above the view", {0, 30, 2, 2}, 2.5f},
        {"off a corner: the larger gap", {26, 29.5f, 1, 1}, 2},
    };
    for (const RectCase& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(CameraBounds::RectDistanceFromCameraBounds(*camera, row.rect, 0.5f), row.distance);
    }
}

// Bounds are given as centre and size, so a box centred at x 28 and 4 wide begins at 26, 1 beyond
// the right edge at 25. With a fade distance of 4 its volume is 1 - 1/4 = 0.75. At 14 beyond, the
// same sum would be negative, and the expected fade stops at 0.
struct RendererCase {
    const char* name;
    Bounds bounds;
    float distance;
    float fade;
};

TEST_F(CameraBoundsTest, RenderersFadeOutOverTheFadeDistanceBeyondTheView) {
    // Fade distance 4.
    const std::vector<RendererCase> rows = {
        {"overlapping the view plays at full volume", Bounds({24, 20, 3}, {4, 4, 1}), 0, 1},
        {"1 beyond the view", Bounds({28, 20, 0}, {4, 4, 0}), 1, 0.75f},
        {"2.5 above the view", Bounds({10, 32, 0}, {2, 4, 0}), 2.5f, 0.375f},
        {"at the fade distance it is silent", Bounds({10, 5.5f, 0}, {2, 6, 0}), 4, 0},
        {"beyond the fade distance it is silent", Bounds({-20, 20, 0}, {2, 2, 0}), 14, 0},
    };
    for (const RendererCase& row : rows) {
        SCOPED_TRACE(row.name);
        auto& renderer = engine::GameObject::Create(row.name).AddComponent<engine::MeshRenderer>();
        // The new object is never moved from the origin, so its local bounds are its world bounds
        // too.
        renderer.SetLocalBounds(row.bounds);
        EXPECT_FLOAT_EQ(CameraBounds::RendererDistanceFromCameraBounds(*camera, renderer, 0.5f), row.distance);
        EXPECT_FLOAT_EQ(CameraBounds::VolumeFadeForRendererBounds(*camera, renderer, 0.5f, 4), row.fade);
    }
}

}  // namespace
