#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "avatar/AvatarConfig.h"
#include "avatar/AvatarData.h"
#include "avatar/HappyWithAvatarPopup.h"
#include "avatar/InventoryColorPicker.h"
#include "avatar/InventoryPanel.h"
#include "avatar/InventoryRenderTextureDisplay.h"
#include "avatar/InventorySkinCameraScaleBugfix.h"
#include "avatar/InventoryZoomRenderTextureCamera.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Color32.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/Skeleton.h"
#include "player/Player_Controller_Mobile.h"
#include "scenes/Closet.h"
#include "scenes/Scenes.h"
#include "support/ClosetFixture.h"
#include "support/EngineFixture.h"
#include "support/UiTap.h"
#include "ui/CanvasGroupTransitionExtensions.h"
#include "ui/PopupManager.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;

void ExpectColor(Color actual, Color expected, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(actual.r, expected.r, 1.0 / 255);
    EXPECT_NEAR(actual.g, expected.g, 1.0 / 255);
    EXPECT_NEAR(actual.b, expected.b, 1.0 / 255);
    EXPECT_NEAR(actual.a, expected.a, 1.0 / 255);
}

// The closet's picture of the own avatar as the closet builder makes it: the
// display over the avatar's space and the preview camera it restarts.
class ClosetPreviewTest : public testsupport::ClosetTest {
protected:
    engine::GameObject& DisplayObject() const { return At("AvatarPreview"); }
    InventoryRenderTextureDisplay& Display() const {
        return *DisplayObject().GetComponent<InventoryRenderTextureDisplay>();
    }
    engine::RenderTexture& Texture() const { return *Display().renderTexture; }
    InventorySkinCameraScaleBugfix& Restart() const {
        return *DisplayObject().GetComponent<InventorySkinCameraScaleBugfix>();
    }
    engine::Camera& Camera() const { return *Restart().myCamera; }

    // What the texture shows at a world point, as the camera saw it last.
    Color Seen(Vector2 world) const {
        const Vector3 screen = Camera().WorldToScreenPoint({world.x, world.y, 0});
        const engine::RenderTexture& texture = Texture();
        const int column = static_cast<int>(std::floor(screen.x));
        const int row = static_cast<int>(std::floor(screen.y));
        EXPECT_TRUE(column >= 0 && column < texture.width() && row >= 0 && row < texture.height())
            << world.x << ", " << world.y << " is not in the picture";
        if (texture.pixels().empty() || column < 0 || column >= texture.width() || row < 0 || row >= texture.height()) {
            return Color::Clear();
        }
        // Rows from the top.
        const std::size_t at =
            (static_cast<std::size_t>(texture.height() - 1 - row) * static_cast<std::size_t>(texture.width()) +
             static_cast<std::size_t>(column)) *
            4;
        const std::vector<std::uint8_t>& pixels = texture.pixels();
        return Color32{pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]}.ToColor();
    }

    // The middle of the hair the own avatar shows, in the world.
    Vector2 Hair() const {
        const skeleton::Slot* hair = renderer->animatedSkeleton->skeleton()->FindSlot("hair");
        EXPECT_NE(hair, nullptr);
        EXPECT_NE(hair->attachment(), nullptr) << "the own avatar shows no hair";
        const Vector2 centre = hair != nullptr && hair->attachment() ? hair->attachment()->area.center() : Vector2{};
        const Vector3 player = mine->transform().position();
        return {player.x + centre.x, player.y + centre.y};
    }
};

// ---- the display's texture

struct SizeCase {
    const char* name;
    Vector2 rectangle;  // world units, which are the screen's pixels here
    int screenWidth;
    // None: the texture keeps the builder's size and the warning is logged.
    std::optional<Vector2> texture;
    const char* warning;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplaySizeTest : public ClosetPreviewTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(DisplaySizeTest, AtItsFirstShowingTheTextureTakesTheScreenWidthAndTheRectanglesShape) {
    const SizeCase& c = GetParam();
    engine::Screen::SetResolution(c.screenWidth, 1920);
    engine::RectTransform::Of(DisplayObject()).SetSizeDelta(c.rectangle);
    const int builtWidth = Texture().width();
    const int builtHeight = Texture().height();
    Open();

    if (c.texture) {
        EXPECT_EQ(Texture().width(), static_cast<int>(c.texture->x));
        EXPECT_EQ(Texture().height(), static_cast<int>(c.texture->y));
        EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0);
    } else {
        EXPECT_EQ(Texture().width(), builtWidth);
        EXPECT_EQ(Texture().height(), builtHeight);
        EXPECT_TRUE(log->Has(engine::LogLevel::Warning, c.warning)) << c.warning;
    }
    // Either way the camera draws into it.
    EXPECT_TRUE(Texture().IsCreated());
    EXPECT_EQ(Camera().targetTexture(), &Texture());
    EXPECT_EQ(DisplayObject().GetComponent<engine::RawImage>()->renderTexture(), &Texture());
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, DisplaySizeTest,
    ::testing::Values(SizeCase{"HalfAsHighAsWide", {600, 300}, 1080, Vector2{1080, 540}, ""},
                      SizeCase{"OnANarrowerScreen", {600, 300}, 720, Vector2{720, 360}, ""},
                      SizeCase{"TheClosetsOwn", {1080, 560}, 1080, Vector2{1080, 560}, ""},
                      // 1080 x 333 / 700 = 513.77
                      SizeCase{"TruncatedTowardZero", {700, 333}, 1080, Vector2{1080, 513}, ""},
                      SizeCase{"NoWidth",
                               {0, 300},
                               1080,
                               std::nullopt,
                               "AvatarPreview: cannot size the render texture to a 0 by 300 rectangle on a "
                               "screen 1080 wide; it stays 1080 by 560"},
                      SizeCase{"NoHeight",
                               {600, 0},
                               1080,
                               std::nullopt,
                               "AvatarPreview: cannot size the render texture to a 600 by 0 rectangle on a "
                               "screen 1080 wide; it stays 1080 by 560"},
                      // 1080 x 0.5 / 600 rounds down to nothing.
                      SizeCase{"TooFlatForAPixel",
                               {600, 0.5f},
                               1080,
                               std::nullopt,
                               "AvatarPreview: cannot size the render texture to a 600 by 0.5 rectangle on a "
                               "screen 1080 wide; it stays 1080 by 560"}),
    [](const ::testing::TestParamInfo<SizeCase>& row) { return std::string(row.param.name); });

// ---- the preview camera

// A camera placed at (0, 1.5, -10) under a parent that stands elsewhere sits
// 1.5 units above the player in every late frame, keeps its local depth,
// and stays where it is once there is no own player.
TEST_F(ClosetPreviewTest, TheCameraFollowsTheOwnPlayerAtItsOffsetAndKeepsItsLocalDepth) {
    engine::Transform& camera = Camera().transform();
    camera.SetLocalPosition({0, 1.5f, -10});
    camera.parent()->SetPosition({5, 5, 3});
    mine->transform().SetPosition({3, -2, 0});
    Open();

    for (const Vector3 place : {Vector3{3, -2, 0}, Vector3{-4, 7, 0}, Vector3{0.5f, 0.25f, 2}}) {
        mine->transform().SetPosition(place);
        RunFrames(1);
        EXPECT_FLOAT_EQ(camera.position().x, place.x);
        EXPECT_FLOAT_EQ(camera.position().y, place.y + 1.5f);
        EXPECT_FLOAT_EQ(camera.localPosition().z, -10);
        EXPECT_FLOAT_EQ(camera.position().z, -7);
    }

    const Vector3 stood = camera.position();
    Player_Controller_Mobile::mine() = nullptr;
    mine->transform().SetPosition({9, 9, 0});
    RunFrames(3);
    EXPECT_EQ(camera.position(), stood);
}

// The open closet keeps the camera on; it follows the player only while the
// closet is open.
TEST_F(ClosetPreviewTest, TheCameraRunsOnlyWhileTheClosetIsOpen) {
    engine::GameObject& camera = Camera().gameObject();
    RunFrames(2);
    EXPECT_FALSE(camera.activeInHierarchy());
    Open();
    EXPECT_TRUE(camera.activeInHierarchy());
    Close();
    EXPECT_FALSE(camera.activeInHierarchy());
    const Vector3 stood = camera.transform().position();
    mine->transform().SetPosition({6, 1, 0});
    RunFrames(2);
    EXPECT_EQ(camera.transform().position(), stood);
}

// Each showing of the closet, and each StartFix, switches the camera off for
// exactly the next frame.
TEST_F(ClosetPreviewTest, TheCameraIsOffForExactlyOneFrameAfterEachRestart) {
    const auto framesOn = [&](int frames) {
        std::vector<bool> on;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            on.push_back(Camera().enabled());
        }
        return on;
    };
    const std::vector<bool> restarted{false, true, true, true};
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        CanvasGroupTransitionExtensions::SetActiveWithTransition(&panel->gameObject(), true);
        EXPECT_EQ(framesOn(4), restarted);
        Close();
    }
    Open();
    EXPECT_TRUE(Camera().enabled());
    Restart().StartFix();
    EXPECT_EQ(framesOn(4), restarted);
}

// The texture shows the live avatar: its hair in the hair colour, first the
// outfit's and then the one picked on the closet's picker, with the
// transparent background beside it.
TEST_F(ClosetPreviewTest, TheTextureShowsTheLiveHairColourAfterAPick) {
    mine->transform().SetPosition({3, -2, 0});
    Open();
    const Vector2 hair = Hair();
    ExpectColor(Seen(hair), Outfit0().GetColor(1).ToColor(), "the outfit's hair");
    ExpectColor(Seen({hair.x + 2, hair.y}), Color::Clear(), "beside the avatar");

    // The hair tab is the one open.
    ASSERT_TRUE(IsShown("ColorPicker/Swatches"));
    RunFrames(1);
    const InventoryColorPicker& picker = *panel->colorPicker;
    ASSERT_GT(picker.colorImages.size(), 4u);
    ASSERT_NE(testsupport::TapCentre(picker.colorImages[4]->gameObject()), nullptr);
    RunFor(0.5);
    const Color32 picked = scenes::kHairSwatches[4];
    ASSERT_EQ(Live().GetColor(1), picked);
    ExpectColor(Seen(Hair()), picked.ToColor(), "the picked hair");

    // It goes on showing the player where it walks.
    mine->transform().SetPosition({-1, 4, 0});
    RunFrames(1);
    ExpectColor(Seen(Hair()), picked.ToColor(), "the hair after a walk");
}

// ---- the happy-with-avatar popup

// The home island as its builder makes it, with the catalogue the start
// scene keeps and an own player made from the offline template.
class HappyWithAvatarTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterBuildScenes();
        engine::GameObject& kept = engine::GameObject::Create("PlayerSkinManager");
        engine::DontDestroyOnLoad(kept);
        catalogue = &kept.AddComponent<PlayerSkinManager>();
        const std::optional<std::string> problem = avatardata::Configure(*catalogue, avatardata::Folder());
        ASSERT_FALSE(problem) << *problem;
        RunFrames(1);
        ASSERT_TRUE(engine::SceneManager::LoadScene("HomeIsland"));
        RunFrames(2);
        popups = PopupManager::Instance();
        ASSERT_NE(popups, nullptr);
        engine::Transform* avatar = popups->transform().Find("happy_with_avatar/Avatar");
        ASSERT_NE(avatar, nullptr);
        content = avatar->gameObject().GetComponent<HappyWithAvatarPopup>();
        ASSERT_NE(content, nullptr);
    }

    // The own player, dressed in the outfit.
    Spine_Player_Controller& OwnPlayer(const AvatarConfig& outfit) {
        engine::GameObject& object = engine::Instantiate(scenes::OfflinePlayerTemplate());
        auto* player = object.GetComponent<Player_Controller_Mobile>();
        Player_Controller_Mobile::mine() = player;
        RunFrames(1);
        Spine_Player_Controller& renderer = *player->spinePlayerController;
        renderer.SetAvatarConfig(outfit, false, false);
        return renderer;
    }

    static AvatarConfig Outfit(const char* hair, Color32 hairColour) {
        AvatarConfig outfit;
        AvatarConfig::SetDefault(outfit, "");
        outfit.SetSkin("Hair", hair);
        outfit.colorSerializables = {{224, 172, 105}, {hairColour.r, hairColour.g, hairColour.b}};
        return outfit;
    }

    void Show() { popups->ShowPopup("happy_with_avatar"); }
    void Hide() {
        popups->ShowPopup();
        RunFor(0.5);
        ASSERT_FALSE(content->gameObject().activeInHierarchy());
    }

    engine::AnimatorStateInfo State() const { return content->animator->GetCurrentAnimatorStateInfo(0); }
    // Built when the popup first shows.
    skeleton::Skeleton& Copy() const { return *content->animatedSkeleton->skeleton(); }
    const skeleton::Slot& CopyHair() const { return *Copy().FindSlot("hair"); }
    // What the own avatar shows in its hair slot.
    static std::shared_ptr<const skeleton::Attachment> LiveHair(Spine_Player_Controller& renderer) {
        return renderer.animatedSkeleton->skeleton()->FindSlot("hair")->attachment();
    }

    PlayerSkinManager* catalogue = nullptr;
    PopupManager* popups = nullptr;
    HappyWithAvatarPopup* content = nullptr;
};

// Each showing plays "hello" from the start of "idle" and puts the live
// outfit on the copy once; its colours follow the live outfit every frame.
TEST_F(HappyWithAvatarTest, EachShowingGreetsFromIdleAndDressesTheCopyInTheLiveOutfit) {
    const Color32 brown{90, 56, 37, 255};
    const Color32 red{170, 40, 30, 255};
    const Color32 dark{40, 30, 20, 255};
    Spine_Player_Controller& renderer = OwnPlayer(Outfit("Hair/Bob", brown));

    struct Showing {
        const char* hair;
        Color32 colour;
    };
    std::shared_ptr<const skeleton::Attachment> first;
    for (const Showing showing : {Showing{"Hair/Bob", brown}, Showing{"Hair/Long", red}}) {
        SCOPED_TRACE(showing.hair);
        renderer.SetAvatarConfig(Outfit(showing.hair, showing.colour), false, false);
        const std::shared_ptr<const skeleton::Attachment> hair = LiveHair(renderer);
        ASSERT_NE(hair, nullptr);
        ASSERT_NE(hair, first) << "the showings must differ in their hair";
        first = hair;

        Show();
        ASSERT_TRUE(content->gameObject().activeInHierarchy());
        EXPECT_TRUE(State().IsName("idle"));
        EXPECT_FLOAT_EQ(State().normalizedTime, 0);
        EXPECT_FALSE(content->_skinInit);

        RunFrames(1);
        EXPECT_TRUE(State().IsName("hello"));
        EXPECT_TRUE(content->_skinInit);
        EXPECT_EQ(CopyHair().attachment(), hair);
        ExpectColor(CopyHair().color(), showing.colour.ToColor(), "hair colour");

        // Recoloured every frame, dressed once per showing.
        renderer.SetSkin(Outfit("Hair/Mohawk__NO_HALF_SQUISH_HAIR", dark));
        RunFrames(1);
        ExpectColor(CopyHair().color(), dark.ToColor(), "hair colour after a change");
        EXPECT_EQ(CopyHair().attachment(), hair);
        RunFor(0.4);
        ASSERT_NO_FATAL_FAILURE(Hide());
    }
}

// Without an own player the copy is neither dressed nor coloured, and the
// greeting still plays.
TEST_F(HappyWithAvatarTest, WithoutAnOwnPlayerTheCopyKeepsWhatItShows) {
    ASSERT_EQ(Player_Controller_Mobile::mine().Get(), nullptr);
    Show();
    ASSERT_NE(content->animatedSkeleton->skeleton(), nullptr);
    const skeleton::Skin* before = Copy().skin().get();
    const std::shared_ptr<const skeleton::Attachment> hairBefore = CopyHair().attachment();
    const Color colourBefore = CopyHair().color();
    RunFrames(3);
    EXPECT_TRUE(State().IsName("hello"));
    EXPECT_FALSE(content->_skinInit);
    EXPECT_EQ(Copy().skin().get(), before);
    EXPECT_EQ(CopyHair().attachment(), hairBefore);
    EXPECT_EQ(CopyHair().color(), colourBefore);
}

}  // namespace
