/*
 * Checks which elements lie under a screen point and in what order, front first. Tests build
 * canvases and images through the fixture's helpers and compare the names from HitNames with the
 * expected stacking. Between canvases the render mode, sorting layer, sorting order and place in
 * the hierarchy decide; within a canvas a later sibling or a child lies in front. Elements drop
 * out when they are switched off, shut off by a canvas group, scaled to nothing or not at the
 * point.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GraphicRaycasterTest : public uitest::UiTest {};

TEST_F(GraphicRaycasterTest, LaterSiblingsAreInFrontWithinACanvas) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& back = MakeImage("Back", canvas, {}, {300, 300});
    MakeImage("BackChild", back, {}, {50, 50});
    MakeImage("Front", canvas, {}, {100, 100});
    MakeImage("Elsewhere", canvas, {300, 0});

    EXPECT_THAT(HitNames(kCentre), ElementsAre("Front", "BackChild", "Back"));
    // 100 to the side is past the half widths of Front (50) and BackChild (25) but within Back's
    // 150.
    EXPECT_THAT(HitNames({kCentre.x + 100, kCentre.y}), ElementsAre("Back"));
    EXPECT_THAT(HitNames({10, 10}), IsEmpty());

    // Moving an object in the hierarchy changes what is drawn on top.
    back.transform().SetAsLastSibling();
    // The child moves along with its parent and stays in front of it.
    EXPECT_THAT(HitNames(kCentre), ElementsAre("BackChild", "Back", "Front"));
}

TEST_F(GraphicRaycasterTest, HigherSortingOrderIsInFrontAcrossCanvases) {
    // Made first and therefore earlier in the hierarchy, so only its higher order can put it in
    // front.
    Canvas& top = MakeCanvas("Top", 5);
    Canvas& bottom = MakeCanvas("Bottom", 1);
    MakeImage("OnTop", top);
    MakeImage("OnBottom1", bottom);
    MakeImage("OnBottom2", bottom);

    EXPECT_THAT(HitNames(kCentre), ElementsAre("OnTop", "OnBottom2", "OnBottom1"));

    bottom.SetSortingOrder(9);
    EXPECT_THAT(HitNames(kCentre), ElementsAre("OnBottom2", "OnBottom1", "OnTop"));

    // Equal orders: the canvas later in the hierarchy is drawn last.
    bottom.SetSortingOrder(5);
    EXPECT_THAT(HitNames(kCentre), ElementsAre("OnBottom2", "OnBottom1", "OnTop"));
    top.transform().SetAsLastSibling();
    EXPECT_THAT(HitNames(kCentre), ElementsAre("OnTop", "OnBottom2", "OnBottom1"));
}

TEST_F(GraphicRaycasterTest, SortingLayerComesBeforeSortingOrder) {
    // Layers are listed from back to front: anything on Interface lies before anything on Default,
    // so order 0 beats order 100 below.
    engine::SortingLayer::SetLayers({"Default", "Interface"});
    Canvas& high = MakeCanvas("High", 100);
    Canvas& layered = MakeCanvas("Layered", 0);
    layered.SetSortingLayerName("Interface");
    MakeImage("HighOrder", high);
    MakeImage("UpperLayer", layered);

    EXPECT_THAT(HitNames(kCentre), ElementsAre("UpperLayer", "HighOrder"));
}

TEST_F(GraphicRaycasterTest, NestedCanvasSortsWithItsRootUnlessItOverridesSorting) {
    Canvas& root = MakeCanvas("Root", 1);
    // Asks for order 50, which has no effect until the canvas overrides sorting.
    Canvas& nested = MakeCanvas("Nested", 50, &root.transform());
    MakeImage("InNested", nested);
    MakeImage("AfterNested", root);
    Canvas& other = MakeCanvas("Other", 2);
    MakeImage("InOther", other);

    // Without override the nested canvas shares the root's order 1 and
    // sits before its later sibling.
    EXPECT_EQ(nested.sortingOrder(), 1);
    EXPECT_THAT(HitNames(kCentre), ElementsAre("InOther", "AfterNested", "InNested"));

    // Now its own 50 counts against 2 for Other and 1 for the root, so it moves from last to
    // first.
    nested.SetOverrideSorting(true);
    EXPECT_THAT(HitNames(kCentre), ElementsAre("InNested", "InOther", "AfterNested"));
}

TEST_F(GraphicRaycasterTest, OnlyActiveEnabledRaycastTargetsAreHit) {
    Canvas& canvas = MakeCanvas("Canvas");
    // Four images are each put out of play in a different way; the text and the last image stay as
    // they are and must be the only hits.
    auto& inactive = MakeImage("Inactive", canvas);
    auto& disabled = MakeImage("Disabled", canvas);
    auto& notTarget = MakeImage("NotTarget", canvas);
    auto& underInactive = MakeImage("UnderInactiveParent", MakeRect("Parent", canvas, {}, {10, 10}));
    auto& label = MakeRect("Label", canvas, {}, {100, 100}).gameObject().AddComponent<engine::Text>();
    MakeImage("Plain", canvas);

    inactive.gameObject().SetActive(false);
    disabled.SetEnabled(false);
    notTarget.SetRaycastTarget(false);
    underInactive.transform().parent()->gameObject().SetActive(false);
    EXPECT_THAT(HitNames(kCentre), ElementsAre("Plain", "Label"));

    label.SetRaycastTarget(false);
    // Plain is still a target, so an empty result can only come from the raycaster. It is enabled
    // again before the canvas is disabled, so that each switch is tested alone.
    canvas.gameObject().GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    EXPECT_THAT(HitNames(kCentre), IsEmpty());
    canvas.gameObject().GetComponent<engine::GraphicRaycaster>()->SetEnabled(true);
    canvas.SetEnabled(false);
    EXPECT_THAT(HitNames(kCentre), IsEmpty());
}

TEST_F(GraphicRaycasterTest, CanvasGroupsGateRaycastsButNotThroughAlpha) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& panel = MakeRect("Panel", canvas, {}, {400, 400});
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    auto& inner = MakeRect("Inner", panel, {}, {400, 400});
    auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    MakeImage("Button", inner);
    // Created last but moved to the front of the sibling list, so it lies behind the panel. No
    // group is above it, so it shows that the raycast itself still works when the button drops
    // out.
    MakeImage("Backdrop", canvas, {}, {600, 600}).transform().SetSiblingIndex(0);

    // Fully transparent elements still take the pointer; only the raycast setting of a group stops
    // it.
    group.SetAlpha(0);
    EXPECT_THAT(HitNames(kCentre), ElementsAre("Button", "Backdrop"));

    group.SetBlocksRaycasts(false);
    EXPECT_THAT(HitNames(kCentre), ElementsAre("Backdrop"));

    // A group that ignores its parents takes raycasts again below it.
    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_THAT(HitNames(kCentre), ElementsAre("Button", "Backdrop"));
    // Ignoring the parents does not exempt the group from its own setting.
    innerGroup.SetBlocksRaycasts(false);
    EXPECT_THAT(HitNames(kCentre), ElementsAre("Backdrop"));

    // A disabled group counts for nothing.
    innerGroup.SetEnabled(false);
    // With the inner group its ignore setting is gone too, so the panel's block reaches the button
    // again.
    EXPECT_THAT(HitNames(kCentre), ElementsAre("Backdrop"));
    group.SetEnabled(false);
    EXPECT_THAT(HitNames(kCentre), ElementsAre("Button", "Backdrop"));
}

TEST_F(GraphicRaycasterTest, EffectiveGroupValuesCombineUpToAGroupThatIgnoresItsParents) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& outer = MakeRect("Outer", canvas, {}, {10, 10}).gameObject().AddComponent<CanvasGroup>();
    auto& middle = MakeRect("Middle", outer, {}, {10, 10}).gameObject().AddComponent<CanvasGroup>();
    auto& leaf = MakeImage("Leaf", middle);
    outer.SetAlpha(0.5f);
    middle.SetAlpha(0.5f);
    outer.SetInteractable(false);

    // The alphas along the way up multiply, 0.5 * 0.5 = 0.25, while one group that is not
    // interactable is enough to make the result false.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf.gameObject()), 0.25f);
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf.gameObject()));
    EXPECT_FLOAT_EQ(leaf.drawnColor().a, 0.25f);

    middle.SetIgnoreParentGroups(true);
    // The walk upwards now ends at middle: its own 0.5 counts, but neither the alpha nor the
    // interactable setting of outer is reached.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf.gameObject()), 0.5f);
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf.gameObject()));
}

TEST_F(GraphicRaycasterTest, RotatedAndScaledElementsAreHitWhereTheyLie) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& bar = MakeImage("Bar", canvas, {}, {200, 20});
    EXPECT_THAT(HitNames({kCentre.x + 90, kCentre.y}), ElementsAre("Bar"));

    // Turned upright, the bar reaches only 10 to the sides but 100 up and down, so the two points
    // change places.
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_THAT(HitNames({kCentre.x + 90, kCentre.y}), IsEmpty());
    EXPECT_THAT(HitNames({kCentre.x, kCentre.y + 90}), ElementsAre("Bar"));

    // Scale works along the bar's own x axis, which now points up. Its half length shrinks from
    // 100 to 50, so 90 misses and 40 hits.
    bar.transform().SetLocalScale({0.5f, 1, 1});
    EXPECT_THAT(HitNames({kCentre.x, kCentre.y + 90}), IsEmpty());
    EXPECT_THAT(HitNames({kCentre.x, kCentre.y + 40}), ElementsAre("Bar"));

    // Scaled to nothing, above it or on it, it takes no pointer at all.
    auto& holder = MakeRect("Holder", canvas, {}, {10, 10});
    bar.transform().SetParent(&holder.transform(), false);
    holder.transform().SetLocalScale({0, 0, 1});
    EXPECT_THAT(HitNames(kCentre), IsEmpty());
    // The parent gets its size back first, so that the last check depends on the bar's own scale
    // of 0 alone.
    holder.transform().SetLocalScale({1, 1, 1});
    bar.transform().SetLocalScale({1, 0, 1});
    EXPECT_THAT(HitNames(kCentre), IsEmpty());
}

TEST_F(GraphicRaycasterTest, CanvasesOverTheScreenAreInFrontOfCameraCanvases) {
    auto& eye = GameObject::Create("Camera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(3);
    eye.transform().SetPosition({50, 50, -10});
    // The order of 100 against the overlay's 0 would put this canvas in front if the render mode
    // did not come first.
    Canvas& world = MakeCanvas("CameraCanvas", 100);
    world.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    world.SetWorldCamera(&camera);
    MakeImage("OnCameraCanvas", world, {150, 0});
    Canvas& overlay = MakeCanvas("Overlay", 0);
    MakeImage("OnOverlay", overlay);

    EXPECT_THAT(HitNames(kCentre), ElementsAre("OnOverlay"));
    EXPECT_THAT(HitNames({kCentre.x + 150, kCentre.y}), ElementsAre("OnCameraCanvas"));
    // Reaches 400 to each side and so covers the point at 150, where both canvases are now hit.
    MakeImage("Wide", overlay, {}, {800, 100});
    EXPECT_THAT(HitNames({kCentre.x + 150, kCentre.y}), ElementsAre("Wide", "OnCameraCanvas"));

    auto hits = events->RaycastAll({kCentre.x + 150, kCentre.y});
    // Stops the test here if a hit is missing, since the lines below read the second entry.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].index, 1);
    EXPECT_TRUE(hits[1].module.Is(world.gameObject().GetComponent<engine::GraphicRaycaster>()));
    // A size of 3 makes the view 6 units high, and 150 screen units come out as 1.5 in the world:
    // x is 50 + 1.5. The z of 90 lies 100 in front of the camera at -10.
    uitest::ExpectNear(hits[1].worldPosition, {51.5f, 50, 90});
}

}  // namespace
