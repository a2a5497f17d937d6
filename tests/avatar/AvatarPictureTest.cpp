/*
 * Dresses avatars from the shipped skeleton, photographs them with AvatarPicture::Take and
 * compares single pixels with colours worked out from the skeleton's own attachments. Sample
 * points come from attachment rectangles, and most are first asserted to lie inside or outside the
 * shapes that matter, so a change in the art stops a test before its pixels are judged. The first
 * two tests dress the skeleton by hand through MakeAvatar, while the hat test goes through
 * PlayerSkinManager and Spine_Player_Controller. Tests that take several pictures deactivate the
 * earlier avatar first, because the camera would see it too.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "avatar/AvatarConfig.h"
#include "avatar/AvatarData.h"
#include "avatar/AvatarPicture.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Renderer.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonDataLoader.h"
#include "platform/skeleton/Skin.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using skeleton::AnimatedSkeleton;
using skeleton::SkeletonData;

// The sample outfit's skin and hair colours.
const Color kSkinColor{224 / 255.0f, 172 / 255.0f, 105 / 255.0f, 1};
const Color kHairColor{90 / 255.0f, 56 / 255.0f, 37 / 255.0f, 1};
constexpr const char* kTop = "Tops/Hoodie Green";
// Narrow hair, so that the face shows beside it.
constexpr const char* kHair = "Hair/Mohawk__NO_HALF_SQUISH_HAIR";

// An avatar of the shipped skeleton wearing a top, shorts and a mohawk in
// the sample outfit's colours, and points on it found from the shipped
// shapes.
class AvatarPictureTest : public testsupport::EngineTest {
protected:
    // The base fixture is set up first. A failed load ends here with the loader's own message,
    // before value() is read.
    void SetUp() override {
        EngineTest::SetUp();
        auto read = skeleton::LoadSkeletonData(avatardata::Folder() + "/skeleton.json");
        ASSERT_TRUE(read.ok()) << read.error();
        data = read.value();
    }

    // Builds a player ready to photograph. The data asset is assigned before Initialize, and the
    // mesh renderer is added because Take gives no texture without one. A scale of -1 in x gives a
    // mirrored player.
    AnimatedSkeleton& MakeAvatar(engine::Vector3 position, engine::Vector3 scale = engine::Vector3::One()) {
        engine::GameObject& object = engine::GameObject::Create("Player");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& avatar = object.AddComponent<AnimatedSkeleton>();
        avatar.skeletonDataAsset = data;
        avatar.Initialize(true);
        object.AddComponent<engine::MeshRenderer>();
        auto outfit = std::make_shared<skeleton::Skin>("outfit");
        // The four skins are merged into one, since the skeleton wears a single skin at a time.
        // Each name must exist in the skeleton data, as the lookup is dereferenced directly.
        for (const char* skin : {kTop, "Bottoms/Shorts Khaki", "Shoes/Sneakers White", kHair}) {
            outfit->AddSkin(*data->FindSkin(skin));
        }
        skeleton::Skeleton& bones = *avatar.skeleton();
        bones.SetSkin(outfit);
        bones.SetToSetupPose();
        // The tints go on after the skin and the setup pose, so neither step can replace them.
        bones.FindSlot("body")->SetColor(kSkinColor);
        bones.FindSlot("hair")->SetColor(kHairColor);
        return avatar;
    }

    // The slot's name is also used as the attachment's name, so this finds only shapes named after
    // their slot. The area is in the avatar's local units; callers add the avatar's position
    // themselves.
    const skeleton::Attachment& Shape(const char* skin, const char* slot) const {
        const auto& found = data->FindSkin(skin)->GetAttachment(data->FindSlotIndex(slot), slot);
        EXPECT_NE(found, nullptr) << skin << " " << slot;
        return *found;
    }

    // Reads exactly one pixel without averaging, so sample points should lie well inside a shape
    // rather than on its edge.
    static Color At(const AvatarPicture& picture, Vector2 world) {
        return picture.texture->GetPixel(picture.ColumnOf(world.x), picture.RowOf(world.y));
    }

    // Allows one 8-bit step per channel, because a product of colours can fall between two bytes:
    // 0.5 x 105 is 52.5, and both 52 and 53 pass.
    static void ExpectColor(Color actual, Color expected, const char* where) {
        SCOPED_TRACE(where);
        EXPECT_NEAR(actual.r, expected.r, 1.0 / 255);
        EXPECT_NEAR(actual.g, expected.g, 1.0 / 255);
        EXPECT_NEAR(actual.b, expected.b, 1.0 / 255);
        EXPECT_NEAR(actual.a, expected.a, 1.0 / 255);
    }

    // Set by SetUp and shared by the avatars a test makes; the fixture does not delete it.
    SkeletonData* data = nullptr;
};

TEST_F(AvatarPictureTest, ThePictureShowsTheSkinHairAndTopColoursOverTheBackground) {
    const Rect body = Shape("default", "body").area;
    const Rect top = Shape(kTop, "top").area;
    const Rect hair = Shape(kHair, "hair").area;
    // The face: on the body above the top, beside the hair.
    const Vector2 face{body.x + body.width * 0.8f, (top.max().y + body.max().y) / 2};
    // If hair or top covered this point, the colour check below would fail for a reason that has
    // nothing to do with the picture.
    ASSERT_FALSE(hair.Contains(face));
    ASSERT_FALSE(top.Contains(face));
    // High on the top, above the shorts.
    const Vector2 chest{top.center().x, top.y + top.height * 0.75f};
    const Vector2 beside{top.max().x + 0.1f, top.center().y};

    // Standing off the origin shows that the framing follows the avatar: local (0.2, 1.6) is
    // looked up at world (3.2, -0.4).
    const engine::Vector3 place{3, -2, 0};
    AvatarPicture picture = AvatarPicture::Take(MakeAvatar(place));
    ASSERT_NE(picture.texture, nullptr);
    EXPECT_EQ(picture.texture->width(), AvatarPicture::kSize);
    EXPECT_EQ(picture.texture->height(), AvatarPicture::kSize);
    auto world = [&](Vector2 local) { return Vector2{local.x + place.x, local.y + place.y}; };

    // A drawn colour is the attachment's colour times its slot's tint. The top's slot gets no
    // tint, so its attachment colour is expected unchanged.
    ExpectColor(At(picture, world(face)), Shape("default", "body").color * kSkinColor, "face");
    ExpectColor(At(picture, world(hair.center())), Shape(kHair, "hair").color * kHairColor, "hair");
    ExpectColor(At(picture, world(chest)), Shape(kTop, "top").color, "top");
    ExpectColor(At(picture, world(beside)), Color::Clear(), "beside the top");
    // Framed whole: the picture's edges show the background.
    for (int i = 0; i < AvatarPicture::kSize; ++i) {
        // Compared exactly, without the one-step tolerance, so the faintest trace of the avatar on
        // this row or column fails.
        ASSERT_EQ(picture.texture->GetPixel(i, AvatarPicture::kSize - 1), Color::Clear()) << i;
        ASSERT_EQ(picture.texture->GetPixel(0, i), Color::Clear()) << i;
    }

    // The PNG holds the same pixels.
    std::vector<std::uint8_t> png = picture.texture->EncodeToPNG();
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb return RGBA whatever the file stores; channels receives the file's own
    // count.
    stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    // Copied so that stb's buffer can be released before the comparisons.
    std::vector<std::uint8_t> pixels(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    EXPECT_EQ(width, AvatarPicture::kSize);
    EXPECT_EQ(height, AvatarPicture::kSize);
    // Equality also fixes the layout: stb gives the top row first, so the texture must keep its
    // rows in that order.
    EXPECT_EQ(pixels, picture.texture->pixels());
}

TEST_F(AvatarPictureTest, AMirroredPlayerIsThePictureMirrored) {
    AnimatedSkeleton& upright = MakeAvatar({0, 0, 0});
    // Something only on the right: glasses pushed to one side show which
    // way the avatar faces.
    auto side = std::make_shared<skeleton::Attachment>(
        skeleton::Attachment{skeleton::Attachment::Shape::Rectangle, {0.1f, 1.6f, 0.2f, 0.1f}, Color::Blue()});
    // The rectangle spans x 0.1 to 0.3 and y 1.6 to 1.7, so its centre is (0.2, 1.65), and (-0.2,
    // 1.65) once mirrored.
    upright.skeleton()->FindSlot("glasses")->SetAttachment(side);
    AvatarPicture plain = AvatarPicture::Take(upright);

    AnimatedSkeleton& mirrored = MakeAvatar({0, 0, 0}, {-1, 1, 1});
    mirrored.skeleton()->FindSlot("glasses")->SetAttachment(side);
    // Both avatars stand on the same spot, so the upright one must be hidden, but only after its
    // own picture is taken.
    upright.gameObject().SetActive(false);
    AvatarPicture flipped = AvatarPicture::Take(mirrored);

    ExpectColor(At(plain, {0.2f, 1.65f}), Color::Blue(), "glasses, upright");
    ExpectColor(At(flipped, {-0.2f, 1.65f}), Color::Blue(), "glasses, mirrored");
    ExpectColor(At(flipped, {0.2f, 1.65f}), Shape("default", "body").color * kSkinColor, "face, mirrored");
    // Every row is the other picture's row read backwards.
    const int last = AvatarPicture::kSize - 1;
    // Counted rather than asserted per pixel, so a mismatch gives one failure instead of
    // thousands.
    int differing = 0;
    for (int y = 0; y <= last; ++y) {
        for (int x = 0; x <= last; ++x) {
            // Column 0 is held against column last, so a framing that did not mirror with the
            // avatar would also show up here.
            if (!(plain.texture->GetPixel(x, y) == flipped.texture->GetPixel(last - x, y))) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

// Dressed as the outfit renderer dresses a player, by the catalogue that
// assembles the outfit's skins: under a hat that squishes the hair (by its
// "hat_squishesHair" attachment or by its tag) the picture shows the hair's
// squished variant, under a plain hat the whole hair.
TEST_F(AvatarPictureTest, ASquishingHatShowsTheSquishedHairUnderIt) {
    auto& catalogue = engine::GameObject::Create("PlayerSkinManager").AddComponent<PlayerSkinManager>();
    const std::optional<std::string> problem = avatardata::Configure(catalogue, avatardata::Folder());
    ASSERT_FALSE(problem) << *problem;
    RunFrames(1);

    constexpr const char* kLong = "Hair/Long";
    const Rect whole = Shape(kLong, "hair").area;
    const Rect squished = Shape("Hair/Long__IS_HALF_SQUISH_HAIR", "hair").area;
    const Rect body = Shape("default", "body").area;
    // Beside the head, above the squished hair: in the whole hair alone.
    const Vector2 tip{(body.max().x + whole.max().x) / 2, (squished.max().y + whole.max().y) / 2};
    // The tip lies halfway between the right edges of body and whole hair, and halfway between the
    // tops of the two hair shapes. With right edges at 0.5 and 0.7, its x would be 0.6.
    ASSERT_TRUE(whole.Contains(tip));
    ASSERT_FALSE(squished.Contains(tip));
    ASSERT_FALSE(body.Contains(tip));
    // Lower beside the body: in both.
    const Vector2 low{tip.x, squished.center().y};
    // This point is the control: hair is expected here under every hat, so hair missing altogether
    // cannot pass for squished hair.
    ASSERT_TRUE(squished.Contains(low));
    ASSERT_FALSE(body.Contains(low));
    // Also expected where the squished variant shows, so both variants must share one attachment
    // colour.
    const Color hair = Shape(kLong, "hair").color * kHairColor;

    struct Row {
        const char* hat;
        bool squishes;
    };
    const std::vector<Row> rows = {
        {"Hats/Beanie", true},
        {"Hats/Headband__DOES_HALF_SQUISH_HAIR", true},
        {"Hats/Cap", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hat);
        // No shape of the hat may cover either point, or the hat's colour would be read instead of
        // hair or background.
        for (const skeleton::Skin::Entry& shape : data->FindSkin(row.hat)->entries()) {
            ASSERT_FALSE(shape.attachment->area.Contains(tip)) << shape.name;
            ASSERT_FALSE(shape.attachment->area.Contains(low)) << shape.name;
        }
        AvatarConfig outfit;
        // The outfit names the whole hair even under a squishing hat; choosing the variant is left
        // to the dressing code.
        outfit.SetSkin("Hair", kLong);
        outfit.SetSkin("Hats", row.hat);
        // Skin first, then hair, in bytes: the same values as kSkinColor and kHairColor, so 90
        // here is 90 / 255 there.
        outfit.colorSerializables = {{224, 172, 105}, {90, 56, 37}};
        engine::GameObject& object = engine::GameObject::Create("Player");
        auto& avatar = object.AddComponent<AnimatedSkeleton>();
        avatar.skeletonDataAsset = catalogue.skeletonData;
        avatar.Initialize();
        object.AddComponent<engine::MeshRenderer>();
        auto& renderer = object.AddComponent<Spine_Player_Controller>();
        RunFrames(1);
        renderer.SetAvatarConfig(outfit, false, false);

        // No frame runs after dressing, so the outfit must already be on the skeleton when
        // SetAvatarConfig returns.
        AvatarPicture picture = AvatarPicture::Take(avatar);
        ASSERT_NE(picture.texture, nullptr);
        ExpectColor(At(picture, tip), row.squishes ? Color::Clear() : hair, "above the squished hair");
        ExpectColor(At(picture, low), hair, "low in the hair");
        const skeleton::Attachment& hat = Shape(row.hat, "hat");
        // Expects the hat to be drawn over the hair, in its attachment colour without a tint.
        ExpectColor(At(picture, hat.area.center()), hat.color, "the hat");
        // The next picture's camera sees the next avatar alone.
        object.SetActive(false);
    }
}

// The skeleton is initialised, which leaves the absent renderer as the cause; the error must name
// the object.
TEST_F(AvatarPictureTest, NoMeshRendererTakesNoPicture) {
    auto& avatar = engine::GameObject::Create("Bare").AddComponent<AnimatedSkeleton>();
    avatar.skeletonDataAsset = data;
    avatar.Initialize(true);
    EXPECT_EQ(AvatarPicture::Take(avatar).texture, nullptr);
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "AvatarPicture: Bare has no mesh renderer"));
}

}  // namespace
