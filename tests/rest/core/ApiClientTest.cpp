#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Exceptions.h"
#include "rest/core/ApiClient.h"
#include "rest/core/Configuration.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/TestPet.h"

namespace {

using namespace Com::Nortaq::ZDClient::Client;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using testsupport::Pet;
using testsupport::PetKind;

constexpr std::chrono::seconds kBound{10};

void Answer(httplib::Response& res, int status, const std::string& body, const std::string& type) {
    res.status = status;
    res.set_content(body, type);
}

class ApiClientTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.Route("GET", "/pets/.*", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex);
            Answer(res, status, body, mediaType);
            for (const auto& [name, value] : extraHeaders) res.headers.emplace(name, value);
        });
        for (const char* verb : {"POST", "PUT", "PATCH", "DELETE", "OPTIONS"}) {
            server.Route(verb, "/pets/.*", [](const httplib::Request& req, httplib::Response& res) {
                Answer(res, 200, R"({"id":1})", "application/json");
                std::string names;
                for (const auto& file : req.files) {
                    names += file.first + "=" + file.second.filename + ":" + file.second.content + ";";
                }
                res.set_header("X-Files", names);
            });
        }
    }

    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }

    std::shared_ptr<Configuration> ConfigurationWith(std::map<std::string, std::string> headers = {}) {
        auto configuration = std::make_shared<Configuration>();
        configuration->SetBasePath(server.Url());
        configuration->SetDefaultHeaders(std::move(headers));
        return configuration;
    }

    testsupport::ReceivedRequest LastReceived() const {
        auto received = server.Received();
        return received.empty() ? testsupport::ReceivedRequest{} : received.back();
    }

    // Positions of the named headers in the order they arrived.
    static std::vector<std::string> HeaderNames(const testsupport::ReceivedRequest& request,
                                                const std::vector<std::string>& wanted) {
        std::vector<std::string> names;
        for (const auto& [name, value] : request.headers) {
            for (const std::string& w : wanted) {
                if (http::SameHeaderName(name, w)) names.push_back(w);
            }
        }
        return names;
    }

    testsupport::LoopbackServer server;
    std::mutex mutex;
    int status = 200;
    std::string body = R"({"id":7,"pet_name":"Rex","kind":"dog"})";
    std::string mediaType = "application/json";
    std::vector<std::pair<std::string, std::string>> extraHeaders;
};

TEST_F(ApiClientTest, SendsDefaultHeadersBeforeTheCallsOwnHeaders) {
    server.Start();
    ApiClient client(server.Url());
    RequestOptions options;
    options.HeaderParameters.Add("Accept", std::string("application/json"));

    client.Get<Pet>("/pets/7", options, ConfigurationWith({{"Authorization", "Token abc"}}));

    auto received = LastReceived();
    EXPECT_THAT(HeaderNames(received, {"Authorization", "Accept"}), ElementsAre("Authorization", "Accept"));
    EXPECT_THAT(received.HeaderValues("Authorization"), ElementsAre("Token abc"));
}

TEST_F(ApiClientTest, RepeatsAQueryNameForEachOfItsValuesInOrder) {
    server.Start();
    ApiClient client(server.Url());
    RequestOptions options;
    options.QueryParameters.Add(ClientUtils::ParameterToMultiMap("multi", "id", std::vector<int>{4, 5}));
    options.QueryParameters.Add("tokenType", ClientUtils::ParameterToString(PetKind::CAT));

    client.Get<Pet>("/pets/list", options, ConfigurationWith());

    EXPECT_EQ(LastReceived().target, "/pets/list?id=4&id=5&tokenType=CAT");
}

TEST_F(ApiClientTest, PathAndQueryValuesCannotChangeTheAddress) {
    server.Start();
    ApiClient client(server.Url());
    RequestOptions options;
    options.PathParameters["userId"] = "../admin?drop=1";
    options.QueryParameters.Add("name", std::string("a&b=c #x"));

    client.Get<Pet>("/pets/{userId}", options, ConfigurationWith());

    auto received = LastReceived();
    EXPECT_EQ(received.target, "/pets/..%2Fadmin%3Fdrop%3D1?name=a%26b%3Dc%20%23x");
    EXPECT_THAT(received.query, ElementsAre(Pair("name", "a&b=c #x")));
}

TEST_F(ApiClientTest, SendsAnObjectAsJsonAndAStreamAsRawBytes) {
    struct Case {
        const char* name;
        std::optional<RequestData> data;
        std::optional<std::string> contentType;
        std::string wantBody;
        std::string wantType;
    };
    const std::string bytes("\x89PNG\0\x01", 6);
    std::vector<Case> cases = {
        {"object", RequestData(Pet{7, "Rex", PetKind::CAT}), std::nullopt, R"({"id":7,"pet_name":"Rex","kind":"cat"})",
         "application/json"},
        {"object whatever the header says", RequestData(Pet{1, std::nullopt, std::nullopt}), "text/plain",
         R"({"id":1})", "application/json"},
        {"stream", RequestData(std::make_shared<MemoryStream>(bytes)), std::nullopt, bytes, "application/octet-stream"},
        {"stream with its type", RequestData(std::make_shared<MemoryStream>(bytes)), "image/png", bytes, "image/png"},
    };
    server.Start();
    ApiClient client(server.Url());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestOptions options;
        options.Data = c.data;
        if (c.contentType) options.HeaderParameters.Add("Content-Type", *c.contentType);

        client.Post<Pet>("/pets/new", options, ConfigurationWith());

        auto received = LastReceived();
        EXPECT_EQ(received.body, c.wantBody);
        EXPECT_THAT(received.HeaderValues("Content-Type"), ElementsAre(c.wantType));
    }
}

// An operation without a body offers no content type, so nothing may add
// one on the way (libcurl would call an empty POST a form).
TEST_F(ApiClientTest, APostWithoutDataSendsNoBodyAndNoContentType) {
    server.Start();
    ApiClient client(server.Url());
    RequestOptions options;
    options.HeaderParameters.Add("Accept", std::string("application/json"));

    client.Post<Pet>("/pets/mark", options, ConfigurationWith());

    auto received = LastReceived();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, "");
    EXPECT_THAT(received.HeaderValues("Content-Type"), ::testing::IsEmpty());
    EXPECT_THAT(received.HeaderValues("Content-Length"), ElementsAre("0"));
    EXPECT_THAT(received.HeaderValues("Accept"), ElementsAre("application/json"));
}

TEST_F(ApiClientTest, SendsEachVerbAsItsMethod) {
    server.Start();
    ApiClient client(server.Url());
    RequestOptions options;
    auto configuration = ConfigurationWith();

    client.Post<Pet>("/pets/1", options, configuration);
    client.Put<Pet>("/pets/1", options, configuration);
    client.Patch<Pet>("/pets/1", options, configuration);
    client.Delete<Pet>("/pets/1", options, configuration);
    client.Options<Pet>("/pets/1", options, configuration);
    client.Head<Pet>("/pets/1", options, configuration);
    client.Get<Pet>("/pets/1", options, configuration);

    std::vector<std::string> methods;
    for (const auto& request : server.Received()) methods.push_back(request.method);
    EXPECT_THAT(methods, ElementsAre("POST", "PUT", "PATCH", "DELETE", "OPTIONS", "HEAD", "GET"));
}

TEST_F(ApiClientTest, UploadsFilesAsMultipartParts) {
    server.Start();
    std::filesystem::path photo = std::filesystem::path(dataFolder()) / "photo.png";
    std::ofstream(photo) << "png bytes";
    ApiClient client(server.Url());
    RequestOptions options;
    options.FileParameters.Add("upload", std::shared_ptr<Stream>(std::make_shared<FileStream>(photo)));
    options.FileParameters.Add("note", std::shared_ptr<Stream>(std::make_shared<MemoryStream>(std::string("hi"))));

    ApiResponse<Pet> response = client.Post<Pet>("/pets/upload", options, ConfigurationWith());

    ASSERT_TRUE(response.Headers());
    EXPECT_THAT((*response.Headers())["X-Files"],
                ElementsAre("note=no_file_name_provided:hi;upload=photo.png:png bytes;"));
}

TEST_F(ApiClientTest, ChoosesTheReaderByTheRepliesMediaType) {
    struct Case {
        std::string mediaType;
        bool decoded;
    };
    const std::vector<Case> cases = {
        {"application/json", true}, {"application/json; charset=utf-8", true},
        {"APPLICATION/JSON", true}, {"text/json", true},
        {"text/javascript", true},  {"application/vnd.pet+json", true},
        {"text/plain", false},      {"application/xml", false},
    };
    server.Start();
    ApiClient client(server.Url());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mediaType);
        mediaType = c.mediaType;

        ApiResponse<Pet> response = client.Get<Pet>("/pets/7", RequestOptions{}, ConfigurationWith());

        EXPECT_EQ(response.StatusCode(), 200);
        EXPECT_EQ(response.RawContent(), body);
        EXPECT_EQ(response.Data().has_value(), c.decoded);
        EXPECT_EQ(response.ErrorText().has_value(), !c.decoded);
        if (c.decoded) {
            EXPECT_EQ(response.Data()->Name, "Rex");
        }
    }
}

TEST_F(ApiClientTest, ATextResultIsTheBodyWhateverItsMediaType) {
    server.Start();
    ApiClient client(server.Url());
    for (const char* type : {"text/plain", "application/json"}) {
        mediaType = type;
        ApiResponse<std::string> response = client.Get<std::string>("/pets/7", RequestOptions{}, ConfigurationWith());
        EXPECT_EQ(response.Data(), body) << type;
    }
}

// The executor raises nothing for an answer: every row comes back as a
// response for the endpoint's exception factory to judge.
TEST_F(ApiClientTest, ReturnsEveryOutcomeAsAResponse) {
    server.Start();
    ApiClient client(server.Url());

    status = 404;
    body = R"({"error":"no such pet"})";
    ApiResponse<Pet> missing = client.Get<Pet>("/pets/9", RequestOptions{}, ConfigurationWith());
    EXPECT_EQ(missing.StatusCode(), 404);
    EXPECT_EQ(missing.RawContent(), body);

    status = 200;
    body = R"({"pet_name":"Rex"})";
    ApiResponse<Pet> unreadable = client.Get<Pet>("/pets/9", RequestOptions{}, ConfigurationWith());
    EXPECT_EQ(unreadable.StatusCode(), 200);
    EXPECT_FALSE(unreadable.Data());
    EXPECT_EQ(unreadable.ErrorText(), json::Read<Pet>(body).error());

    auto refused = std::make_shared<Configuration>();
    ApiClient nowhere(testsupport::LoopbackServer::RefusingUrl());
    ApiResponse<Pet> unanswered = nowhere.Get<Pet>("/pets/9", RequestOptions{}, refused);
    EXPECT_EQ(unanswered.StatusCode(), 0);
    EXPECT_FALSE(unanswered.Data());
    ASSERT_TRUE(unanswered.ErrorText());
    EXPECT_FALSE(unanswered.ErrorText()->empty());
}

TEST_F(ApiClientTest, AnEmptyBodyIsNoResultAndNoError) {
    server.Start();
    ApiClient client(server.Url());
    body.clear();

    ApiResponse<Pet> response = client.Get<Pet>("/pets/7", RequestOptions{}, ConfigurationWith());

    EXPECT_EQ(response.StatusCode(), 200);
    EXPECT_FALSE(response.Data());
    EXPECT_FALSE(response.ErrorText());
}

TEST_F(ApiClientTest, EndsAnExchangeAtTheConfiguredTimeout) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    server.Route("GET", "/slow", [released](const httplib::Request&, httplib::Response& res) {
        released.wait_for(kBound);
        res.set_content("late", "text/plain");
    });
    server.Start();
    ApiClient client(server.Url());
    auto configuration = ConfigurationWith();
    configuration->SetTimeout(50);

    ApiResponse<std::string> response = client.Get<std::string>("/slow", RequestOptions{}, configuration);
    release.set_value();

    EXPECT_EQ(response.StatusCode(), 0);
    ASSERT_TRUE(response.ErrorText());
    EXPECT_THAT(*response.ErrorText(), HasSubstr("timed out"));
}

TEST_F(ApiClientTest, CarriesCookiesBothWays) {
    extraHeaders = {{"Set-Cookie", "session=s1; Path=/pets; HttpOnly"},
                    {"Set-Cookie", "theme=dark; Domain=example.org"}};
    server.Start();
    ApiClient client(server.Url());
    RequestOptions options;
    http::Cookie first;
    first.name = "a";
    first.value = "1";
    http::Cookie second = first;
    second.name = "b";
    second.value = "2";
    options.Cookies = {first, second};

    ApiResponse<Pet> response = client.Get<Pet>("/pets/7", options, ConfigurationWith());

    EXPECT_THAT(LastReceived().HeaderValues("Cookie"), ElementsAre("a=1; b=2"));
    ASSERT_TRUE(response.Cookies());
    ASSERT_EQ(response.Cookies()->size(), 2u);
    EXPECT_EQ((*response.Cookies())[0].name, "session");
    EXPECT_EQ((*response.Cookies())[0].path, "/pets");
    EXPECT_TRUE((*response.Cookies())[0].httpOnly);
    EXPECT_EQ((*response.Cookies())[1].domain, "example.org");
    EXPECT_THAT((*response.Headers())["Set-Cookie"], ::testing::SizeIs(2));
}

TEST_F(ApiClientTest, WithoutAConfigurationUsesTheDefaultsButItsOwnAddress) {
    server.Start();
    auto defaults = std::make_shared<GlobalConfiguration>();
    defaults->SetBasePath(testsupport::LoopbackServer::RefusingUrl());
    defaults->SetDefaultHeaders(StringMap{{"X-Default", "yes"}});
    GlobalConfiguration::SetInstance(defaults);
    ApiClient client(server.Url());

    ApiResponse<Pet> response = client.Get<Pet>("/pets/7", RequestOptions{});

    EXPECT_EQ(response.StatusCode(), 200);
    EXPECT_THAT(LastReceived().HeaderValues("X-Default"), ElementsAre("yes"));
}

TEST_F(ApiClientTest, RefusesInvalidArguments) {
    EXPECT_THROW(
        {
            try {
                ApiClient client(std::optional<std::string>(""));
            } catch (const engine::ArgumentException& error) {
                EXPECT_STREQ(error.what(), "basePath cannot be empty");
                throw;
            }
        },
        engine::ArgumentException);
    EXPECT_THROW(ApiClient(std::nullopt), engine::ArgumentException);

    ApiClient client("http://127.0.0.1:1");
    Configuration configuration;
    CustomJsonCodec codec(nullptr);
    RequestOptions options;
    std::string path = "/x";
    struct Case {
        const std::string* path;
        const RequestOptions* options;
        const IReadableConfiguration* configuration;
        const char* name;
    };
    for (const Case& c : {Case{nullptr, nullptr, nullptr, "path"}, Case{&path, nullptr, nullptr, "options"},
                          Case{&path, &options, nullptr, "configuration"}}) {
        try {
            (void)client.NewRequest(HttpMethod::Get, c.path, c.options, c.configuration, codec);
            ADD_FAILURE() << "no error for " << c.name;
        } catch (const engine::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), c.name);
        }
    }
    try {
        (void)ApiClient::Method(static_cast<HttpMethod>(7));
        ADD_FAILURE() << "no error for an unknown verb";
    } catch (const engine::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "method");
    }
}

// Records the thread of each hook.
class ThreadRecordingClient : public ApiClient {
public:
    using ApiClient::ApiClient;
    std::thread::id requestThread;
    std::thread::id responseThread;

protected:
    void OnRequestIntercept(const http::RestRequest& request) override {
        requestThread = std::this_thread::get_id();
        ApiClient::OnRequestIntercept(request);
    }
    void OnResponseIntercept(const http::RestRequest& request, const http::RestResponse& response) override {
        responseThread = std::this_thread::get_id();
        ApiClient::OnResponseIntercept(request, response);
    }
};

TEST_F(ApiClientTest, ANonBlockingCallCompletesOnTheWorkerWithoutTheFrameLoop) {
    server.Start();
    auto client = std::make_shared<ThreadRecordingClient>(server.Url());

    engine::Task<ApiResponse<Pet>> task = client->GetAsync<Pet>("/pets/7", RequestOptions{}, ConfigurationWith());

    EXPECT_EQ(client->requestThread, std::this_thread::get_id());
    // No frame runs: only the worker can complete the task.
    ASSERT_TRUE(task.Wait(kBound));
    EXPECT_NE(client->responseThread, std::this_thread::get_id());
    EXPECT_EQ(task.Result().StatusCode(), 200);
    EXPECT_EQ(task.Result().Data()->Id, 7);
}

TEST_F(ApiClientTest, ANonBlockingCallOutlivesTheLastReferenceToItsExecutor) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    server.Route("GET", "/held", [released](const httplib::Request&, httplib::Response& res) {
        released.wait_for(kBound);
        res.set_content(R"({"id":3})", "application/json");
    });
    server.Start();
    engine::Task<ApiResponse<Pet>> task;
    {
        auto client = std::make_shared<ApiClient>(server.Url());
        task = client->GetAsync<Pet>("/held", RequestOptions{}, ConfigurationWith());
    }
    release.set_value();

    ASSERT_TRUE(task.Wait(kBound));
    EXPECT_EQ(task.Result().Data()->Id, 3);
    EXPECT_TRUE(log->Has("<-- OK GET " + server.Url() + "/held\n\n{\"id\":3}"));
}

TEST_F(ApiClientTest, CancellingANonBlockingCallEndsItCancelled) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> arrived;
    server.Route("GET", "/held", [released, &arrived](const httplib::Request&, httplib::Response& res) {
        arrived.set_value();
        released.wait_for(kBound);
        res.set_content("late", "text/plain");
    });
    server.Start();
    auto client = std::make_shared<ApiClient>(server.Url());
    engine::CancellationTokenSource cancel;

    engine::Task<ApiResponse<std::string>> task =
        client->GetAsync<std::string>("/held", RequestOptions{}, ConfigurationWith(), cancel.Token());
    ASSERT_EQ(arrived.get_future().wait_for(kBound), std::future_status::ready);
    cancel.Cancel();

    ASSERT_TRUE(task.Wait(kBound));
    release.set_value();
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(ApiClientTest, ANonBlockingCallReportsAFailedExchangeAsAResponse) {
    auto client = std::make_shared<ApiClient>(testsupport::LoopbackServer::RefusingUrl());

    engine::Task<ApiResponse<Pet>> task = client->GetAsync<Pet>("/pets/7", RequestOptions{}, ConfigurationWith());

    ASSERT_TRUE(task.Wait(kBound));
    ASSERT_FALSE(task.IsFaulted());
    EXPECT_EQ(task.Result().StatusCode(), 0);
    EXPECT_TRUE(task.Result().ErrorText());
}

}  // namespace
