/*
 * Checks the text that HttpLogger writes for requests and responses, above all that authorization
 * headers, token values and signed address queries do not reach the log. Most tests build a
 * request or response by hand, call a static HttpLogger method and compare the entries collected
 * by the fixture's log. One test sends a real call through ApiClient to a loopback server, so the
 * logging is also seen where the client triggers it. Whole entries are compared, so a change of
 * layout shows up here as well as a leaked value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "rest/core/ApiClient.h"
#include "rest/core/Configuration.h"
#include "rest/core/HttpLogger.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/TestPet.h"

namespace {

using namespace Com::Nortaq::ZDClient::Client;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The base has a path of its own, so the tests also see that a request path is appended to it and
// does not replace it.
constexpr const char* kBase = "https://api.example.org/zd-assets-api";

class HttpLoggerTest : public testsupport::EngineTest {
protected:
    // Copies the texts in log order and drops the levels, so these tests do not depend on the
    // level an entry is written at.
    std::vector<std::string> Entries() const {
        std::vector<std::string> texts;
        for (const auto& [level, text] : log->entries()) texts.push_back(text);
        return texts;
    }
};

TEST_F(HttpLoggerTest, FormsTheRequestLineFromThePathAndQueryParameters) {
    http::RestRequest assets("/zd-assets/getUserAssets/{userId}", http::Method::Get);
    assets.AddUrlSegment("userId", "7");
    http::RestRequest query("/zd-token/agora/{userId}", http::Method::Delete);
    query.AddUrlSegment("userId", "42");
    query.AddQueryParameter("a", "1");
    // The header is added between the two query parameters to show that it does not get into the
    // request line or disturb their order.
    query.AddHeader("Accept", "application/json");
    query.AddQueryParameter("b", "2");

    // The braces stay around the filled-in value: {userId} becomes {7} in the logged line.
    EXPECT_EQ(HttpLogger::GetRequestUrl(kBase, assets), std::string("GET ") + kBase + "/zd-assets/getUserAssets/{7}");
    EXPECT_EQ(HttpLogger::GetRequestUrl(kBase, query), std::string("DELETE ") + kBase + "/zd-token/agora/{42}?a=1&b=2");
}

TEST_F(HttpLoggerTest, WritesTheRequestWithoutItsAuthorizationAndWithTokensMasked) {
    http::RestRequest request("/zd-token/tizmo", http::Method::Post);
    // The same secret is put in the header and in the body, as the two are handled differently:
    // the header is left out as a whole, the body member keeps its name and has its value masked.
    request.AddHeader("Authorization", "Token firebase-id-token");
    request.AddHeader("Accept", "application/json");
    request.AddHeader("X-Device-Id", "d1");
    request.AddJsonBody(R"({"firebaseToken":"firebase-id-token","name":"x"})");

    HttpLogger::LogRequest(kBase, request);

    // ElementsAre with one text also demands that the request is a single entry, with headers, a
    // blank line and the body inside it.
    EXPECT_THAT(Entries(), ElementsAre(std::string("--> POST ") + kBase +
                                       "/zd-token/tizmo\nAccept: application/json\nX-Device-Id: d1\n\n"
                                       "Body: {\"firebaseToken\":\"***\",\"name\":\"x\"}"));
}

TEST_F(HttpLoggerTest, WritesTheResponseByItsStatusName) {
    struct Case {
        int status;
        std::string body;
        std::string want;
    };
    // A status with a known name is written by that name, while 0 and 299 fall back to the number.
    // An empty body still leaves the blank line after the heading. The first row's raw string
    // holds real line breaks, equal to the \n\n of the others.
    const std::vector<Case> cases = {
        {200, R"({"token":"service-token","status":"ok"})", R"(<-- OK GET B/zd-token/tizmo

{"token":"***","status":"ok"})"},
        {404, "missing", "<-- NotFound GET B/zd-token/tizmo\n\nmissing"},
        {401, "", "<-- Unauthorized GET B/zd-token/tizmo\n\n"},
        {0, "", "<-- 0 GET B/zd-token/tizmo\n\n"},
        {299, "odd", "<-- 299 GET B/zd-token/tizmo\n\nodd"},
    };
    http::RestRequest request("/zd-token/tizmo", http::Method::Get);
    for (const Case& c : cases) {
        // The log keeps its entries between rows, so without this the second row would find two.
        log->Clear();
        http::RestResponse response;
        response.StatusCode = c.status;
        response.RawBytes = c.body;

        HttpLogger::LogResponse("B", request, response);

        EXPECT_THAT(Entries(), ElementsAre(c.want)) << c.status;
    }
}

TEST_F(HttpLoggerTest, MasksOnlyTheStringValuesOfTokenMembers) {
    struct Case {
        const char* body;
        const char* want;
    };
    // A member is masked if its name ends in token, in upper or lower case: accessToken and
    // idTOKEN are, tokenType and tokens are not. The escaped quote in a\"b does not end the value,
    // and blanks around the colon are kept. A null and the word token used as a value stay. A text
    // without its closing quote is masked to the end of the body.
    const Case cases[] = {
        {R"({"token":"abc"})", R"({"token":"***"})"},
        {R"({"data":{"accessToken" : "a\"b","idTOKEN":"c"}})", R"({"data":{"accessToken" : "***","idTOKEN":"***"}})"},
        {R"([{"token":"x"},{"tokenType":"rtc","tokens":"y"}])",
         R"([{"token":"***"},{"tokenType":"rtc","tokens":"y"}])"},
        {R"({"token":null,"note":"token"})", R"({"token":null,"note":"token"})"},
        {R"({"name":"token","value":"keep"})", R"({"name":"token","value":"keep"})"},
        {R"({"token":"unterminated)", R"({"token":"***")"},
        {"plain text", "plain text"},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpLogger::RedactTokens(c.body), c.want) << c.body;
}

// A signed address is an access key: in a "/signed-urls" reply each
// address's query, which carries the signature, is masked.
TEST_F(HttpLoggerTest, ASignedUrlsReplyIsWrittenWithTheAddressesQueriesMasked) {
    // The resource is part of the case because the path of the request decides whether address
    // queries are masked; the response does not carry it.
    struct Case {
        const char* resource;
        std::string body;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"/zd-user/signed-urls", R"({"a":"http://h/s/a?expires=9&signature=f00d","b/c":"http://h/s/b%2Fc?x=1"})",
         R"({"a":"http://h/s/a?***","b/c":"http://h/s/b%2Fc?***"})"},
        {"/zd-user/signed-urls", R"({"a": "http://h/s/a\u003fsignature=f00d", "b": "http://h/s/b"})",
         R"({"a":"http://h/s/a?***","b":"http://h/s/b"})"},
        {"/zd-user/signed-urls", R"({"token":"t","a":"x?y"})", R"({"token":"***","a":"x?***"})"},
        {"/zd-user/signed-urls", "{}", "{}"},
        {"/zd-user/signed-urls", R"(Bad gateway at http://h/s/a?signature=f00d)", "Bad gateway at http://h/s/a?***"},
        {"/zd-user/signed-urls", R"({"a":"http://h/s/a?signature=f00d)", R"({"a":"http://h/s/a?***)"},
        {"/zd-user/feature-flags", R"({"a":"x?y"})", R"({"a":"x?y"})"},
    };
    for (const Case& c : cases) {
        log->Clear();
        http::RestRequest request(c.resource, http::Method::Post);
        http::RestResponse response;
        response.StatusCode = 200;
        response.RawBytes = c.body;

        HttpLogger::LogResponse("B", request, response);

        EXPECT_THAT(Entries(), ElementsAre(std::string("<-- OK POST B") + c.resource + "\n\n" + c.want)) << c.body;
    }
}

TEST_F(HttpLoggerTest, ARealCallLeavesNoSecretInTheLog) {
    testsupport::LoopbackServer server;
    server.Route("GET", "/zd-token/tizmo", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"token":"service-token-123","status":"ok"})", "application/json");
    });
    server.Start();
    auto configuration = std::make_shared<Configuration>();
    // Authorization comes from the configuration's default headers here and not from the request
    // options, so the test covers headers that the client merges in itself.
    configuration->SetDefaultHeaders(StringMap{{"Authorization", "Token firebase-secret"}, {"X-Platform", "android"}});
    ApiClient client(server.Url());
    RequestOptions options;
    options.HeaderParameters.Add("Accept", std::string("application/json"));

    // The result is not needed; both entries have to be in the log by the time the call returns.
    client.Get<std::string>("/zd-token/tizmo", options, configuration);

    const std::string line = "GET " + server.Url() + "/zd-token/tizmo";
    // Default headers are written before those of the options, so X-Platform precedes Accept.
    EXPECT_THAT(Entries(), ElementsAre("--> " + line + "\nX-Platform: android\nAccept: application/json",
                                       "<-- OK " + line + "\n\n{\"token\":\"***\",\"status\":\"ok\"}"));
    // The exact match above already covers this, but these checks state the rule itself and keep
    // holding it if the layout above is changed.
    for (const std::string& entry : Entries()) {
        EXPECT_THAT(entry, Not(HasSubstr("firebase-secret")));
        EXPECT_THAT(entry, Not(HasSubstr("service-token-123")));
        EXPECT_THAT(entry, Not(HasSubstr("Authorization")));
    }
}

TEST_F(HttpLoggerTest, WritesNothingWhileTheLogIsOff) {
    // The switch belongs to the log as a whole and not to one request, so the test turns it on
    // again itself, before the expectation.
    engine::Log::SetEnabled(false);
    http::RestRequest request("/x", http::Method::Get);

    HttpLogger::LogRequest(kBase, request);
    HttpLogger::LogResponse(kBase, request, http::RestResponse{});
    engine::Log::SetEnabled(true);

    EXPECT_TRUE(Entries().empty());
}

class FakeEndpoint : public IApiAccessor {
public:
    std::shared_ptr<IReadableConfiguration> Configuration() const override { return configuration; }
    void SetConfiguration(std::shared_ptr<IReadableConfiguration> value) override { configuration = std::move(value); }
    std::string GetBasePath() const override { return "https://svc.example.org"; }
    // Returns a reference to the member, so it is valid as long as the endpoint lives and shows a
    // factory set later.
    const ExceptionFactory& GetExceptionFactory() const override { return factory; }
    void SetExceptionFactory(ExceptionFactory value) override { factory = std::move(value); }

    std::shared_ptr<IReadableConfiguration> configuration;
    ExceptionFactory factory;
};

TEST_F(HttpLoggerTest, WritesTheEndpointFormWithoutTheAuthorization) {
    auto configuration = std::make_shared<Configuration>();
    configuration->SetDefaultHeaders(StringMap{{"Authorization", "Token s"}, {"X-Device", "d"}});
    FakeEndpoint endpoint;
    endpoint.configuration = configuration;

    HttpLogger::LogRequest(endpoint, "GetUser", "/users/1", std::string(R"({"token":"t"})"));

    // Unlike the request form, this one writes the heading, each header and the body as separate
    // entries, and puts a blank before the header's colon.
    EXPECT_THAT(Entries(),
                ElementsAre("---> GetUser https://svc.example.org/users/1", "X-Device : d", R"({"token":"***"})"));
}

}  // namespace
