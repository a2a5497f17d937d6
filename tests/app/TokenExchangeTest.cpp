#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/ApiBaseUrlManager.h"
#include "app/DeploymentSettings.h"
#include "app/PlayerManager.h"
#include "app/TokenManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "rest/core/ApiException.h"
#include "services/LocalServices.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

constexpr std::chrono::seconds kBound{10};

// The token manager against the local token service; the "user" service
// address points at the same server.
class TokenExchangeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Ahead of the local service's own voice-token route.
        server.Route("GET", "/token-api/agora/.*", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(agoraBody, "application/json");
        });
        for (auto& route : services.Routes()) server.Route(route.method, route.pattern, route.handler);
        server.Start();
        ApiBaseUrlManager::ProdBaseUrl() = server.Url();
        ApiBaseUrlManager::DevBaseUrl() = server.Url();
        services.AddFirebaseUser("firebase-ann", 42);
    }

    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }

    TokenManager& Make() { return engine::GameObject::Create("Tokens").AddComponent<TokenManager>(); }

    // Runs settled fixed steps until the task completes.
    template <typename T>
    bool Settle(engine::Task<T>& task, int steps = 200) {
        for (int i = 0; i < steps && !task.IsCompleted(); ++i) RunFixedStepsSettled(1);
        return task.IsCompleted();
    }

    std::string AuthorizationOf(const TokenManager::ConfigurationPtr& configuration) const {
        const auto& headers = configuration->DefaultHeaders();
        auto found = headers ? headers->find("Authorization") : decltype(headers->end()){};
        return headers && found != headers->end() ? found->second : std::string();
    }

    int TokenCalls() const {
        int calls = 0;
        for (const auto& request : server.Received()) calls += request.path == "/token-api/zd-token/tizmo";
        return calls;
    }

    localservices::LocalServices services;
    testsupport::LoopbackServer server;
    std::string agoraBody = R"({"token":"voice-token","error":""})";
};

TEST_F(TokenExchangeTest, ExchangesOncePerLifetimeAndAsksTheHostNoMoreWhenATokenIsThere) {
    TokenManager::SetFirebaseToken("firebase-ann");
    TokenManager& tokens = Make();
    const int asked = log->CountOf("requesting new firebase token...");

    engine::Task<TokenManager::ConfigurationPtr> first = tokens.GetApiConfiguration(NortaqService::User);
    ASSERT_TRUE(Settle(first));
    engine::Task<TokenManager::ConfigurationPtr> second = tokens.GetApiConfiguration(NortaqService::NFT, true);
    ASSERT_TRUE(Settle(second));

    EXPECT_EQ(log->CountOf("requesting new firebase token..."), asked);
    EXPECT_EQ(TokenCalls(), 1);
    ASSERT_THAT(services.IssuedTokens(), SizeIs(1));
    const std::string expected = "Token-V2 " + services.IssuedTokens()[0].token;
    EXPECT_EQ(AuthorizationOf(first.Result()), expected);
    EXPECT_EQ(AuthorizationOf(second.Result()), expected);
    EXPECT_EQ(second.Result()->BasePath(), ApiBaseUrlManager::LocalBaseUrlStr() + "/nft-api");
    EXPECT_EQ(first.Result()->DefaultHeaders()->at("X-Device-Type"), "lumo");
    EXPECT_EQ(first.Result()->DefaultHeaders()->at("X-Photo-Type"), "cdn");
}

TEST_F(TokenExchangeTest, WithoutAnAnswerFromTheHostTheExchangeGoesOnAfter1000Ms) {
    TokenManager& tokens = Make();
    engine::Task<TokenManager::ConfigurationPtr> task = tokens.GetApiConfiguration(NortaqService::User);

    RunForSettled(0.9);
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(Settle(task, 20));

    EXPECT_TRUE(log->Has("Firebase Token Request Timeout"));
    // "Token " with an empty token: the token service refuses it.
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), Com::Nortaq::ZDClient::Client::ApiException);
    // "Token " and nothing (the server trims the blank).
    EXPECT_EQ(server.Received().back().HeaderValues("Authorization"), std::vector<std::string>{"Token"});

    // The host answers later: the next request exchanges with that token.
    TokenManager::SetFirebaseToken("firebase-ann");
    engine::Task<TokenManager::ConfigurationPtr> again = tokens.GetApiConfiguration(NortaqService::User);
    ASSERT_TRUE(Settle(again));
    EXPECT_THAT(AuthorizationOf(again.Result()), ::testing::StartsWith("Token-V2 tizmo-token-"));
}

TEST_F(TokenExchangeTest, TheHostsAnswerEndsTheWaitEarly) {
    TokenManager& tokens = Make();
    engine::Task<TokenManager::ConfigurationPtr> task = tokens.GetApiConfiguration(NortaqService::User);
    RunFixedStepsSettled(5);
    TokenManager::SetFirebaseToken("firebase-ann");

    ASSERT_TRUE(Settle(task));
    EXPECT_TRUE(log->Has("Firebase Token Request success"));
    EXPECT_THAT(AuthorizationOf(task.Result()), ::testing::StartsWith("Token-V2 "));
}

TEST_F(TokenExchangeTest, ADevelopmentRunSignsInWithTheBasicCredential) {
    engine::Application::SetDevelopmentRun(true);
    services.SetDevelopmentCredential(DeploymentSettings::Current().DevelopmentCredential, 7);
    TokenManager& tokens = Make();

    engine::Task<TokenManager::ConfigurationPtr> task = tokens.GetApiConfiguration(NortaqService::User);
    ASSERT_TRUE(Settle(task));

    EXPECT_TRUE(log->Has("New V2 Token fetched"));
    EXPECT_EQ(server.Received().back().HeaderValues("Authorization"),
              std::vector<std::string>{"Basic " + DeploymentSettings::Current().DevelopmentCredential});
    EXPECT_EQ(log->CountOf("requesting new firebase token..."), 0);
    engine::Application::SetDevelopmentRun(false);
}

TEST_F(TokenExchangeTest, AReplyWithoutATokenIsAFailureTriedAgainNextTime) {
    TokenManager::SetFirebaseToken("firebase-stranger");
    TokenManager& tokens = Make();

    engine::Task<TokenManager::ConfigurationPtr> task = tokens.GetApiConfiguration(NortaqService::User);
    ASSERT_TRUE(Settle(task));

    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "TokenManager: Invalid Firebase token"));
    EXPECT_EQ(AuthorizationOf(task.Result()), "");
    EXPECT_EQ(task.Result()->BasePath(), ApiBaseUrlManager::GetBaseUrl(NortaqService::User, false));
    EXPECT_FALSE(tokens.tizmoV2Token());

    engine::Task<TokenManager::ConfigurationPtr> again = tokens.GetApiConfiguration(NortaqService::User);
    ASSERT_TRUE(Settle(again));
    EXPECT_EQ(TokenCalls(), 2);
}

TEST_F(TokenExchangeTest, ACallerBlockingTheMainThreadIsNeverStuck) {
    TokenManager& tokens = Make();

    engine::Task<TokenManager::ConfigurationPtr> task = tokens.GetApiConfiguration(NortaqService::User);
    // No frame runs while the main thread waits: the wall-clock bound ends the
    // wait for the host.
    ASSERT_TRUE(task.Wait(kBound));
    EXPECT_TRUE(log->Has("Firebase Token Request Timeout"));
}

TEST_F(TokenExchangeTest, TheVoiceTokenIsFetchedWithTheChannelEscaped) {
    TokenManager::SetFirebaseToken("firebase-ann");
    TokenManager& tokens = Make();
    auto& player = engine::GameObject::Create("Player").AddComponent<PlayerManager>();
    player.voiceChatMode = PlayerManager::VoiceChatMode::Sandbox;
    int called = 0;

    tokens.StartRoutine(tokens.FetchAgoraToken("lobby 1&x=2", 42, [&] { ++called; }));
    RunFixedStepsSettled(4);

    EXPECT_EQ(tokens.agoraToken, "voice-token");
    EXPECT_EQ(called, 1);
    auto request = server.Received().back();
    EXPECT_EQ(request.target, "/token-api/agora/42?tokenType=RTC&channelId=lobby%201%26x%3D2");
    EXPECT_EQ(request.HeaderValues("Authorization"), std::vector<std::string>{"Basic firebase-ann"});

    agoraBody = "  ";
    tokens.StartRoutine(tokens.FetchAgoraToken("lobby", 42, [&] { ++called; }));
    RunFixedStepsSettled(4);
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "Issue retrieving Agora token for user 42"));
    EXPECT_EQ(tokens.agoraToken, "voice-token");
    EXPECT_EQ(called, 1);
}

}  // namespace
