#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/RemoteConfigs.h"
#include "app/SceneLoadManager.h"
#include "app/TokenManager.h"
#include "avatar/OtherPlayerZoomRenderTextureCamera.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Dropdown.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/AdminAPI.h"
#include "rooms/KickPlayerManager.h"
#include "rooms/KickPlayerUI.h"
#include "scenes/SceneCatalog.h"
#include "services/LocalUserService.h"
#include "support/LocalWorld.h"
#include "support/RoomEntryFixture.h"

namespace {

using engine::LogLevel;
using localservices::ScriptedPeer;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Reply = testsupport::LocalWorld::CannedReply;

constexpr const char* kRoom = "plaza";
// data/users.json: an admin and a banned user.
constexpr int kAdmin = 900;
constexpr int kBanned = 901;
constexpr const char* kFirebaseToken = "firebase-of-the-world";

// The world in the room scene's room with the local services on loopback:
// the configuration service gives it its admin list, the token and user
// services (seeded from the shipped users) answer the ban check.
class AdminToolsTest : public testsupport::RoomEntryTest {
protected:
    void SetUp() override {
        RoomEntryTest::SetUp();
        local = std::make_unique<testsupport::LocalWorld>();
        ASSERT_TRUE(localservices::LoadUsers(WORLD_DATA_DIR "/users.json", local->server.Url(), local->users));
        // As the start scene leaves it.
        engine::DontDestroyOnLoad(engine::GameObject::Create("TokenManager").AddComponent<TokenManager>().gameObject());
        TokenManager::SetFirebaseToken(kFirebaseToken);
    }

    void TearDown() override {
        local.reset();
        RoomEntryTest::TearDown();
    }

    // The world signs in as the user, with the admin list when given.
    void SignInWith(int userId, const std::optional<std::vector<std::int32_t>>& admins) {
        SignIn(userId);
        local->services.AddFirebaseUser(kFirebaseToken, userId);
        if (admins) {
            ASSERT_TRUE(local->FetchAdmins(*admins));
        }
    }

    void Enter() { ASSERT_TRUE(EnterHandedOver(kRoom)); }

    // A user's device in the room; one that comes before the world is the
    // master client, and makes the room as the world would, user ids shown.
    ScriptedPeer& PeerInRoom(int userId) {
        ScriptedPeer& peer = Peer(std::to_string(userId));
        realtime::RoomOptions options;
        options.publishUserId = true;
        peer.JoinByName(kRoom, options);
        Run(0.5);
        EXPECT_TRUE(peer.client().InRoom());
        return peer;
    }

    // Its player, once the room scene is there.
    void Spawn(ScriptedPeer& peer) {
        EXPECT_TRUE(peer.SpawnPlayer("user " + peer.userId(), 0));
        Run(0.1);
    }

    ScriptedPeer& PeerWithPlayer(int userId) {
        ScriptedPeer& peer = PeerInRoom(userId);
        Spawn(peer);
        return peer;
    }

    void BecomeMaster() {
        World().SetMasterClient(World().LocalPlayer());
        Run(0.1);
        ASSERT_TRUE(World().IsMasterClient());
    }

    // Runs until the ban check has finished that many more passes (each
    // pass ends with the next "KickUsers" wait), and then until the devices
    // have heard what the passes sent.
    void RunPasses(int passes) {
        const int target = log->CountOf("KickUsers") + passes;
        for (int frame = 0; frame < passes * 4 * 60 && log->CountOf("KickUsers") < target; ++frame) {
            RunSettled(1.0 / 60);
        }
        ASSERT_EQ(log->CountOf("KickUsers"), target);
        Run(0.1);
    }

    // The bodies of the ban-status questions the user service received.
    std::vector<std::string> BanQuestions() const {
        std::vector<std::string> bodies;
        for (const testsupport::ReceivedRequest& request : local->server.Received()) {
            if (request.path.ends_with("/moderation/user-ban-status")) bodies.push_back(request.body);
        }
        return bodies;
    }

    static bool Heard(const ScriptedPeer& peer, std::string_view start) {
        return std::ranges::any_of(peer.heard(), [&](const std::string& line) { return line.starts_with(start); });
    }
    static bool ForcedToLeave(const ScriptedPeer& peer) { return Heard(peer, "rpc ForceToLeaveRPC"); }
    static bool Disconnected(const ScriptedPeer& peer) { return Heard(peer, "disconnected"); }
    static int Actor(ScriptedPeer& peer) { return peer.client().LocalPlayer().ActorNumber(); }

    bool ErrorMentions(std::string_view text) const {
        return std::ranges::any_of(log->entries(), [&](const auto& entry) {
            return entry.first == LogLevel::Error && entry.second.find(text) != std::string::npos;
        });
    }

    static KickPlayerManager& Kick() { return *KickPlayerManager::Instance(); }

    std::unique_ptr<testsupport::LocalWorld> local;
};

// ---- who gets the tools

struct AdminCase {
    const char* name;
    std::optional<std::vector<std::int32_t>> admins;  // none: no configuration fetched
    bool admin;
};

void PrintTo(const AdminCase& c, std::ostream* os) {
    *os << c.name;
}

class AdminRuleTest : public AdminToolsTest, public ::testing::WithParamInterface<AdminCase> {};

// Alone in the room the world is its master client, so an admin's ban check
// asks at once; anyone else's client shows no button and never asks.
TEST_P(AdminRuleTest, OnlyAnAdminSeesTheKickButtonAndRunsTheBanCheck) {
    const AdminCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(SignInWith(kAdmin, c.admins));
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_TRUE(World().IsMasterClient());

    EXPECT_EQ(Kick().button->activeSelf(), c.admin);
    EXPECT_EQ(Kick().playerIsAdmin, c.admin);
    EXPECT_EQ(AdminAPI::Instance()->playerIsAdmin, c.admin);
    EXPECT_EQ(KickPlayerManager::CheckIfUserIsAdmin(), c.admin);

    if (c.admin) {
        ASSERT_NO_FATAL_FAILURE(RunPasses(2));
    } else {
        RunSettled(2 * AdminAPI::kPassInterval);
    }
    EXPECT_EQ(log->Has(LogLevel::Info, "KickUsers"), c.admin);
    EXPECT_EQ(BanQuestions(), c.admin ? std::vector<std::string>(2, "[900]") : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Users, AdminRuleTest,
                         ::testing::Values(AdminCase{"NoAdminList", std::nullopt, false},
                                           AdminCase{"ListWithoutTheUser", std::vector<std::int32_t>{7, 8}, false},
                                           AdminCase{"EmptyList", std::vector<std::int32_t>{}, false},
                                           AdminCase{"TheUserListed", std::vector<std::int32_t>{7, kAdmin}, true}),
                         [](const ::testing::TestParamInfo<AdminCase>& row) { return std::string(row.param.name); });

// ---- the kick tool

struct KickCase {
    const char* name;
    bool leavesFirst;  // the target leaves before the master role arrives
};

void PrintTo(const KickCase& c, std::ostream* os) {
    *os << c.name;
}

class KickTest : public AdminToolsTest, public ::testing::WithParamInterface<KickCase> {};

// The admin chooses the target in the dropdown and kicks: the tool takes the
// master role and waits for it, then sends the forced leave to that player
// alone and closes its connection; once the actor is gone the list is
// fetched again and the button works again. An actor gone before the role
// arrived gets neither, and the kick ends the same way.
TEST_P(KickTest, AKickWaitsForTheMasterRoleThenRemovesThePlayer) {
    const KickCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(SignInWith(kAdmin, std::vector<std::int32_t>{kAdmin}));
    ScriptedPeer& master = PeerInRoom(5);
    ScriptedPeer& target = PeerInRoom(6);
    ASSERT_NO_FATAL_FAILURE(Enter());
    Spawn(master);
    Spawn(target);
    ASSERT_FALSE(World().IsMasterClient());

    KickPlayerManager& kick = Kick();
    kick.FetchPlayers();
    EXPECT_EQ(kick.m_Counter->text(), "3");
    const auto entry = std::ranges::find(kick.m_TizmoId, 6);
    ASSERT_NE(entry, kick.m_TizmoId.end());
    const int index = static_cast<int>(entry - kick.m_TizmoId.begin());
    ASSERT_NE(index, 0) << "the dropdown must move to select the target";
    kick.m_Dropdown->SetValue(index);
    EXPECT_EQ(kick.m_CurrSelectedActorNr, Actor(target));
    EXPECT_EQ(kick.m_TizmoIdText->text(), "6");
    EXPECT_EQ(kick.m_Camera->targetPlayer.Get(), &kick.PCMs[index]->gameObject());

    // The role is asked for; until the answer is heard nothing is sent.
    World().SetPumpHeld(true);
    kick.KickSelectedUser();
    EXPECT_FALSE(kick.kickButton->IsInteractable());
    if (c.leavesFirst) target.client().LeaveRoom();
    Run(0.5);
    EXPECT_FALSE(ForcedToLeave(target));
    EXPECT_TRUE(kick._kickingPlayer);
    World().SetPumpHeld(false);
    Run(0.5);

    EXPECT_TRUE(World().IsMasterClient());
    EXPECT_EQ(ForcedToLeave(target), !c.leavesFirst);
    EXPECT_EQ(Disconnected(target), !c.leavesFirst);
    EXPECT_FALSE(ForcedToLeave(master));
    EXPECT_TRUE(master.client().InRoom());
    EXPECT_EQ(WorldRoom().GetPlayer(Actor(target)), nullptr);
    // The kick is over: the list no longer holds the player.
    EXPECT_FALSE(kick._kickingPlayer);
    EXPECT_FALSE(kick._checkingPlayer);
    EXPECT_EQ(kick._kickingPlayerActorNum, -1);
    EXPECT_TRUE(kick.kickButton->IsInteractable());
    EXPECT_THAT(kick.m_TizmoId, Not(Contains(6)));
    EXPECT_EQ(kick.m_Counter->text(), "2");
    // The selection follows the dropdown's value in the new list.
    EXPECT_EQ(kick.m_CurrSelectedActorNr, kick.m_ActorNrs.at(kick.m_Dropdown->value()));
}

INSTANTIATE_TEST_SUITE_P(Targets, KickTest,
                         ::testing::Values(KickCase{"PlayerInTheRoom", false}, KickCase{"ActorWhoLeftBefore", true}),
                         [](const ::testing::TestParamInfo<KickCase>& row) { return std::string(row.param.name); });

// The tool's preview camera stands a unit above the player chosen in the
// list, keeping its local depth, and follows each new choice; pointed at
// nothing it stands still, and with no target at all it takes the own
// player.
TEST_F(AdminToolsTest, TheToolsCameraFollowsTheChosenPlayerAndStandsStillWhenEmptied) {
    ASSERT_NO_FATAL_FAILURE(SignInWith(kAdmin, std::vector<std::int32_t>{kAdmin}));
    ScriptedPeer& left = PeerInRoom(5);
    ScriptedPeer& right = PeerInRoom(6);
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_TRUE(left.SpawnPlayer("user 5", 0, {-4, 2, 0}));
    EXPECT_TRUE(right.SpawnPlayer("user 6", 0, {5, -3, 0}));
    Run(0.1);

    KickPlayerManager& kick = Kick();
    // Opening the tool lists the players; its camera runs while it is open.
    kick.gameObject().GetComponent<KickPlayerUI>()->ToggleMenu();
    Run(0.1);
    OtherPlayerZoomRenderTextureCamera& camera = *kick.m_Camera;
    const engine::Transform& place = camera.transform();
    std::vector<engine::Vector3> followed;
    for (const int user : {5, 6, 5}) {
        SCOPED_TRACE(user);
        const auto entry = std::ranges::find(kick.m_TizmoId, user);
        ASSERT_NE(entry, kick.m_TizmoId.end());
        const auto index = entry - kick.m_TizmoId.begin();
        kick.m_Dropdown->SetValue(static_cast<int>(index));
        Run(0.1);
        const engine::Vector3 player = kick.PCMs[static_cast<std::size_t>(index)]->transform().position();
        EXPECT_FLOAT_EQ(place.position().x, player.x);
        EXPECT_FLOAT_EQ(place.position().y, player.y + 1);
        EXPECT_FLOAT_EQ(place.localPosition().z, -10);
        followed.push_back(place.position());
    }
    EXPECT_NE(followed[0], followed[1]) << "the two players must stand apart";

    camera.SetCameraToEmpty();
    const engine::Vector3 stood = place.position();
    Run(0.5);
    EXPECT_EQ(place.position(), stood);
    EXPECT_EQ(camera.targetPlayer.Get(), &camera.gameObject());

    camera.targetPlayer = nullptr;
    Run(0.1);
    const Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(camera.targetPlayer.Get(), &own->gameObject());
    EXPECT_FLOAT_EQ(place.position().x, own->transform().position().x);
    EXPECT_FLOAT_EQ(place.position().y, own->transform().position().y + 1);
}

// Opening the tool lists the room as it is then; closing keeps the list.
TEST_F(AdminToolsTest, TheToolRefreshesItsListOnOpeningOnly) {
    ASSERT_NO_FATAL_FAILURE(SignInWith(kAdmin, std::vector<std::int32_t>{kAdmin}));
    ASSERT_NO_FATAL_FAILURE(Enter());
    KickPlayerUI& toggle = *engine::FindObjectOfType<KickPlayerUI>();
    const engine::Color original = toggle.iconSprite->color();
    // Listed at the scene's start, before anyone was spawned.
    EXPECT_THAT(Kick().m_TizmoId, IsEmpty());

    PeerWithPlayer(5);
    toggle.ToggleMenu();
    EXPECT_TRUE(toggle.isShown);
    EXPECT_TRUE(toggle.popupView->activeSelf());
    EXPECT_EQ(toggle.iconSprite->color(), toggle.menuOpenColor);
    EXPECT_THAT(Kick().m_TizmoId, ElementsAre(kAdmin, 5));
    EXPECT_THAT(Kick().m_Dropdown->options(), ElementsAre("user 900", "user 5"));

    PeerWithPlayer(6);
    toggle.ToggleMenu();
    Run(1.5);
    EXPECT_FALSE(toggle.isShown);
    EXPECT_FALSE(toggle.popupView->activeSelf());
    EXPECT_EQ(toggle.iconSprite->color(), original);
    EXPECT_THAT(Kick().m_TizmoId, ElementsAre(kAdmin, 5));

    toggle.ToggleMenu();
    EXPECT_THAT(Kick().m_TizmoId, ElementsAre(kAdmin, 5, 6));
    EXPECT_EQ(Kick().m_Counter->text(), "3");
}

// KickByTizmoId sends the forced leave to the room's player that claims the
// id, and to no one else.
TEST_F(AdminToolsTest, KickByTizmoIdReachesOnlyThePlayerWithThatId) {
    ASSERT_NO_FATAL_FAILURE(SignInWith(kAdmin, std::vector<std::int32_t>{kAdmin}));
    ASSERT_NO_FATAL_FAILURE(Enter());
    ScriptedPeer& target = PeerWithPlayer(5);
    ScriptedPeer& other = PeerWithPlayer(6);
    Kick().KickByTizmoId(5);
    Run(0.1);
    EXPECT_TRUE(ForcedToLeave(target));
    EXPECT_FALSE(ForcedToLeave(other));
}

// ---- the ban check

struct BanCase {
    const char* name;
    std::vector<Reply> replies;  // the first passes' answers in place of the service's
    bool removedInFirstPass;
    std::string error;  // in the error the first pass logs; "" for none
};

void PrintTo(const BanCase& c, std::ostream* os) {
    *os << c.name;
}

class BanCheckTest : public AdminToolsTest, public ::testing::WithParamInterface<BanCase> {};

// A banned user's device in the admin master's room: a pass that gets an
// answer removes it (forced leave, connection closed) and no one else; a pass
// without a usable answer fails with an error, and so does one whose answer
// names a banned id the room's map lacks, leaving the rest of that answer;
// the next pass asks again and removes it.
TEST_P(BanCheckTest, ABannedPeerIsRemovedByThePassThatGetsAnAnswer) {
    const BanCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(SignInWith(kAdmin, std::vector<std::int32_t>{kAdmin}));
    ScriptedPeer& banned = PeerInRoom(kBanned);
    ScriptedPeer& other = PeerInRoom(43);
    ASSERT_NO_FATAL_FAILURE(Enter());
    Spawn(banned);
    Spawn(other);
    ASSERT_NO_FATAL_FAILURE(BecomeMaster());
    local->AnswerBanStatus(c.replies);
    const int errors = log->Count(LogLevel::Error);

    ASSERT_NO_FATAL_FAILURE(RunPasses(1));
    EXPECT_THAT(BanQuestions(), ElementsAre("[43,900,901]"));
    EXPECT_EQ(ForcedToLeave(banned), c.removedInFirstPass);
    EXPECT_EQ(Disconnected(banned), c.removedInFirstPass);
    if (c.error.empty()) {
        EXPECT_EQ(log->Count(LogLevel::Error), errors);
    } else {
        EXPECT_TRUE(ErrorMentions(c.error)) << c.error;
    }

    ASSERT_NO_FATAL_FAILURE(RunPasses(1));
    EXPECT_EQ(BanQuestions().size(), 2u);
    EXPECT_TRUE(ForcedToLeave(banned));
    EXPECT_TRUE(Disconnected(banned));
    EXPECT_TRUE(log->Has(LogLevel::Info, "KickUsers " + std::to_string(kBanned)));
    EXPECT_FALSE(ForcedToLeave(other));
    EXPECT_TRUE(other.client().InRoom());
    EXPECT_EQ(WorldRoom().GetPlayer(Actor(banned)), nullptr);
}

const std::string kUnknownBannedFirst = R"({"status":[{"user_id":777,"is_banned":true,"is_approved":true},)"
                                        R"({"user_id":901,"is_banned":true,"is_approved":false}]})";
const std::string kUnknownNotBannedFirst = R"({"status":[{"user_id":777,"is_banned":false,"is_approved":true},)"
                                           R"({"user_id":901,"is_banned":true,"is_approved":false}]})";

INSTANTIATE_TEST_SUITE_P(
    Answers, BanCheckTest,
    ::testing::Values(BanCase{"TheServicesAnswer", {}, true, ""},
                      BanCase{"AnUnbannedIdTheRoomLacksIsOnlyLogged", {Reply{200, kUnknownNotBannedFirst}}, true, ""},
                      BanCase{"ABannedIdTheRoomLacksEndsThePass",
                              {Reply{200, kUnknownBannedFirst}},
                              false,
                              "KickUsers: user 777 of the answer is not in the room"},
                      BanCase{"ARefusal", {Reply{503, R"({"error":"busy"})"}}, false, "KickUsers: "},
                      BanCase{"AnUnreadableAnswer",
                              {Reply{200, "not json"}},
                              false,
                              "KickUsers: no ban status in the user service's answer"},
                      BanCase{"AnAnswerWithoutItsList",
                              {Reply{200, "{}"}},
                              false,
                              "KickUsers: no ban status in the user service's answer"}),
    [](const ::testing::TestParamInfo<BanCase>& row) { return std::string(row.param.name); });

// An admin who is not the master client rebuilds the map every pass but
// never asks the moderation endpoint.
TEST_F(AdminToolsTest, ANonMasterAdminNeverAsks) {
    ASSERT_NO_FATAL_FAILURE(SignInWith(kAdmin, std::vector<std::int32_t>{kAdmin}));
    ScriptedPeer& banned = PeerInRoom(kBanned);
    ASSERT_NO_FATAL_FAILURE(Enter());
    Spawn(banned);
    ASSERT_FALSE(World().IsMasterClient());

    ASSERT_NO_FATAL_FAILURE(RunPasses(3));
    EXPECT_THAT(BanQuestions(), IsEmpty());
    EXPECT_FALSE(ForcedToLeave(banned));
    const AdminAPI& api = *AdminAPI::Instance();
    EXPECT_EQ(api.userToActorNum,
              (std::map<std::int64_t, int>{{kAdmin, World().LocalPlayer().ActorNumber()}, {kBanned, Actor(banned)}}));
    EXPECT_EQ(api.PCMs.size(), 2u);
}

// The loop ends with its component: no question after it is gone.
TEST_F(AdminToolsTest, TheBanCheckEndsWithItsComponent) {
    ASSERT_NO_FATAL_FAILURE(SignInWith(kAdmin, std::vector<std::int32_t>{kAdmin}));
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(RunPasses(1));
    const int waits = log->CountOf("KickUsers");
    engine::Destroy(&AdminAPI::Instance()->gameObject());
    RunSettled(3 * AdminAPI::kPassInterval);
    EXPECT_EQ(BanQuestions().size(), 1u);
    EXPECT_EQ(log->CountOf("KickUsers"), waits);
}

// ---- the world kicked

struct KickedCase {
    const char* name;
    std::vector<std::int32_t> admins;
    bool goesHome;
};

void PrintTo(const KickedCase& c, std::ostream* os) {
    *os << c.name;
}

class KickedWorldTest : public AdminToolsTest, public ::testing::WithParamInterface<KickedCase> {};

// The master client's device sends the world the forced leave as the kick
// tool does: from an admin the world leaves and goes home, from anyone else
// it stays.
TEST_P(KickedWorldTest, TheWorldKickedByAnAdminMasterGoesHome) {
    const KickedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(SignInWith(42, c.admins));
    // The router, as the start scene leaves it, takes the world home.
    engine::DontDestroyOnLoad(
        engine::GameObject::Create("SceneLoadManager").AddComponent<SceneLoadManager>().gameObject());
    ScriptedPeer& master = PeerInRoom(7);
    ASSERT_NO_FATAL_FAILURE(Enter());
    Spawn(master);
    ASSERT_TRUE(master.client().IsMasterClient());

    ASSERT_TRUE(master.RpcTo(master.playerViewId(), "ForceToLeaveRPC", World().LocalPlayer().ActorNumber(), {}));
    Run(0.5);

    EXPECT_EQ(World().InRoom(), !c.goesHome);
    const std::vector<std::string> calls = HostCalls();
    EXPECT_EQ(std::ranges::count(calls, "playerDidLeaveGame()"), c.goesHome ? 1 : 0);
    if (c.goesHome) {
        EXPECT_THAT(calls.back(), HasSubstr("HOMEISLAND"));
    } else {
        EXPECT_THAT(calls, Not(Contains(HasSubstr("nextScene"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Kickers, KickedWorldTest,
                         ::testing::Values(KickedCase{"AdminMaster", {7}, true},
                                           KickedCase{"NonAdminMaster", {9}, false}),
                         [](const ::testing::TestParamInfo<KickedCase>& row) { return std::string(row.param.name); });

}  // namespace
