#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/Messenger.h"
#include "app/SceneInformationManager.h"
#include "input/CameraPanning.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/realtime/Room.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Hop.h"
#include "rooms/Pellmoor_Network.h"
#include "support/HopRoomFixture.h"
#include "support/SoundRecorder.h"
#include "support/StandInRecorders.h"
#include "world/SitPoint.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using localservices::ScriptedPeer;
using realtime::Value;
using ::testing::Contains;
using ::testing::IsEmpty;
using testsupport::Calls;
using testsupport::SeatAt;

// The pair world's players on seats, seen from the world and from scripted
// peers in the same room.
class SeatsInRoomTest : public testsupport::HopRoomTest {
protected:
    static int Actor(ScriptedPeer& peer) { return peer.client().LocalPlayer().ActorNumber(); }

    // The seat a device's room gives the player of that actor number.
    static std::optional<std::string> SeatSeenBy(ScriptedPeer& peer, int actor) {
        const realtime::Player* player = peer.client().CurrentRoom()->GetPlayer(actor);
        return player != nullptr ? SeatOf(*player) : std::nullopt;
    }

    // A peer's own call for its player: a seat's uid, or none to stand up.
    static void PeerHopToSeat(ScriptedPeer& peer, const Player_Controller_Mobile& player,
                              const std::optional<std::string>& uid) {
        peer.Rpc(ViewOf(player), "HopToSeatRPC", realtime::RpcTarget::AllViaServer, {uid ? Value(*uid) : Value()});
    }

    void Frame() { Frames(1.0 / 60, false); }

    static Vector3 CameraAt() { return engine::Camera::main()->transform().position(); }

    // What this device broadcasts of seats: true seated, false stood up.
    struct SeatBroadcasts {
        std::vector<bool> heard;
        void Heard(bool seated) { heard.push_back(seated); }
    };
};

// A peer joining after the world's player sat learns the seat from the
// world player's "s"; its own calls seat and unseat its player on the world,
// a taken seat excepted, and each change is broadcast here.
TEST_F(SeatsInRoomTest, ALateJoinerReadsTheSeatsFromThePlayersAndItsOwnCallsSeatItHere) {
    SitPoint& mine = SeatAt({40, 44, 0}, {40, 42, 0}, "Mine");
    SitPoint& free = SeatAt({44, 44, 0}, {44, 42, 0}, "Free");
    Run(0.1);
    Hop(*own).HopToSeat(&mine);
    Run(1);
    ASSERT_EQ(Hop(*own).GetSitPoint(), &mine);

    SeatBroadcasts broadcasts;
    Messenger::AddListener("PLAYER_HOP_TO_SEAT", &broadcasts, &SeatBroadcasts::Heard);
    ScriptedPeer& late = Peer("44");
    Player_Controller_Mobile* lates = PeerPlayer(late, {46, 40}, "44");
    ASSERT_NE(lates, nullptr);
    const int ownActor = World().LocalPlayer().ActorNumber();
    EXPECT_EQ(late.SeenPlayerSeat(43), std::optional<std::string>(mine.uid()));
    EXPECT_EQ(SeatSeenBy(late, ownActor), std::optional<std::string>(mine.uid()));

    // The taken seat: refused where it is seen taken, and no hop.
    PeerHopToSeat(late, *lates, mine.uid());
    Run(1);
    EXPECT_EQ(SitPoint::GetActorFromUID(mine.uid()), ownActor);
    EXPECT_EQ(Hop(*lates).GetSitPoint(), nullptr);
    EXPECT_EQ(At(*lates), Vector3(46, 40, 0));
    EXPECT_THAT(broadcasts.heard, IsEmpty());

    PeerHopToSeat(late, *lates, free.uid());
    Run(1);
    EXPECT_EQ(SitPoint::GetActorFromUID(free.uid()), Actor(late));
    EXPECT_EQ(Hop(*lates).GetSitPoint(), &free);
    EXPECT_EQ(At(*lates), Vector3(44, 44, 0));
    // The world's write of the peer's "s" reached the peer.
    EXPECT_EQ(SeatOf(late.client().LocalPlayer()), std::optional<std::string>(free.uid()));
    EXPECT_EQ(broadcasts.heard, (std::vector<bool>{true}));

    PeerHopToSeat(late, *lates, std::nullopt);
    Run(1);
    EXPECT_EQ(SitPoint::GetActorFromUID(free.uid()), -1);
    EXPECT_EQ(Hop(*lates).GetSitPoint(), nullptr);
    EXPECT_EQ(At(*lates), Vector3(44, 42, 0));
    EXPECT_EQ(SeatOf(late.client().LocalPlayer()), std::nullopt);
    EXPECT_EQ(broadcasts.heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(Hop(*own).GetSitPoint(), &mine);
    Messenger::RemoveListener("PLAYER_HOP_TO_SEAT", &broadcasts, &SeatBroadcasts::Heard);
}

// Three devices ask for one free seat: the request the server relays first
// seats its player, and every device's room records that player and no
// other on the seat.
TEST_F(SeatsInRoomTest, TheServersOrderSettlesARaceForASeatOnEveryDevice) {
    ScriptedPeer& first = Peer("44");
    Player_Controller_Mobile* firsts = PeerPlayer(first, {38, 40}, "44");
    ScriptedPeer& second = Peer("45");
    Player_Controller_Mobile* seconds = PeerPlayer(second, {42, 40}, "45");
    ASSERT_NE(firsts, nullptr);
    ASSERT_NE(seconds, nullptr);
    SitPoint& seat = SeatAt({40, 44, 0}, {40, 42, 0});
    Run(0.1);

    // The devices: 0 the world, 1 and 2 the peers.
    struct Device {
        Player_Controller_Mobile* player;
        ScriptedPeer* peer;
        Vector2 home;
    };
    const std::vector<Device> devices = {
        {own, nullptr, {40, 40}}, {firsts, &first, {38, 40}}, {seconds, &second, {42, 40}}};
    auto actorOf = [&](const Device& device) {
        return device.peer != nullptr ? Actor(*device.peer) : World().LocalPlayer().ActorNumber();
    };
    struct Row {
        const char* name;
        std::vector<int> order;
    };
    const std::vector<Row> rows = {
        {"the world relayed first", {0, 1, 2}},
        {"the first peer relayed first", {1, 0, 2}},
        {"the second peer relayed first", {2, 1, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int index : row.order) {
            const Device& device = devices[index];
            if (device.peer == nullptr) {
                Hop(*own).HopToSeat(&seat);
            } else {
                PeerHopToSeat(*device.peer, *device.player, seat.uid());
                device.peer->Pump();
            }
        }
        Run(1);
        const Device& winner = devices[row.order.front()];
        EXPECT_EQ(SitPoint::GetActorFromUID(seat.uid()), actorOf(winner));
        for (const Device& device : devices) {
            const bool won = &device == &winner;
            const std::optional<std::string> expected = won ? std::optional<std::string>(seat.uid()) : std::nullopt;
            EXPECT_EQ(Hop(*device.player).GetSitPoint(), won ? &seat : nullptr) << "device " << actorOf(device);
            EXPECT_EQ(At(*device.player) == Vector3(40, 44, 0), won) << "device " << actorOf(device);
            EXPECT_EQ(SeatOf(*WorldRoom().GetPlayer(actorOf(device))), expected) << "device " << actorOf(device);
            for (const Device& viewer : devices) {
                if (viewer.peer == nullptr) continue;
                EXPECT_EQ(SeatSeenBy(*viewer.peer, actorOf(device)), expected)
                    << "device " << actorOf(device) << " seen by " << actorOf(viewer);
            }
        }

        if (winner.peer == nullptr) {
            Hop(*own).HopToSeat(nullptr);
        } else {
            PeerHopToSeat(*winner.peer, *winner.player, std::nullopt);
        }
        Run(1);
        ASSERT_EQ(SitPoint::GetActorFromUID(seat.uid()), -1);
        for (const Device& device : devices) Place(*device.player, device.home);
        Run(0.2);
    }
}

// Seats under a private voice room: the own player joins it on sitting and
// leaves it on standing up or moving on to another seat; in a land through
// the land's coordinator, elsewhere through the room itself; never in a
// voice space, and never for another player's seat.
TEST_F(SeatsInRoomTest, TheOwnPlayersSeatJoinsAndLeavesTheVoiceRoomAboveIt) {
    GameObject& loungeA = GameObject::Create("LoungeA");
    auto& roomA = loungeA.AddComponent<testsupport::PrivateRoomRecorder>();
    GameObject& row = GameObject::Create("Row", &loungeA.transform());
    SitPoint& a = SeatAt({40, 44, 0}, {40, 42, 0}, "SeatA", &row.transform());
    GameObject& loungeB = GameObject::Create("LoungeB");
    auto& roomB = loungeB.AddComponent<testsupport::PrivateRoomRecorder>();
    SitPoint& b = SeatAt({44, 44, 0}, {44, 42, 0}, "SeatB", &loungeB.transform());
    auto& zone = GameObject::Create("NftLandAgoraPrivateZone").AddComponent<testsupport::PrivateZoneRecorder>();
    ScriptedPeer& peer = Peer("44");
    Player_Controller_Mobile* peers = PeerPlayer(peer, {46, 40}, "44");
    ASSERT_NE(peers, nullptr);
    Run(0.1);

    const std::string joinA = std::string("Connecting to private room for seat: ") + a.uid();
    const std::string joinB = std::string("Connecting to private room for seat: ") + b.uid();
    const std::string leaveA = std::string("Disconnecting from private room for sitting_on: ") + a.uid();
    const std::string leaveB = std::string("Disconnecting from private room for sitting_on: ") + b.uid();
    const Calls byRoom = {"ConnectToAgoraPrivateRoom()", "DisconnectFromAgoraPrivateRoom()"};
    const Calls byZone = {"JoinPrivateRoom(LoungeA)", "LeavePrivateRoom()", "JoinPrivateRoom(LoungeB)",
                          "LeavePrivateRoom()"};
    struct Row {
        const char* name;
        TizmoRoomType type;
        const char* sceneName;
        bool ownPlayer;
        Calls roomA, roomB, zone;
        std::vector<std::string> lines;
    };
    const std::vector<Row> rows = {
        {"outside lands, through the rooms",
         TizmoRoomType::Dating,
         "Pellmoor information",
         true,
         byRoom,
         byRoom,
         {},
         {joinA, leaveA, joinB, leaveB}},
        {"in a land, through its coordinator",
         TizmoRoomType::NftLand,
         "nftland information",
         true,
         {},
         {},
         byZone,
         {joinA, joinB}},
        {"a land's name in capitals",
         TizmoRoomType::NftLand,
         "Island of NFT Holders",
         true,
         {},
         {},
         byZone,
         {joinA, joinB}},
        {"never in a voice space", TizmoRoomType::JubbChat, "Pellmoor information", true, {}, {}, {}, {}},
        {"never in a voice space in a land", TizmoRoomType::JubbChat, "NftLand information", true, {}, {}, {}, {}},
        {"another player's seat", TizmoRoomType::Dating, "Pellmoor information", false, {}, {}, {}, {}},
        {"another player's seat in a land", TizmoRoomType::NftLand, "NftLand information", false, {}, {}, {}, {}},
    };
    for (const Row& rowCase : rows) {
        SCOPED_TRACE(rowCase.name);
        Pellmoor_Network::Instance()->roomType = rowCase.type;
        SceneInformationManager::Instance()->sceneInformation.name = rowCase.sceneName;
        roomA.calls.clear();
        roomB.calls.clear();
        zone.calls.clear();
        const std::size_t mark = log->entries().size();

        // Onto A, over to B, up.
        for (SitPoint* seat : {&a, &b, static_cast<SitPoint*>(nullptr)}) {
            if (rowCase.ownPlayer) {
                Hop(*own).HopToSeat(seat);
            } else {
                PeerHopToSeat(peer, *peers, seat != nullptr ? std::optional<std::string>(seat->uid()) : std::nullopt);
            }
            Run(1);
            Player_Controller_Mobile& sitter = rowCase.ownPlayer ? *own : *peers;
            ASSERT_EQ(Hop(sitter).GetSitPoint(), seat);
        }
        EXPECT_EQ(roomA.calls, rowCase.roomA);
        EXPECT_EQ(roomB.calls, rowCase.roomB);
        EXPECT_EQ(zone.calls, rowCase.zone);
        std::vector<std::string> lines;
        for (std::size_t i = mark; i < log->entries().size(); ++i) {
            const std::string& entry = log->entries()[i].second;
            if (entry.find("private room for") != std::string::npos) lines.push_back(entry);
        }
        EXPECT_EQ(lines, rowCase.lines);
    }
}

// The pair world's east bench has a lookout seat: seated there, the camera
// pans a twentieth of the way per frame to the seat's own point (1, 2) and
// zooms to 1.25; after standing up it eases back over a second of frames,
// the zoom returning to 1 at depth -10, then follows the player again.
TEST_F(SeatsInRoomTest, OnTheLookoutSeatTheCameraPansToItsPointAndEasesBackAfterStandingUp) {
    SitPoint* seat = SitPoint::ByUidOrNull("200,350");
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->gameObject().name(), "BenchEast right");
    const Vector2 target = seat->GetCameraOffsetWorld();
    EXPECT_NEAR(target.x, 3, 1e-5f);
    EXPECT_NEAR(target.y, 5.5f, 1e-5f);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* panning = camera->gameObject().GetComponent<CameraPanning>();
    ASSERT_NE(panning, nullptr);
    ASSERT_TRUE(panning->enabled());
    ASSERT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    const float size = panning->_orthographicSizeOriginal;
    ASSERT_GT(size, 0);
    Place(*own, {3, 2});
    Run(2);

    Hop(*own).HopToSeat(seat);
    for (int i = 0; i < 30 && Hop(*own).GetSitPoint() != seat; ++i) Frame();
    ASSERT_EQ(Hop(*own).GetSitPoint(), seat);
    const Vector3 panned = CameraAt();
    const float zoomPanned = panning->zoom;
    EXPECT_EQ(panned.z, -10);
    Run(20.0 / 60);
    const float remains = std::pow(0.95f, 20);
    EXPECT_NEAR(CameraAt().x, 3 + (panned.x - 3) * remains, 1e-4f);
    EXPECT_NEAR(CameraAt().y, 5.5f + (panned.y - 5.5f) * remains, 1e-4f);
    EXPECT_EQ(CameraAt().z, -10);
    EXPECT_NEAR(panning->zoom, 1.25f + (zoomPanned - 1.25f) * remains, 1e-5f);
    Run(4);
    EXPECT_NEAR(CameraAt().x, 3, 1e-3f);
    EXPECT_NEAR(CameraAt().y, 5.5f, 1e-3f);
    EXPECT_NEAR(panning->zoom, 1.25f, 1e-4f);
    EXPECT_NEAR(camera->orthographicSize(), size / panning->zoom, 1e-4f);
    EXPECT_EQ(panning->_smoothCooldown, 1);

    // Up: the easing amount starts at 1 (k 0.05) and loses 0.02 a frame.
    Hop(*own).HopToSeat(nullptr);
    Vector3 before = CameraAt();
    float zoomBefore = panning->zoom;
    for (int i = 0; i < 30 && Hop(*own).GetSitPoint() != nullptr; ++i) {
        before = CameraAt();
        zoomBefore = panning->zoom;
        Frame();
    }
    ASSERT_EQ(Hop(*own).GetSitPoint(), nullptr);
    auto expectEased = [&](float k, const char* frame) {
        const Vector3 player = At(*own);
        EXPECT_NEAR(CameraAt().x, before.x + k * (player.x - before.x), 1e-4f) << frame;
        EXPECT_NEAR(CameraAt().y, before.y + k * (player.y - before.y), 1e-4f) << frame;
        EXPECT_EQ(CameraAt().z, -10) << frame;
        EXPECT_NEAR(panning->zoom, zoomBefore + k * (1 - zoomBefore), 1e-5f) << frame;
    };
    expectEased(0.05f, "the first frame off the seat");
    EXPECT_NEAR(panning->_smoothCooldown, 0.98f, 1e-5f);
    for (int i = 0; i < 24; ++i) Frame();
    EXPECT_NEAR(panning->_smoothCooldown, 0.5f, 1e-5f);
    before = CameraAt();
    zoomBefore = panning->zoom;
    Frame();
    expectEased(0.525f, "the frame at half the amount");

    Run(1);
    EXPECT_EQ(panning->_smoothCooldown, 0);
    EXPECT_EQ(At(*own), seat->returnPoint());
    EXPECT_NEAR(panning->zoom, 1, 1e-5f);
    EXPECT_NEAR(camera->orthographicSize(), size, 1e-4f);
    EXPECT_NEAR(CameraAt().x, 2, 1e-3f);
    EXPECT_NEAR(CameraAt().y, 2.5f, 1e-3f);
    EXPECT_NEAR(CameraAt().z, -10, 1e-3f);

    // Plainly following again: a fifth of the way to ten behind the player.
    Place(*own, {4, 2});
    Run(0.1);
    before = CameraAt();
    Frame();
    const Vector3 player = At(*own);
    EXPECT_NEAR(CameraAt().x, before.x + 0.2f * (player.x - before.x), 1e-4f);
    EXPECT_NEAR(CameraAt().y, before.y + 0.2f * (player.y - before.y), 1e-4f);
    EXPECT_NEAR(CameraAt().z, before.z + 0.2f * (player.z - 10 - before.z), 1e-4f);
}

// A finger on the sky hops the own player: its hop runs, the hop sound
// plays, and the other devices are told.
TEST_F(SeatsInRoomTest, ATapOnTheSkyHopsTheOwnPlayerForEveryone) {
    ScriptedPeer& watcher = Peer("44");
    watcher.JoinByName("plaza");
    Run(2);
    ASSERT_TRUE(watcher.client().InRoom());
    testsupport::SoundRecorder sounds;
    const Vector3 above = engine::Camera::main()->WorldToScreenPoint(At(*own) + Vector3{1, 3, 0});

    engine::InputDevice::FingerDown(0, {above.x, above.y});
    Frame();
    engine::InputDevice::FingerUp(0);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_GT(Hop(*own).hopProgress, 0);
    EXPECT_THAT(sounds.TakeLines(), Contains("hop started"));
    const std::string from = std::string(" on ") + std::to_string(ViewOf(*own)) + " from #" +
                             std::to_string(World().LocalPlayer().ActorNumber());
    int heard = 0;
    for (const std::string& line : watcher.heard()) {
        if (line.starts_with("rpc HopInPlaceRPC ") && line.ends_with(from)) ++heard;
    }
    EXPECT_EQ(heard, 1);
}

}  // namespace
