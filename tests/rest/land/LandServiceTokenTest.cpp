/*
 * Runs the land API client end to end with a token obtained through TokenManager, while the token,
 * user and land services share one loopback server. SetUp registers the routes, starts the server,
 * points the base URLs at it and loads the data, because the last two steps need the server's
 * address. A test sets its Firebase token first, then asks the fixture for a configuration, then
 * makes land calls with it. One test follows a known user through a save and a read; the other
 * shows that an unknown user still gets a configuration but is refused with 401.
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
#include "rest/land/ZdNftLandApi.h"
#include "services/LocalLandService.h"
#include "services/LocalServices.h"
#include "services/LocalUserService.h"
#include "support/ApiFailures.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using namespace Com::Nortaq::ZDClient;
using ::testing::ElementsAre;
using testsupport::Failed;

constexpr std::chrono::seconds kBound{10};

// The land service reached the way the lands subsystem reaches it: an
// endpoint made per call from the token manager's configuration for the NFT
// service, with the token, user and land services on one loopback server,
// seeded from the shipped files.
class LandServiceTokenTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const std::vector<localservices::Route>& routes : {services.Routes(), users.Routes(), lands.Routes()}) {
            for (const localservices::Route& route : routes) server.Route(route.method, route.pattern, route.handler);
        }
        server.Start();
        // Both addresses get the loopback URL, so the configuration leads here whichever of the
        // two is picked.
        ApiBaseUrlManager::ProdBaseUrl() = server.Url();
        ApiBaseUrlManager::DevBaseUrl() = server.Url();
        ASSERT_TRUE(localservices::LoadUsers(WORLD_DATA_DIR "/users.json", server.Url(), users));
        ASSERT_TRUE(localservices::LoadLands(WORLD_DATA_DIR "/lands.json", server.Url(), lands));
        // Ties this Firebase token to user 42, the owner id used in the land calls below.
        services.AddFirebaseUser("firebase-ann", 42);
    }

    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }

    // Returns null when the task has faulted or is still unfinished after 200 steps, so callers
    // assert the pointer before using it.
    TokenManager::ConfigurationPtr LandConfiguration() {
        TokenManager& tokens = engine::GameObject::Create("Tokens").AddComponent<TokenManager>();
        engine::Task<TokenManager::ConfigurationPtr> task = tokens.GetApiConfiguration(NortaqService::NFT);
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) RunFixedStepsSettled(1);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() && !task.IsFaulted() ? task.Result() : nullptr;
    }

    template <typename T>
    T Finished(engine::Task<T>& task) {
        EXPECT_TRUE(task.Wait(kBound));
        return task.Result();
    }

    // The order of these members matters: users is built from services and lands from both, and
    // destruction runs the other way round.
    localservices::LocalServices services;
    localservices::LocalUserService users{services};
    localservices::LocalLandService lands{services, users};
    testsupport::LoopbackServer server;
};

TEST_F(LandServiceTokenTest, TheOwnerSavesABanListAndReadsTheNamesBack) {
    TokenManager::SetFirebaseToken("firebase-ann");
    TokenManager::ConfigurationPtr configuration = LandConfiguration();
    ASSERT_TRUE(configuration);
    // One token was issued, so IssuedTokens()[0] below is the one the configuration must carry.
    ASSERT_EQ(services.IssuedTokens().size(), 1u);

    // The settings save sends the entries with their ids only.
    const Model::ZDNftLandSettings edited(
        4201, 42, "Ann's Rooftop", true, false, "rooftop", "k tile@3x",
        std::vector<Model::ZDBannedUser>{Model::ZDBannedUser(901), Model::ZDBannedUser(900)},
        std::vector<Model::ZDGuestUser>{Model::ZDGuestUser(43)});
    engine::Task<std::optional<Model::ZDNftLandSettings>> saved =
        Api::ZdNftLandApi(configuration).UpdateNftLandsSettingsAsync(edited);
    ASSERT_TRUE(Finished(saved));
    EXPECT_EQ(server.Received().back().target, "/nft-api/zd-nft/land/settings/update");
    EXPECT_THAT(server.Received().back().HeaderValues("Authorization"),
                ElementsAre("Token-V2 " + services.IssuedTokens()[0].token));

    engine::Task<std::optional<Model::ZDNftLandSettings>> read =
        Api::ZdNftLandApi(configuration).GetNftLandsSettingsAsync(42, 4201);
    std::optional<Model::ZDNftLandSettings> settings = Finished(read);
    ASSERT_TRUE(settings && settings->BannedUsers && settings->GuestList);
    std::vector<std::string> banned;
    for (const Model::ZDBannedUser& user : *settings->BannedUsers) banned.push_back(user.UserName.value_or("?"));
    // The save sent 901 before 900 with ids alone; the read returns their names in that same
    // order.
    EXPECT_EQ(banned, (std::vector<std::string>{"Rex", "Mara"}));
    ASSERT_EQ(settings->GuestList->size(), 1u);
    EXPECT_EQ(settings->GuestList->front().UserName, "Ben");
    EXPECT_EQ(settings->GuestList->front().UserImage, server.Url("/pictures/ben.png"));
}

TEST_F(LandServiceTokenTest, WithoutAServiceTokenTheLandServiceRefuses) {
    TokenManager::SetFirebaseToken("firebase-stranger");
    TokenManager::ConfigurationPtr configuration = LandConfiguration();
    // A Firebase token without a user does not fail here; the refusal comes with the land call
    // itself.
    ASSERT_TRUE(configuration);

    engine::Task<std::optional<Model::ZDNftLandSettings>> read =
        Api::ZdNftLandApi(configuration).GetNftLandsSettingsAsync(42, 4201);
    const Client::ApiException refused = Failed(read);
    EXPECT_EQ(refused.ErrorCode(), 401);
    EXPECT_EQ(refused.Message(), R"(Error calling GetNftLandsSettings: {"error":"Unauthorized"})");
}

}  // namespace
