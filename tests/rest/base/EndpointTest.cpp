#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Exceptions.h"
#include "rest/base/ZDAgoraTokenApi.h"
#include "rest/base/ZDAssetsApi.h"
#include "rest/base/ZDExternalConfigApi.h"
#include "rest/base/ZDFirebaseTokenApi.h"
#include "rest/base/ZDTizmoTokenApi.h"
#include "services/LocalServices.h"
#include "support/ApiFailures.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using namespace Com::Nortaq::ZDClient;
using Client::ApiException;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Failed;
using testsupport::Raised;

constexpr std::chrono::seconds kBound{10};

// The endpoint classes against the local token, asset and configuration
// services on a loopback server; every request is checked as it arrived.
class EndpointTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const localservices::Route& route : services.Routes())
            server.Route(route.method, route.pattern, route.handler);
        server.Start();
        services.AddFirebaseUser("firebase-ann", 42);
        services.AddServiceToken("service-ann", 42);
        services.SetConfigurationToken("config-secret");
    }

    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }

    std::shared_ptr<Client::Configuration> Service(const std::string& prefix, const std::string& authorization) {
        auto configuration = std::make_shared<Client::Configuration>();
        configuration->SetBasePath(server.Url(prefix));
        configuration->SetDefaultHeaders(Client::StringMap{{"Authorization", authorization}});
        return configuration;
    }

    testsupport::ReceivedRequest Last() const {
        auto received = server.Received();
        return received.empty() ? testsupport::ReceivedRequest{} : received.back();
    }

    localservices::LocalServices services;
    testsupport::LoopbackServer server;
};

TEST_F(EndpointTest, ExchangesTheFirebaseTokenForAServiceToken) {
    Api::ZDTizmoTokenApi api(Service("/token-api", "Token firebase-ann"));

    std::optional<Model::TokenResponse> reply = api.GenerateTizmoToken();

    ASSERT_TRUE(reply && reply->Token);
    ASSERT_THAT(services.IssuedTokens(), ::testing::SizeIs(1));
    EXPECT_EQ(reply->Token, services.IssuedTokens()[0].token);
    auto request = Last();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/token-api/zd-token/tizmo");
    EXPECT_THAT(request.HeaderValues("Content-Type"), IsEmpty());
    EXPECT_THAT(request.HeaderValues("Accept"), ElementsAre("application/json"));
    EXPECT_THAT(request.HeaderValues("Authorization"), ElementsAre("Token firebase-ann"));
}

TEST_F(EndpointTest, SendsTheVoiceTokensQueryOnlyWhenGiven) {
    Api::ZDAgoraTokenApi api(Service("/token-api", "Token firebase-ann"));

    api.GenerateToken(42, std::nullopt, std::nullopt);
    EXPECT_EQ(Last().target, "/token-api/zd-token/agora/42");

    api.GenerateToken(42, Model::TokenType::RTC, "lobby 1&x=2");
    EXPECT_EQ(Last().target, "/token-api/zd-token/agora/42?tokenType=RTC&channelId=lobby%201%26x%3D2");

    Api::ZDFirebaseTokenApi firebase(Service("/token-api", "Token firebase-ann"));
    EXPECT_TRUE(firebase.GenerateFirebaseTokenWithHttpInfo(-7).StatusCode() > 0);
    EXPECT_EQ(Last().target, "/token-api/zd-token/firebase/-7");
}

TEST_F(EndpointTest, StoresAndReadsAUsersItemRecord) {
    Api::ZDAssetsApi api(Service("/asset-api", "Token service-ann"));

    std::optional<Model::ZDGenericResponse> stored = api.SetUserItems(Model::ZDSetItemsRequest(42, R"({"hat":3})"));

    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Status, "OK");
    auto request = Last();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/asset-api/zd-assets/setUserAssets");
    EXPECT_EQ(request.body, R"({"user_id":42,"assets":"{\"hat\":3}"})");
    EXPECT_THAT(request.HeaderValues("Content-Type"), ElementsAre("application/json"));
    EXPECT_THAT(request.HeaderValues("Accept"), ElementsAre("application/json"));

    std::optional<Model::ZDItemsResponse> items = api.GetItems(42);
    ASSERT_TRUE(items);
    EXPECT_EQ(*items, Model::ZDItemsResponse(42, R"({"hat":3})"));
    EXPECT_EQ(Last().target, "/asset-api/zd-assets/getUserAssets/42");
}

TEST_F(EndpointTest, PutsTheUserNameInThePathAndTheCodeInTheQuery) {
    services.AddUsername("ann b", "X1", 42);
    services.SetAssets(42, "{}");
    Api::ZDAssetsApi api(Service("/asset-api", "Token service-ann"));

    std::optional<Model::ZDItemsResponse> items = api.GetItemsByUsername("ann b", "X1");

    ASSERT_TRUE(items);
    EXPECT_EQ(items->UserId, 42);
    EXPECT_EQ(Last().target, "/asset-api/zd-assets/getUserAssetsByUsername/ann%20b?userCode=X1");
}

TEST_F(EndpointTest, AsksTheWebRpcLookupWithItsQueryAndBody) {
    Api::ZDAssetsApi api(Service("/asset-api", "Token service-ann"));

    std::optional<Model::ZDWebRPCResponse> reply =
        api.WebRpcGetItems("42", Model::ZDWebRpcRequest("app", "1.2", "eu", "42"));

    ASSERT_TRUE(reply);
    ASSERT_TRUE(reply->Data);
    EXPECT_EQ(reply->Data->UserId, 42);
    EXPECT_EQ(Last().target, "/asset-api/zd-assets/photon/webrpc/GetUserAssets?tizmoUserId=42");
    EXPECT_EQ(Last().body, R"({"AppId":"app","AppVersion":"1.2","Region":"eu","UserId":"42"})");
}

TEST_F(EndpointTest, AMissingRequiredParameterFailsBeforeAnythingIsSent) {
    Api::ZDAssetsApi assets(Service("/asset-api", "Token service-ann"));
    Api::ZDExternalConfigApi config(Service("/config-api", "Token-V2 config-secret"));
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[&] { assets.GetItemsByUsername(std::nullopt, std::nullopt); },
         "Missing required parameter 'username' when calling ZDAssetsApi->GetItemsByUsername"},
        {[&] { assets.GetItemsByUsernameWithHttpInfo("ann", std::nullopt); },
         "Missing required parameter 'userCode' when calling ZDAssetsApi->GetItemsByUsername"},
        {[&] { assets.SetUserItems(std::nullopt); },
         "Missing required parameter 'zDSetItemsRequest' when calling ZDAssetsApi->SetUserItems"},
        {[&] { assets.WebRpcGetItems(std::nullopt, std::nullopt); },
         "Missing required parameter 'tizmoUserId' when calling ZDAssetsApi->WebRpcGetItems"},
        {[&] { assets.WebRpcGetItemsWithHttpInfo("42", std::nullopt); },
         "Missing required parameter 'zDWebRpcRequest' when calling ZDAssetsApi->WebRpcGetItems"},
        {[&] { config.GetExternalConfigs(std::nullopt); },
         "Missing required parameter 'file' when calling ZDExternalConfigApi->GetExternalConfigs"},
    };
    for (const Case& c : cases) {
        ApiException error = Raised(c.call);
        EXPECT_EQ(error.ErrorCode(), 400);
        EXPECT_EQ(error.Message(), c.message);
        EXPECT_FALSE(error.ErrorContent());
    }
    EXPECT_THAT(server.Received(), IsEmpty());
}

TEST_F(EndpointTest, ANonBlockingCallWithAMissingParameterHasAlreadyFailed) {
    Api::ZDExternalConfigApi config(Service("/config-api", "Token-V2 config-secret"));
    Api::ZDAssetsApi assets(Service("/asset-api", "Token service-ann"));

    engine::Task<Client::ApiResponse<Api::ExternalConfigs>> file =
        config.GetExternalConfigsWithHttpInfoAsync(std::nullopt);
    engine::Task<std::optional<Model::ZDGenericResponse>> store = assets.SetUserItemsAsync(std::nullopt);

    EXPECT_TRUE(file.IsFaulted());
    EXPECT_EQ(Failed(file).Message(),
              "Missing required parameter 'file' when calling ZDExternalConfigApi->GetExternalConfigs");
    EXPECT_EQ(Failed(store).ErrorCode(), 400);
    EXPECT_THAT(server.Received(), IsEmpty());
}

TEST_F(EndpointTest, AnAnswerFrom400UpIsAnApiExceptionBothWays) {
    Api::ZDAssetsApi stranger(Service("/asset-api", "Token nobody"));
    ApiException refused = Raised([&] { stranger.SetUserItems(Model::ZDSetItemsRequest(42, "{}")); });
    EXPECT_EQ(refused.ErrorCode(), 401);
    EXPECT_EQ(refused.ErrorContent(), R"({"error":"Unauthorized"})");
    EXPECT_EQ(refused.Message(), R"(Error calling SetUserItems: {"error":"Unauthorized"})");
    ASSERT_TRUE(refused.Headers());
    EXPECT_THAT((*refused.Headers())["Content-Type"], ElementsAre("application/json"));

    Api::ZDExternalConfigApi config(Service("/config-api", "Token-V2 config-secret"));
    engine::Task<Client::ApiResponse<Api::ExternalConfigs>> missing =
        config.GetExternalConfigsWithHttpInfoAsync("nope.json");
    ApiException notFound = Failed(missing);
    EXPECT_EQ(notFound.ErrorCode(), 404);
    EXPECT_EQ(notFound.ErrorContent(), R"({"error":"No configuration file nope.json"})");
}

TEST_F(EndpointTest, ServesAConfigurationFileWithItsBodyAsSent) {
    const std::string body = R"({"minVersion":"1.2","flags":{"voice":true}, "list":[1,2]})";
    services.SetConfigFile("lumo-uprod.json", body);
    Api::ZDExternalConfigApi config(Service("/config-api", "Token-V2 config-secret"));

    engine::Task<Client::ApiResponse<Api::ExternalConfigs>> task =
        config.GetExternalConfigsWithHttpInfoAsync("lumo-uprod.json");

    ASSERT_TRUE(task.Wait(kBound));
    const Client::ApiResponse<Api::ExternalConfigs>& response = task.Result();
    EXPECT_EQ(response.StatusCode(), 200);
    EXPECT_EQ(response.RawContent(), body);
    ASSERT_TRUE(response.Data());
    EXPECT_EQ(response.Data()->at("minVersion"), "1.2");
    EXPECT_EQ(Last().target, "/config-api/v2/lumo-uprod.json");
    EXPECT_TRUE(Last().body.empty());
}

TEST_F(EndpointTest, NeitherAnUnreadableBodyNorNoAnswerRaisesAnything) {
    services.SetConfigFile("list.json", "[1,2]");
    Api::ZDExternalConfigApi config(Service("/config-api", "Token-V2 config-secret"));

    Client::ApiResponse<Api::ExternalConfigs> unreadable = config.GetExternalConfigsWithHttpInfo("list.json");
    EXPECT_EQ(unreadable.StatusCode(), 200);
    EXPECT_FALSE(unreadable.Data());
    EXPECT_EQ(unreadable.ErrorText(), "expected an object, found array");
    EXPECT_EQ(unreadable.RawContent(), "[1,2]");

    auto nowhere = std::make_shared<Client::Configuration>();
    nowhere->SetBasePath(testsupport::LoopbackServer::RefusingUrl());
    Api::ZDTizmoTokenApi token(nowhere);
    EXPECT_FALSE(token.GenerateTizmoToken());
    Client::ApiResponse<Model::TokenResponse> unanswered = token.GenerateTizmoTokenWithHttpInfo();
    EXPECT_EQ(unanswered.StatusCode(), 0);
    EXPECT_TRUE(unanswered.ErrorText());
}

TEST_F(EndpointTest, TheExceptionFactoryDecidesWhatFails) {
    Api::ZDAssetsApi api(Service("/asset-api", "Token nobody"));

    api.SetExceptionFactory({});
    EXPECT_EQ(api.GetItemsWithHttpInfo(42).StatusCode(), 401);

    api.SetExceptionFactory(Client::ExceptionFactory::Combine(Client::Configuration::DefaultExceptionFactory,
                                                              Client::Configuration::DefaultExceptionFactory));
    const std::size_t before = server.Received().size();
    try {
        api.GetItems(42);
        ADD_FAILURE() << "a combined factory was used";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Multicast delegate for ExceptionFactory is unsupported.");
    }
    EXPECT_EQ(server.Received().size(), before + 1);  // sent before the factory was read

    engine::Task<std::optional<Model::ZDItemsResponse>> task = api.GetItemsAsync(42);
    ASSERT_TRUE(task.Wait(kBound));
    EXPECT_THROW(task.Result(), engine::InvalidOperationException);
}

TEST_F(EndpointTest, ACancelledCallEndsCancelledWithoutTheFactory) {
    Api::ZDAssetsApi api(Service("/asset-api", "Token service-ann"));
    std::atomic<int> judged{0};
    api.SetExceptionFactory(Client::ExceptionFactory([&](const std::string&, const Client::IApiResponse&) {
        ++judged;
        return std::exception_ptr();
    }));
    engine::CancellationTokenSource cancel;
    cancel.Cancel();

    engine::Task<std::optional<Model::ZDItemsResponse>> task = api.GetItemsAsync(42, cancel.Token());

    ASSERT_TRUE(task.Wait(kBound));
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(judged, 0);
}

TEST_F(EndpointTest, ANonBlockingCallCompletesWithoutTheMainThread) {
    services.SetAssets(42, "{}");
    Api::ZDAssetsApi api(Service("/asset-api", "Token service-ann"));
    std::atomic<std::thread::id> judgedOn{};
    api.SetExceptionFactory(Client::ExceptionFactory([&](const std::string&, const Client::IApiResponse&) {
        judgedOn = std::this_thread::get_id();
        return std::exception_ptr();
    }));

    engine::Task<std::optional<Model::ZDItemsResponse>> task = api.GetItemsAsync(42);

    // No frame runs while waiting.
    ASSERT_TRUE(task.Wait(kBound));
    EXPECT_EQ(task.Result()->UserId, 42);
    EXPECT_NE(judgedOn.load(), std::this_thread::get_id());
}

TEST_F(EndpointTest, ConstructorsMergeOverTheDefaultsOrTakeWhatTheyAreGiven) {
    auto defaults = std::make_shared<Client::GlobalConfiguration>();
    defaults->SetBasePath(server.Url("/token-api"));
    defaults->SetDefaultHeaders(Client::StringMap{{"Authorization", "Token firebase-ann"}, {"X-Global", "1"}});
    Client::GlobalConfiguration::SetInstance(defaults);

    // Without arguments: the default address and headers.
    Api::ZDTizmoTokenApi plain;
    EXPECT_EQ(plain.GetBasePath(), server.Url("/token-api"));
    EXPECT_TRUE(plain.GenerateTizmoToken());
    EXPECT_THAT(Last().HeaderValues("X-Global"), ElementsAre("1"));

    // A caller's configuration wins per header, and is copied, not kept.
    auto own = Service("/token-api", "Basic wrong");
    Api::ZDTizmoTokenApi merged(own);
    own->SetDefaultHeaders(Client::StringMap{{"Authorization", "Token firebase-ann"}});
    EXPECT_EQ(Raised([&] { merged.GenerateTizmoToken(); }).ErrorCode(), 401);
    EXPECT_THAT(Last().HeaderValues("X-Global"), ElementsAre("1"));

    // Given executors and configuration are used as they are.
    auto executor = std::make_shared<Client::ApiClient>(server.Url("/token-api"));
    Api::ZDTizmoTokenApi given(executor, executor, Service("/token-api", "Token firebase-ann"));
    EXPECT_TRUE(given.GenerateTizmoToken());
    EXPECT_THAT(Last().HeaderValues("X-Global"), IsEmpty());
}

TEST_F(EndpointTest, ConstructorsRefuseAbsentArguments) {
    struct Case {
        std::function<void()> make;
        std::string parameter;
    };
    auto executor = std::make_shared<Client::ApiClient>(server.Url());
    const std::vector<Case> cases = {
        {[] { Api::ZDAssetsApi(std::shared_ptr<Client::Configuration>()); }, "configuration"},
        {[] { Api::ZDAssetsApi(nullptr, nullptr, nullptr); }, "client"},
        {[&] { Api::ZDAssetsApi(executor, nullptr, std::make_shared<Client::Configuration>()); }, "asyncClient"},
        {[&] { Api::ZDAssetsApi(executor, executor, nullptr); }, "configuration"},
    };
    for (const Case& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << "made without " << c.parameter;
        } catch (const engine::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), c.parameter);
        }
    }
    auto empty = std::make_shared<Client::Configuration>();
    empty->SetBasePath("");
    try {
        Api::ZDAgoraTokenApi api(empty);
        ADD_FAILURE() << "made on an empty base address";
    } catch (const engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "basePath cannot be empty");
    }
}

}  // namespace
