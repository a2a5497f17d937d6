/*
 * Checks the local user service by sending it plain HTTP requests and comparing exact replies,
 * statuses and the records it holds. A fixture seeds an admin and two ordinary users, gives tokens
 * to them and to one caller without a record, and serves the routes on loopback. Many tests are
 * tables of requests run through one send helper. Where a request must change nothing, the stored
 * records are described before and after and compared. Session reads go through a cached copy per
 * user, so a record replaced behind the service's back is not seen until that copy is dropped;
 * several tests build on that difference.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/Client.h"
#include "platform/json/Value.h"
#include "services/LocalServices.h"
#include "services/LocalUserService.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/UserRecords.h"

namespace {

using localservices::UserRecord;
using ::testing::ElementsAre;
using testsupport::Describe;
using testsupport::Person;

constexpr const char* kNoToken = "";

// HMAC-SHA256 in lower-case hex, worked out here rather than by the service.
std::string Hmac(const std::string& secret, const std::string& text) {
    // Large enough for the longest digest OpenSSL offers. The call reports the real length, 32
    // bytes for SHA-256, so only those are turned into 64 hex digits.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), &length);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        constexpr char kDigits[] = "0123456789abcdef";
        // High half first: the byte 0xAF becomes "af". The digest bytes are unsigned, so the shift
        // cannot bring in a sign and index outside the digits.
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0xF];
    }
    return hex;
}

// The local user service's routes on a loopback server, asked with plain
// HTTP requests, so that any shape can be sent.
class LocalUserServiceRoutesTest : public testsupport::EngineTest {
protected:
    // Only the user service's routes are served, not those of the services object it depends on.
    // The server may start before the users are added, because no request is sent until SetUp has
    // returned.
    void SetUp() override {
        EngineTest::SetUp();
        for (const localservices::Route& route : users.Routes())
            server.Route(route.method, route.pattern, route.handler);
        server.Start();

        // Three kinds of user: Ada is the admin, Ann has a photo, an address, profile members and
        // preferences, and Ben has none of these, so his replies show the defaults.
        UserRecord admin = Person(1, "Ada", "ada", "0001");
        admin.admin = true;
        UserRecord ann = Person(5, "Ann", "ann", "1234");
        ann.photo = "http://pics.test/ann.png";
        ann.city = "Oslo";
        ann.country = "NO";
        ann.profile = {{"age", 30}, {"gender", "female"}, {"chat_color", "#00ff00"}, {"is_border_on", true}};
        ann.preferences = {{"gender", "female"},
                           {"band_index", 4},
                           {"country", "NO"},
                           {"distance_type", "local"},
                           {"minimum_age_range", 20},
                           {"maximum_age_range", 35},
                           {"preference", json::Value::array({"male"})},
                           {"only_friends", false},
                           {"latitude", 59.9},
                           {"longitude", 10.75}};
        UserRecord ben = Person(7, "Ben", "ben", "5678");
        for (UserRecord& user : std::vector<UserRecord>{admin, ann, ben}) users.AddUser(std::move(user));
        // Tokens are registered with the services object, while the records go to the user
        // service, which was built on that object. Knowing a token and having a record are
        // therefore separate matters.
        services.AddServiceToken("admin-token", 1);
        services.AddServiceToken("ann-token", 5);
        services.AddServiceToken("ben-token", 7);
        services.AddServiceToken("new-token", 77);  // no record yet
    }

    // The server is stopped before the base fixture is taken down, so that no handler is still
    // running at that point.
    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }

    // One request as a table row. The trailing members have defaults, so a row may stop after the
    // token; a body left out means that none is sent.
    struct Sent {
        http::Method method;
        std::string path;  // below the user service's address
        std::string token;
        std::optional<std::string> body{};  // sent as JSON
        std::vector<http::Header> headers{};
    };

    // Puts the service's prefix before the path and the scheme word before the token. With an
    // empty token no Authorization header is added. Extra headers, such as a version, follow
    // behind it.
    http::Response Send(const Sent& sent) const {
        http::Request request;
        request.method = sent.method;
        request.url = http::Url(server.Url("/user-api" + sent.path));
        if (!sent.token.empty()) request.headers.push_back({"Authorization", "Token-V2 " + sent.token});
        for (const http::Header& header : sent.headers) request.headers.push_back(header);
        if (sent.body) request.body = http::Body::Text(*sent.body, "application/json");
        return http::Client::Send(request);
    }

    // Without exceptions, so a reply that is not JSON shows up as a failed comparison.
    static json::Value Json(const http::Response& response) {
        return json::Value::parse(response.body, nullptr, false);
    }

    // The name in the session record the token's user reads of itself.
    std::string SessionName(const std::string& token) const {
        const http::Response response = Send({http::Method::Get, "/zd-user/profile/session-user", token});
        // An EXPECT and not an ASSERT, because GoogleTest's fatal assertions can be used only in
        // functions that return void.
        EXPECT_EQ(response.status, 200) << response.body;
        return Json(response)["profile"].value("name", "?");
    }

    // Describes the three seeded users, the caller without a record (77) and an id that nobody has
    // (12345), so a record created by mistake shows up as well as a changed one. It asks the
    // service object directly and not over HTTP, so the cached session copies do not hide a
    // change.
    std::string State() const {
        std::string state;
        for (std::int64_t id : {1, 5, 7, 77, 12345}) state += Describe(users.User(id)) + "\n";
        return state;
    }

    localservices::LocalServices services;
    // Built from services, so it has to be declared after it. The server comes last and is
    // destroyed first, before the objects its handlers work on.
    localservices::LocalUserService users{services};
    testsupport::LoopbackServer server;
};

// The position lies exactly on the allowed limits, 90 and -180, and the date of birth is left out.
// Two photos make it visible which one becomes the record's main photo.
const std::string kRegistration =
    R"({"photos":["http://pics.test/sam.png","http://pics.test/sam2.png"],"first_name":"Sam","last_name":"Stone",)"
    R"("location":{"latitude":90,"longitude":-180}})";

// Replies are compared as whole texts, so the order of the members, null against an empty value,
// and left-out members all count.
TEST_F(LocalUserServiceRoutesTest, EachRouteAnswersTheShapeItAccepts) {
    struct Case {
        const char* name;
        Sent sent;
        std::string want;  // the exact reply; "" where only the parts below are checked
    };
    const std::string ok = R"({"status":"OK","error":null})";
    // The recommendation row asks for [7,404,5,7]: the unknown 404 is skipped without an error,
    // the order is kept and Ben is answered twice. Ann's gender appears because her profile has
    // one, while Ben's entry has no such member at all and shows age 0 and a null chat_color.
    // Dropping copies tolerates the unknown 404 too, and an empty list is a valid request.
    const std::vector<Case> cases = {
        {"a room player's id and first name, to any caller",
         {http::Method::Get, "/zd-user/zendria/photon/profile/5", "ben-token"},
         R"({"user_id":5,"first_name":"Ann"})"},
        {"the caller's own preferences, with the id first",
         {http::Method::Get, "/zd-user/recommendation/preference/5", "ann-token"},
         R"({"id":5,"gender":"female","band_index":4,"country":"NO","distance_type":"local","minimum_age_range":20,)"
         R"("maximum_age_range":35,"preference":["male"],"only_friends":false,"latitude":59.9,"longitude":10.75})"},
        {"another user's preferences to an admin",
         {http::Method::Get, "/zd-user/recommendation/preference/5", "admin-token"},
         R"({"id":5,"gender":"female","band_index":4,"country":"NO","distance_type":"local","minimum_age_range":20,)"
         R"("maximum_age_range":35,"preference":["male"],"only_friends":false,"latitude":59.9,"longitude":10.75})"},
        {"the known users in the order asked",
         {http::Method::Post, "/zd-user/recommendation/profiles", "ben-token", "[7,404,5,7]"},
         R"([{"id":7,"age":0,"name":"Ben","user_name":"ben","photos":[],"games":[],)"
         R"("distance":{"miles":null,"kilometers":null},"address":{"city":"","country":""},"card_modules":null,)"
         R"("is_public_figure":false,"is_border_on":false,"is_badge_on":false,"only_friends":false,"chat_color":null},)"
         R"({"id":5,"age":30,"name":"Ann","user_name":"ann","photos":["http://pics.test/ann.png"],"games":[],)"
         R"("distance":{"miles":null,"kilometers":null},"address":{"city":"Oslo","country":"NO"},"card_modules":null,)"
         R"("is_public_figure":false,"is_border_on":true,"is_badge_on":false,"only_friends":false,)"
         R"("chat_color":"#00ff00","gender":"female"},)"
         R"({"id":7,"age":0,"name":"Ben","user_name":"ben","photos":[],"games":[],)"
         R"("distance":{"miles":null,"kilometers":null},"address":{"city":"","country":""},"card_modules":null,)"
         R"("is_public_figure":false,"is_border_on":false,"is_badge_on":false,"only_friends":false,"chat_color":null}])"},
        {"on behalf of a known requester",
         {http::Method::Post, "/zd-user/recommendation/profiles?requesterId=1", "ben-token", "[12345]"},
         "[]"},
        {"the built-in flags",
         {http::Method::Get, "/zd-user/feature-flags", "ben-token"},
         R"({"apple_login_enabled":false,"zendria_enabled":true,"ask_for_rating_enabled":true,)"
         R"("permission_required_enabled":false,"zendria_friend_request_enabled":true})"},
        {"the built-in version",
         {http::Method::Get, "/zd-user/app-version", "ben-token"},
         R"({"android":"1.0.0","ios":"1.0.0"})"},
        {"no keys to sign", {http::Method::Post, "/zd-user/signed-urls", "ben-token", "[]"}, "{}"},
        {"only empty keys", {http::Method::Post, "/zd-user/signed-urls", "ben-token", R"(["",""])"}, "{}"},
        {"an admin drops some users' copies",
         {http::Method::Post, "/zd-user/profile/session-user/cache/invalidate", "admin-token", "[5,404]"},
         ok},
        {"an admin drops no copies",
         {http::Method::Post, "/zd-user/profile/session-user/cache/invalidate", "admin-token", "[]"},
         ok},
        {"an admin drops every copy, without a body",
         {http::Method::Post, "/zd-user/profile/session-user/cache/invalidate/all", "admin-token"},
         ok},
    };
    // The checks in the loop are not fatal, so one wrong reply does not keep the remaining rows
    // from being tested.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const http::Response response = Send(c.sent);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, c.want);
    }
}

TEST_F(LocalUserServiceRoutesTest, SessionReadsAnswerTheWholeRecordAtAnyVersion) {
    struct Case {
        const char* name;
        Sent sent;
        std::int64_t id;
    };
    // The version header may be missing, 0, 2 or 3 without changing what is answered; it only has
    // to be a whole number, as the table of refusals shows. The by-id path serves the user itself
    // and, for somebody else's record, an admin.
    const std::vector<Case> cases = {
        {"the caller's own", {http::Method::Get, "/zd-user/profile/session-user", "ann-token"}, 5},
        {"at a version",
         {http::Method::Get, "/zd-user/profile/session-user", "ann-token", std::nullopt, {{"X-API-VERSION", "2"}}},
         5},
        {"at version 0",
         {http::Method::Get, "/zd-user/profile/session-user", "ann-token", std::nullopt, {{"X-API-VERSION", "0"}}},
         5},
        {"the caller's own by id", {http::Method::Get, "/zd-user/profile/session-user/by-id/5", "ann-token"}, 5},
        {"another user's to an admin",
         {http::Method::Get,
          "/zd-user/profile/session-user/by-id/7",
          "admin-token",
          std::nullopt,
          {{"X-API-VERSION", "3"}}},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const http::Response response = Send(c.sent);
        // Fatal, because the members checked next make sense only in a successful reply. The body
        // is printed to show the service's error text.
        ASSERT_EQ(response.status, 200) << response.body;
        const json::Value record = Json(response);
        EXPECT_EQ(record["profile"]["id"], c.id);
        EXPECT_TRUE(record.contains("settings"));
        EXPECT_TRUE(record["error"].is_null());
    }
    // The loop compares ids only. This reads one record for its contents: the first name appears
    // as "name", and city and country are joined into an address object.
    const json::Value ann = Json(Send({http::Method::Get, "/zd-user/profile/session-user", "ann-token"}));
    EXPECT_EQ(ann["profile"]["name"], "Ann");
    EXPECT_EQ(ann["profile"]["age"], 30);
    EXPECT_EQ(ann["profile"]["address"], json::Value::parse(R"({"city":"Oslo","country":"NO"})"));
}

TEST_F(LocalUserServiceRoutesTest, ARegistrationMakesTheCallersRecordAndAnswersItInFull) {
    // The body has no id. The new record gets 77, the user that new-token stands for, so a caller
    // can register only itself.
    const http::Response response = Send({http::Method::Post, "/zd-user/profile/register", "new-token", kRegistration});

    ASSERT_EQ(response.status, 200) << response.body;
    const json::Value record = Json(response);
    EXPECT_EQ(record["profile"]["id"], 77);
    EXPECT_EQ(record["profile"]["name"], "Sam");
    // A missing date of birth is 0.
    EXPECT_EQ(record["profile"]["birthday"], 0);
    // The session record lists both photos in the order sent, while the stored record below keeps
    // the first one as its photo.
    EXPECT_EQ(record["profile"]["photos"],
              json::Value::parse(R"(["http://pics.test/sam.png","http://pics.test/sam2.png"])"));
    EXPECT_TRUE(record["error"].is_null());
    const std::optional<UserRecord> sam = users.User(77);
    ASSERT_TRUE(sam);
    EXPECT_EQ(sam->lastName, "Stone");
    EXPECT_EQ(sam->photo, "http://pics.test/sam.png");
    // The extra parentheses keep the preprocessor from splitting the braces at their comma into
    // separate macro arguments.
    EXPECT_EQ(sam->location, (localservices::GeoPosition{90, -180}));
    // The new record is what the session read answers from now on.
    EXPECT_EQ(Json(Send({http::Method::Get, "/zd-user/profile/session-user", "new-token"})), record);

    // A date of birth, any whole number, is kept; no photos is a list too.
    services.AddServiceToken("other-token", 78);
    // The opposite extremes of the first registration: no photos, a negative date of birth and an
    // empty position. The position object has to be present, but its members may be missing and
    // then count as 0.
    const http::Response other =
        Send({http::Method::Post, "/zd-user/profile/register", "other-token",
              R"({"photos":[],"date_of_birth":-86400,"first_name":"O","last_name":"P","location":{}})"});
    ASSERT_EQ(other.status, 200) << other.body;
    EXPECT_EQ(Json(other)["profile"]["birthday"], -86400);
    EXPECT_EQ(Json(other)["profile"]["photos"], json::Value::array());
    ASSERT_TRUE(users.User(78));
    EXPECT_EQ(users.User(78)->location, (localservices::GeoPosition{0, 0}));
}

// Each row breaks one rule, and the reply has to name that rule in an object with nothing else in
// it. The statuses fall into groups: 400 for the shape of the request, 403 for the caller's
// rights, 404 for something that does not exist and 409 for registering twice.
TEST_F(LocalUserServiceRoutesTest, EveryRefusalAnswersItsStatusAndErrorAndChangesNothing) {
    struct Case {
        const char* why;
        Sent sent;
        int status;
        std::string error;
    };
    using http::Method;
    const std::vector<http::Header> noVersion;
    // Gives a registration that is valid apart from the position passed in, so the position is the
    // only possible reason for a refusal.
    const auto registration = [](const std::string& location) {
        return R"({"photos":[],"first_name":"S","last_name":"T","location":)" + location + "}";
    };
    // The limits are tried just outside, such as 90.5 and -90.01; exactly 90 and -180 are accepted
    // in the registration test. User ids 0 and -5 are whole numbers, so they lead to 404 and not
    // 400. Rights are checked before existence: Ann gets the same 403 for Ben's record as for an
    // id nobody has, and only the admin learns that 12345 is unknown. Ben may read his own
    // preferences, so his 404 means that he has none.
    const std::vector<Case> cases = {
        {"a version in words",
         {Method::Get, "/zd-user/profile/session-user", "ann-token", std::nullopt, {{"X-API-VERSION", "two"}}},
         400,
         "X-API-VERSION must be a whole number"},
        {"a version with a fraction",
         {Method::Get, "/zd-user/profile/session-user/by-id/5", "ann-token", std::nullopt, {{"X-API-VERSION", "2.5"}}},
         400,
         "X-API-VERSION must be a whole number"},
        {"a user id in words",
         {Method::Get, "/zd-user/profile/session-user/by-id/five", "admin-token"},
         400,
         "Invalid userId"},
        {"ids as an object",
         {Method::Post, "/zd-user/profile/session-user/cache/invalidate", "admin-token", R"({"ids":[5]})"},
         400,
         "Body is not a JSON array"},
        {"ids as texts",
         {Method::Post, "/zd-user/profile/session-user/cache/invalidate", "admin-token", R"(["5"])"},
         400,
         "Every element must be an integer"},
        {"a registration without a first name",
         {Method::Post, "/zd-user/profile/register", "new-token", R"({"photos":[],"last_name":"T","location":{}})"},
         400,
         "Missing first_name"},
        {"a registration without photos",
         {Method::Post, "/zd-user/profile/register", "new-token",
          R"({"first_name":"S","last_name":"T","location":{}})"},
         400,
         "Missing photos"},
        {"a registration without a position",
         {Method::Post, "/zd-user/profile/register", "new-token", R"({"photos":[],"first_name":"S","last_name":"T"})"},
         400,
         "Missing location"},
        {"a photo that is no text",
         {Method::Post, "/zd-user/profile/register", "new-token",
          R"({"photos":[1],"first_name":"S","last_name":"T","location":{}})"},
         400,
         "photos: Every element must be text"},
        {"a date of birth as text",
         {Method::Post, "/zd-user/profile/register", "new-token",
          R"({"photos":[],"date_of_birth":"1990","first_name":"S","last_name":"T","location":{}})"},
         400,
         "date_of_birth must be an integer"},
        {"a latitude in words",
         {Method::Post, "/zd-user/profile/register", "new-token", registration(R"({"latitude":"north"})")},
         400,
         "location.latitude must be a number"},
        {"north of the pole",
         {Method::Post, "/zd-user/profile/register", "new-token", registration(R"({"latitude":90.5})")},
         400,
         "location.latitude must be from -90 to 90"},
        {"south of the pole",
         {Method::Post, "/zd-user/profile/register", "new-token", registration(R"({"latitude":-90.01})")},
         400,
         "location.latitude must be from -90 to 90"},
        {"east of the date line",
         {Method::Post, "/zd-user/profile/register", "new-token", registration(R"({"longitude":180.5})")},
         400,
         "location.longitude must be from -180 to 180"},
        {"west of the date line",
         {Method::Post, "/zd-user/profile/register", "new-token", registration(R"({"latitude":1,"longitude":-181})")},
         400,
         "location.longitude must be from -180 to 180"},
        {"a registration that is no JSON",
         {Method::Post, "/zd-user/profile/register", "new-token", "photos"},
         400,
         "Body is not JSON"},
        {"a player id in words",
         {Method::Get, "/zd-user/zendria/photon/profile/x", "ann-token"},
         400,
         "Invalid tizmoUserId"},
        {"a preference id in words",
         {Method::Get, "/zd-user/recommendation/preference/x", "ann-token"},
         400,
         "Invalid userId"},
        {"a requester in words",
         {Method::Post, "/zd-user/recommendation/profiles?requesterId=x", "ann-token", "[5]"},
         400,
         "Invalid requesterId"},
        {"recommendations for texts",
         {Method::Post, "/zd-user/recommendation/profiles", "ann-token", R"(["5"])"},
         400,
         "Every element must be an integer"},
        {"keys that are no texts",
         {Method::Post, "/zd-user/signed-urls", "ann-token", R"(["a",1])"},
         400,
         "Every element must be text"},
        {"keys as an object",
         {Method::Post, "/zd-user/signed-urls", "ann-token", R"({"a":"b"})"},
         400,
         "Body is not a JSON array"},
        {"another user's record",
         {Method::Get, "/zd-user/profile/session-user/by-id/7", "ann-token"},
         403,
         "Only the user or an admin may read this"},
        {"an unknown user's record to a non-admin: the right comes first",
         {Method::Get, "/zd-user/profile/session-user/by-id/12345", "ann-token"},
         403,
         "Only the user or an admin may read this"},
        {"another user's preferences",
         {Method::Get, "/zd-user/recommendation/preference/1", "ben-token"},
         403,
         "Only the user or an admin may read this"},
        {"a non-admin dropping copies",
         {Method::Post, "/zd-user/profile/session-user/cache/invalidate", "ann-token", "[5]"},
         403,
         "Only an admin may do this"},
        {"a non-admin dropping every copy",
         {Method::Post, "/zd-user/profile/session-user/cache/invalidate/all", "ann-token"},
         403,
         "Only an admin may do this"},
        {"the record of a caller without one",
         {Method::Get, "/zd-user/profile/session-user", "new-token"},
         404,
         "User not found"},
        {"an unknown user's record",
         {Method::Get, "/zd-user/profile/session-user/by-id/12345", "admin-token"},
         404,
         "User not found"},
        {"the record of user 0",
         {Method::Get, "/zd-user/profile/session-user/by-id/0", "admin-token"},
         404,
         "User not found"},
        {"an unknown room player",
         {Method::Get, "/zd-user/zendria/photon/profile/-5", "ann-token"},
         404,
         "User not found"},
        {"an unknown user's preferences",
         {Method::Get, "/zd-user/recommendation/preference/12345", "admin-token"},
         404,
         "User not found"},
        {"a user without preferences",
         {Method::Get, "/zd-user/recommendation/preference/7", "ben-token"},
         404,
         "Preferences not found"},
        {"an unknown requester",
         {Method::Post, "/zd-user/recommendation/profiles?requesterId=12345", "ann-token", "[5]"},
         404,
         "Requester not found"},
        {"a caller who has a record registers",
         {Method::Post, "/zd-user/profile/register", "ann-token", kRegistration},
         409,
         "The caller is registered already"},
    };
    // A copy of Ann's record in the cache, to see that no refusal drops it.
    EXPECT_EQ(SessionName("ann-token"), "Ann");
    // The stored record now says "Renamed" while the cached copy still says "Ann". If one of the
    // refused requests dropped the copy, the last read of this test would return the new name.
    UserRecord renamed = *users.User(5);
    renamed.firstName = "Renamed";
    users.AddUser(renamed);
    // Taken after the rename, so that the rename itself does not count as a change.
    const std::string before = State();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const http::Response response = Send(c.sent);
        EXPECT_EQ(response.status, c.status);
        // Comparing the whole object also catches additional members. The inner parentheses
        // protect the comma from the macro.
        EXPECT_EQ(Json(response), (json::Value{{"error", c.error}})) << response.body;
    }
    EXPECT_EQ(State(), before);
    // Still the old name, so the copy made before the loop has survived each refusal, including
    // the two attempts by a non-admin to drop copies.
    EXPECT_EQ(SessionName("ann-token"), "Ann");
}

TEST_F(LocalUserServiceRoutesTest, WithoutAKnownTokenEveryRouteIsRefused) {
    using http::Method;
    // The requests are well formed up to the last row, so the missing token is what refuses them.
    // The registration and the two cache requests would have an effect if the handler acted before
    // checking the caller.
    const std::vector<Sent> routes = {
        {Method::Get, "/zd-user/profile/session-user", kNoToken},
        {Method::Get, "/zd-user/profile/session-user/by-id/5", kNoToken},
        {Method::Post, "/zd-user/profile/session-user/cache/invalidate", kNoToken, "[5]"},
        {Method::Post, "/zd-user/profile/session-user/cache/invalidate/all", kNoToken},
        {Method::Post, "/zd-user/profile/register", kNoToken, kRegistration},
        {Method::Get, "/zd-user/zendria/photon/profile/5", kNoToken},
        {Method::Get, "/zd-user/recommendation/preference/5", kNoToken},
        {Method::Post, "/zd-user/recommendation/profiles", kNoToken, "[5]"},
        {Method::Get, "/zd-user/feature-flags", kNoToken},
        {Method::Get, "/zd-user/app-version", kNoToken},
        {Method::Post, "/zd-user/signed-urls", kNoToken, R"(["a"])"},
        // Checked first: a body of the wrong shape from an unknown caller.
        {Method::Post, "/zd-user/signed-urls", "nobody", "{}"},
    };
    // Compared again after the loop, mainly for the registration, which must not leave a record
    // behind.
    const std::string before = State();
    for (const Sent& sent : routes) {
        SCOPED_TRACE(sent.path);
        const http::Response response = Send(sent);
        EXPECT_EQ(response.status, 401);
        EXPECT_EQ(response.body, R"({"error":"Unauthorized"})");
    }
    EXPECT_EQ(State(), before);
}

// A read answers the copy made at the first read; a record a test replaces
// shows once that copy is dropped, and the service's own changes drop it.
TEST_F(LocalUserServiceRoutesTest, ASessionRecordIsTheCachedCopyUntilItIsInvalidated) {
    // Replaces Ann's stored record with a copy that differs in the first name. This goes around
    // the routes and leaves the cached session copy alone, which is what lets the test tell the
    // two apart.
    const auto reseed = [this](const std::string& firstName) {
        UserRecord ann = *users.User(5);
        ann.firstName = firstName;
        users.AddUser(ann);
    };
    // Returns only the status, since the reads that follow show whether the copy was really
    // dropped.
    const auto invalidate = [this](const std::string& token, const std::string& ids) {
        return Send({http::Method::Post, "/zd-user/profile/session-user/cache/invalidate", token, ids}).status;
    };
    // Reads Ann's record by id, which an admin may do too, to compare with what Ann reads of
    // herself.
    const auto nameById = [this](const std::string& token) {
        return Json(Send({http::Method::Get, "/zd-user/profile/session-user/by-id/5", token}))["profile"]["name"];
    };

    // This first read makes the copy. From here on a changed name in a reply means that the copy
    // was dropped in between.
    EXPECT_EQ(SessionName("ann-token"), "Ann");
    reseed("Annie");
    EXPECT_EQ(SessionName("ann-token"), "Ann");
    EXPECT_EQ(nameById("admin-token"), "Ann");  // one copy per user, whoever reads it
    // Neither a refused request nor one that names only other users may touch Ann's copy. Only the
    // admin's request with id 5 does, and the next read then shows "Annie".
    EXPECT_EQ(invalidate("ann-token", "[5]"), 403);
    EXPECT_EQ(invalidate("admin-token", "[7,1]"), 200);
    EXPECT_EQ(SessionName("ann-token"), "Ann");
    EXPECT_EQ(invalidate("admin-token", "[5]"), 200);
    EXPECT_EQ(SessionName("ann-token"), "Annie");

    // The same sequence for dropping every copy at once: Ben is refused and "Annie" stays, then
    // the admin succeeds and "Anna" appears.
    reseed("Anna");
    EXPECT_EQ(Send({http::Method::Post, "/zd-user/profile/session-user/cache/invalidate/all", "ben-token"}).status,
              403);
    EXPECT_EQ(SessionName("ann-token"), "Annie");
    EXPECT_EQ(Send({http::Method::Post, "/zd-user/profile/session-user/cache/invalidate/all", "admin-token"}).status,
              200);
    EXPECT_EQ(SessionName("ann-token"), "Anna");

    // The service's own update refreshes the copy at once, re-seeded
    // members included, since the record is read anew.
    reseed("Ana");
    // Ann changes her own username without an admin dropping the copy. The next read shows the new
    // username and also the first name "Ana", which had only been reseeded, so the copy was built
    // from the whole stored record and not patched.
    const http::Response renamed =
        Send({http::Method::Post, "/zd-user/username/update", "ann-token", R"({"new_username":"ana"})"});
    ASSERT_EQ(renamed.status, 200) << renamed.body;
    const json::Value record = Json(Send({http::Method::Get, "/zd-user/profile/session-user", "ann-token"}));
    EXPECT_EQ(record["profile"]["user_name"], "ana");
    EXPECT_EQ(record["profile"]["name"], "Ana");
    // Only the latitude is sent, which is enough for the request to succeed.
    const http::Response moved = Send({http::Method::Post, "/zd-user/profile/update-location", "ann-token",
                                       R"({"user_id":5,"location":{"latitude":1}})"});
    ASSERT_EQ(moved.status, 200) << moved.body;
    EXPECT_EQ(SessionName("ann-token"), "Ana");
    // Another reseed after the service's own change stays unseen, so the refreshed copy is held
    // just as the first one was.
    reseed("After the move");
    EXPECT_EQ(SessionName("ann-token"), "Ana");
}

// Two flags and both versions are changed, each away from its built-in value. The three flags left
// alone have to keep their defaults, which shows that setting some does not reset the others.
TEST_F(LocalUserServiceRoutesTest, FlagsAndVersionAreAnsweredAsTheSettingsSay) {
    localservices::UserServiceSettings settings;
    settings.featureFlags.appleLoginEnabled = true;
    settings.featureFlags.zendriaEnabled = false;
    settings.appVersion.android = "3.2.1";
    settings.appVersion.ios = "3.2.0";
    // Applied while the server is already running; the next requests have to be answered by the
    // new settings.
    users.UseSettings(settings);

    EXPECT_EQ(Send({http::Method::Get, "/zd-user/feature-flags", "ann-token"}).body,
              R"({"apple_login_enabled":true,"zendria_enabled":false,"ask_for_rating_enabled":true,)"
              R"("permission_required_enabled":false,"zendria_friend_request_enabled":true})");
    EXPECT_EQ(Send({http::Method::Get, "/zd-user/app-version", "ann-token"}).body,
              R"({"android":"3.2.1","ios":"3.2.0"})");
}

// The parts of one signed address. The segment stays encoded so that a test can check the encoding
// itself before decoding it.
struct SignedUrl {
    std::string segment;  // as sent, still encoded
    std::int64_t expires = 0;
    std::string signature;
};

// Takes an address apart: with the prefix removed, "abc?expires=5&signature=ff" gives the segment
// "abc", the expiry 5 and the signature "ff". A missing parameter becomes 0 or an empty text, so
// the caller's comparisons fail instead of the helper reading past the end of the map.
SignedUrl Split(const std::string& url, const std::string& prefix) {
    EXPECT_TRUE(url.starts_with(prefix)) << url;
    // substr throws if it starts behind the end. Limiting the start lets an address shorter than
    // the prefix be reported by the expectation above.
    const std::string rest = url.substr(std::min(prefix.size(), url.size()));
    const std::size_t question = rest.find('?');
    httplib::Params query;
    if (question != std::string::npos) httplib::detail::parse_query_text(rest.substr(question + 1), query);
    // Exactly two parameters: an additional one would not be covered by the signature as it is
    // worked out here.
    EXPECT_EQ(query.size(), 2u) << url;
    const auto expires = query.find("expires");
    const auto signature = query.find("signature");
    // Without a question mark the position is npos, and substr then returns the whole rest as the
    // segment.
    return {rest.substr(0, question), expires == query.end() ? 0 : std::stoll(expires->second),
            signature == query.end() ? "" : signature->second};
}

// Each key gets an address on this server, the key one path segment,
// valid until its expiry and signed with the service's secret over the key
// and the expiry.
TEST_F(LocalUserServiceRoutesTest, EachKeyGetsALocalAddressSignedWithTheServicesSecret) {
    localservices::UserServiceSettings settings;
    settings.urlSigningSecret = "test-secret";
    // In seconds, as the comparison with the clock below shows.
    settings.signedUrlLifetime = 600;
    users.UseSettings(settings);
    const auto seconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };

    // The service reads the clock itself, at some moment between these two readings. Its expiry
    // therefore has to lie from before + 600 to after + 600, which leaves no need for a guessed
    // tolerance.
    const std::int64_t before = seconds();
    // The keys are chosen to be awkward in an address: a slash, a space, two dots, a letter
    // outside ASCII and the characters ?, & and #. One key is sent twice and one is empty.
    const http::Response response = Send({http::Method::Post, "/zd-user/signed-urls", "ann-token",
                                          R"(["photos/a b.png","","..","photos/a b.png","caf\u00e9?x=1&y#z"])"});
    const std::int64_t after = seconds();
    const std::string prefix = server.Url("/user-api/zd-user/signed/");

    ASSERT_EQ(response.status, 200) << response.body;
    const json::Value urls = Json(response);
    std::vector<std::string> keys;
    for (const auto& [key, url] : urls.items()) keys.push_back(key);
    // Five keys were sent and three are answered: the empty one is left out, the repeated one
    // appears once, and the order is that of first appearance. The é sent as an escape comes back
    // as its two UTF-8 bytes.
    EXPECT_THAT(keys, ElementsAre("photos/a b.png", "..", "caf\xc3\xa9?x=1&y#z"));
    for (const auto& [key, url] : urls.items()) {
        SCOPED_TRACE(key);
        const SignedUrl parts = Split(url.get<std::string>(), prefix);
        // A slash left as it is would split the key into several path segments, so it has to be
        // encoded.
        EXPECT_EQ(parts.segment.find('/'), std::string::npos) << parts.segment;
        // A bare ".." means the parent directory in a path and could be resolved away before the
        // request is sent, so even the dots need encoding.
        EXPECT_NE(parts.segment, "..");
        // The false keeps a plus sign as a plus sign; turning it into a space belongs to query
        // strings, not to paths.
        EXPECT_EQ(httplib::detail::decode_url(parts.segment, false), key);
        EXPECT_GE(parts.expires, before + 600);
        EXPECT_LE(parts.expires, after + 600);
        // The signed text is the key as sent by the caller, not its encoded form, then a line
        // break and the expiry in decimal digits. A change to the key or to the expiry thus gives
        // another signature.
        EXPECT_EQ(parts.signature, Hmac("test-secret", key + "\n" + std::to_string(parts.expires)));
    }

    // Another secret signs the same key differently.
    settings.urlSigningSecret = "other-secret";
    // Settings replace the earlier ones at once, so the next address is signed with the new
    // secret.
    users.UseSettings(settings);
    const json::Value other = Json(Send({http::Method::Post, "/zd-user/signed-urls", "ann-token", R"([".."])"}));
    const SignedUrl parts = Split(other[".."].get<std::string>(), prefix);
    EXPECT_EQ(parts.signature, Hmac("other-secret", "..\n" + std::to_string(parts.expires)));
    // Worked out with the same key and the same expiry, so the secret is the only thing that can
    // make the two signatures differ.
    EXPECT_NE(parts.signature, Hmac("test-secret", "..\n" + std::to_string(parts.expires)));
}

}  // namespace
