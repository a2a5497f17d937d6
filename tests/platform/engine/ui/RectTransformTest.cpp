/*
 * Checks the rectangle arithmetic of UI elements by setting anchors, pivot, size and offset, then
 * reading back local rectangles, local positions and world corners. The fixture centres a 400 x
 * 200 parent on an overlay canvas over an 800 x 600 screen, and many expected numbers follow from
 * those two sizes. Layout and canvas scaling run as tables of named cases; the other tests cover
 * resizing, reparenting, a camera canvas and a changing screen. No test runs a frame, so each
 * getter has to give a current value right after the setters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "UiFixture.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/RectTransform.h"

namespace {

using engine::Canvas;
using engine::CanvasScaler;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;
using uitest::ExpectNear;

// The tolerance is absolute, 1e-3 units, because scaled sizes such as 1600 / sqrt(2) cannot be
// matched exactly in floats.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class RectTransformTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas("Canvas");
        // A 400 x 200 parent centred on the canvas: its rectangle runs from
        // (-200, -100) to (200, 100) in its own space.
        parent = &MakeRect("Parent", *canvas, {}, {400, 200});
    }

    // Anchors and pivot keep their defaults unless a test sets them. With those defaults the
    // anchored position counts from the parent's centre, which the rotation test relies on.
    RectTransform& Child(const std::string& name = "Child") {
        return RectTransform::Of(GameObject::Create(name, &parent->transform()));
    }

    Canvas* canvas = nullptr;
    RectTransform* parent = nullptr;
};

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Measured from the child's own pivot: a pivot of (1, 1) with size 50 x 30 gives (-50, -30,
    // 50, 30).
    Rect rect;
    // The pivot's place measured from the parent's centre. In the top-right case the anchor is at
    // (200, 100) and the offset is (-5, -5), giving (195, 95).
    Vector2 localPosition;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the struct
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const LayoutCase& c) {
    return out << c.name;
}

class RectLayoutTest : public RectTransformTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, RectAndPlacementFollowAnchorsPivotAndSize) {
    const LayoutCase& c = GetParam();
    RectTransform& child = Child();
    child.SetAnchorMin(c.anchorMin);
    child.SetAnchorMax(c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    // Set last, but the order should not matter: the checks below depend on the final five values
    // alone.
    child.SetAnchoredPosition(c.anchoredPosition);

    ExpectRect(child.rect(), c.rect);
    Vector3 local = child.transform().localPosition();
    ExpectNear(Vector2{local.x, local.y}, c.localPosition);
    // Reading the position back must return what was set, even though the transform stores it
    // relative to another point.
    ExpectNear(child.anchoredPosition(), c.anchoredPosition);
}

// Size is the anchor span plus sizeDelta. With margins that is 400 - 20 = 380 by 200 - 40 = 160,
// starting at (-190, -80) around a central pivot. For part of the parent the span is half of 400
// by half of 200, so a zero sizeDelta still gives 200 x 100, and its lower-left pivot lands at
// -200 + 0.25 * 400 = -100.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0}},
        LayoutCase{"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
        LayoutCase{
            "stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}, {0, 0}},
        LayoutCase{"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 30}, {10, 20}, {0, 0, 50, 30}, {-190, -80}},
        LayoutCase{"top-right corner", {1, 1}, {1, 1}, {1, 1}, {50, 30}, {-5, -5}, {-50, -30, 50, 30}, {195, 95}},
        LayoutCase{"horizontal band hanging from its top",
                   {0, 0.5f},
                   {1, 0.5f},
                   {0.5f, 1},
                   {-100, 40},
                   {0, 0},
                   {-150, -40, 300, 40},
                   {0, 0}},
        LayoutCase{
            "part of the parent", {0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 200, 100}, {-100, -100}}),
    [](const ::testing::TestParamInfo<LayoutCase>& c) {
        // GoogleTest accepts letters, digits and underscores in these names and needs them unique,
        // so "top-right corner" becomes "top_right_corner". Two cases must not differ in
        // punctuation alone.
        std::string name = c.param.name;
        for (char& ch : name) {
            // The cast matters because std::isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(RectTransformTest, SizeWithCurrentAnchorsKeepsTheAnchors) {
    RectTransform& band = Child();
    band.SetAnchorMin({0, 0.5f});
    band.SetAnchorMax({1, 0.5f});
    band.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    band.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);

    // Horizontally the anchors span the parent's 400, so a width of 100 needs 100 - 400 = -300.
    // Vertically they coincide, so the height is stored as it is.
    EXPECT_EQ(band.sizeDelta(), (Vector2{-300, 30}));
    ExpectRect(band.rect(), {-50, -15, 100, 30});
    EXPECT_EQ(band.anchorMin(), (Vector2{0, 0.5f}));
    EXPECT_EQ(band.anchorMax(), (Vector2{1, 0.5f}));
}

TEST_F(RectTransformTest, ResizingTheParentMovesAnchoredChildrenAndKeepsTheirAnchoredPosition) {
    RectTransform& corner = Child("Corner");
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetAnchoredPosition({-10, -10});
    RectTransform& fill = Child("Fill");
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    fill.SetSizeDelta({0, 0});

    // The children are laid out before this call and not touched after it, so the checks show that
    // the parent's change alone reaches them.
    parent->SetSizeDelta({600, 400});

    ExpectNear(corner.anchoredPosition(), {-10, -10});
    // The parent's top-right corner is now (300, 200) from its centre; the offset of (-10, -10)
    // gives (290, 190).
    ExpectNear(corner.transform().localPosition(), {290, 190, 0});
    ExpectRect(fill.rect(), {-300, -200, 600, 400});
}

TEST_F(RectTransformTest, ATransformMovedDirectlyIsReadBackAsTheAnchoredPosition) {
    RectTransform& child = Child();
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({0, 0});
    child.SetAnchoredPosition({10, 10});

    // The parent's centre is the screen centre (400, 300); its bottom-left
    // corner, where the child's anchors are, is at (200, 200).
    child.transform().SetPosition({260, 230, 0});
    // The world position less the anchor point: 260 - 200 = 60 and 230 - 200 = 30.
    ExpectNear(child.anchoredPosition(), {60, 30});

    // A new parent with the world position kept: the anchored position is
    // re-read against the new parent's rectangle.
    RectTransform& other = MakeRect("Other", *canvas, {-300, 0}, {100, 100});
    child.transform().SetParent(&other.transform(), true);
    // Other is centred at (100, 300) and 100 x 100, so its bottom-left corner, the child's anchor
    // point, is at (50, 250). The result is (210, -20).
    ExpectNear(child.anchoredPosition(), {260 - 50, 230 - 250});
    ExpectNear(child.transform().position(), {260, 230, 0});
}

TEST_F(RectTransformTest, WorldCornersHonourRotationAndScale) {
    RectTransform& child = Child();
    child.SetSizeDelta({100, 50});
    child.SetAnchoredPosition({100, 0});
    child.transform().SetLocalEulerAngles({0, 0, 90});
    child.transform().SetLocalScale({2, 1, 1});

    // Local corners (±50, ±25), stretched to (±100, ±25), turned a quarter
    // anticlockwise and placed at (500, 300).
    auto corners = child.GetWorldCorners();
    // Corners run bottom-left, top-left, top-right, bottom-right in local terms and keep that
    // order when turned. Corner 0 goes from (-50, -25) to (-100, -25) by scale, then to (25, -100)
    // by rotation, then to (525, 200). Turning before scaling would give (550, 250) instead.
    ExpectNear(corners[0], {525, 200, 0});
    ExpectNear(corners[1], {475, 200, 0});
    ExpectNear(corners[2], {475, 400, 0});
    ExpectNear(corners[3], {525, 400, 0});
}

TEST_F(RectTransformTest, ScreenSpaceCanvasIsTheScreenInCanvasUnits) {
    canvas->SetScaleFactor(2);
    RectTransform& root = canvas->rectTransform();
    // The 800 x 600 screen divided by the factor 2, around a central pivot. World corners stay in
    // pixels, as the next checks show.
    ExpectRect(root.rect(), {-200, -150, 400, 300});
    auto corners = root.GetWorldCorners();
    ExpectNear(corners[0], {0, 0, 0});
    ExpectNear(corners[2], {800, 600, 0});

    // An element in the bottom-left corner, 100 x 50 canvas units.
    RectTransform& element = RectTransform::Of(GameObject::Create("Element", &canvas->transform()));
    element.SetAnchorMin({0, 0});
    element.SetAnchorMax({0, 0});
    element.SetPivot({0, 0});
    element.SetSizeDelta({100, 50});
    element.SetAnchoredPosition({0, 0});
    // Canvas units times the factor: 100 * 2 = 200 and 50 * 2 = 100.
    ExpectNear(element.GetWorldCorners()[2], {200, 100, 0});
}

TEST_F(RectTransformTest, ANewScreenSizeReachesTheElementsOnTheirNextUse) {
    RectTransform& corner = RectTransform::Of(GameObject::Create("Corner", &canvas->transform()));
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 100});
    corner.SetAnchoredPosition({0, 0});
    ExpectNear(corner.GetWorldCorners()[2], {800, 600, 0});

    // Neither a frame nor an explicit update follows, so asking for the corners must itself bring
    // the layout up to date.
    Screen::SetResolution(1000, 500);
    ExpectNear(corner.GetWorldCorners()[2], {1000, 500, 0});

    Screen::SetResolution(600, 400);
    // The next check reads the plain transform rather than the rectangle, so the canvases are
    // brought up to date first.
    Canvas::ForceUpdateCanvases();
    ExpectNear(corner.transform().position(), {600, 400, 0});
}

TEST_F(RectTransformTest, CameraCanvasFillsTheCamerasView) {
    auto& eye = GameObject::Create("Camera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(3);
    eye.transform().SetPosition({10, 20, -10});
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&camera);
    canvas->SetPlaneDistance(50);

    // 600 pixels high show 6 world units: a pixel is 0.01 units.
    auto corners = canvas->rectTransform().GetWorldCorners();
    // The half height of 3 gives y from 17 to 23. The width is 800 * 0.01 = 8, so x runs from 6 to
    // 14, and z is -10 + 50 = 40.
    ExpectNear(corners[0], {6, 17, 40});
    ExpectNear(corners[2], {14, 23, 40});
    // Elements shrink with the canvas: 400 x 200 becomes 4 x 2 world units, so the corner lies 2
    // left of and 1 below (10, 20).
    ExpectNear(parent->GetWorldCorners()[0], {8, 19, 40});
}

struct ScalerCase {
    const char* name;
    CanvasScaler::ScreenMatchMode mode;
    // Weighs width (0) against height (1) in MatchWidthOrHeight mode. The Expand and Shrink rows
    // leave it at 0.
    float match;
    int width, height;
    float factor;
};

std::ostream& operator<<(std::ostream& out, const ScalerCase& c) {
    return out << c.name;
}

class CanvasScalerTest : public RectTransformTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerTest, ScaleWithScreenSizeComparesTheScreenWithTheReference) {
    const ScalerCase& c = GetParam();
    // The screen is resized before the scaler exists, so the scaler has to start from the current
    // size rather than wait for a change.
    Screen::SetResolution(c.width, c.height);
    auto& scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({800, 600});
    scaler.SetScreenMatchMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);

    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
    // The canvas rectangle is the screen divided by the factor. At 1600 x 600 with factor 2 it is
    // (-400, -150, 800, 300).
    ExpectRect(canvas->rectTransform().rect(),
               {-0.5f * static_cast<float>(c.width) / c.factor, -0.5f * static_cast<float>(c.height) / c.factor,
                static_cast<float>(c.width) / c.factor, static_cast<float>(c.height) / c.factor});
}

using Match = CanvasScaler::ScreenMatchMode;
// Against the 800 x 600 reference, a 1600 x 600 screen has ratios 2 for width and 1 for height.
// Halfway between them is sqrt(2 * 1), not the average 1.5. Expand takes the smaller ratio and
// Shrink the larger. The names go to GoogleTest unchanged, so they must stay free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest,
                         ::testing::Values(ScalerCase{"Twice", Match::MatchWidthOrHeight, 0, 1600, 1200, 2},
                                           ScalerCase{"WidthOnly", Match::MatchWidthOrHeight, 0, 1600, 600, 2},
                                           ScalerCase{"HeightOnly", Match::MatchWidthOrHeight, 1, 1600, 600, 1},
                                           ScalerCase{"HalfWay", Match::MatchWidthOrHeight, 0.5f, 1600, 600,
                                                      std::sqrt(2.0f)},
                                           ScalerCase{"Expand", Match::Expand, 0, 1600, 600, 1},
                                           ScalerCase{"Shrink", Match::Shrink, 0, 1600, 600, 2}),
                         [](const ::testing::TestParamInfo<ScalerCase>& c) { return std::string(c.param.name); });

TEST_F(RectTransformTest, ConstantPixelSizeUsesTheScalersFactorWhileItIsEnabled) {
    auto& scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler.SetScaleFactor(1.5f);
    // Set after the scaler's factor, yet it does not win while the scaler is enabled. The value is
    // kept and shows once the scaler is disabled.
    canvas->SetScaleFactor(3);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3);
}

}  // namespace
