/*
 * Checks where renderers are in the world, whether a camera sees them and which sorting layer they
 * belong to. A sprite's size and pivot give a local box, the transform and flips carry it into the
 * world, and visibility then depends on that box, the enabled and active states, and the culling
 * masks of the cameras. The bounds tests compare through ExpectBounds with a small tolerance,
 * while the visibility tests start from a shared camera and sprite made in SetUp. Sorting layers
 * are a global table in which ids are stable and values are positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"
#include "support/EngineFixture.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::MeshRenderer;
using engine::SortingLayer;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;

// Extents are half the size. The checks do not stop at the first failure, so one run shows which
// of the six components are off; callers that loop add a trace to tell the cases apart.
void ExpectBounds(const Bounds& actual, Vector3 center, Vector3 extents) {
    constexpr float kTolerance = 1e-5f;
    EXPECT_NEAR(actual.center.x, center.x, kTolerance);
    EXPECT_NEAR(actual.center.y, center.y, kTolerance);
    EXPECT_NEAR(actual.center.z, center.z, kTolerance);
    EXPECT_NEAR(actual.extents.x, extents.x, kTolerance);
    EXPECT_NEAR(actual.extents.y, extents.y, kTolerance);
    EXPECT_NEAR(actual.extents.z, extents.z, kTolerance);
}

using RendererTest = testsupport::EngineTest;

struct BoundsCase {
    const char* label;
    // A fraction of the sprite's size: {0, 0} is its bottom-left corner and {0.5, 0.5} its centre.
    // This point sits at the object's position.
    Vector2 pivot;
    // Multiplies with the object's own scale: {2, 1, 1} and {1, 3, 1} give the same box as {2, 3,
    // 1} on the object alone.
    Vector3 parentScale;
    Vector3 scale;
    // In degrees, counter-clockwise about the pivot. With a bottom-left pivot the centre's offset
    // (1, 0.5) turns by 90 into (-0.5, 1), which puts it at (2.5, 5).
    float rotationZ;
    // Mirrors about the pivot, so an off-centre sprite moves to the other side of its object.
    bool flipX, flipY;
    // For scale {2, 3, 1} with a bottom-left pivot the centre is (3 + 2 * 1, 4 + 3 * 0.5) = (5,
    // 5.5) and the extents are (2, 1.5). Flipping in x subtracts the offset instead: 3 - 2 = 1.
    Vector3 center, extents;
};

// A 200 x 100 pixel sprite at 100 pixels per unit (2 x 1 world units) on an
// object at (3, 4, 1).
const BoundsCase kSpriteBounds[] = {
    {"centred pivot", {0.5f, 0.5f}, {1, 1, 1}, {1, 1, 1}, 0, false, false, {3, 4, 1}, {1, 0.5f, 0}},
    {"bottom-left pivot", {0, 0}, {1, 1, 1}, {1, 1, 1}, 0, false, false, {4, 4.5f, 1}, {1, 0.5f, 0}},
    {"scaled", {0, 0}, {1, 1, 1}, {2, 3, 1}, 0, false, false, {5, 5.5f, 1}, {2, 1.5f, 0}},
    {"scaled through the parent", {0, 0}, {2, 1, 1}, {1, 3, 1}, 0, false, false, {5, 5.5f, 1}, {2, 1.5f, 0}},
    {"flipped in x mirrors about the pivot", {0, 0}, {1, 1, 1}, {2, 3, 1}, 0, true, false, {1, 5.5f, 1}, {2, 1.5f, 0}},
    {"flipped in y", {0, 0}, {1, 1, 1}, {2, 3, 1}, 0, false, true, {5, 2.5f, 1}, {2, 1.5f, 0}},
    {"negative scale mirrors like a flip", {0, 0}, {1, 1, 1}, {-2, 3, 1}, 0, false, false, {1, 5.5f, 1}, {2, 1.5f, 0}},
    {"negative scale and flip cancel", {0, 0}, {1, 1, 1}, {-2, 3, 1}, 0, true, false, {5, 5.5f, 1}, {2, 1.5f, 0}},
    {"flips leave a centred sprite in place",
     {0.5f, 0.5f},
     {1, 1, 1},
     {1, 1, 1},
     0,
     true,
     true,
     {3, 4, 1},
     {1, 0.5f, 0}},
    {"quarter turn swaps the extents", {0.5f, 0.5f}, {1, 1, 1}, {1, 1, 1}, 90, false, false, {3, 4, 1}, {0.5f, 1, 0}},
    {"quarter turn about the pivot", {0, 0}, {1, 1, 1}, {1, 1, 1}, 90, false, false, {2.5f, 5, 1}, {0.5f, 1, 0}},
};

TEST_F(RendererTest, SpriteWorldBoundsFollowPivotScaleFlipAndRotation) {
    for (const BoundsCase& c : kSpriteBounds) {
        SCOPED_TRACE(c.label);
        auto& sprite = engine::Asset::Create<Sprite>(Vector2{200, 100}, 100.0f, c.pivot);
        GameObject& parent = GameObject::Create("parent");
        parent.transform().SetLocalScale(c.parentScale);
        GameObject& object = GameObject::Create("sprite", &parent.transform());
        object.transform().SetLocalScale(c.scale);
        // This is a world position and is set after the parent's scale; scaling the parent later
        // would move the object, taking x from 3 to 6 in the parent-scale case.
        object.transform().SetPosition({3, 4, 1});
        object.transform().SetEulerAngles({0, 0, c.rotationZ});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(&sprite);
        renderer.SetFlipX(c.flipX);
        renderer.SetFlipY(c.flipY);

        ExpectBounds(renderer.bounds(), c.center, c.extents);
    }
}

TEST_F(RendererTest, SpriteRendererWithoutASpriteCoversOnlyItsPosition) {
    GameObject& object = GameObject::Create("sprite");
    object.transform().SetPosition({1, 2, 0});
    auto& renderer = object.AddComponent<SpriteRenderer>();
    ExpectBounds(renderer.bounds(), {1, 2, 0}, {0, 0, 0});

    // Left to its defaults, a 100 pixel sprite is one unit wide with its pivot at the centre,
    // hence extents of 0.5 about the position.
    auto& sprite = engine::Asset::Create<Sprite>(Vector2{100, 100});
    renderer.SetSprite(&sprite);
    ExpectBounds(renderer.bounds(), {1, 2, 0}, {0.5f, 0.5f, 0});
    engine::Destroy(&sprite);
    RunFrames(1);
    // The renderer reports a destroyed sprite as null instead of a stale pointer, and its bounds
    // shrink back to a point.
    EXPECT_EQ(renderer.sprite(), nullptr);
    ExpectBounds(renderer.bounds(), {1, 2, 0}, {0, 0, 0});
}

TEST_F(RendererTest, SpriteSizeIsPixelsOverPixelsPerUnit) {
    auto& texture = engine::Asset::Create<engine::Texture2D>(64, 32);
    // 64 and 32 pixels at 32 per unit make 2 x 1 units. The bounds are relative to the pivot, and
    // a pivot at the bottom centre leaves the middle of the box 0.5 above it.
    auto& sprite = engine::Asset::Create<Sprite>(Vector2{64, 32}, 32.0f, Vector2{0.5f, 0}, &texture);
    EXPECT_EQ(sprite.size(), (Vector2{2, 1}));
    EXPECT_EQ(sprite.texture(), &texture);
    ExpectBounds(sprite.bounds(), {0, 0.5f, 0}, {1, 0.5f, 0});
}

TEST_F(RendererTest, MeshRendererBoundsCarryItsLocalBoxIntoTheWorld) {
    GameObject& object = GameObject::Create("mesh");
    object.transform().SetPosition({-1, 1, 0});
    object.transform().SetLocalScale({2, 2, 1});
    auto& renderer = object.AddComponent<MeshRenderer>();
    // The second argument is the full size, so the local extents are {0.5, 1}, and the scale of 2
    // makes them {1, 2}. The centre becomes 2 * (0, 1) + (-1, 1) = (-1, 3).
    renderer.SetLocalBounds(Bounds({0, 1, 0}, {1, 2, 0}));
    ExpectBounds(renderer.bounds(), {-1, 3, 0}, {1, 2, 0});
}

// A camera at z = -10 facing positive z, and a sprite of one world unit that the renderers share.
class VisibilityTest : public RendererTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up before any engine object is made.
        RendererTest::SetUp();
        // A square screen makes the view as wide as it is high, which the edge positions in the
        // tests rely on.
        engine::Screen::SetResolution(1000, 1000);
        GameObject& cameraObject = GameObject::Create("camera");
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();  // sees -5..5 in x and y
        sprite = &engine::Asset::Create<Sprite>(Vector2{100, 100});
    }

    SpriteRenderer& MakeRenderer(Vector3 position) {
        GameObject& object = GameObject::Create("sprite");
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite);
        return renderer;
    }

    // Both are set in SetUp and belong to the engine, so the fixture does not delete them.
    engine::Camera* camera = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(VisibilityTest, RendererIsVisibleWhenOnInAndSeenByAnEnabledCamera) {
    SpriteRenderer& inView = MakeRenderer({0, 0, 0});
    // The sprite reaches 0.5 to each side, so its left edge is at exactly 5.0, and touching counts
    // as seen. At 5.6 the edge is at 5.1 and outside.
    SpriteRenderer& atEdge = MakeRenderer({5.5f, 0, 0});  // its left edge touches the view's right edge
    SpriteRenderer& outside = MakeRenderer({5.6f, 0, 0});
    // Ten units behind the camera, though centred in x and y.
    SpriteRenderer& behind = MakeRenderer({0, 0, -20});
    EXPECT_TRUE(inView.isVisible());
    EXPECT_TRUE(atEdge.isVisible());
    EXPECT_FALSE(outside.isVisible());
    EXPECT_FALSE(behind.isVisible());

    inView.SetEnabled(false);
    EXPECT_FALSE(inView.isVisible());
    // Each switch is turned back on before the next is tried, so that a single cause hides the
    // sprite each time.
    inView.SetEnabled(true);
    inView.gameObject().SetActive(false);
    EXPECT_FALSE(inView.isVisible());
    inView.gameObject().SetActive(true);

    camera->SetEnabled(false);
    EXPECT_FALSE(inView.isVisible());
    camera->SetEnabled(true);
    EXPECT_TRUE(inView.isVisible());
}

TEST_F(VisibilityTest, CullingMaskHidesLayersFromOneCameraButNotAnother) {
    SpriteRenderer& renderer = MakeRenderer({0, 0, 0});
    renderer.gameObject().SetLayer(5);
    // A mask with bit 5 cleared and the others set, so this camera draws every layer except the
    // sprite's.
    camera->SetCullingMask(~(1 << 5));
    EXPECT_FALSE(renderer.isVisible());

    GameObject& second = GameObject::Create("second camera");
    second.transform().SetPosition({0, 0, -10});
    // The opposite mask, with layer 5 alone. One camera that sees the renderer is enough, even
    // while the first still hides it.
    second.AddComponent<engine::Camera>().SetCullingMask(1 << 5);
    EXPECT_TRUE(renderer.isVisible());
}

TEST_F(RendererTest, SortingLayersKeepTheirIdsAndTakeTheirValuesFromTheTable) {
    EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
    // A name missing from the table gives -1, which cannot be confused with the default layer's 0.
    EXPECT_EQ(SortingLayer::NameToID("Floor"), -1);

    SortingLayer::SetLayers({"Floor", "Default", "Characters"});
    int floor = SortingLayer::NameToID("Floor");
    int characters = SortingLayer::NameToID("Characters");
    // A value is the layer's position in the table, which decides the order, while the id names
    // the layer wherever it stands.
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(floor), 0);
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Default"), 1);
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(characters), 2);
    EXPECT_EQ(SortingLayer::IDToName(characters), "Characters");

    // Setting the table again keeps the ids; a table without "Default" gets
    // it first.
    SortingLayer::SetLayers({"Characters", "Floor"});
    EXPECT_EQ(SortingLayer::NameToID("Characters"), characters);
    EXPECT_EQ(SortingLayer::NameToID("Floor"), floor);
    std::vector<std::string> names;
    for (const SortingLayer& layer : SortingLayer::layers()) names.push_back(layer.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Default", "Characters", "Floor"}));
    // Floor had value 0 in the first table and now has 2, because Default was put in front of the
    // two given names; its id did not change.
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(floor), 2);
}

TEST_F(RendererTest, RendererSortingLayerFallsBackToDefaultForUnknownNames) {
    SortingLayer::SetLayers({"Default", "Characters"});
    auto& renderer = GameObject::Create("sprite").AddComponent<SpriteRenderer>();
    EXPECT_EQ(renderer.sortingLayerName(), "Default");

    renderer.SetSortingLayerName("Characters");
    EXPECT_EQ(renderer.sortingLayerID(), SortingLayer::NameToID("Characters"));
    EXPECT_EQ(renderer.sortingLayerName(), "Characters");

    renderer.SetSortingLayerName("Nowhere");
    EXPECT_EQ(renderer.sortingLayerID(), 0);
    // An id that is not in the table is accepted, and the name then reads as the default layer's.
    renderer.SetSortingLayerID(42);
    EXPECT_EQ(renderer.sortingLayerName(), "Default");
}

}  // namespace
