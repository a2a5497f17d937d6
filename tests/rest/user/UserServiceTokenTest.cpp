/*
 * Runs user-service calls end to end with a configuration obtained from the token manager. A test
 * sets a Firebase token, lets the manager exchange it at the local token service, and passes the
 * resulting configuration to endpoint objects whose async calls reach the local user service on
 * the same server. The tests then compare the replies with the users and settings stored in the
 * local services, and look at the headers received and the logs recorded. A token unknown to the
 * token service leads to a 401 for the calls tried.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ApiBaseUrlManager.h"
#include "app/NortaqService.h"
#include "app/TokenManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Task.h"
#include "rest/user/ZDUserLogApi.h"
#include "rest/user/ZDUserModerationApi.h"
#include "rest/user/ZdUtilityApi.h"
#include "rest/user/ZdVersionApi.h"
#include "services/LocalServices.h"
#include "services/LocalUserService.h"
#include "support/ApiFailures.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using namespace Com::Nortaq::ZDClient;
using localservices::UserLogKind;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using testsupport::Failed;

// The longest a test waits for one task, not a delay: a task that finishes sooner is not held up.
constexpr std::chrono::seconds kBound{10};

// The user service reached the way game code reaches it: through the token
// manager's configuration for the user service, with the token service and
// the user service on one loopback server.
class UserServiceTokenTest : public testsupport::EngineTest {
protected:
    // Both sets of routes are added before the server starts, and the base addresses are set
    // before a test can ask for a configuration.
    void SetUp() override {
        EngineTest::SetUp();
        for (const localservices::Route& route : services.Routes())
            server.Route(route.method, route.pattern, route.handler);
        for (const localservices::Route& route : users.Routes())
            server.Route(route.method, route.pattern, route.handler);
        server.Start();
        // Production and development both point at the loopback server, so the tests do not depend
        // on which of the two the token manager picks.
        ApiBaseUrlManager::ProdBaseUrl() = server.Url();
        ApiBaseUrlManager::DevBaseUrl() = server.Url();
        // Ties the Firebase token to id 5, the same id that ann gets among the users below.
        services.AddFirebaseUser("firebase-ann", 5);

        const auto add = [this](std::int64_t id, const char* name, const char* code, bool approved, bool banned) {
            localservices::UserRecord user;
            user.id = id;
            user.firstName = name;
            user.userName = name;
            user.userCode = code;
            user.approved = approved;
            user.banned = banned;
            users.AddUser(user);
        };
        // The two users have opposite flags, so a reply that mixed up approved and banned, or the
        // two users, would not match.
        add(5, "ann", "1234", true, false);
        add(9, "bo", "0009", false, true);
    }

    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }

    // The user service's configuration, once the token manager has it.
    TokenManager::ConfigurationPtr UserConfiguration() {
        TokenManager& tokens = engine::GameObject::Create("Tokens").AddComponent<TokenManager>();
        engine::Task<TokenManager::ConfigurationPtr> task = tokens.GetApiConfiguration(NortaqService::User);
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) RunFixedStepsSettled(1);
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() && !task.IsFaulted() ? task.Result() : nullptr;
    }

    // Blocks until the task is done, without stepping the engine. The task is taken by non-const
    // reference, which a temporary cannot bind to, so callers keep it in a named variable.
    template <typename T>
    T Finished(engine::Task<T>& task) {
        EXPECT_TRUE(task.Wait(kBound));
        return task.Result();
    }

    // Members are built in this order and destroyed in reverse: users needs services to exist
    // already, and server goes first, before the two objects whose handlers it was given.
    localservices::LocalServices services;
    localservices::LocalUserService users{services};
    testsupport::LoopbackServer server;
};

TEST_F(UserServiceTokenTest, TheTokenManagersConfigurationIsAnsweredAsItsUser) {
    TokenManager::SetFirebaseToken("firebase-ann");
    TokenManager::ConfigurationPtr configuration = UserConfiguration();
    ASSERT_TRUE(configuration);
    // Exactly one token must have been issued, which also makes the index 0 below valid.
    ASSERT_THAT(services.IssuedTokens(), SizeIs(1));
    const std::string authorization = "Token-V2 " + services.IssuedTokens()[0].token;

    // The endpoint object is a temporary, gone by the time the task is waited for, so the pending
    // call must not depend on it.
    engine::Task<std::optional<Model::ZDBanStatusResponse>> status =
        Api::ZDUserModerationApi(configuration).GetUserBanStatusAsync(std::vector<std::int64_t>{5, 9});
    std::optional<Model::ZDBanStatusResponse> reply = Finished(status);
    ASSERT_TRUE(reply);
    // The items take id, banned, approved, the reverse of the flag order in SetUp: bo, added with
    // approved false and banned true, comes back as (9, true, false).
    EXPECT_EQ(reply->Status, (std::vector<Model::ZDBanStatusItem>{Model::ZDBanStatusItem(5, false, true),
                                                                  Model::ZDBanStatusItem(9, true, false)}));
    // The last request is the ban status call only because that call has finished and no other has
    // been started; the token request came earlier.
    const testsupport::ReceivedRequest asked = server.Received().back();
    EXPECT_EQ(asked.target, "/user-api/zd-user/moderation/user-ban-status");
    // ElementsAre with one value also rejects a header that was sent twice.
    EXPECT_THAT(asked.HeaderValues("Authorization"), ElementsAre(authorization));
    EXPECT_THAT(asked.HeaderValues("X-Device-Type"), ElementsAre("lumo"));
    EXPECT_THAT(asked.HeaderValues("X-Photo-Type"), ElementsAre("cdn"));

    // Game code makes a new endpoint object for each log.
    engine::Task<std::optional<Model::ZDGenericResponse>> joined =
        Api::ZDUserLogApi(configuration)
            .LogPhotonRoomJoinEventAsync(Model::PhotonRoomLog("lobby", std::vector<std::string>{"5", "9"}, 5));
    // Waiting here, before the leave event is sent, fixes the order of the two log entries checked
    // below.
    EXPECT_TRUE(Finished(joined));
    engine::Task<std::optional<Model::ZDGenericResponse>> left =
        Api::ZDUserLogApi(configuration)
            .LogPhotonRoomLeaveEventAsync(Model::PhotonRoomLog("lobby", std::vector<std::string>{"9"}, 5));
    EXPECT_TRUE(Finished(left));

    const std::vector<localservices::UserLog> logs = users.Logs();
    ASSERT_THAT(logs, SizeIs(2));
    EXPECT_EQ(logs[0].kind, UserLogKind::RoomJoin);
    EXPECT_EQ(logs[0].caller, 5);
    // The text is compared whole, so key order counts too; the players go out as strings and the
    // user id as a number.
    EXPECT_EQ(logs[0].text, R"({"room_name":"lobby","players":["5","9"],"user_id":5})");
    EXPECT_EQ(logs[1].kind, UserLogKind::RoomLeave);
    EXPECT_EQ(logs[1].caller, 5);
    EXPECT_EQ(logs[1].text, R"({"room_name":"lobby","players":["9"],"user_id":5})");
}

TEST_F(UserServiceTokenTest, FlagsAndVersionAreAnsweredAsTheServiceIsSet) {
    localservices::UserServiceSettings settings;
    settings.featureFlags.zendriaEnabled = false;
    settings.featureFlags.appleLoginEnabled = true;
    settings.appVersion.ios = "2.0.1";
    // The settings must be in place before the calls below, since the replies are built from them.
    users.UseSettings(settings);
    TokenManager::SetFirebaseToken("firebase-ann");
    TokenManager::ConfigurationPtr configuration = UserConfiguration();
    ASSERT_TRUE(configuration);

    engine::Task<std::optional<Model::ZDFeatureFlags>> flags = Api::ZdUtilityApi(configuration).GetFeatureFlagsAsync();
    // The second place is zendria, switched off above. Apart from it and Apple login, the values
    // are the defaults of the settings.
    EXPECT_EQ(Finished(flags), Model::ZDFeatureFlags(true, false, true, false, true));
    engine::Task<std::optional<Model::ZDAppVersion>> version = Api::ZdVersionApi(configuration).GetAppVersionAsync();
    // Only ios was changed, so the Android version is still the default 1.0.0.
    EXPECT_EQ(Finished(version), Model::ZDAppVersion("1.0.0", "2.0.1"));
    EXPECT_THAT(server.Received().back().HeaderValues("X-Device-Type"), ElementsAre("lumo"));
}

TEST_F(UserServiceTokenTest, WithoutAServiceTokenTheUserServiceRefusesEveryCall) {
    // The token service knows no such user: the configuration carries no token.
    TokenManager::SetFirebaseToken("firebase-stranger");
    TokenManager::ConfigurationPtr configuration = UserConfiguration();
    // A refused token exchange still gives a configuration, so the failures below come from the
    // user service's answers and not from a null pointer.
    ASSERT_TRUE(configuration);
    EXPECT_THAT(services.IssuedTokens(), IsEmpty());

    engine::Task<std::optional<Model::ZDBanStatusResponse>> status =
        Api::ZDUserModerationApi(configuration).GetUserBanStatusAsync(std::vector<std::int64_t>{5});
    EXPECT_EQ(Failed(status).ErrorCode(), 401);
    engine::Task<std::optional<Model::ZDGenericResponse>> joined =
        Api::ZDUserLogApi(configuration)
            .LogPhotonRoomJoinEventAsync(Model::PhotonRoomLog("lobby", std::vector<std::string>{}, 5));
    const Client::ApiException refused = Failed(joined);
    EXPECT_EQ(refused.ErrorCode(), 401);
    // The operation name in the message lacks the Async suffix, and the service's body follows it
    // unchanged.
    EXPECT_EQ(refused.Message(), R"(Error calling LogPhotonRoomJoinEvent: {"error":"Unauthorized"})");
    // The refused join event must leave no trace: a 401 sent after recording it would pass the
    // checks above but fail here.
    EXPECT_THAT(users.Logs(), IsEmpty());
    engine::Task<std::optional<Model::ZDFeatureFlags>> flags = Api::ZdUtilityApi(configuration).GetFeatureFlagsAsync();
    EXPECT_EQ(Failed(flags).ErrorCode(), 401);
    engine::Task<std::optional<Model::ZDAppVersion>> version = Api::ZdVersionApi(configuration).GetAppVersionAsync();
    // Even the version, which takes no user id, is refused without a token.
    EXPECT_EQ(Failed(version).Message(), R"(Error calling GetAppVersion: {"error":"Unauthorized"})");
}

}  // namespace
