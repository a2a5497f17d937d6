#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/ApiBaseUrlManager.h"
#include "app/TokenManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "rooms/PhotonAnalytics.h"
#include "rooms/TeamRoomJoin.h"
#include "scenes/SceneCatalog.h"
#include "scenes/Scenes.h"
#include "services/LocalServices.h"
#include "services/LocalUserService.h"
#include "support/LoopbackServer.h"
#include "support/RoomEntryFixture.h"

namespace {

using engine::LogLevel;
using localservices::UserLog;
using localservices::UserLogKind;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr const char* kJoinPath = "/user-api/zd-user/user-log/photon-join-event-info";
constexpr const char* kLeavePath = "/user-api/zd-user/user-log/photon-exit-event-info";

// The room scenes' join and leave logs, sent through the token manager's
// user-service configuration to the local token and user services on one
// loopback server; the world signs in as user 42.
class PhotonAnalyticsTest : public testsupport::RoomEntryTest {
protected:
    void SetUp() override {
        RoomEntryTest::SetUp();
        services = std::make_unique<localservices::LocalServices>();
        users = std::make_unique<localservices::LocalUserService>(*services);
        server = std::make_unique<testsupport::LoopbackServer>();
        services->AddFirebaseUser("firebase-42", 42);
        TokenManager::SetFirebaseToken("firebase-42");
        engine::GameObject& tokens = engine::GameObject::Create("TokenManager");
        tokens.AddComponent<TokenManager>();
        engine::DontDestroyOnLoad(tokens);
        SignIn(42);
    }

    void TearDown() override {
        // The scene's last leave report is sent and answered while the log
        // still listens: REST replies are logged on worker threads.
        engine::SceneManager::LoadScene(scenes::kEmpty);
        RunForSettled(0.1);
        server.reset();
        users.reset();
        services.reset();
        RoomEntryTest::TearDown();
    }

    // The token service, and the user service or, with failingLogs, log
    // routes that answer 500.
    void StartServices(bool failingLogs = false) {
        for (const localservices::Route& route : services->Routes())
            server->Route(route.method, route.pattern, route.handler);
        if (failingLogs) {
            server->Route("POST", "/user-api/zd-user/user-log/.*", [](const auto&, auto& res) {
                res.status = 500;
                res.set_content(R"({"error":"down for maintenance"})", "application/json");
            });
        } else {
            for (const localservices::Route& route : users->Routes())
                server->Route(route.method, route.pattern, route.handler);
        }
        server->Start();
        PointServicesAt(server->Url());
    }

    static void PointServicesAt(const std::string& host) {
        ApiBaseUrlManager::ProdBaseUrl() = host;
        ApiBaseUrlManager::DevBaseUrl() = host;
    }

    // The logs the user service recorded, once there are `count` of them.
    std::vector<UserLog> Logs(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (users->Logs().size() < count && std::chrono::steady_clock::now() < deadline) Run(1.0 / 60);
        return users->Logs();
    }

    // Requests that reached the path.
    int Requests(const std::string& path) const {
        int count = 0;
        for (const testsupport::ReceivedRequest& request : server->Received()) count += request.path == path ? 1 : 0;
        return count;
    }

    // Enters "plaza", where user 7 waits.
    void EnterWithPeer() {
        realtime::RoomOptions options = TeamRoomJoin::OpenRoomOptions(0);
        Peer("7").JoinByName("plaza", options);
        Run(0.5);
        ASSERT_TRUE(EnterHandedOver("plaza"));
    }

    // Made afresh for every case of a table.
    std::unique_ptr<localservices::LocalServices> services;
    std::unique_ptr<localservices::LocalUserService> users;
    std::unique_ptr<testsupport::LoopbackServer> server;
};

// A visit's join names the room and the players in actor order; leaving the
// room and then unloading the scene sends two leaves, both with the joined
// room's name and the players listed at that moment: none outside the room.
TEST_F(PhotonAnalyticsTest, AVisitReportsItsJoinAndTwoLeavesWithExactBodies) {
    StartServices();
    EnterWithPeer();
    std::vector<UserLog> logs = Logs(1);
    ASSERT_THAT(logs, SizeIs(1));
    EXPECT_EQ(logs[0].kind, UserLogKind::RoomJoin);
    EXPECT_EQ(logs[0].caller, 42);
    EXPECT_EQ(logs[0].text, R"({"room_name":"plaza","players":["7","42"],"user_id":42})");

    ASSERT_TRUE(World().LeaveRoom());
    logs = Logs(2);
    ASSERT_THAT(logs, SizeIs(2));
    EXPECT_EQ(logs[1].kind, UserLogKind::RoomLeave);
    EXPECT_EQ(logs[1].text, R"({"room_name":"plaza","players":[],"user_id":42})");

    engine::SceneManager::LoadScene(scenes::kEmpty);
    logs = Logs(3);
    ASSERT_THAT(logs, SizeIs(3));
    EXPECT_EQ(logs[2].kind, UserLogKind::RoomLeave);
    EXPECT_EQ(logs[2].text, R"({"room_name":"plaza","players":[],"user_id":42})");
    RunForSettled(1);
    EXPECT_THAT(users->Logs(), SizeIs(3));
}

// Destroyed before any join, the component reports a leave of the room "".
TEST_F(PhotonAnalyticsTest, ALeaveBeforeAnyJoinNamesNoRoom) {
    StartServices();
    engine::GameObject& holder = engine::GameObject::Create("PhotonAnalytics");
    holder.AddComponent<PhotonAnalytics>();
    engine::Destroy(&holder);
    const std::vector<UserLog> logs = Logs(1);
    ASSERT_THAT(logs, SizeIs(1));
    EXPECT_EQ(logs[0].kind, UserLogKind::RoomLeave);
    EXPECT_EQ(logs[0].text, R"({"room_name":"","players":[],"user_id":42})");
}

// A report that fails, at the configuration or at the request, ends without
// a word and is not sent again; the visit and the next report go on.
TEST_F(PhotonAnalyticsTest, AFailedReportIsDroppedSilently) {
    struct Row {
        const char* name;
        bool failingLogs;
        bool servicesDown;
        int requestsEach;
    };
    const std::vector<Row> rows = {
        {"the user service answers 500", true, false, 1},
        {"no service answers at all", false, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        StartServices(row.failingLogs);
        if (row.servicesDown) PointServicesAt(testsupport::LoopbackServer::RefusingUrl());
        const std::size_t logged = log->entries().size();

        ASSERT_TRUE(EnterHandedOver("plaza"));
        RunForSettled(1);
        ASSERT_TRUE(World().LeaveRoom());
        RunForSettled(1);
        Run(5);
        RunForSettled(1);

        EXPECT_EQ(Requests(kJoinPath), row.requestsEach);
        EXPECT_EQ(Requests(kLeavePath), row.requestsEach);
        EXPECT_THAT(users->Logs(), IsEmpty());
        std::vector<std::string> complaints;
        for (std::size_t i = logged; i < log->entries().size(); ++i) {
            const auto& [level, entry] = log->entries()[i];
            // The token manager reports a failed exchange itself.
            if (level != LogLevel::Info && !entry.starts_with("TokenManager: ")) complaints.push_back(entry);
        }
        EXPECT_THAT(complaints, IsEmpty());
    }
}

}  // namespace
