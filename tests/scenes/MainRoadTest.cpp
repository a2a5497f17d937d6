#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DefaultSpawnPoint.h"
#include "app/NetworkManager.h"
#include "app/PlayerManager.h"
#include "app/SessionUserManager.h"
#include "app/TokenManager.h"
#include "avatar/AvatarConfig.h"
#include "avatar/AvatarPicture.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/Spine_Player_Controller.h"
#include "input/CameraManager.h"
#include "input/MyInputManager.h"
#include "input/MyOnScreenStick.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/VirtualCamera.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Skin.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "player/Player_Movement.h"
#include "scenes/SceneCatalog.h"
#include "services/LocalServices.h"
#include "support/HostedWorldTest.h"
#include "ui/HomeIslandGUIManager.h"
#include "ui/PopupManager.h"
#include "world/SitPoint.h"

namespace {

using VoiceChatMode = PlayerManager::VoiceChatMode;
using PartyMode = PlayerManager::PartyMode;

// The world as the host starts it, with nothing made by hand; the host has
// initialised it.
class MainRoadTest : public testsupport::HostedWorldTest {
protected:
    void SetUp() override {
        HostedWorldTest::SetUp();
        RunFixedSteps(1);
        Send("nativeInitialize", R"({"debugMode":"beta","versionNumber":"1.2.3"})");
    }

    std::string PictureUrl(const std::string& name) const {
        return world->server.Url() + localservices::LocalServices::PicturePath(name);
    }

    std::string Ann(const std::string& picture) const {
        return R"({"partyId":"","friendsList":[3,4],"user":{"id":42,"name":"Ann","userName":"ann","age":"30"},)"
               R"("profilePhoto":")" +
               PictureUrl(picture) + R"("})";
    }

    // Logs Ann in and waits for the home island's start.
    void LoginToHome(const std::string& text) {
        Send("loginToHome", text);
        RunForSettled(3);
        ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), "HomeIsland");
    }

    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }
};

TEST_F(MainRoadTest, TheStartSceneMakesThePersistentManagersOnce) {
    SessionUserManager* session = SessionUserManager::Instance();
    PlayerManager* players = PlayerManager::Instance();
    NetworkManager* network = NetworkManager::Instance();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(players, nullptr);
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(session->GetUserId(), 0);
    EXPECT_EQ(players->voiceChatMode, VoiceChatMode::Pair);
    EXPECT_NE(players->offlinePlayerTemplate, nullptr);

    // Loading the start scene again (the bridge scene's fallback does) makes
    // no second manager.
    engine::SceneManager::LoadScene("LoginScreen");
    RunFrames(2);
    EXPECT_EQ(SessionUserManager::Instance(), session);
    EXPECT_EQ(PlayerManager::Instance(), players);
    EXPECT_EQ(NetworkManager::Instance(), network);
    EXPECT_FALSE(log->Has("singleton already exists. Destroying"));
}

TEST_F(MainRoadTest, LoginToHomeHoldsTheUserAndSpawnsTheOfflinePlayer) {
    const std::string text = Ann("ann.png");
    LoginToHome(text);

    SessionUserManager& session = *SessionUserManager::Instance();
    EXPECT_EQ(session.sessionUserJson, text);
    ASSERT_TRUE(session.sessionUser);
    EXPECT_EQ(session.GetUserId(), 42);
    EXPECT_EQ(session.sessionUser->user.name, "Ann");
    EXPECT_THAT(session.sessionUser->friendsList, ::testing::ElementsAre(3, 4));

    // The home island's road set the voice mode; the next-room state is empty.
    PlayerManager& players = *PlayerManager::Instance();
    EXPECT_EQ(players.voiceChatMode, VoiceChatMode::Solo);
    EXPECT_EQ(players.GetPartyMode(), PartyMode::SOLO);
    NetworkManager& network = *NetworkManager::Instance();
    EXPECT_EQ(network.nextRoomType(), TizmoRoomType::None);
    EXPECT_EQ(network.nextRegionToJoin, "");
    EXPECT_EQ(network.nextRoomToJoin, "");
    EXPECT_TRUE(network.unsetEnterTestSandbox);

    // The own player stands on the island's default spawn point, with the
    // session user, and the island's cameras follow it.
    Player_Controller_Mobile* mine = Player_Controller_Mobile::mine().Get();
    ASSERT_NE(mine, nullptr);
    auto points = engine::FindObjectsOfType<DefaultSpawnPoint>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(mine->transform().position(), points[0]->transform().position());
    EXPECT_FALSE(mine->transform().position() == engine::Vector3{});
    EXPECT_TRUE(mine->_isMine);
    EXPECT_EQ(mine->playerJsonClass.user.id, 42);
    CameraManager* cameras = CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    ASSERT_FALSE(cameras->virtualCameras.empty());
    EXPECT_EQ(cameras->virtualCameras[0]->follow(), &mine->homeIslandCameraFollow->transform());
    ASSERT_NE(HomeIslandGUIManager::Instance(), nullptr);
    EXPECT_NE(HomeIslandGUIManager::Instance()->HomeIslandHUD(), nullptr);
    // A new user whom the host did not ask for an avatar: onboarding lifted
    // the guard, and touching the ground asks for an avatar instead of walking.
    EXPECT_EQ(PopupManager::Instance()->curPopup, "");
    MyInputManager& input = *MyInputManager::Instance();
    EXPECT_FALSE(input.teleporter->enabled());
    EXPECT_TRUE(input.pressToNeedAvatar->enabled());

    // The profile picture came over loopback and was decoded.
    const ProfilePicture& picture = session.sessionProfilePicture;
    EXPECT_EQ(picture.url, PictureUrl("ann.png"));
    ASSERT_NE(picture.texture.Get(), nullptr);
    EXPECT_EQ(picture.texture->width(), 64);
    EXPECT_EQ(picture.texture->height(), 64);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

// The island's player without a room: the stick walks it until the house's
// wall stops it, its input channel hops it, and the island's seat seats it
// and lets it back up at the seat's return point.
TEST_F(MainRoadTest, OnTheHomeIslandTheOwnPlayerWalksHopsAndSitsOffline) {
    LoginToHome(Ann("ann.png"));
    Player_Controller_Mobile& mine = *Player_Controller_Mobile::mine();
    MyOnScreenStick& stick = *MyInputManager::Instance()->joystick;

    stick.onJoystickValues.Invoke({0, 1});
    RunFrames(90);
    stick.onJoystickValues.Invoke({0, 0});
    RunFrames(2);
    // North at half speed, up to the wall at y 1 less the feet's radius.
    EXPECT_NEAR(mine.transform().position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(mine.transform().position().y, 0.75f, 0.02f);

    Player_Hop& hop = *mine.playerHop;
    mine.playerMovement->inputChannel.RaiseHop();
    RunFixedSteps(1);
    EXPECT_GT(hop.zPos, 0);
    RunFrames(40);
    EXPECT_EQ(hop.zPos, 0);

    SitPoint* seat = SitPoint::ByUidOrNull("350,-100");
    ASSERT_NE(seat, nullptr);
    // As the seat's tap forwarder sends it.
    seat->gameObject().SendMessage("OnThisClicked");
    RunFrames(40);
    EXPECT_EQ(hop.GetSittingOn(), std::optional<std::string>("350,-100"));
    EXPECT_EQ(mine.transform().position(), seat->transform().position());

    // A hop while seated stands the player up.
    mine.playerMovement->inputChannel.RaiseHop();
    RunFrames(40);
    EXPECT_EQ(hop.GetSittingOn(), std::nullopt);
    EXPECT_EQ(mine.transform().position(), seat->returnPoint());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

// The island's player wears user 42's record on the local asset service,
// and a picture of it shows the record's colours: the skin colour on the
// face, the hair colour on the hair, the top's own colour on the chest.
TEST_F(MainRoadTest, TheIslandsPlayerWearsTheSeededRecordAndItsPictureShowsItsColours) {
    world->services.AddFirebaseUser("firebase-ann", 42);
    TokenManager::SetFirebaseToken("firebase-ann");
    LoginToHome(Ann("ann.png"));
    RunForSettled(2);

    Player_Controller_Mobile* mine = Player_Controller_Mobile::mine().Get();
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->spinePlayerController && mine->spinePlayerController->avatarConfig);
    const AvatarConfig& worn = *mine->spinePlayerController->avatarConfig;
    constexpr const char* kTop = "Tops/Tee Retro";
    constexpr const char* kHair = "Hair/Mohawk__NO_HALF_SQUISH_HAIR";
    ASSERT_TRUE(worn.IsUsingSkin(kTop));
    ASSERT_TRUE(worn.IsUsingSkin(kHair));

    const skeleton::SkeletonData& data = *PlayerSkinManager::Instance()->skeletonData;
    auto shape = [&](const char* skin, const char* slot) -> const skeleton::Attachment& {
        const auto& found = data.FindSkin(skin)->GetAttachment(data.FindSlotIndex(slot), slot);
        EXPECT_NE(found, nullptr) << skin << " " << slot;
        return *found;
    };
    const engine::Rect body = shape("default", "body").area;
    const engine::Rect top = shape(kTop, "top").area;
    const engine::Rect hair = shape(kHair, "hair").area;
    const engine::Vector2 face{body.x + body.width * 0.8f, (top.max().y + body.max().y) / 2};
    const engine::Vector2 chest{top.center().x, top.y + top.height * 0.75f};

    skeleton::AnimatedSkeleton& avatar = *mine->spinePlayerController->animatedSkeleton;
    AvatarPicture picture = AvatarPicture::Take(avatar);
    ASSERT_NE(picture.texture, nullptr);
    auto at = [&](engine::Vector2 local) {
        const engine::Vector3 point = avatar.transform().TransformPoint({local.x, local.y, 0});
        return picture.texture->GetPixel(picture.ColumnOf(point.x), picture.RowOf(point.y));
    };
    // The seeded record's colours: skin (141, 85, 36), hair (200, 30, 60).
    const engine::Color skin{141 / 255.0f, 85 / 255.0f, 36 / 255.0f, 1};
    const engine::Color hairColor{200 / 255.0f, 30 / 255.0f, 60 / 255.0f, 1};
    const struct {
        const char* where;
        engine::Color actual, expected;
    } rows[] = {
        {"face", at(face), shape("default", "body").color * skin},
        {"hair", at(hair.center()), shape(kHair, "hair").color * hairColor},
        {"chest", at(chest), shape(kTop, "top").color},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        EXPECT_NEAR(row.actual.r, row.expected.r, 1.0 / 255);
        EXPECT_NEAR(row.actual.g, row.expected.g, 1.0 / 255);
        EXPECT_NEAR(row.actual.b, row.expected.b, 1.0 / 255);
        EXPECT_NEAR(row.actual.a, row.expected.a, 1.0 / 255);
    }
    engine::Destroy(picture.texture);
}

TEST_F(MainRoadTest, APictureThatDoesNotDecodeLeavesTheDefaultAndIsLogged) {
    world->services.SetPicture("broken.png", "these bytes are no picture");
    LoginToHome(Ann("broken.png"));

    const ProfilePicture& picture = SessionUserManager::Instance()->sessionProfilePicture;
    EXPECT_EQ(picture.url, PictureUrl("broken.png"));
    EXPECT_EQ(picture.texture.Get(), nullptr);
    EXPECT_TRUE(log->Has(engine::LogLevel::Warning,
                         "PlayerManager: the profile picture was not loaded: Picture could not be decoded: "
                         "unknown image type"));
    // A missing picture is logged the same way.
    Send("updateUser", Ann("gone.png"));
    RunForSettled(1);
    EXPECT_TRUE(log->Has(engine::LogLevel::Warning,
                         "PlayerManager: the profile picture was not loaded: Picture download failed with HTTP "
                         "status 404"));
}

TEST_F(MainRoadTest, UpdateUserAndLogoutActOnTheHeldSessionUser) {
    LoginToHome(Ann("ann.png"));
    SessionUserManager* session = SessionUserManager::Instance();

    const std::string renamed = R"({"partyId":"","user":{"id":42,"name":"Annie","age":"30"}})";
    Send("updateUser", renamed);
    RunForSettled(1);
    ASSERT_EQ(SessionUserManager::Instance(), session);
    EXPECT_EQ(session->sessionUserJson, renamed);
    EXPECT_EQ(session->sessionUser->user.name, "Annie");
    // The own player took the updated record.
    EXPECT_EQ(Player_Controller_Mobile::mine()->thisPlayer.user.name, "Annie");

    Send("logout");
    EXPECT_FALSE(session->sessionUser);
    EXPECT_FALSE(session->sessionUserJson);

    // Five frames later the start scene makes fresh managers.
    RunFrames(8);
    EXPECT_EQ(ActiveScene(), "LoginScreen");
    ASSERT_NE(SessionUserManager::Instance(), nullptr);
    EXPECT_NE(SessionUserManager::Instance(), session);
    EXPECT_EQ(SessionUserManager::Instance()->GetUserId(), 0);
    ASSERT_NE(PlayerManager::Instance(), nullptr);
    EXPECT_EQ(PlayerManager::Instance()->voiceChatMode, VoiceChatMode::Pair);
}

TEST_F(MainRoadTest, TheHandlersStateIsHeldIntoTheRoomScene) {
    struct Case {
        const char* message;
        const char* argument;
        VoiceChatMode voice;
        PartyMode party;
        TizmoRoomType nextRoomType;
        std::vector<std::string> scenes;
    };
    const std::vector<Case> cases = {
        {"enterPellmoorAsPair", "4:42", VoiceChatMode::Pair, PartyMode::PARTY, TizmoRoomType::Dating, {"Pellmoor"}},
        {"enterPellmoorAsSandbox", "", VoiceChatMode::Sandbox, PartyMode::PARTY, TizmoRoomType::Dating, {"Pellmoor"}},
        {"joinJubbSpace",
         "",
         VoiceChatMode::Sandbox,
         PartyMode::PARTY,
         TizmoRoomType::JubbChat,
         {"Zendria", "Thornwick"}},
        {"enterEventSpace",
         R"({"sceneName":"~soccer","partyId":""})",
         VoiceChatMode::Solo,
         PartyMode::SOLO,
         TizmoRoomType::Dating,
         {"Soccer"}},
    };
    LoginToHome(Ann("ann.png"));
    PlayerManager* players = PlayerManager::Instance();
    NetworkManager* network = NetworkManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Send(c.message, c.argument);
        RunForSettled(3);

        EXPECT_THAT(c.scenes, ::testing::Contains(ActiveScene()));
        ASSERT_EQ(PlayerManager::Instance(), players);
        ASSERT_EQ(NetworkManager::Instance(), network);
        EXPECT_EQ(players->voiceChatMode, c.voice);
        EXPECT_EQ(players->GetPartyMode(), c.party);
        // The room layer took the next room type as it entered.
        EXPECT_EQ(network->nextRoomType(), TizmoRoomType::None);
        EXPECT_EQ(network->currentRoomType(), c.nextRoomType);
        // The offline player stayed on the island.
        EXPECT_EQ(Player_Controller_Mobile::mine().Get(), nullptr);
    }
}

}  // namespace
