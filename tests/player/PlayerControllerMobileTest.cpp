#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/EventManager.h"
#include "avatar/AvatarConfig.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Text.h"
#include "platform/realtime/InstantiationPool.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Collisions.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Partner.h"
#include "rooms/Pellmoor_Network.h"
#include "support/RoomEntryFixture.h"
#include "support/StandInRecorders.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Mode = BuildManager::DebugMode;
using Compact = AvatarConfig::AvatarConfigCompact;
using realtime::Value;
using realtime::ValueArray;

constexpr const char* kTemplate = "TestNetworkedPlayer";

// A player template wired as the room scenes' is: the controller at the
// root, its movement recording the stick, its outfit, partner and name label.
engine::TemplatePtr PlayerTemplate() {
    return engine::Templates::FindOrRegister(kTemplate, [](engine::GameObject& root) {
        root.AddComponent<realtime::NetworkView>();
        auto& player = root.AddComponent<Player_Controller_Mobile>();
        player.playerMovement = &root.AddComponent<testsupport::MovementRecorder>();
        player.playerCollisions = &root.AddComponent<Player_Collisions>();
        player.playerPartner = &root.AddComponent<Player_Partner>();
        player.playerPartner->playerControllerMobile = &player;
        engine::GameObject& skin = engine::GameObject::Create("Skin", &root.transform());
        player.spinePlayerController = &skin.AddComponent<Spine_Player_Controller>();
        engine::GameObject& name = engine::GameObject::Create("Name", &root.transform());
        player.playerName = &name.AddComponent<engine::Text>();
    });
}

Compact Outfit(const std::string& fullSkin) {
    Compact outfit;
    outfit.F = fullSkin;
    return outfit;
}

class PlayerSetUpTest : public testsupport::RoomEntryTest {
protected:
    void SetUp() override {
        RoomEntryTest::SetUp();
        realtime::InstantiationPool::Register(PlayerTemplate());
    }

    // The world in the room "plaza" as user 43, with a peer of that user id
    // in it too.
    localservices::ScriptedPeer& WorldAndPeerInRoom(const std::string& peerId) {
        SignIn(43);
        EXPECT_TRUE(EnterHandedOver("plaza"));
        localservices::ScriptedPeer& peer = Peer(peerId);
        peer.JoinByName("plaza");
        Run(0.5);
        EXPECT_TRUE(peer.client().InRoom());
        return peer;
    }

    static Player_Controller_Mobile* Copy(localservices::ScriptedPeer& peer) {
        auto& players = Player_Controller_Mobile::fromActorNumber();
        auto found = players.find(peer.client().LocalPlayer().ActorNumber());
        return found == players.end() ? nullptr : found->second.Get();
    }

    static Player_Controller_Mobile* ByUserId(int id) {
        auto& players = Player_Controller_Mobile::playersByTizmoId();
        auto found = players.find(id);
        return found == players.end() ? nullptr : found->second.Get();
    }
};

// Every client builds a peer's player from the three values it was made
// with; a value that is missing or of another type counts as absent, and no
// peer input stops the player from being built and registered.
TEST_F(PlayerSetUpTest, APeersPlayerIsBuiltFromItsInstantiationData) {
    struct Row {
        const char* name;
        ValueArray data;
        std::string username;
        int userId;
        std::string photo;
        int partner;
        std::optional<Compact> outfit;
    };
    const std::string ann = R"({"partyId":"42:43","user":{"id":42,"name":"Ann"},"profilePhoto":"ann.png"})";
    const std::vector<Row> rows = {
        {"all three values",
         {Value::Custom(Outfit("gold")), ann, std::int32_t{43}},
         "Ann",
         42,
         "ann.png",
         43,
         Outfit("gold")},
        {"user JSON without name or photo",
         {Value::Custom(Compact{}), R"({"user":{"id":42}})", std::int32_t{42}},
         "",
         42,
         "",
         42,
         Compact{}},
        {"user JSON that parses to nothing",
         {Value::Custom(Compact{}), "not json", std::int32_t{5}},
         "",
         0,
         "",
         5,
         Compact{}},
        {"user JSON that is not a text",
         {Value::Custom(Compact{}), std::int32_t{42}, std::int32_t{5}},
         "",
         0,
         "",
         5,
         Compact{}},
        {"partner id of another type", {Value::Custom(Compact{}), ann, "43"}, "Ann", 42, "ann.png", 0, Compact{}},
        {"an outfit that is not a compact record",
         {"gold", ann, std::int32_t{43}},
         "Ann",
         42,
         "ann.png",
         43,
         std::nullopt},
        {"no data at all", {}, "", 0, "", 0, std::nullopt},
    };
    SignIn(43);
    ASSERT_TRUE(EnterHandedOver("plaza"));
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        localservices::ScriptedPeer& peer = Peer("peer " + std::to_string(++n));
        peer.JoinByName("plaza");
        Run(0.5);
        ASSERT_TRUE(peer.Instantiate(kTemplate, {1, 2, 0}, row.data));
        Run(0.1);

        Player_Controller_Mobile* player = Copy(peer);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->username, row.username);
        EXPECT_EQ(player->tizmoUserId, row.userId);
        EXPECT_EQ(player->profilePhotoUrl, row.photo);
        EXPECT_EQ(player->partnerPlayerId, row.partner);
        EXPECT_EQ(player->playerName->text(), row.username);
        EXPECT_EQ(ByUserId(row.userId), player);
        EXPECT_EQ(player->spinePlayerController->avatarConfig,
                  row.outfit ? std::optional(row.outfit->ConvertToAvatarConfig()) : std::nullopt);
        EXPECT_FALSE(player->IsMine());
        EXPECT_EQ(Player_Controller_Mobile::mine().Get(), nullptr) << "a peer's player is never mine";
        EXPECT_FALSE(player->playerMovement->isMine);
        EXPECT_THAT(static_cast<testsupport::MovementRecorder*>(player->playerMovement.Get())->calls, IsEmpty());
    }
}

// Two players of one user id: the later one holds the id; destroying either
// takes the entry away, while the actor registry keeps each under its own.
TEST_F(PlayerSetUpTest, ALaterPlayerOfTheSameUserIdReplacesTheEarlierAndEitherGoingRemovesTheEntry) {
    SignIn(43);
    ASSERT_TRUE(EnterHandedOver("plaza"));
    int id = 50;
    for (bool earlierLeaves : {true, false}) {
        SCOPED_TRACE(earlierLeaves ? "the earlier one leaves" : "the later one leaves");
        ++id;
        localservices::ScriptedPeer& first = Peer(std::to_string(id) + "a");
        localservices::ScriptedPeer& second = Peer(std::to_string(id) + "b");
        first.JoinByName("plaza");
        second.JoinByName("plaza");
        Run(0.5);
        const std::string json = R"({"user":{"id":)" + std::to_string(id) + R"(,"name":"Ann"}})";
        first.Instantiate(kTemplate, {}, {Value::Custom(Compact{}), json, std::int32_t{id}});
        Run(0.1);
        second.Instantiate(kTemplate, {}, {Value::Custom(Compact{}), json, std::int32_t{id}});
        Run(0.1);
        ASSERT_NE(Copy(first), nullptr);
        ASSERT_NE(Copy(second), nullptr);
        EXPECT_EQ(ByUserId(id), Copy(second));

        localservices::ScriptedPeer& leaving = earlierLeaves ? first : second;
        localservices::ScriptedPeer& staying = earlierLeaves ? second : first;
        const int leavingActor = leaving.client().LocalPlayer().ActorNumber();
        leaving.client().LeaveRoom();
        Run(0.2);
        EXPECT_EQ(Player_Controller_Mobile::playersByTizmoId().count(id), 0u);
        EXPECT_EQ(Player_Controller_Mobile::fromActorNumber().count(leavingActor), 0u);
        EXPECT_NE(Copy(staying), nullptr);
    }
}

// The own player, made through the room, becomes mine before its first
// frame ends: the stick is connected and the label shows the session user,
// except a test user's name in a release build.
TEST_F(PlayerSetUpTest, TheOwnPlayerBecomesMineAndShowsTheSessionUsersName) {
    struct Row {
        const char* name;
        Mode mode;
        bool testUser;
        std::string label;
    };
    const std::vector<Row> rows = {
        {"a user in release", Mode::Release, false, "user 43"},
        {"a test user in release", Mode::Release, true, ""},
        {"a test user in debug", Mode::Debug, true, "user 43"},
        {"a test user in beta", Mode::Beta, true, "user 43"},
    };
    SignIn(43);
    ASSERT_TRUE(EnterHandedOver("plaza"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        build->debugMode = row.mode;
        session->sessionUser->isTestJson = row.testUser;
        engine::GameObject* object = World().Instantiate(
            kTemplate, {}, {}, 0, {Value::Custom(Compact{}), session->GetPhotonUserJson(), std::int32_t{43}});
        ASSERT_NE(object, nullptr);
        auto* player = object->GetComponent<Player_Controller_Mobile>();
        EXPECT_EQ(Player_Controller_Mobile::mine().Get(), nullptr) << "mine only from the first frame";
        Run(1.0 / 60);

        EXPECT_EQ(Player_Controller_Mobile::mine().Get(), player);
        EXPECT_TRUE(player->IsMine());
        EXPECT_TRUE(player->_hasInitialized);
        EXPECT_TRUE(player->playerMovement->isMine);
        EXPECT_TRUE(player->playerCollisions->isMine);
        EXPECT_THAT(static_cast<testsupport::MovementRecorder*>(player->playerMovement.Get())->calls,
                    ElementsAre("SetJoystickInput()"));
        EXPECT_EQ(player->ThisPlayer().user.id, 43);
        EXPECT_EQ(player->playerName->text(), row.label);
        EXPECT_EQ(ByUserId(43), player);
        EXPECT_EQ(Player_Controller_Mobile::fromActorNumber()[World().LocalPlayer().ActorNumber()].Get(), player);

        engine::Destroy(object);
        RunFrames(1);
        EXPECT_EQ(Player_Controller_Mobile::mine().Get(), nullptr);
        EXPECT_THAT(Player_Controller_Mobile::playersByTizmoId(), IsEmpty());
        EXPECT_THAT(Player_Controller_Mobile::fromActorNumber(), IsEmpty());
    }
}

// Two clients each see the other's player under its user id and actor
// number, with the partner id the owner sent; the partner is found through
// the room layer's partner id.
TEST_F(PlayerSetUpTest, EachClientFindsTheOthersPlayerAndThePartner) {
    localservices::ScriptedPeer& peer = WorldAndPeerInRoom("42");
    World().Instantiate(kTemplate, {}, {}, 0,
                        {Value::Custom(Compact{}), session->GetPhotonUserJson(), std::int32_t{42}});
    peer.Instantiate(kTemplate, {}, {Value::Custom(Compact{}), R"({"user":{"id":42,"name":"Ann"}})", std::int32_t{43}});
    Run(0.1);

    Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    Player_Controller_Mobile* ann = Copy(peer);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ByUserId(43), own);
    EXPECT_EQ(ByUserId(42), ann);
    EXPECT_EQ(ann->partnerPlayerId, 43);
    EXPECT_EQ(own->partnerPlayerId, 42);

    struct Row {
        const char* name;
        int partner;
        Player_Controller_Mobile* found;
    };
    const std::vector<Row> rows = {
        {"the partner in the room", 42, ann},
        {"a partner not in the room", 44, nullptr},
        {"no partner", -1, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Pellmoor_Network::partnerPlayer() = row.partner;
        EXPECT_EQ(own->playerPartner->GetPartner(), row.found);
    }
}

// The scene's joystick events switch the player's movement off and on.
TEST_F(PlayerSetUpTest, TheJoystickEventsSwitchTheMovement) {
    SignIn(43);
    ASSERT_TRUE(EnterHandedOver("plaza"));
    engine::GameObject* object = World().Instantiate(kTemplate, {}, {}, 0, {});
    Run(1.0 / 60);
    auto* player = object->GetComponent<Player_Controller_Mobile>();
    EventManager::TriggerEvent("disable_joystick");
    EXPECT_FALSE(player->playerMovement->enabled());
    EventManager::TriggerEvent("enable_joystick");
    EXPECT_TRUE(player->playerMovement->enabled());

    // A destroyed player no longer listens: the event reaches nothing freed.
    engine::Destroy(object);
    RunFrames(1);
    EventManager::TriggerEvent("disable_joystick");
}

}  // namespace

namespace {

using OfflinePlayerTest = testsupport::EngineTest;

// The home island's player has no view: it is set up by hand, before its
// first frame or after it, as the own player or as someone else's record.
TEST_F(OfflinePlayerTest, AManuallySetUpPlayerShowsItsRecordAndOnlyTheOwnOneBecomesMine) {
    struct Row {
        const char* name;
        bool afterFirstFrame;
        bool isMine;
        std::string label;
    };
    const std::vector<Row> rows = {
        {"the own player before its first frame", false, true, "Session"},
        {"the own player after its first frame", true, true, "Session"},
        {"another record before the first frame", false, false, "Other"},
        {"another record after the first frame", true, false, "Other"},
    };
    auto& session = engine::GameObject::Create("SessionUserManager").AddComponent<SessionUserManager>();
    PlayerJsonClass sessionUser;
    sessionUser.user = UserJsonClass(1, "Session");
    session.sessionUser = sessionUser;
    PlayerJsonClass other;
    other.user = UserJsonClass(2, "Other");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::GameObject& object = engine::GameObject::Create("Player");
        auto& player = object.AddComponent<Player_Controller_Mobile>();
        auto& movement = object.AddComponent<testsupport::MovementRecorder>();
        player.playerMovement = &movement;
        player.playerName = &object.AddComponent<engine::Text>();
        if (row.afterFirstFrame) RunFrames(1);
        player.ManualInstantiate(other, row.isMine);
        RunFrames(1);

        EXPECT_EQ(player.playerName->text(), row.label);
        EXPECT_EQ(Player_Controller_Mobile::mine().Get() == &player, row.isMine);
        EXPECT_EQ(movement.isMine, row.isMine);
        EXPECT_EQ(movement.calls.size(), row.isMine ? 1u : 0u) << "the stick is connected once, to the own player";
        // No view: neither registry knows it.
        EXPECT_THAT(Player_Controller_Mobile::fromActorNumber(), IsEmpty());
        engine::Destroy(&object);
        RunFrames(1);
        EXPECT_EQ(Player_Controller_Mobile::mine().Get(), nullptr);
    }
}

}  // namespace
