/*
 * Exercises the local token, asset and configuration services over real loopback HTTP and checks
 * replies as well as stored state. In the first fixture a test seeds a service object directly,
 * sends requests through small client helpers, and then compares the reply with what the object
 * holds. The later server tests run the services' own server instead, which also keeps a record of
 * the requests it answered. Tokens, users and files have to be seeded before the request that
 * relies on them. GoogleTest builds a new fixture object for each test, so nothing stored by one
 * test reaches the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/http/Client.h"
#include "platform/json/Value.h"
#include "services/LocalServer.h"
#include "services/LocalServices.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using localservices::IssuedToken;
using localservices::ServedRequest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// SetUp binds this token to kUser. The asset routes take it bare, while the token routes take it
// behind a scheme word such as "Token ".
constexpr const char* kFirebaseToken = "eyJhbGciOiJSUzI1NiJ9.firebase.signature";
constexpr std::int64_t kUser = 7;
// Goes out behind "Basic " and stands for kDevUser. That id differs from kUser, so a test can tell
// which identity a request was given.
constexpr const char* kDevCredential = "ZGL9UJhwhABwCiYuQ2FlmQ4uEOHgk05jHV5gZzW=";
constexpr std::int64_t kDevUser = 1001;
// Accepted by the configuration route behind "Token-V2 " only as far as these tests go: the same
// token behind "Token " is expected to get 401.
constexpr const char* kConfigToken = "eyJ0eXAiOiJKV1QifQ.config.signature";

// The service handles a record as text, not as nested JSON: it travels as a string inside
// "assets", with its quotes escaped, and has to come back character for character.
const char* const kRecord = R"({"_AvatarConfig":null,"_InventoryConfig":null})";

// Puts the handlers of one service object behind a loopback server. Tests reach the same object
// both ways, by HTTP for what a client sees and by direct calls for seeding and for looking at
// what was stored.
class LocalServicesTest : public testsupport::EngineTest {
protected:
    // The base fixture is set up first, then the identities are seeded and the routes registered,
    // and the server starts last, so that no request can arrive before its handler and its
    // accounts exist.
    void SetUp() override {
        EngineTest::SetUp();
        services.SetDevelopmentCredential(kDevCredential, kDevUser);
        services.SetConfigurationToken(kConfigToken);
        services.AddFirebaseUser(kFirebaseToken, kUser);
        // The handlers are moved out of the route list, which is not used again here. They work on
        // the services member, so that object has to outlive the server.
        for (auto& route : services.Routes()) server.Route(route.method, route.pattern, std::move(route.handler));
        server.Start();
    }

    // Sends one request and waits for its reply. An absent authorization means that no header is
    // sent at all, which is a different case from an empty or wrong one. The value goes out
    // unchanged, so the caller writes the scheme word itself.
    http::Response Send(http::Method method, const std::string& path, const std::optional<std::string>& authorization,
                        std::optional<http::Body> body = std::nullopt) const {
        http::Request request;
        request.method = method;
        request.url = http::Url(server.Url(path));
        if (authorization) request.headers.push_back({"Authorization", *authorization});
        request.body = std::move(body);
        return http::Client::Send(request);
    }

    // The authorization has no default here, so each read states whether it is made with a header
    // or, by nullopt, without one.
    http::Response Get(const std::string& path, const std::optional<std::string>& authorization) const {
        return Send(http::Method::Get, path, authorization);
    }

    // Defaults to the accepted Firebase token sent bare, so that tests about the body need not
    // mention authorization. Another value replaces it, as the development credential does in the
    // upload test for a foreign user.
    http::Response PostJson(const std::string& path, const std::string& json,
                            const std::optional<std::string>& authorization = kFirebaseToken) const {
        return Send(http::Method::Post, path, authorization, http::Body::Text(json, "application/json"));
    }

    // The last argument turns parse exceptions off. A body that is not JSON gives a discarded
    // value, which is not an object, so the test fails on an expectation instead of an exception.
    static json::Value Json(const http::Response& response) {
        return json::Value::parse(response.body, nullptr, false);
    }

    // Refusals carry a JSON object with an error text.
    static bool HasErrorText(const http::Response& response) {
        // The order of the checks matters: operator[] on a non-const value would add a missing
        // key, so it is used only after the body is known to be an object that contains "error".
        json::Value body = Json(response);
        return body.is_object() && body.contains("error") && body["error"].is_string();
    }

    localservices::LocalServices services;
    testsupport::LoopbackServer server;  // after services: stops before the handlers' owner goes
};

// Covers a missing header, a wrong scheme word, a scheme with nothing behind it, an unknown token
// or credential, and a token meant for another service. Each has to end in 401 with an error text.
TEST_F(LocalServicesTest, RequestsWithoutAnAcceptedAuthorizationAreRefused) {
    struct Case {
        http::Method method;
        std::string path;
        std::optional<std::string> authorization;
    };
    // Held as std::string so that "Bearer " + firebase joins two texts; adding two character
    // pointers would not compile.
    const std::string firebase = kFirebaseToken;
    const Case cases[] = {
        {http::Method::Get, "/token-api/zd-token/tizmo", std::nullopt},
        {http::Method::Get, "/token-api/zd-token/tizmo", "Bearer " + firebase},
        {http::Method::Get, "/token-api/zd-token/tizmo", "Token "},
        {http::Method::Get, "/token-api/zd-token/tizmo", "Basic d3Jvbmc6Y3JlZGVudGlhbA=="},
        {http::Method::Get, "/token-api/zd-token/firebase/5", std::nullopt},
        {http::Method::Get, "/token-api/zd-token/agora/5?tokenType=RTC", std::nullopt},
        {http::Method::Get, "/asset-api/zd-assets/getUserAssets/7", std::nullopt},
        // A Firebase token is not a service token.
        {http::Method::Get, "/asset-api/zd-assets/getUserAssets/7", "Token-V2 " + firebase},
        {http::Method::Get, "/asset-api/zd-assets/getUserAssets/7", "unknown-firebase-token"},
        {http::Method::Get, "/asset-api/zd-assets/getUserAssets/7", "Basic d3Jvbmc6Y3JlZGVudGlhbA=="},
        {http::Method::Post, "/asset-api/zd-assets/setUserAssets", std::nullopt},
        {http::Method::Get, "/config-api/v2/lumo-uprod.json", std::nullopt},
        {http::Method::Get, "/config-api/v2/lumo-uprod.json", std::string("Token-V2 wrong")},
        {http::Method::Get, "/config-api/v2/lumo-uprod.json", std::string("Token ") + kConfigToken},
    };
    // The file is registered so that the configuration cases would find it. Their 401 then comes
    // from the authorization alone and cannot be confused with the 404 for a file that does not
    // exist.
    services.SetConfigFile("lumo-uprod.json", "{}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " with " + c.authorization.value_or("no Authorization"));
        // The upload carries a well-formed body for a known user, so the missing authorization is
        // the only reason left to refuse it.
        http::Response response = c.method == http::Method::Post
                                      ? Send(c.method, c.path, c.authorization,
                                             http::Body::Text(R"({"user_id":7,"assets":"{}"})", "application/json"))
                                      : Get(c.path, c.authorization);
        EXPECT_EQ(response.status, 401);
        EXPECT_TRUE(HasErrorText(response)) << response.body;
    }
    // The status alone would not show a handler that acts first and refuses afterwards, so the
    // service object is checked for side effects too.
    EXPECT_THAT(services.IssuedTokens(), IsEmpty());
    EXPECT_THAT(services.StoredAssets(), IsEmpty());
}

TEST_F(LocalServicesTest, FirebaseTokenIsExchangedForAServiceTokenTheAssetServiceAccepts) {
    // The exchange takes the Firebase token behind "Token ". The reply's token is compared with
    // the one the service recorded, which ties the HTTP answer to the object's state.
    http::Response exchange = Get("/token-api/zd-token/tizmo", std::string("Token ") + kFirebaseToken);

    ASSERT_EQ(exchange.status, 200);
    ASSERT_EQ(services.IssuedTokens().size(), 1u);
    // Kept as a copy, since the token is needed for the two asset requests further down.
    const IssuedToken issued = services.IssuedTokens().front();
    EXPECT_EQ(issued.kind, "tizmo");
    EXPECT_EQ(issued.userId, kUser);
    // Compared as text, so the order of the members and the lack of spaces are part of what is
    // expected.
    EXPECT_EQ(exchange.body, R"({"token":")" + issued.token + R"(","status":"OK"})");
    EXPECT_EQ(*exchange.FindHeader("Content-Type"), "application/json");

    // One service token is accepted behind either scheme word. A Firebase token behind "Token-V2 "
    // is refused, as the table of refusals shows.
    EXPECT_EQ(Get("/asset-api/zd-assets/getUserAssets/7", "Token-V2 " + issued.token).status, 200);
    EXPECT_EQ(Get("/asset-api/zd-assets/getUserAssets/7", "Token " + issued.token).status, 200);
}

// The credential signs in as user 1001, yet the read asks for user 7 and gets 200. Reads are not
// tied to the caller's own id, while uploads for a different user are answered with 403.
TEST_F(LocalServicesTest, DevelopmentCredentialSignsInAsTheDevelopmentUser) {
    http::Response exchange = Get("/token-api/zd-token/tizmo", std::string("Basic ") + kDevCredential);

    ASSERT_EQ(exchange.status, 200);
    ASSERT_EQ(services.IssuedTokens().size(), 1u);
    EXPECT_EQ(services.IssuedTokens().front().userId, kDevUser);
    // The asset client of a development run sends the same credential.
    EXPECT_EQ(Get("/asset-api/zd-assets/getUserAssets/7", std::string("Basic ") + kDevCredential).status, 200);
}

// A well-formed request with an unknown token gets status 200, a null token and an error text. A
// client therefore has to look at the body; only a missing or unaccepted form of authorization
// shows up as 401.
TEST_F(LocalServicesTest, UnknownFirebaseTokenGetsAReplyWithoutAToken) {
    http::Response exchange = Get("/token-api/zd-token/tizmo", "Token expired-firebase-token");

    EXPECT_EQ(exchange.status, 200);
    json::Value body = Json(exchange);
    EXPECT_TRUE(body["token"].is_null());
    EXPECT_TRUE(body["error"].is_string());
    EXPECT_THAT(services.IssuedTokens(), IsEmpty());
}

// The type is matched by exact name: RTC and RTM pass, while rtc and the number 1 get 400. Leaving
// the parameter out is accepted, and so is leaving out the channel. A user id that is not a number
// is also a 400.
TEST_F(LocalServicesTest, VoiceTokenTypeMustBeAMemberName) {
    struct Case {
        std::string path;
        int status;
    };
    const Case cases[] = {
        {"/token-api/zd-token/agora/5", 200},
        {"/token-api/zd-token/agora/5?tokenType=RTC&channelId=room1", 200},
        {"/token-api/zd-token/agora/5?tokenType=RTM", 200},
        {"/token-api/zd-token/agora/5?tokenType=rtc", 400},
        {"/token-api/zd-token/agora/5?tokenType=1", 400},
        {"/token-api/zd-token/agora/not-a-number", 400},
        {"/token-api/agora/5?tokenType=RTC&channelId=room1", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Get(c.path, std::string("Token ") + kFirebaseToken).status, c.status);
    }
    // The voice token is issued for the user of the path.
    ASSERT_FALSE(services.IssuedTokens().empty());
    // The last case succeeds, so the newest token belongs to it. The Firebase token stands for
    // user 7 and the path names user 5, which shows that the path decides.
    EXPECT_EQ(services.IssuedTokens().back().kind, "agora");
    EXPECT_EQ(services.IssuedTokens().back().userId, 5);
}

// On this shorter path the word Basic may be followed by a Firebase token, so the handler cannot
// take Basic to mean the development credential alone.
TEST_F(LocalServicesTest, SandboxVoiceRequestCarriesTheFirebaseTokenUnderBasic) {
    EXPECT_EQ(Get("/token-api/agora/5?tokenType=RTC&channelId=room1", std::string("Basic ") + kFirebaseToken).status,
              200);
}

TEST_F(LocalServicesTest, StoredRecordIsReadBackAsSent) {
    // The record is a C string, so it becomes a JSON string and dump() escapes its quotes. The
    // service has to undo exactly that one level before it stores the text.
    json::Value request{{"user_id", kUser}, {"assets", kRecord}};
    http::Response stored = PostJson("/asset-api/zd-assets/setUserAssets", request.dump());

    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, R"({"status":"OK","error":null})");
    EXPECT_THAT(services.StoredAssets(), ElementsAre(Pair(kUser, kRecord)));

    http::Response read = Get("/asset-api/zd-assets/getUserAssets/7", kFirebaseToken);
    EXPECT_EQ(read.status, 200);
    // The expected body is built with dump() as well, which saves writing the escaped quotes by
    // hand.
    EXPECT_EQ(read.body, json::Value({{"user_id", kUser}, {"assets", kRecord}}).dump());
}

// A missing record is no error when asked for by id: the reply is 200 with the text "{}". The
// lookup by username answers 404 for a name it does not know.
TEST_F(LocalServicesTest, UserWithoutARecordReadsAnEmptyOne) {
    http::Response read = Get("/asset-api/zd-assets/getUserAssets/8", kFirebaseToken);

    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body, R"({"user_id":8,"assets":"{}"})");
}

// Leaving "assets" out is a valid upload that removes the entry altogether; it does not store an
// empty text. Seeding the record directly makes sure there is something to remove.
TEST_F(LocalServicesTest, UploadWithoutARecordClearsTheStoredOne) {
    services.SetAssets(kUser, kRecord);

    EXPECT_EQ(PostJson("/asset-api/zd-assets/setUserAssets", R"({"user_id":7})").status, 200);

    EXPECT_THAT(services.StoredAssets(), IsEmpty());
}

// In order: a missing closing brace, an array around the object, no user id, an id sent as text, a
// record sent as an object instead of text, and two good bodies under the wrong media type. The
// last two show that the type is checked even when the body would parse.
TEST_F(LocalServicesTest, MalformedUploadsAreRefusedAndStoreNothing) {
    struct Case {
        std::string body;
        std::string mediaType;
    };
    const Case cases[] = {
        {R"({"user_id":7,"assets":"{}")", "application/json"},
        {R"([{"user_id":7}])", "application/json"},
        {R"({"assets":"{}"})", "application/json"},
        {R"({"user_id":"7","assets":"{}"})", "application/json"},
        {R"({"user_id":7,"assets":{}})", "application/json"},
        {R"({"user_id":7,"assets":"{}"})", "text/plain"},
        {R"({"user_id":7,"assets":"{}"})", "application/x-www-form-urlencoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body + " as " + c.mediaType);
        http::Response response = Send(http::Method::Post, "/asset-api/zd-assets/setUserAssets", kFirebaseToken,
                                       http::Body::Text(c.body, c.mediaType));
        EXPECT_EQ(response.status, 400);
        EXPECT_TRUE(HasErrorText(response)) << response.body;
    }
    // Checked once after the loop, since a record left behind by one of the cases would still be
    // there.
    EXPECT_THAT(services.StoredAssets(), IsEmpty());
}

// The parameter behind the semicolon must not count against the media type; a comparison of the
// whole header value with "application/json" would refuse this upload.
TEST_F(LocalServicesTest, JsonMediaTypeWithACharsetIsAccepted) {
    http::Response response =
        Send(http::Method::Post, "/asset-api/zd-assets/setUserAssets", kFirebaseToken,
             http::Body::Text(R"({"user_id":7,"assets":"{}"})", "application/json; charset=utf-8"));

    EXPECT_EQ(response.status, 200);
    EXPECT_THAT(services.StoredAssets(), ElementsAre(Pair(kUser, "{}")));
}

// Name and code have to match together. No code at all is a malformed request, 400, while a wrong
// code and an unknown name give the same 404.
TEST_F(LocalServicesTest, RecordIsFoundByUsernameAndUserCode) {
    services.AddUsername("mira", "4821", kUser);
    services.SetAssets(kUser, kRecord);

    struct Case {
        std::string path;
        int status;
    };
    const Case cases[] = {
        {"/asset-api/zd-assets/getUserAssetsByUsername/mira?userCode=4821", 200},
        {"/asset-api/zd-assets/getUserAssetsByUsername/mira", 400},
        {"/asset-api/zd-assets/getUserAssetsByUsername/mira?userCode=1111", 404},
        {"/asset-api/zd-assets/getUserAssetsByUsername/nobody?userCode=4821", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        http::Response response = Get(c.path, kFirebaseToken);
        EXPECT_EQ(response.status, c.status);
        // Only the successful case carries a record; the others are judged by their status.
        if (c.status == 200) {
            EXPECT_EQ(Json(response)["assets"], kRecord);
        }
    }
}

// The asked user comes from the query, and the answer gives the id as a number although the body
// sends UserId as text. Dropping the query parameter, or Region from the body, turns the reply
// into a 400.
TEST_F(LocalServicesTest, WebRpcAnswersTheBanStateOfTheAskedUser) {
    const std::string rpc = R"({"AppId":"app","AppVersion":"1.0","Region":"eu","UserId":"7"})";

    http::Response response = PostJson("/asset-api/zd-assets/photon/webrpc/GetUserAssets?tizmoUserId=7", rpc);

    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, R"({"ResultCode":0,"Message":"OK","Data":{"user_id":7,"is_banned":false}})");

    EXPECT_EQ(PostJson("/asset-api/zd-assets/photon/webrpc/GetUserAssets", rpc).status, 400);
    EXPECT_EQ(PostJson("/asset-api/zd-assets/photon/webrpc/GetUserAssets?tizmoUserId=7",
                       R"({"AppId":"app","AppVersion":"1.0","UserId":"7"})")
                  .status,
              400);
}

TEST_F(LocalServicesTest, ConfigurationFileIsServedExactlyAsRegistered) {
    // The line breaks and indentation are deliberate content: a service that parsed the file and
    // wrote it out again would change these bytes and fail the comparison.
    const std::string file = "{\n  \"GLOBAL_SPACE\": \"globalSpace\",\n  \"GLOBAL_SPACE_MAX_SIZE\": 50\n}\n";
    services.SetConfigFile("lumo-udev.json", file);
    const std::string authorization = std::string("Token-V2 ") + kConfigToken;

    http::Response served = Get("/config-api/v2/lumo-udev.json", authorization);
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, file);
    EXPECT_EQ(*served.FindHeader("Content-Type"), "application/json");

    // The token is accepted here, so this 404 is about the name that was never registered.
    http::Response missing = Get("/config-api/v2/lumo-uprod.json", authorization);
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(HasErrorText(missing)) << missing.body;
}

// Shares no service or server, because each test needs its own seeding and its own list of named
// services before the server starts.
class LocalServerTest : public testsupport::EngineTest {};

TEST_F(LocalServerTest, ServesTheRoutesOnLoopback) {
    localservices::LocalServices services;
    services.SetConfigurationToken(kConfigToken);
    services.SetConfigFile("lumo-uprod.json", R"({"GLOBAL_SPACE":null})");
    // The server works on the services object it is given, so that object is declared first and
    // destroyed last.
    localservices::LocalServer server(services);
    ASSERT_TRUE(server.Start());

    http::Request request;
    request.url = http::Url(server.Url("/config-api/v2/lumo-uprod.json"));
    request.headers.push_back({"Authorization", std::string("Token-V2 ") + kConfigToken});
    // A connection of its own, so nothing is left idle when the server stops.
    request.reuseConnection = false;
    http::Response response = http::Client::Send(request);
    server.Stop();

    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, R"({"GLOBAL_SPACE":null})");
}

// The main job's summary says what each local service was asked: every
// request counts under the longest path prefix it falls under, with the path
// as sent and the status it got, answered by a route or not.
TEST_F(LocalServerTest, EveryRequestIsRecordedUnderItsServiceAndSummarised) {
    // Seven requests go out without an Authorization header. The token routes therefore answer
    // 401, whereas the pictures are served without one, 200 for a.png and 404 for the missing
    // file.
    localservices::LocalServices services;
    services.SetPicture("a.png", "bytes");
    localservices::LocalServer server(services);
    // The order of these calls is the order of the lines in the summary. A named service that gets
    // no request still has its line there.
    server.NameService("token service", "/token-api");
    server.NameService("pictures", "/pictures");
    server.NameService("user service", "/user-api");
    ASSERT_TRUE(server.Start());
    for (const char* path :
         {"/token-api/zd-token/tizmo", "/pictures/a.png", "/token-api/zd-token/tizmo", "/pictures/missing.png",
          "/token-api/zd-token/firebase/a%20b?token=1", "/elsewhere", "/token-apis/zd-token/tizmo"}) {
        // The method is left at its default, which is recorded as GET.
        http::Request request;
        request.url = http::Url(server.Url(path));
        request.reuseConnection = false;
        http::Client::Send(request);
    }
    // A request is recorded once its reply is written: all are in once the
    // server has stopped.
    server.Stop();

    // Compared without regard to order, because a record is made only after its reply is written
    // and may land behind that of a later request. The service's prefix is cut off, the query is
    // dropped and %20 stays encoded. "/token-apis" is not under "/token-api": a prefix has to end
    // where a path segment ends, so that request has no service name.
    EXPECT_THAT(server.Requests(),
                UnorderedElementsAre(ServedRequest{"token service", "GET", "/zd-token/tizmo", 401},
                                     ServedRequest{"token service", "GET", "/zd-token/tizmo", 401},
                                     ServedRequest{"pictures", "GET", "/a.png", 200},
                                     ServedRequest{"pictures", "GET", "/missing.png", 404},
                                     ServedRequest{"token service", "GET", "/zd-token/firebase/a%20b", 401},
                                     ServedRequest{"", "GET", "/elsewhere", 404},
                                     ServedRequest{"", "GET", "/token-apis/zd-token/tizmo", 404}));
    // Equal requests are folded into one entry with a count, hence "401 x2". Entries within a line
    // are sorted rather than kept in sending order: firebase comes before tizmo although tizmo was
    // asked first. Requests without a service are gathered under "other" at the end.
    EXPECT_THAT(server.RequestSummary(),
                ElementsAre("token service: GET /zd-token/firebase/a%20b 401, GET /zd-token/tizmo 401 x2",
                            "pictures: GET /a.png 200, GET /missing.png 404", "user service: no requests",
                            "other: GET /elsewhere 404, GET /token-apis/zd-token/tizmo 404"));
}

}  // namespace

namespace {

TEST_F(LocalServicesTest, AnUploadForAnotherUserIsRefusedAndStoresNothing) {
    // A well-formed upload for user 8, sent by user 7 and then by user 1001. Both callers are
    // known, so the answer is 403 and not 401.
    json::Value request{{"user_id", kUser + 1}, {"assets", kRecord}};

    EXPECT_EQ(PostJson("/asset-api/zd-assets/setUserAssets", request.dump()).status, 403);
    // The development credential speaks for its own user only.
    EXPECT_EQ(
        PostJson("/asset-api/zd-assets/setUserAssets", request.dump(), std::string("Basic ") + kDevCredential).status,
        403);
    EXPECT_THAT(services.StoredAssets(), IsEmpty());
}

TEST_F(LocalServicesTest, AnExpiredFirebaseTokenIsRefusedByTheAssetService) {
    // SetUp registered this token, so the 401 below comes from its expiry and not from its being
    // unknown. Reads and uploads are both refused.
    services.ExpireFirebaseToken(kFirebaseToken);

    EXPECT_EQ(Get("/asset-api/zd-assets/getUserAssets/7", kFirebaseToken).status, 401);
    json::Value request{{"user_id", kUser}, {"assets", kRecord}};
    EXPECT_EQ(PostJson("/asset-api/zd-assets/setUserAssets", request.dump()).status, 401);
    EXPECT_THAT(services.StoredAssets(), IsEmpty());
}

TEST_F(LocalServicesTest, CannedAnswersComeInOrderBeforeTheServiceLooks) {
    // The two answers are used up one per request, whatever the request is. The upload gets the
    // 500 and is not stored; the read without authorization gets 200 and "not json", so the queue
    // comes before the authorization check as well. The third request finds the queue empty and is
    // answered normally, with "{}" because nothing was stored.
    services.AnswerAssetRequests({{500, R"({"error":"boom"})"}, {200, "not json"}});
    json::Value request{{"user_id", kUser}, {"assets", kRecord}};

    http::Response first = PostJson("/asset-api/zd-assets/setUserAssets", request.dump());
    http::Response second = Get("/asset-api/zd-assets/getUserAssets/7", std::nullopt);
    http::Response third = Get("/asset-api/zd-assets/getUserAssets/7", kFirebaseToken);

    EXPECT_EQ(first.status, 500);
    EXPECT_THAT(services.StoredAssets(), IsEmpty());
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(second.body, "not json");
    EXPECT_EQ(third.status, 200);
    EXPECT_EQ(third.body, R"({"user_id":7,"assets":"{}"})");
}

TEST_F(LocalServicesTest, AHeldRequestIsAnsweredOnlyOnceReleased) {
    // One request is to be held. It has to be sent asynchronously, since a blocking send would
    // keep this thread from ever reaching the release.
    services.HoldAssetRequests(1);
    json::Value request{{"user_id", kUser}, {"assets", kRecord}};
    engine::Task<http::Response> held = http::Client::SendAsync([&] {
        http::Request post;
        post.method = http::Method::Post;
        post.url = http::Url(server.Url("/asset-api/zd-assets/setUserAssets"));
        post.headers.push_back({"Authorization", kFirebaseToken});
        post.body = http::Body::Text(request.dump(), "application/json");
        return post;
    }());
    // Waiting until the request has arrived gives the next check its meaning: nothing is stored
    // while it is held, not merely because it is still on its way. The time limit keeps a failure
    // from hanging the run.
    ASSERT_TRUE(services.WaitUntilHeld(1, std::chrono::seconds(10)));
    EXPECT_THAT(services.StoredAssets(), IsEmpty());

    services.ReleaseAssetRequests();

    // The result is read only once the task is known to be done.
    ASSERT_TRUE(held.Wait(std::chrono::seconds(10)));
    EXPECT_EQ(held.Result().status, 200);
    EXPECT_THAT(services.StoredAssets(), ElementsAre(Pair(kUser, kRecord)));
}

TEST_F(LocalServicesTest, TheShippedRecordsSeedUser42WithAnOutfitAndAnInventory) {
    ASSERT_TRUE(services.UseDefaultAssets());

    const std::map<std::int64_t, std::string> stored = services.StoredAssets();
    ASSERT_TRUE(stored.contains(42));
    // Parsed with exceptions on, and read with at(), which throws on a missing key. Broken or
    // incomplete shipped data thus fails the test at once.
    const json::Value record = json::Value::parse(stored.at(42));
    const json::Value& outfit = record.at("_AvatarConfig");
    EXPECT_THAT(outfit.at("_skinCategories"), ::testing::Contains("Hair"));
    EXPECT_EQ(outfit.at("colorSerializables").size(), 2u);
    EXPECT_TRUE(outfit.at("playerSettingsDictionary").contains("Name"));
    EXPECT_FALSE(record.at("_InventoryConfig").at("_categorizedItems").empty());
}

}  // namespace
