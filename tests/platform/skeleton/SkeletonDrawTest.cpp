/*
 * Draws small skeletons through a camera into a texture and checks single pixels, along with the
 * bounds given to the mesh renderer. SetUp builds the data and the camera, MakeAvatar puts a
 * skeleton in the scene, RunFrames updates and renders, and At reads a pixel back by its world
 * position. Changes to an avatar show only after another frame, so each check follows a RunFrames.
 * Expected colours go through the same conversion to bytes as the shapes' colours, so most
 * comparisons can be exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Color32.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Skin.h"
#include "support/EngineFixture.h"

namespace {

using engine::Asset;
using engine::Camera;
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Rect;
using engine::RenderTexture;
using engine::Vector3;
using skeleton::AnimatedSkeleton;
using skeleton::Attachment;
using skeleton::SkeletonData;

// A skeleton that stands to the right of its origin, so that mirroring shows:
// slot 0 a half-transparent shadow ellipse below it, slot 1 the body, slot 2
// a hat over the body's top right corner, tinted by its slot.
constexpr Rect kShadowArea{-1, -0.6f, 2, 0.4f};
constexpr Rect kBodyArea{0, 0, 1, 2};
// Spans x 0.5 to 1 and y 1.5 to 2.5. Its lower half overlaps the body, which is where the drawing
// order shows, and its upper half stands clear.
constexpr Rect kHatArea{0.5f, 1.5f, 0.5f, 1};
constexpr Color kBodyColor{1, 0.5f, 0, 1};
constexpr Color kHatColor{1, 1, 0, 1};
constexpr Color kHatSlotColor{0.5f, 1, 1, 1};
constexpr Color kShadowColor{0, 0, 0, 0.3f};
constexpr Color kBackground{0.5f, 0.5f, 0.5f, 1};

// The camera sees x -2..2 and y -1..3 at 10 pixels per unit.
constexpr int kPixels = 40;
constexpr float kPixelsPerUnit = 10;
constexpr float kViewLeft = -2, kViewBottom = -1;

class SkeletonDrawTest : public testsupport::EngineTest {
protected:
    SkeletonData* data = nullptr;
    RenderTexture* target = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        auto skin = std::make_shared<skeleton::Skin>("default");
        auto art = [](Attachment::Shape shape, Rect area, Color color) {
            return std::make_shared<const Attachment>(Attachment{shape, area, color});
        };
        // The slot indexes are positions in the SlotData list below, and the attachment names must
        // match the third member there, which picks what each slot shows in the setup pose.
        skin->SetAttachment(0, "shadow", art(Attachment::Shape::Ellipse, kShadowArea, kShadowColor));
        skin->SetAttachment(1, "body", art(Attachment::Shape::Rectangle, kBodyArea, kBodyColor));
        skin->SetAttachment(2, "hat", art(Attachment::Shape::Rectangle, kHatArea, kHatColor));
        data = &Asset::Create<SkeletonData>(
            std::vector<skeleton::SlotData>{
                {"shadow", Color::White(), "shadow"}, {"body", Color::White(), "body"}, {"hat", kHatSlotColor, "hat"}},
            std::vector<std::shared_ptr<const skeleton::Skin>>{skin});

        target = &Asset::Create<RenderTexture>(kPixels, kPixels);
        GameObject& eye = GameObject::Create("camera");
        // The camera looks along positive z, so avatars at z 0 are ahead of it and one at z -20 is
        // behind.
        eye.transform().SetPosition({0, 1, -10});
        camera = &eye.AddComponent<Camera>();
        // The orthographic size is half the view's height: 2 gives four units around the camera's
        // y of 1, hence -1 to 3, and the square target gives the same width around x 0. The kView
        // and kPixels constants must change along with this.
        camera->SetOrthographicSize(2);
        camera->SetBackgroundColor(kBackground);
        camera->SetTargetTexture(target);
    }

    // The data asset must be set before Initialize, which builds the skeleton that the next line
    // poses. The mesh renderer is added last, and the avatar finds it on its own object.
    AnimatedSkeleton& MakeAvatar(const char* name, Vector3 position = {}, Vector3 scale = Vector3::One()) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& avatar = object.AddComponent<AnimatedSkeleton>();
        avatar.skeletonDataAsset = data;
        avatar.Initialize(true);
        avatar.skeleton()->SetToSetupPose();
        object.AddComponent<MeshRenderer>();
        return avatar;
    }

    // The pixel whose centre is nearest the world point.
    Color32 At(float x, float y) const {
        int column = static_cast<int>(std::floor((x - kViewLeft) * kPixelsPerUnit));
        int row = static_cast<int>(std::floor((y - kViewBottom) * kPixelsPerUnit));
        std::size_t i = (static_cast<std::size_t>(kPixels - 1 - row) * kPixels + static_cast<std::size_t>(column)) * 4;
        const auto& p = target->pixels();
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }
    // Samples each column at its centre, half a pixel in, so that rounding cannot push a sample
    // into the neighbouring column. The body from x 0 to 1 takes the centres 0.05 to 0.95, columns
    // 20 to 29.
    int CoveredColumns(float y, Color32 color) const {
        int count = 0;
        for (int column = 0; column < kPixels; ++column) {
            if (At(kViewLeft + (static_cast<float>(column) + 0.5f) / kPixelsPerUnit, y) == color) ++count;
        }
        return count;
    }
};

const Color32 kBackground32 = Color32::FromColor(kBackground);
const Color32 kBody32 = Color32::FromColor(kBodyColor);
// The slot's colour multiplies the attachment's: {1, 1, 0} times {0.5, 1, 1} gives {0.5, 1, 0}.
const Color32 kHat32 = Color32::FromColor(kHatColor * kHatSlotColor);

TEST_F(SkeletonDrawTest, SlotsAreDrawnInOrderInTheirColourTimesTheSlotsOverTheBackground) {
    MakeAvatar("avatar");
    RunFrames(1);

    EXPECT_EQ(At(0.25f, 1), kBody32);
    EXPECT_EQ(At(0.75f, 1.75f), kHat32) << "the hat's slot comes after the body's";
    EXPECT_EQ(At(0.75f, 2.25f), kHat32);
    EXPECT_EQ(At(-0.5f, 1), kBackground32);
    EXPECT_EQ(At(0.25f, 2.25f), kBackground32);
    // A unit-wide body covers exactly ten pixel columns: the left edge is
    // in, the right edge out.
    EXPECT_EQ(CoveredColumns(1, kBody32), 10);

    // The shadow lies over the background by its alpha; its box's corner
    // lies outside the ellipse.
    Color shade = At(0, -0.4f).ToColor();
    // The shadow is black, so only the background's share is left: 0.5 * (1 - 0.3) = 0.35. The
    // tolerance is one byte step, for the rounding of the blend.
    EXPECT_NEAR(shade.r, kBackground.r * (1 - kShadowColor.a), 1.0 / 255);
    EXPECT_NEAR(shade.g, kBackground.g * (1 - kShadowColor.a), 1.0 / 255);
    EXPECT_EQ(At(0, -0.4f).a, 255);
    // The ellipse is centred on (0, -0.4) with half axes 1 and 0.2. This point gives 0.95² + 0.75²
    // = 1.465, more than 1, so it is outside although the box contains it.
    EXPECT_EQ(At(-0.95f, -0.25f), kBackground32);
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

TEST_F(SkeletonDrawTest, TheMeshRendererTakesTheBoxOfTheShapesShown) {
    AnimatedSkeleton& avatar = MakeAvatar("avatar");
    RunFrames(1);
    auto box = avatar.meshRenderer()->localBounds();
    // The shadow sets the lower left corner and the hat the top, at 1.5 + 1 = 2.5.
    ExpectNear(box.min(), {-1, -0.6f, 0});
    ExpectNear(box.max(), {1, 2.5f, 0});

    avatar.skeleton()->FindSlot("shadow")->SetAttachment(nullptr);
    RunFrames(1);
    box = avatar.meshRenderer()->localBounds();
    // With the shadow's slot emptied, the body's corner at the origin becomes the minimum.
    ExpectNear(box.min(), {0, 0, 0});

    // Not updated while invisible: the box stays as it was.
    avatar.updateWhenInvisible = AnimatedSkeleton::UpdateMode::Nothing;
    avatar.OnBecameInvisible();
    avatar.skeleton()->FindSlot("hat")->SetAttachment(nullptr);
    RunFrames(1);
    // Without the hat the top would fall to 2; the old 2.5 shows that no update took place.
    ExpectNear(avatar.meshRenderer()->localBounds().max(), {1, 2.5f, 0});

    // A mesh renderer put in the place of a destroyed one takes the box.
    avatar.OnBecameVisible();
    engine::Destroy(avatar.meshRenderer());
    // A frame must pass before the avatar reports the destroyed renderer as null, and another
    // before the replacement has its box.
    RunFrames(1);
    EXPECT_EQ(avatar.meshRenderer(), nullptr);
    auto& replacement = avatar.gameObject().AddComponent<MeshRenderer>();
    RunFrames(1);
    EXPECT_EQ(avatar.meshRenderer(), &replacement);
    ExpectNear(replacement.localBounds().max(), {1, 2, 0});
}

struct FrameCase {
    const char* name;
    Vector3 position;
    Vector3 scale;
    // A point on the body, one on the hat and one the body would cover
    // unmoved that now shows the background.
    float bodyX, bodyY, hatX, hatY, emptyX, emptyY;
};

// A world point is the position plus the scale times the local point. In the last row the hat
// point (-1.25, 2.75) comes from local x (-1.25 - 0.5) / -2 = 0.875 and y (2.75 + 0.5) / 2 =
// 1.625, which lies inside the hat.
const FrameCase kFrames[] = {
    {"moved", {-1, 0.5f, 0}, {1, 1, 1}, -0.5f, 1.5f, -0.25f, 2.75f, 0.25f, 0.25f},
    {"halved", {0, 0, 0}, {0.5f, 0.5f, 1}, 0.25f, 0.5f, 0.4f, 1.1f, 0.75f, 0.5f},
    {"mirrored", {0, 0, 0}, {-1, 1, 1}, -0.25f, 1, -0.75f, 1.75f, 0.25f, 1},
    {"mirrored and doubled", {0.5f, -0.5f, 0}, {-2, 2, 1}, -1, 1, -1.25f, 2.75f, 0.75f, 1},
};

TEST_F(SkeletonDrawTest, ShapesFollowTheObjectsPositionScaleAndMirroring) {
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.name);
        AnimatedSkeleton& avatar = MakeAvatar(c.name, c.position, c.scale);
        RunFrames(1);
        EXPECT_EQ(At(c.bodyX, c.bodyY), kBody32);
        EXPECT_EQ(At(c.hatX, c.hatY), kHat32);
        EXPECT_EQ(At(c.emptyX, c.emptyY), kBackground32);
        // The avatar has to be gone before the next case, or its body could cover the point that
        // should show the background.
        engine::Destroy(&avatar.gameObject());
        RunFrames(1);
    }
}

struct OrderCase {
    const char* name;
    const char* firstLayer;
    int firstOrder;
    const char* secondLayer;
    int secondOrder;
    bool firstOnTop;
};

// The layer decides first and the order counts only within one layer: Front at -5 still covers
// Default at 10. On a full tie the second avatar wins, as it is created after the first.
const OrderCase kOrders[] = {
    {"higher order on the same layer", "Default", 0, "Default", 1, false},
    {"lower order on the same layer", "Default", 3, "Default", 1, true},
    {"a later layer whatever the order", "Front", -5, "Default", 10, true},
    {"an earlier layer whatever the order", "Back", 10, "Default", -5, false},
    {"the same place: the one enabled later", "Default", 2, "Default", 2, false},
};

TEST_F(SkeletonDrawTest, RenderersAreDrawnBySortingLayerThenOrder) {
    // The position in this list is the layer's rank, with later layers drawn on top. The names
    // must be known before the renderers below are assigned to them.
    engine::SortingLayer::SetLayers({"Back", "Default", "Front"});
    for (const OrderCase& c : kOrders) {
        SCOPED_TRACE(c.name);
        // The second avatar's body is recoloured by its slot, so the pixel
        // tells which was drawn last.
        AnimatedSkeleton& first = MakeAvatar("first");
        AnimatedSkeleton& second = MakeAvatar("second");
        second.skeleton()->FindSlot("body")->SetColor(Color::Cyan());
        first.meshRenderer()->SetSortingLayerName(c.firstLayer);
        first.meshRenderer()->SetSortingOrder(c.firstOrder);
        second.meshRenderer()->SetSortingLayerName(c.secondLayer);
        second.meshRenderer()->SetSortingOrder(c.secondOrder);
        RunFrames(1);
        // The point lies on both bodies but clear of hat and shadow. Cyan has no red, so the
        // second body turns from {1, 0.5, 0} to {0, 0.5, 0} and cannot be mistaken for the first.
        EXPECT_EQ(At(0.25f, 1), c.firstOnTop ? kBody32 : Color32::FromColor(kBodyColor * Color::Cyan()));
        engine::Destroy(&first.gameObject());
        engine::Destroy(&second.gameObject());
        RunFrames(1);
    }
}

// Each avatar here has a single reason not to be drawn, so a failure of any one of the rules
// leaves its colours in the target.
TEST_F(SkeletonDrawTest, OnlyRenderersTheCameraSeesAreDrawnAndSpritesDrawNothing) {
    AnimatedSkeleton& hidden = MakeAvatar("culled");
    hidden.gameObject().SetLayer(5);
    // Clears only bit 5, the layer of the first avatar; all other layers stay visible.
    camera->SetCullingMask(~(1 << 5));
    AnimatedSkeleton& off = MakeAvatar("disabled");
    off.meshRenderer()->SetEnabled(false);
    AnimatedSkeleton& inactive = MakeAvatar("inactive");
    inactive.gameObject().SetActive(false);
    // Behind the camera: outside its clip planes.
    MakeAvatar("behind", {0, 0, -20});
    auto& sprite = Asset::Create<engine::Sprite>(engine::Vector2{400, 400});
    auto& sprites = GameObject::Create("sprite").AddComponent<engine::SpriteRenderer>();
    sprites.SetSprite(&sprite);
    // The sprite is huge and has the highest order, so it would cover the avatars if sprites were
    // drawn. The assertion that it is visible rules out that it is merely out of view.
    sprites.SetSortingOrder(100);
    ASSERT_TRUE(sprites.isVisible());

    RunFrames(1);
    // Walks all 1600 pixels, four bytes each, and stops at the first wrong one instead of
    // reporting them all.
    for (std::size_t i = 0; i < target->pixels().size(); i += 4) {
        ASSERT_EQ(
            Color32(target->pixels()[i], target->pixels()[i + 1], target->pixels()[i + 2], target->pixels()[i + 3]),
            kBackground32)
            << "pixel " << i / 4;
    }

    // The same avatar seen once the mask holds its layer.
    camera->SetCullingMask(~0);
    RunFrames(1);
    EXPECT_EQ(At(0.25f, 1), kBody32);
}

}  // namespace
