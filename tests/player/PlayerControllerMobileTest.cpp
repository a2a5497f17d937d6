#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/EventManager.h"
#include "app/PlayerManager.h"
#include "avatar/AvatarConfig.h"
#include "avatar/AvatarData.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/Spine_Player_Controller.h"
#include "lands/PlayerNftSkinManager.h"
#include "lands/WalletManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Text.h"
#include "platform/realtime/InstantiationPool.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Collisions.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Partner.h"
#include "rooms/Pellmoor_Network.h"
#include "support/RoomEntryFixture.h"
#include "support/RoomTap.h"
#include "support/StandInRecorders.h"
#include "ui/OnboardingManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupWindow.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Mode = BuildManager::DebugMode;
using Compact = AvatarConfig::AvatarConfigCompact;
using engine::Preferences;
using realtime::Value;
using realtime::ValueArray;

// An outfit the closet could have made.
AvatarConfig Dressed(const std::string& top = "Tops/Hoodie Red") {
    AvatarConfig outfit;
    outfit.SetSkin("Hair", "Hair/Bob Brown");
    outfit.SetSkin("Tops", top);
    outfit.colorSerializables = {{224, 172, 105}, {40, 20, 10}};
    outfit.playerSettingsDictionary = json::Value{{"Name", "#FF000080"}};
    return outfit;
}

std::string StoredText() {
    return Preferences::GetString(AvatarConfig::kPreferenceKey, "<none>");
}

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

    // The world in the room "plaza" as user 43; its room layer spawns the
    // own player from the test's template.
    bool Enter() {
        return EnterHandedOver("plaza", "us", scenes::kPellmoor,
                               [](Pellmoor_Network& room) { room.playerTemplate = PlayerTemplate(); });
    }

    // The world in the room, with a peer of that user id in it too.
    localservices::ScriptedPeer& WorldAndPeerInRoom(const std::string& peerId) {
        SignIn(43);
        EXPECT_TRUE(Enter());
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
    ASSERT_TRUE(Enter());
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
        // Without a readable outfit the player shows the empty one.
        EXPECT_EQ(player->spinePlayerController->avatarConfig,
                  row.outfit ? row.outfit->ConvertToAvatarConfig() : AvatarConfig());
        EXPECT_FALSE(player->IsMine());
        EXPECT_NE(Player_Controller_Mobile::mine().Get(), player) << "a peer's player is never mine";
        EXPECT_FALSE(player->playerMovement->isMine);
        EXPECT_THAT(static_cast<testsupport::MovementRecorder*>(player->playerMovement.Get())->calls, IsEmpty());
    }
}

// Two players of one user id: the later one holds the id; destroying either
// takes the entry away, while the actor registry keeps each under its own.
TEST_F(PlayerSetUpTest, ALaterPlayerOfTheSameUserIdReplacesTheEarlierAndEitherGoingRemovesTheEntry) {
    SignIn(43);
    ASSERT_TRUE(Enter());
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

// The own player, spawned through the room, becomes mine in its first frame:
// the stick is connected and the label shows the session user, except a test
// user's name in a release build. Destroyed, it leaves mine and both
// registries.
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
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SignIn(43);
        build->debugMode = row.mode;
        session->sessionUser->isTestJson = row.testUser;
        ASSERT_TRUE(Enter());

        Player_Controller_Mobile* player = Player_Controller_Mobile::mine().Get();
        ASSERT_NE(player, nullptr);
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

        engine::Destroy(&player->gameObject());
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
    peer.Instantiate(kTemplate, {}, {Value::Custom(Compact{}), R"({"user":{"id":42,"name":"Ann"}})", std::int32_t{43}});
    Run(0.1);

    Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    Player_Controller_Mobile* ann = Copy(peer);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ByUserId(43), own);
    EXPECT_EQ(ByUserId(42), ann);
    EXPECT_EQ(ann->partnerPlayerId, 43);
    EXPECT_EQ(own->partnerPlayerId, 43) << "a visit without a partner sends the own id";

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
    ASSERT_TRUE(Enter());
    Player_Controller_Mobile* player = Player_Controller_Mobile::mine().Get();
    ASSERT_NE(player, nullptr);
    engine::GameObject* object = &player->gameObject();
    EventManager::TriggerEvent("disable_joystick");
    EXPECT_FALSE(player->playerMovement->enabled());
    EventManager::TriggerEvent("enable_joystick");
    EXPECT_TRUE(player->playerMovement->enabled());

    // A destroyed player no longer listens: the event reaches nothing freed.
    engine::Destroy(object);
    RunFrames(1);
    EventManager::TriggerEvent("disable_joystick");
}

// The own player's outfit change goes to the room by its RPC: a peer hears
// the compact outfit, the world's own copy applies it at once from the same
// call, and the outfit as given (not the compact copy) is stored.
TEST_F(PlayerSetUpTest, AReplicatedOutfitGoesToTheRoomAndIsStored) {
    localservices::ScriptedPeer& peer = WorldAndPeerInRoom("42");
    testsupport::RoomTap heard(peer.client());
    engine::GameObject* object = World().Instantiate(
        kTemplate, {}, {}, 0, {Value::Custom(Compact{}), session->GetPhotonUserJson(), std::int32_t{43}});
    ASSERT_NE(object, nullptr);
    Run(0.1);
    auto* own = object->GetComponent<Player_Controller_Mobile>();
    ASSERT_EQ(Player_Controller_Mobile::mine().Get(), own);
    Spine_Player_Controller& outfit = *own->spinePlayerController;
    EXPECT_EQ(outfit.playerControllerMobile.Get(), own);
    EXPECT_EQ(StoredText(), "<none>") << "the spawn outfit is not stored";

    outfit.SetAvatarConfig(Dressed(), true, false);
    const Compact sent(Dressed());
    EXPECT_EQ(outfit.avatarConfig, sent.ConvertToAvatarConfig());
    EXPECT_EQ(StoredText(), Dressed().ToJson());
    Run(0.1);

    std::vector<realtime::RpcData> skins;
    for (const realtime::RpcData& call : heard.calls) {
        if (call.method == "SetFullSkinRPC") skins.push_back(call);
    }
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins[0].viewId, own->photonView()->ViewID());
    EXPECT_EQ(skins[0].sender, World().LocalPlayer().ActorNumber());
    ASSERT_EQ(skins[0].arguments.size(), 2u);
    const Compact* record = skins[0].arguments[0].AsCustom<Compact>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record, sent);
    EXPECT_TRUE(skins[0].arguments[1] == Value(true));
}

// A peer's player, built from its spawn outfit, asks the peer alone for its
// current outfit (event 2, the byte 0); the answer asks nothing more, and the
// peer's later change arrives by its RPC on that player's copy.
TEST_F(PlayerSetUpTest, APeersCopyAsksForItsOutfitAndAppliesTheChangesItHears) {
    localservices::ScriptedPeer& peer = WorldAndPeerInRoom("42");
    localservices::ScriptedPeer& bystander = Peer("44");
    bystander.JoinByName("plaza");
    Run(0.5);
    ASSERT_TRUE(peer.Instantiate(kTemplate, {},
                                 {Value::Custom(Compact(Dressed())), R"({"user":{"id":42}})", std::int32_t{42}}));
    Run(0.1);
    Player_Controller_Mobile* copy = Copy(peer);
    ASSERT_NE(copy, nullptr);
    Spine_Player_Controller& outfit = *copy->spinePlayerController;
    EXPECT_EQ(outfit.avatarConfig, Compact(Dressed()).ConvertToAvatarConfig());
    EXPECT_TRUE(outfit._skinInit);
    EXPECT_TRUE(outfit._configRequestInProgress);

    const std::string request = "event 2 from #" + std::to_string(World().LocalPlayer().ActorNumber()) + ": 0";
    auto requests = [&](localservices::ScriptedPeer& who) {
        return std::count(who.heard().begin(), who.heard().end(), request);
    };
    EXPECT_EQ(requests(peer), 1);
    EXPECT_EQ(requests(bystander), 0);

    outfit.OnPhotonInstantiate(Compact(Dressed()), true);
    Run(0.1);
    EXPECT_FALSE(outfit._configRequestInProgress);
    EXPECT_EQ(requests(peer), 1) << "an answer asks nothing more";

    Compact change(Dressed());
    change.F = "nft:ape";
    change.C = std::vector<AvatarConfig::ColorSerializable>{{1, 2, 3}};
    ASSERT_TRUE(peer.Rpc(copy->photonView()->ViewID(), "SetFullSkinRPC", realtime::RpcTarget::Others,
                         {Value::Custom(change), true}));
    Run(0.1);
    EXPECT_EQ(outfit.avatarConfig, change.ConvertToAvatarConfig());
    EXPECT_EQ(StoredText(), "<none>") << "another player's outfit is never stored";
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

namespace {

constexpr const char* kApe = "NFT/NFT Sets/Ape 12";

AvatarConfig Read(const std::string& text) {
    json::Result<std::optional<AvatarConfig>> read = AvatarConfig::FromJson(text);
    EXPECT_TRUE(read.ok() && read->has_value()) << text;
    return read.ok() && read->has_value() ? **read : AvatarConfig();
}

// The home island: the catalogue with two colour slots, onboarding finished,
// and players set up by hand. What a case adds is taken away again by
// Clear, so that each row of a table starts from the same stage.
class OwnOutfitTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject::Create("PlayerSkinManager").AddComponent<PlayerSkinManager>().colorSlotsInspector = {
            {"skin colour", {"skin"}}, {"hair colour", {"hair"}}};
        Preferences::SetString(OnboardingManager::PREFERENCE_STATE_KEY, OnboardingManager::STATE_FINISHED);
    }

    engine::GameObject& Made(const std::string& name) { return *made_.emplace_back(&engine::GameObject::Create(name)); }

    // The onboarding manager with the dialog it opens.
    void AddOnboarding() {
        engine::GameObject& popups = Made("Popups");
        engine::GameObject& dialog = engine::GameObject::Create("you_need_avatar_dismissable", &popups.transform());
        dialog.AddComponent<PopupWindow>().type = PopupWindow::Type::NonTapOuttable;
        dialog.SetActive(false);
        popups.AddComponent<PopupManager>();
        Made("Onboarding").AddComponent<OnboardingManager>();
    }

    static std::string Popup() {
        const PopupManager* popups = PopupManager::Instance();
        return popups != nullptr ? popups->curPopup : "";
    }

    // A player set up as the home island's player manager does.
    Player_Controller_Mobile& HandMadePlayer(bool isMine) {
        engine::GameObject& root = Made("Player");
        auto& player = root.AddComponent<Player_Controller_Mobile>();
        engine::GameObject& skin = engine::GameObject::Create("Skin", &root.transform());
        player.spinePlayerController = &skin.AddComponent<Spine_Player_Controller>();
        player.ManualInstantiate(PlayerJsonClass(), isMine);
        RunFrames(1);
        return player;
    }

    void Clear() {
        for (engine::GameObject* object : made_) engine::Destroy(object);
        made_.clear();
        RunFrames(1);
        Preferences::DeleteKey(AvatarConfig::kPreferenceKey);
        log->Clear();
    }

private:
    std::vector<engine::GameObject*> made_;
};

// Set-up shows the stored outfit. A colour slot the outfit stores nothing
// for means the avatar was never finished: with categories worn and
// onboarding there, the outfit is dropped and the user asked to make one. A
// stored white is a choice and stays.
TEST_F(OwnOutfitTest, SetUpShowsTheStoredOutfitAndAsksForAnAvatarOnlyForAColourNeverStored) {
    AvatarConfig white = Dressed();
    white.colorSerializables = {{224, 172, 105}, {255, 255, 255}};
    AvatarConfig oneColour = Dressed();
    oneColour.colorSerializables = {{224, 172, 105}};
    struct Row {
        const char* name;
        std::optional<std::string> stored;
        bool onboarding;
        bool kept;
    };
    const std::vector<Row> rows = {
        {"a stored white is shown and kept", white.ToJson(), true, true},
        {"a colour never stored drops the outfit", oneColour.ToJson(), true, false},
        // Written outfits always hold the full-skin category; only a text
        // without the member has none.
        {"without categories the outfit is kept", R"({"colorSerializables":[{"r":224,"g":172,"b":105}]})", true, true},
        {"without onboarding the outfit is kept", oneColour.ToJson(), false, true},
        {"nothing stored shows nothing", std::nullopt, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.onboarding) AddOnboarding();
        if (row.stored) Preferences::SetString(AvatarConfig::kPreferenceKey, *row.stored);

        Player_Controller_Mobile& player = HandMadePlayer(true);
        const std::optional<AvatarConfig> shown = row.stored ? std::optional(Read(*row.stored)) : std::nullopt;
        EXPECT_EQ(player.spinePlayerController->avatarConfig, shown);
        EXPECT_EQ(StoredText(), row.kept ? *row.stored : "<none>");
        const bool asked = row.stored && !row.kept;
        EXPECT_EQ(Popup(), asked ? "you_need_avatar_dismissable" : "");
        EXPECT_EQ(log->Has("Found the avatar config in the stored preferences"), row.stored.has_value());
        Clear();
    }
}

// With the shipped catalogue (skin and hair colour slots), a colour picked
// for the hair alone pads the skin's slot with white: the outfit counts as
// finished and stays. Only a slot never stored asks for an avatar.
TEST_F(OwnOutfitTest, AColourPaddedWhiteKeepsTheOutfitWithTheShippedCatalogue) {
    const std::optional<std::string> problem =
        avatardata::Configure(*PlayerSkinManager::Instance(), avatardata::Folder());
    ASSERT_FALSE(problem) << *problem;
    // Ids the shipped catalogue knows, so that showing the outfit keeps them.
    AvatarConfig shipped = Dressed("Tops/Hoodie Green");
    shipped.SetSkin("Hair", "Hair/Bob");
    AvatarConfig hairPicked = shipped;
    hairPicked.colorSerializables.clear();
    hairPicked.SetColor(1, {40, 20, 10, 255});
    AvatarConfig skinOnly = shipped;
    skinOnly.colorSerializables.clear();
    skinOnly.SetColor(0, {224, 172, 105, 255});
    struct Row {
        const char* name;
        const AvatarConfig& stored;
        bool kept;
    };
    const std::vector<Row> rows = {{"hair picked, skin padded white", hairPicked, true},
                                   {"skin picked, hair never stored", skinOnly, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AddOnboarding();
        Preferences::SetString(AvatarConfig::kPreferenceKey, row.stored.ToJson());
        Player_Controller_Mobile& own = HandMadePlayer(true);
        ASSERT_EQ(PlayerSkinManager::Instance()->colorSlots.size(), 2u);
        // Shown without the none entries the stored form holds.
        AvatarConfig shown = Read(row.stored.ToJson());
        shown.Validate();
        EXPECT_EQ(own.spinePlayerController->avatarConfig, shown);
        own.RefreshSkin();
        ASSERT_EQ(Preferences::HasKey(AvatarConfig::kPreferenceKey), row.kept);
        if (row.kept) {
            EXPECT_EQ(Read(StoredText()).colorSerializables, row.stored.colorSerializables);
        }
        EXPECT_EQ(Popup(), row.kept ? "" : "you_need_avatar_dismissable");
        Clear();
    }
}

// A stored full skin stays only while a wallet is connected; otherwise the
// default items replace it, are stored back and shown on the own player.
TEST_F(OwnOutfitTest, AStoredFullSkinWithoutAConnectedWalletIsReplacedByTheDefaults) {
    AvatarConfig ape = Dressed();
    ape.SetFullSkin(kApe);
    AvatarConfig defaults = Read(ape.ToJson());
    defaults.SetFullSkin(std::nullopt);
    AvatarConfig::SetDefault(defaults, "");
    struct Row {
        const char* name;
        bool playerManager;
        std::optional<std::string> wallet;
        bool nftManager;
        bool replaced;
    };
    const std::vector<Row> rows = {
        {"a connected wallet keeps it", true, "0xabc", true, false},
        {"a wallet without an address", true, "", true, true},
        {"no wallet manager", true, std::nullopt, true, true},
        {"no NFT outfit manager", true, "0xabc", false, true},
        {"no player manager: nothing is checked", false, std::nullopt, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.playerManager) Made("PlayerManager").AddComponent<PlayerManager>();
        if (row.wallet) Made("WalletManager").AddComponent<WalletManager>().walletAddress = *row.wallet;
        if (row.nftManager) Made("PlayerNftSkinManager").AddComponent<PlayerNftSkinManager>();
        Player_Controller_Mobile& own = HandMadePlayer(true);
        Preferences::SetString(AvatarConfig::kPreferenceKey, ape.ToJson());

        own.CheckIfUsingValidNFTSkin();
        EXPECT_EQ(StoredText(), row.replaced ? defaults.ToJson() : ape.ToJson());
        EXPECT_EQ(own.spinePlayerController->avatarConfig, row.replaced ? std::optional(defaults) : std::nullopt);
        Clear();
    }
}

// At set-up the check runs before the stored outfit is shown, so the
// defaults are what the player shows.
TEST_F(OwnOutfitTest, AtSetUpTheDefaultsReplaceAnUnownedFullSkinBeforeItIsShown) {
    Made("PlayerManager").AddComponent<PlayerManager>();
    AvatarConfig ape = Dressed();
    ape.SetFullSkin(kApe);
    Preferences::SetString(AvatarConfig::kPreferenceKey, ape.ToJson());
    AvatarConfig defaults = Read(ape.ToJson());
    defaults.SetFullSkin(std::nullopt);
    AvatarConfig::SetDefault(defaults, "");

    Player_Controller_Mobile& own = HandMadePlayer(true);
    EXPECT_EQ(own.spinePlayerController->avatarConfig, defaults);
    EXPECT_EQ(StoredText(), defaults.ToJson());
}

// Outside a room an outfit is applied here as given. The own player's
// outfit is stored from its second replicated call on; another player's
// never is.
TEST_F(OwnOutfitTest, OutsideARoomTheOutfitIsAppliedHereAndTheOwnOneStoredAfterTheFirstCall) {
    Spine_Player_Controller& mine = *HandMadePlayer(true).spinePlayerController;
    struct Step {
        const char* name;
        std::optional<AvatarConfig> given;
        bool replicate;
        AvatarConfig shown;
        std::string stored;
    };
    const std::vector<Step> steps = {
        {"the first call stores nothing", Dressed("Tops/A"), true, Dressed("Tops/A"), "<none>"},
        {"a later replicated call stores", Dressed("Tops/B"), true, Dressed("Tops/B"), Dressed("Tops/B").ToJson()},
        {"a call without replication does not", Dressed("Tops/C"), false, Dressed("Tops/C"),
         Dressed("Tops/B").ToJson()},
        {"no outfit shows and stores the shown one", std::nullopt, true, Dressed("Tops/C"), Dressed("Tops/C").ToJson()},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        mine.SetAvatarConfig(step.given, step.replicate, false);
        EXPECT_EQ(mine.avatarConfig, step.shown);
        EXPECT_EQ(StoredText(), step.stored);
    }

    Preferences::DeleteKey(AvatarConfig::kPreferenceKey);
    Spine_Player_Controller& other = *HandMadePlayer(false).spinePlayerController;
    other.SetAvatarConfig(Dressed("Tops/A"), true, false);
    other.SetAvatarConfig(Dressed("Tops/B"), true, false);
    EXPECT_EQ(other.avatarConfig, Dressed("Tops/B"));
    EXPECT_EQ(StoredText(), "<none>");
}

}  // namespace
