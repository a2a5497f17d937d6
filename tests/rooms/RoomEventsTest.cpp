#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "avatar/AvatarConfig.h"
#include "avatar/AvatarData.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Template.h"
#include "platform/realtime/CustomTypes.h"
#include "platform/realtime/InstantiationPool.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/SceneCatalog.h"
#include "support/ItemIdMap.h"
#include "support/RoomEntryFixture.h"
#include "support/RoomTap.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Compact = AvatarConfig::AvatarConfigCompact;
using realtime::Value;

constexpr const char* kTemplate = "RoomEventsPlayer";
// The host's full record of the world's user, which other players ask for.
constexpr const char* kFullJson = R"({"partyId":"","user":{"id":43,"name":"Ben","bio":"likes boats"}})";

// The outfit component of a player, recording what it is asked to apply.
class OutfitRecorder : public Spine_Player_Controller {
public:
    void OnPhotonInstantiate(const std::optional<Compact>& record, bool fromEvent) override {
        Spine_Player_Controller::OnPhotonInstantiate(record, fromEvent);
        applied.emplace_back(record, fromEvent);
    }
    std::vector<std::pair<std::optional<Compact>, bool>> applied;
};

engine::TemplatePtr PlayerTemplate() {
    return engine::Templates::FindOrRegister(kTemplate, [](engine::GameObject& root) {
        root.AddComponent<realtime::NetworkView>();
        auto& player = root.AddComponent<Player_Controller_Mobile>();
        engine::GameObject& skin = engine::GameObject::Create("Skin", &root.transform());
        player.spinePlayerController = &skin.AddComponent<OutfitRecorder>();
    });
}

Compact Outfit(const std::string& fullSkin) {
    Compact outfit;
    outfit.F = fullSkin;
    return outfit;
}

std::string UserJson(int id) {
    return R"({"partyId":"","user":{"id":)" + std::to_string(id) + R"(,"name":"Ann","bio":"full"}})";
}

class PellmoorRoomEventsTest : public testsupport::RoomEntryTest {
protected:
    void SetUp() override {
        RoomEntryTest::SetUp();
        realtime::InstantiationPool::Register(PlayerTemplate());
    }

    // The world in the room "plaza" as user 43, its host record as the host sent it.
    Pellmoor_Network& WorldInRoom() {
        SignIn(43);
        session->sessionUserJson = kFullJson;
        EXPECT_TRUE(EnterHandedOver("plaza"));
        return *Pellmoor_Network::Instance();
    }

public:
    // Open to the rows of the tables.

    // A peer in the world's room; with a player of its user id when asked.
    localservices::ScriptedPeer& PeerInRoom(int userId, bool withPlayer = true) {
        localservices::ScriptedPeer& peer = Peer(std::to_string(userId));
        peer.JoinByName(WorldRoom().Name());
        Run(0.2);
        EXPECT_TRUE(peer.client().InRoom());
        if (withPlayer) {
            peer.Instantiate(kTemplate, {}, {Value::Custom(Compact{}), UserJson(userId), std::int32_t{userId}});
            Run(0.1);
        }
        return peer;
    }

    // The room events a peer heard after its first `from` lines; the own
    // player's body stream runs beside them.
    static std::vector<std::string> EventsHeard(const localservices::ScriptedPeer& peer, std::size_t from = 0) {
        std::vector<std::string> events;
        for (std::size_t i = from; i < peer.heard().size(); ++i) {
            if (peer.heard()[i].starts_with("event ")) events.push_back(peer.heard()[i]);
        }
        return events;
    }

    static Player_Controller_Mobile* PlayerOf(localservices::ScriptedPeer& peer) {
        auto& players = Player_Controller_Mobile::fromActorNumber();
        auto found = players.find(peer.client().LocalPlayer().ActorNumber());
        return found == players.end() ? nullptr : found->second.Get();
    }

    static OutfitRecorder* OutfitOf(Player_Controller_Mobile* player) {
        return player != nullptr ? static_cast<OutfitRecorder*>(player->spinePlayerController.Get()) : nullptr;
    }

    // The world's own player: the spawned one, or one made here.
    Player_Controller_Mobile& OwnPlayer() {
        if (Player_Controller_Mobile::mine()) return *Player_Controller_Mobile::mine();
        engine::GameObject* object = World().Instantiate(
            kTemplate, {}, {}, 0, {Value::Custom(Compact{}), session->GetPhotonUserJson(), std::int32_t{43}});
        EXPECT_NE(object, nullptr);
        // Made, it asks its own client for its outfit; that exchange is over
        // before a test sets the outfit.
        Run(0.2);
        EXPECT_NE(Player_Controller_Mobile::mine().Get(), nullptr);
        return *Player_Controller_Mobile::mine();
    }

protected:
    static realtime::RaiseEventOptions ToWorld() {
        realtime::RaiseEventOptions options;
        options.targetActors = {World().LocalPlayer().ActorNumber()};
        return options;
    }

    int WarningsStartingWith(const std::string& text) const {
        int count = 0;
        for (const auto& [level, entry] : log->entries()) {
            if (level == engine::LogLevel::Warning && entry.rfind(text, 0) == 0) ++count;
        }
        return count;
    }

    // The "tappedPlayer" texts the host got.
    std::vector<std::string> TappedPlayers() const {
        std::vector<std::string> texts;
        for (const auto& call : recording->calls()) {
            if (call.method == "tappedPlayer") texts.push_back(std::get<std::string>(call.args.at(0)));
        }
        return texts;
    }

    // The players-in-room reports the host got, as their lists (the count
    // checked against the list's length).
    std::vector<std::vector<std::string>> Reports() const {
        std::vector<std::vector<std::string>> reports;
        for (const auto& call : recording->calls()) {
            if (call.method != "updatePlayersInRoom") continue;
            const auto& list = std::get<std::vector<std::string>>(call.args.at(0));
            EXPECT_EQ(std::get<int>(call.args.at(1)), static_cast<int>(list.size()));
            reports.push_back(list);
        }
        return reports;
    }
};

// A profile request names the wanted user; only that user's client answers,
// reliably and to the requester alone, with the host's full record, and a
// test user never does.
TEST_F(PellmoorRoomEventsTest, AProfileRequestIsAnsweredOnlyByTheWantedUserWithItsFullRecord) {
    struct Row {
        const char* name;
        Value content;
        bool testUser;
        bool logged;
        bool answered;
    };
    const std::vector<Row> rows = {
        {"the own user id", Value(std::int32_t{43}), false, true, true},
        {"the own user id, a test user", Value(std::int32_t{43}), true, true, false},
        {"another user's id", Value(std::int32_t{44}), false, false, false},
        {"the own id as a text", Value("43"), false, false, false},
        {"the own id as a byte", Value(std::uint8_t{43}), false, false, false},
        {"no content", Value(), false, false, false},
    };
    WorldInRoom();
    localservices::ScriptedPeer& asker = PeerInRoom(50, false);
    localservices::ScriptedPeer& bystander = PeerInRoom(51, false);
    // Answers are sent reliably: they arrive although unreliable ones are lost.
    service->LoseUnreliable(World(), true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        session->sessionUser->isTestJson = row.testUser;
        log->Clear();
        const std::size_t heardBefore = asker.heard().size();
        ASSERT_TRUE(asker.Raise(Pellmoor_Network::kProfileRequestEvent, row.content, ToWorld()));
        Run(0.2);

        EXPECT_EQ(log->Has(engine::LogLevel::Info, "received Request for profile"), row.logged);
        const std::vector<std::string> heard = EventsHeard(asker, heardBefore);
        if (row.answered) {
            EXPECT_THAT(heard, ElementsAre("event 1 from #" + std::to_string(World().LocalPlayer().ActorNumber()) +
                                           ": " + Value(kFullJson).ToString()));
        } else {
            EXPECT_THAT(heard, IsEmpty());
        }
    }
    EXPECT_THAT(EventsHeard(bystander), IsEmpty()) << "the answer reached another player";
}

// The world asks through the room layer: the request goes, reliably, to the
// actor that controls the wanted user's player and to nobody else.
TEST_F(PellmoorRoomEventsTest, RequestProfileAsksTheActorControllingTheUsersPlayer) {
    Pellmoor_Network& room = WorldInRoom();
    localservices::ScriptedPeer& wanted = PeerInRoom(44);
    localservices::ScriptedPeer& other = PeerInRoom(45);
    service->LoseUnreliable(World(), true);

    EXPECT_FALSE(room.RequestProfile(99)) << "nobody plays user 99";
    EXPECT_TRUE(room.RequestProfile(44));
    Run(0.2);

    const std::string request = "event 0 from #" + std::to_string(World().LocalPlayer().ActorNumber()) + ": 44";
    EXPECT_THAT(wanted.heard(), testing::Contains(request));
    EXPECT_THAT(other.heard(), testing::Not(testing::Contains(request)));
}

// A profile answer reaches the host and the sender's player only when the
// world asked that actor and the record is the sender's own; everything
// else is logged and dropped.
TEST_F(PellmoorRoomEventsTest, AProfileAnswerIsTakenOnlyForAnOpenRequestAndTheSendersOwnRecord) {
    using Peer = localservices::ScriptedPeer;
    const std::string ann = UserJson(44);
    struct Row {
        const char* name;
        // Requests the world makes of user 44's player.
        int requests;
        // What happens after them, before user 44 answers; it may replace
        // the peer that answers.
        std::function<void(PellmoorRoomEventsTest&, Pellmoor_Network&, Peer*&)> between;
        std::vector<Value> answers;
        std::vector<std::string> tapped;
        std::string cached;
        int dropped;
    };
    const std::vector<Row> rows = {
        {"an answer to an open request", 1, {}, {ann}, {ann}, ann, 0},
        {"an answer nobody asked for", 0, {}, {ann}, {}, "", 1},
        {"an answer asked of another player",
         0,
         [](PellmoorRoomEventsTest& t, Pellmoor_Network& room, Peer*&) {
             t.PeerInRoom(45);
             room.RequestProfile(45);
         },
         {ann},
         {},
         "",
         1},
        {"an answer with another user's record", 1, {}, {UserJson(99)}, {}, "", 1},
        {"an answer that is not a user record", 1, {}, {Value("not json")}, {}, "", 1},
        {"an answer that is not a text, then a record", 1, {}, {Value(std::int32_t{44}), ann}, {}, "", 1},
        {"a second answer to one request", 1, {}, {ann, ann}, {ann}, ann, 1},
        {"two answers to two requests", 2, {}, {ann, ann}, {ann, ann}, ann, 0},
        {"an answer after the asked user left and came back",
         1,
         [](PellmoorRoomEventsTest& t, Pellmoor_Network&, Peer*& peer) {
             peer->client().LeaveRoom();
             t.Run(0.2);
             peer = &t.PeerInRoom(44);
         },
         {ann},
         {},
         "",
         1},
        {"an answer after the world left the room and came back",
         1,
         [](PellmoorRoomEventsTest& t, Pellmoor_Network&, Peer*& peer) {
             const int actor = peer->client().LocalPlayer().ActorNumber();
             World().Disconnect();
             t.Run(3);
             ASSERT_TRUE(World().InRoom());
             ASSERT_NE(PlayerOf(*peer), nullptr);
             ASSERT_EQ(peer->client().LocalPlayer().ActorNumber(), actor);
         },
         {ann},
         {},
         "",
         1},
    };
    Pellmoor_Network& room = WorldInRoom();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Peer* peer = &PeerInRoom(44);
        log->Clear();
        const std::size_t callsBefore = TappedPlayers().size();
        for (int i = 0; i < row.requests; ++i) EXPECT_TRUE(room.RequestProfile(44));
        Run(0.2);
        if (row.between) row.between(*this, room, peer);
        for (const Value& answer : row.answers) {
            peer->Raise(Pellmoor_Network::kProfileResponseEvent, answer, ToWorld());
        }
        Run(0.2);

        std::vector<std::string> tapped = TappedPlayers();
        tapped.erase(tapped.begin(), tapped.begin() + static_cast<long>(callsBefore));
        EXPECT_EQ(tapped, row.tapped);
        ASSERT_NE(PlayerOf(*peer), nullptr);
        EXPECT_EQ(PlayerOf(*peer)->fullUserJson, row.cached);
        EXPECT_EQ(WarningsStartingWith("Dropped a profile answer from #"), row.dropped);
        peer->client().LeaveRoom();
        Run(0.2);
    }
}

// Every answer is logged with its content as text, taken or not.
TEST_F(PellmoorRoomEventsTest, EveryProfileAnswerIsLoggedWithItsContent) {
    WorldInRoom();
    localservices::ScriptedPeer& peer = PeerInRoom(44);
    peer.Raise(Pellmoor_Network::kProfileResponseEvent, UserJson(44), ToWorld());
    peer.Raise(Pellmoor_Network::kProfileResponseEvent, std::int32_t{7}, ToWorld());
    Run(0.2);
    EXPECT_TRUE(log->Has(engine::LogLevel::Info, "Received User JSON info: " + UserJson(44)));
    EXPECT_TRUE(log->Has(engine::LogLevel::Info, "Received User JSON info: 7"));
}

// An outfit answer is applied, as coming from the answer, to the sender's
// own player; anything else is ignored.
TEST_F(PellmoorRoomEventsTest, AnOutfitAnswerIsAppliedToTheSendersPlayerOnly) {
    struct Row {
        const char* name;
        bool senderHasPlayer;
        Value content;
        bool applied;
    };
    const std::vector<Row> rows = {
        {"a compact record from a player's owner", true, Value::Custom(Outfit("gold")), true},
        {"content that is not a compact record", true, Value("gold"), false},
        {"no content", true, Value(), false},
        {"a sender without a player", false, Value::Custom(Outfit("gold")), false},
    };
    WorldInRoom();
    localservices::ScriptedPeer& bystander = PeerInRoom(60);
    int id = 70;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        localservices::ScriptedPeer& sender = PeerInRoom(++id, row.senderHasPlayer);
        OutfitRecorder* outfit = OutfitOf(PlayerOf(sender));
        const std::size_t before = outfit != nullptr ? outfit->applied.size() : 0;
        sender.Raise(Pellmoor_Network::kAvatarConfigResponseEvent, row.content, ToWorld());
        Run(0.2);

        ASSERT_EQ(outfit != nullptr, row.senderHasPlayer);
        if (outfit != nullptr) {
            ASSERT_EQ(outfit->applied.size(), before + (row.applied ? 1 : 0));
            if (row.applied) {
                EXPECT_EQ(outfit->applied.back().first, Outfit("gold"));
                EXPECT_TRUE(outfit->applied.back().second) << "marked as the answer, so it asks no more";
            }
        }
        EXPECT_EQ(OutfitOf(PlayerOf(bystander))->applied.size(), 1u) << "only its own instantiation";
    }
}

// A spawn whose outfit record cannot be read still spawns the player, as one
// without an outfit: the record arrives as null, with a warning.
TEST_F(PellmoorRoomEventsTest, APlayerSpawnedWithAnUnreadableOutfitRecordSpawnsWithoutOne) {
    WorldInRoom();
    localservices::ScriptedPeer& peer = PeerInRoom(44, false);
    // The peer's build writes a record that no build reads.
    realtime::CustomTypes::Register<Compact>(
        253, [](const Compact&) { return realtime::Bytes{'{', '"', 'S', '"', ':', '[', '1', '.', '5', ']', '}'}; },
        [](const realtime::Bytes&) -> std::optional<Compact> { return std::nullopt; });
    peer.Instantiate(kTemplate, {}, {Value::Custom(Compact{}), UserJson(44), std::int32_t{44}});
    Pellmoor_Network::RegisterCustomTypes();
    Run(0.2);

    Player_Controller_Mobile* player = PlayerOf(peer);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tizmoUserId, 44) << "the rest of the spawn data counts";
    ASSERT_THAT(OutfitOf(player)->applied, ::testing::SizeIs(1));
    EXPECT_EQ(OutfitOf(player)->applied[0].first, std::nullopt);
    EXPECT_TRUE(
        log->Has(engine::LogLevel::Warning,
                 "Received an AvatarConfigCompact that cannot be read: \"S[0]\": expected an integer, got 1.5"));
}

// An outfit request is answered, unreliably and to the requester alone,
// with the compact form of the outfit the own player shows; without an own
// player or a shown outfit nothing is sent.
TEST_F(PellmoorRoomEventsTest, AnOutfitRequestIsAnsweredWithTheOwnPlayersShownOutfit) {
    using Mode = BuildManager::DebugMode;
    struct Row {
        const char* name;
        bool ownPlayer;
        bool outfitShown;
        Mode mode;
        bool developmentRun;
        bool unreliableLost;
        bool logged;
        bool answered;
    };
    const std::vector<Row> rows = {
        {"no own player yet", false, false, Mode::Release, false, false, false, false},
        {"no own player yet, in Debug", false, false, Mode::Debug, false, false, true, false},
        {"the own player's outfit", true, true, Mode::Release, false, false, false, true},
        {"the own player's outfit, in Debug", true, true, Mode::Debug, false, false, true, true},
        {"the own player's outfit, a development run", true, true, Mode::Release, true, false, true, true},
        {"the own player's outfit, unreliable messages lost", true, true, Mode::Release, false, true, false, false},
        {"the own player shows no outfit", true, false, Mode::Release, false, false, false, false},
    };
    WorldInRoom();
    localservices::ScriptedPeer& asker = PeerInRoom(50, false);
    localservices::ScriptedPeer& bystander = PeerInRoom(51, false);
    testsupport::RoomTap heard(asker.client());
    testsupport::RoomTap overheard(bystander.client());
    AvatarConfig outfit;
    outfit.SetSkin("Tops", "Tops/Tee V Neck White");
    outfit.SetFullSkin("gold");
    outfit.colorSerializables = {{10, 20, 30}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.ownPlayer) {
            OwnPlayer().spinePlayerController->avatarConfig =
                row.outfitShown ? std::optional<AvatarConfig>(outfit) : std::nullopt;
        } else if (Player_Controller_Mobile* spawned = Player_Controller_Mobile::mine().Get()) {
            // The world spawned its player on joining; these rows come before it.
            engine::Destroy(&spawned->gameObject());
            RunFrames(1);
        }
        build->debugMode = row.mode;
        engine::Application::SetDevelopmentRun(row.developmentRun);
        service->LoseUnreliable(World(), row.unreliableLost);
        log->Clear();
        heard.events.clear();
        asker.Raise(Pellmoor_Network::kAvatarConfigRequestEvent, std::uint8_t{0}, ToWorld(), false);
        Run(0.2);

        EXPECT_EQ(log->Has(engine::LogLevel::Info, "Received Request for AvatarConfig"), row.logged);
        if (row.answered) {
            ASSERT_EQ(heard.events.size(), 1u);
            EXPECT_EQ(heard.events[0].code, Pellmoor_Network::kAvatarConfigResponseEvent);
            EXPECT_EQ(heard.events[0].sender, World().LocalPlayer().ActorNumber());
            const Compact* answer = heard.events[0].content.AsCustom<Compact>();
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(*answer, Compact(outfit));
        } else {
            EXPECT_THAT(heard.events, IsEmpty());
        }
        service->LoseUnreliable(World(), false);
        engine::Application::SetDevelopmentRun(false);
    }
    EXPECT_THAT(overheard.events, IsEmpty());
}

// With the shipped item id map loaded, outfits cross the room under real
// codes both ways: in the spawn data, in the answer to an outfit request and
// in a peer's answer, and every client rebuilds the same ids from them.
TEST_F(PellmoorRoomEventsTest, OutfitsTravelUnderTheShippedItemCodes) {
    engine::TextAsset* map =
        engine::TextAsset::Load((std::filesystem::path(avatardata::Folder()) / avatardata::kItemIdsFile).string());
    ASSERT_NE(map, nullptr);
    testsupport::MakeIdMapManager(map);
    const auto& codes = NetworkAvatarConfigManager::IdsNetworkMap();
    ASSERT_FALSE(codes.empty());

    AvatarConfig mine;
    mine.SetSkin("Tops", "Tops/Tee Retro");
    mine.SetSkin("Hair", "Hair/Long");
    mine.SetSkin("Hats", "Hats/Cap");
    mine.colorSerializables = {{224, 172, 105}, {40, 20, 10}};
    engine::Preferences::SetString(AvatarConfig::kPreferenceKey, mine.ToJson());
    const std::vector<std::uint16_t> mineCodes = {codes.at("Tops/Tee Retro"), codes.at("Hair/Long"),
                                                  codes.at("Hats/Cap")};
    // What crosses is what a client rebuilds from the record: the full
    // skin's category with none worn is part of every stored outfit.
    AvatarConfig mineRebuilt = mine;
    mineRebuilt.SetFullSkin(std::nullopt);

    WorldInRoom();
    ASSERT_NE(Player_Controller_Mobile::mine().Get(), nullptr);
    const Compact* spawned = Player_Controller_Mobile::mine()->photonView()->InstantiationData()[0].AsCustom<Compact>();
    ASSERT_NE(spawned, nullptr);
    ASSERT_TRUE(spawned->I.has_value());
    EXPECT_EQ(std::vector<std::uint16_t>(spawned->I->begin(), spawned->I->begin() + 3), mineCodes);
    EXPECT_EQ(spawned->ConvertToAvatarConfig(), mineRebuilt);

    // A peer's player, spawned in its outfit, shows the ids it wears here.
    AvatarConfig theirs;
    theirs.SetSkin("Onepieces", "Onepieces/Overalls Blue");
    theirs.SetSkin("Hair", "Hair/Mohawk__NO_HALF_SQUISH_HAIR");
    theirs.SetSkin("Sunglasses", "Sunglasses/Aviators");
    localservices::ScriptedPeer& peer = PeerInRoom(44, false);
    testsupport::RoomTap heard(peer.client());
    const Compact theirRecord(theirs);
    EXPECT_EQ(std::count(theirRecord.I->begin(), theirRecord.I->end(), Compact::kNoCode), 0);
    peer.Instantiate(kTemplate, {}, {Value::Custom(theirRecord), UserJson(44), std::int32_t{44}});
    Run(0.2);
    OutfitRecorder* copy = OutfitOf(PlayerOf(peer));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->avatarConfig.has_value());
    const auto rebuilt = [](AvatarConfig outfit) {
        outfit.SetFullSkin(std::nullopt);
        return outfit.skinIds();
    };
    EXPECT_EQ(copy->avatarConfig->skinIds(), rebuilt(theirs));

    // Its outfit request is answered with the codes of the own outfit.
    heard.events.clear();
    peer.Raise(Pellmoor_Network::kAvatarConfigRequestEvent, std::uint8_t{0}, ToWorld(), true);
    Run(0.2);
    ASSERT_EQ(heard.events.size(), 1u);
    const Compact* answer = heard.events[0].content.AsCustom<Compact>();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(std::vector<std::uint16_t>(answer->I->begin(), answer->I->begin() + 3), mineCodes);
    EXPECT_EQ(answer->ConvertToAvatarConfig().skinIds(), mineRebuilt.skinIds());

    // Its answer with a changed outfit changes what its player shows.
    theirs.SetSkin("Hats", "Hats/Beanie");
    peer.Raise(Pellmoor_Network::kAvatarConfigResponseEvent, Value::Custom(Compact(theirs)), ToWorld());
    Run(0.2);
    EXPECT_EQ(copy->avatarConfig->GetSkin("Hats"), "Hats/Beanie");
    EXPECT_EQ(copy->avatarConfig->skinIds(), rebuilt(theirs));
}

// Codes beyond the four are somebody else's: the room layer does nothing
// with them, whatever they carry.
TEST_F(PellmoorRoomEventsTest, OtherEventCodesAreIgnored) {
    WorldInRoom();
    localservices::ScriptedPeer& peer = PeerInRoom(44);
    const std::size_t heardBefore = peer.heard().size();
    for (std::uint8_t code : {std::uint8_t{4}, std::uint8_t{7}, std::uint8_t{200}}) {
        peer.Raise(code, std::int32_t{43}, ToWorld());
        peer.Raise(code, UserJson(44), ToWorld());
    }
    Run(0.2);
    EXPECT_THAT(EventsHeard(peer, heardBefore), IsEmpty());
    EXPECT_THAT(TappedPlayers(), IsEmpty());
    EXPECT_EQ(PlayerOf(peer)->fullUserJson, "");
}

// ---------------------------------------------------------------------------
// The players-in-room report

class PlayersInRoomReportTest : public PellmoorRoomEventsTest {
protected:
    // The world in a room of the scene's type, its host record as sent.
    void WorldIn(const scenes::ContentScene& scene, const std::string& room) {
        SignIn(43);
        session->sessionUserJson = kFullJson;
        HandOver(scene.roomType, "us", room);
        Visit(scene);
        Run(1.5);
        ASSERT_TRUE(World().InRoom());
    }

    // A peer entering the world's room with the given player properties.
    localservices::ScriptedPeer& Entering(const std::string& userId, const realtime::Properties& properties) {
        localservices::ScriptedPeer& peer = Peer(userId);
        peer.SetPlayerProperties(properties);
        peer.JoinByName(WorldRoom().Name());
        Run(0.2);
        EXPECT_TRUE(peer.client().InRoom());
        return peer;
    }
};

// In a voice space the host hears who is there at the join and at every
// arrival and departure: the own full record first, then each other
// player's compact record in room order; a player without one is left out
// of the list and the count.
TEST_F(PlayersInRoomReportTest, AVoiceSpaceReportsTheOwnFullRecordAndTheOthersCompactOnes) {
    WorldIn(scenes::kZendria, "zen-1");
    EXPECT_THAT(Reports(), ElementsAre(std::vector<std::string>{kFullJson}));

    const std::string ann = R"({"partyId":"","user":{"id":44,"name":"Ann"}})";
    const std::string cid = R"({"partyId":"","user":{"id":46,"name":"Cid"}})";
    localservices::ScriptedPeer& first = Entering("44", {{"myJSON", ann}});
    localservices::ScriptedPeer& silent = Entering("45", {});
    Entering("46", {{"myJSON", cid}});
    Entering("47", {{"myJSON", std::int32_t{47}}});
    first.client().LeaveRoom();
    Run(0.2);
    silent.client().LeaveRoom();
    Run(0.2);

    EXPECT_THAT(Reports(),
                ElementsAre(std::vector<std::string>{kFullJson},
                            // 44 enters
                            std::vector<std::string>{kFullJson, ann},
                            // 45 without a record
                            std::vector<std::string>{kFullJson, ann},
                            // 46 enters after it, so it comes after it
                            std::vector<std::string>{kFullJson, ann, cid},
                            // 47's record is no text
                            std::vector<std::string>{kFullJson, ann, cid},
                            // 44 leaves, then 45
                            std::vector<std::string>{kFullJson, cid}, std::vector<std::string>{kFullJson, cid}));
    EXPECT_TRUE(log->Has(engine::LogLevel::Info, "Player Entered Room: 44"));
    EXPECT_TRUE(log->Has(engine::LogLevel::Info, "Player Left Room: 45"));
}

// Rooms of other types tell the host nothing of who is in them.
TEST_F(PlayersInRoomReportTest, OtherRoomTypesSendNoReport) {
    struct Row {
        const char* name;
        const scenes::ContentScene& scene;
    };
    const std::vector<Row> rows = {
        {"a pair or sandbox room", scenes::kPellmoor},
        {"a land", scenes::kNftLand},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log->Clear();
        WorldIn(row.scene, std::string("room of ") + row.name);
        localservices::ScriptedPeer& peer = Entering("44", {{"myJSON", "{}"}});
        peer.client().LeaveRoom();
        Run(0.2);
        EXPECT_THAT(Reports(), IsEmpty());
        EXPECT_TRUE(log->Has(engine::LogLevel::Info, "Player Entered Room: 44"));
        EXPECT_TRUE(log->Has(engine::LogLevel::Info, "Player Left Room: 44"));
    }
}

// Only a development run in the Debug mode writes the report to the log;
// every other run makes the host call.
TEST_F(PlayersInRoomReportTest, ADebugDevelopmentRunLogsTheReportInstead) {
    struct Row {
        const char* name;
        BuildManager::DebugMode mode;
        bool developmentRun;
        bool logged;
    };
    const std::vector<Row> rows = {
        {"a development run in Debug", BuildManager::DebugMode::Debug, true, true},
        {"a device in Debug", BuildManager::DebugMode::Debug, false, false},
        {"a development run in Release", BuildManager::DebugMode::Release, true, false},
        {"a development run in Beta", BuildManager::DebugMode::Beta, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        build->debugMode = row.mode;
        engine::Application::SetDevelopmentRun(row.developmentRun);
        log->Clear();
        const std::size_t reportsBefore = Reports().size();
        Pellmoor_Network::updatePlayersInRoom({"a", "b"}, 2);

        EXPECT_EQ(log->Has(engine::LogLevel::Info, "EXTERN: updatePlayersInRoom([a, b], 2)"), row.logged);
        EXPECT_EQ(Reports().size(), reportsBefore + (row.logged ? 0 : 1));
    }
    engine::Application::SetDevelopmentRun(false);
}

}  // namespace
