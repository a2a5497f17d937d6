/*
 * Drives the land service through real HTTP requests and compares both the answers and the records
 * it then holds. The fixture puts the user and land routes on one loopback server, loads the
 * shipped lands and registers three users with tokens; the tests then send requests through shared
 * helpers and look into the service directly. Tables of cases cover refusals, the paged listing,
 * look-ups and available lands, while the tests of saves, bans, banners and vanity links run steps
 * that build on each other. The last test loads broken files into a separate, empty service.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/StringConverter.h"
#include "platform/engine/AtomicFile.h"
#include "platform/http/Client.h"
#include "platform/json/Value.h"
#include "services/LocalLandService.h"
#include "services/LocalServices.h"
#include "services/LocalUserService.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using localservices::LandRecord;
using localservices::LoadLands;
using ::testing::HasSubstr;

// The eight-byte PNG signature followed by the five letters of "bytes", 13 bytes in all. It is
// enough for the upload to be taken as a picture, where the plain text "hello" is refused.
constexpr const char* kPng = "\x89PNG\r\n\x1a\nbytes";

// The length is given explicitly and must follow any change to the bytes. 13 bytes are four groups
// of three and one left over, so the Base64 text has 20 characters and ends in "=="; the refusal
// case for absent padding cuts at the first "=" and relies on that.
std::string Png() {
    return StringConverter::Base64Encode(std::string(kPng, 13));
}

// The local land service on a loopback server with the shipped lands, sent
// plain HTTP requests: Ann (42) owns the invite-only land 4201 with Ben (43)
// as guest and Rex (901) banned, Ben owns the public land 4301 (with the
// vanity name "garden" here) and user 44 the public land 4401.
class LocalLandServiceTest : public testsupport::EngineTest {
protected:
    // Order matters here: routes go in before the server starts, and the lands are loaded after
    // it, because the load takes the server's address to build the picture urls.
    void SetUp() override {
        EngineTest::SetUp();
        // User routes and land routes share one server, as the land requests are authorised by the
        // service tokens added below.
        for (const std::vector<localservices::Route>& routes : {services.Routes(), lands.Routes()}) {
            for (const localservices::Route& route : routes) server.Route(route.method, route.pattern, route.handler);
        }
        server.Start();
        // A fatal failure here leaves SetUp and the test body is not run, so the code below and
        // the tests can count on the shipped lands.
        ASSERT_TRUE(LoadLands(WORLD_DATA_DIR "/lands.json", server.Url(), lands));
        // Adding a record with ids that are already held replaces it: the listing still counts two
        // public lands afterwards, not three.
        LandRecord garden = *lands.Land(4301);
        garden.vanityName = "garden";
        lands.AddLand(garden);
        // The photo equals the name, which is why the settings answer "Rex" as both userName and
        // userImage. User 7 is deliberately not among them; a later test needs an id without a
        // profile.
        for (auto [id, name] : {std::pair{42, "Ann"}, std::pair{43, "Ben"}, std::pair{901, "Rex"}}) {
            users.AddUser({.id = id, .firstName = name, .userName = name, .userCode = "1", .photo = name});
        }
        // The token text is what the tests pass as `token`; it stands for the user id beside it.
        services.AddServiceToken("ann", 42);
        services.AddServiceToken("ben", 43);
        services.AddServiceToken("rex", 901);
    }

    // The server stops first, so that no request is being handled while the base fixture is torn
    // down.
    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }

    // `path` below "/nft-api", query included; `token` a service token, or
    // a whole Authorization value when it holds a blank, or none when empty.
    http::Response Send(http::Method method, const std::string& path, const std::string& token,
                        const std::optional<std::string>& json = std::nullopt, std::vector<http::Header> headers = {},
                        const std::string& mediaType = "application/json") const {
        http::Request request;
        request.method = method;
        request.url = http::Url(server.Url("/nft-api" + path));
        // A bare "ann" becomes "Token-V2 ann", while "Token ann" goes out unchanged, which lets a
        // case try a known token under another scheme. The header is appended to those the caller
        // passed.
        if (!token.empty())
            headers.push_back({"Authorization", token.find(' ') == std::string::npos ? "Token-V2 " + token : token});
        request.headers = std::move(headers);
        // Without a value no body is set at all; an empty string still sets a body with its media
        // type.
        if (json) request.body = http::Body::Text(*json, mediaType);
        return http::Client::Send(request);
    }
    http::Response Get(const std::string& path, const std::string& token = "ann",
                       std::vector<http::Header> headers = {}) const {
        return Send(http::Method::Get, path, token, std::nullopt, std::move(headers));
    }
    // Takes the body as a plain string, so a call with "" sends an empty body, as the reads of the
    // settings do. Requests that need no body, another method or another media type go through
    // Send.
    http::Response Post(const std::string& path, const std::string& json, const std::string& token = "ann",
                        std::vector<http::Header> headers = {}) const {
        return Send(http::Method::Post, path, token, json, std::move(headers));
    }
    // The last argument turns parse exceptions off: text that is not JSON gives a discarded value,
    // which fails the is_object check instead of throwing out of the loop over the cases.
    static json::Value Json(const http::Response& response) {
        return json::Value::parse(response.body, nullptr, false);
    }

    // The declaration order is needed: users is built from services, and lands from both. Members
    // are destroyed in reverse, so the server goes before the services whose handlers it holds.
    localservices::LocalServices services;
    localservices::LocalUserService users{services};
    localservices::LocalLandService lands{services, users};
    testsupport::LoopbackServer server;
};

// Sends the refused requests one after another to the same service and compares all its lands only
// at the end. A row that changed a record would therefore also affect the rows after it.
TEST_F(LocalLandServiceTest, EveryRefusalAnswersItsStatusWithAnErrorAndChangesNothing) {
    struct Case {
        const char* why;
        http::Method method;
        std::string path;
        std::string token;
        std::optional<std::string> body;
        int status;
        std::vector<http::Header> headers = {};
        std::string mediaType = "application/json";
    };
    using M = http::Method;
    // Ends inside the open "file" string: a row adds the picture text and then the closing quote
    // and brace. It names owner 42, so sending it with the token of user 43 gives the 403 for an
    // upload in another's name.
    const std::string upload = R"({"owner_id":42,"land_id":"4201","banner_id":"rooftop-wall","file":")";
    // A complete set of required settings without the closing brace, so that a row can append a
    // list, or just the brace. Sent as text/plain, that same complete object is refused for its
    // media type alone.
    const std::string save = R"({"id":4201,"name":"R","isOnline":true,"isPublic":false,"imageName":"r",)"
                             R"("tileImageName":"t")";
    // Rows are grouped by status, and a row should break one rule only, or it may get the answer
    // of another check. The ranges are tried just outside: size 0 and 101 fail while the listing
    // test uses 100, and latitude fails at 91 and at -90.5. The 403 rows name either a foreign
    // user id or a foreign land under the sender's own id; the 404 rows keep the sender's own id,
    // so that the unknown land or slot decides. The 409 rows rest on the fixture: 901 is already
    // banned from 4201, and 4301 has "garden".
    const std::vector<Case> cases = {
        {"no token", M::Get, "/zd-nft/land?page=0&size=20", "", std::nullopt, 401},
        {"an unknown token", M::Get, "/zd-nft/land/4201", "nobody", std::nullopt, 401},
        {"a known token under another scheme", M::Post, "/zd-nft/land/settings/ban", "Token ann",
         R"({"ownerUserId":42,"landId":4201,"banUserId":43})", 401},
        {"no token, on the album", M::Delete, "/zd-nft/land/active/banner-album", "",
         R"({"banner_id":"rooftop-wall","cdn_key":"rooftop-banner-1.png"})", 401},
        // 400: kinds, required keys and ranges
        {"no page", M::Get, "/zd-nft/land?size=20", "ann", std::nullopt, 400},
        {"a page that is no number", M::Get, "/zd-nft/land?page=x&size=20", "ann", std::nullopt, 400},
        {"a negative page", M::Get, "/zd-nft/land?page=-1&size=20", "ann", std::nullopt, 400},
        {"size 0", M::Get, "/zd-nft/land?page=0&size=0", "ann", std::nullopt, 400},
        {"size 101", M::Get, "/zd-nft/land?page=0&size=101", "ann", std::nullopt, 400},
        {"latitude 91", M::Get, "/zd-nft/land?page=0&size=20&lat=91", "ann", std::nullopt, 400},
        {"longitude -181", M::Get, "/zd-nft/land?page=0&size=20&lon=-181", "ann", std::nullopt, 400},
        {"a latitude that is no number", M::Get, "/zd-nft/land?page=0&size=20&lat=north", "ann", std::nullopt, 400},
        {"a user id that is no number", M::Get, "/zd-nft/land?page=0&size=20&user_id=ann", "ann", std::nullopt, 400},
        {"available lands of an object", M::Post, "/zd-nft/42/land", "ann", R"({"ids":["4201"]})", 400},
        {"available lands of numbers", M::Post, "/zd-nft/42/land", "ann", "[4201]", 400},
        {"available lands at latitude -90.5", M::Post, "/zd-nft/42/land?lat=-90.5", "ann", "[]", 400},
        {"a path user id that is no number", M::Post, "/zd-nft/me/land", "ann", "[]", 400},
        {"settings as an array", M::Post, "/zd-nft/land/settings/update", "ann", "[]", 400},
        {"settings without the tile picture", M::Post, "/zd-nft/land/settings/update", "ann",
         R"({"id":4201,"name":"R","isOnline":true,"isPublic":false,"imageName":"r"})", 400},
        {"settings whose id 0 was left out", M::Post, "/zd-nft/land/settings/update", "ann",
         R"({"name":"R","isOnline":true,"isPublic":false,"imageName":"r","tileImageName":"t"})", 400},
        {"settings with a numeric name", M::Post, "/zd-nft/land/settings/update", "ann",
         R"({"id":4201,"name":5,"isOnline":true,"isPublic":false,"imageName":"r","tileImageName":"t"})", 400},
        {"settings with a blank name", M::Post, "/zd-nft/land/settings/update", "ann",
         R"({"id":4201,"name":"  ","isOnline":true,"isPublic":false,"imageName":"r","tileImageName":"t"})", 400},
        {"a ban entry whose id 0 was left out", M::Post, "/zd-nft/land/settings/update", "ann",
         save + R"(,"bannedUsers":[{}]})", 400},
        {"settings banning the owner", M::Post, "/zd-nft/land/settings/update", "ann",
         save + R"(,"bannedUsers":[{"userId":42}]})", 400},
        {"settings sent as text", M::Post, "/zd-nft/land/settings/update", "ann", save + "}", 400, {}, "text/plain"},
        {"a ban without the user", M::Post, "/zd-nft/land/settings/ban", "ann", R"({"ownerUserId":42,"landId":4201})",
         400},
        {"banning oneself", M::Post, "/zd-nft/land/settings/ban", "ann",
         R"({"ownerUserId":42,"landId":4201,"banUserId":42})", 400},
        {"an API version that is no integer",
         M::Get,
         "/zd-nft/land/active/4201",
         "ann",
         std::nullopt,
         400,
         {{"X-API-VERSION", "three"}}},
        {"an upload's API version 1.5",
         M::Post,
         "/zd-nft/land/active/banner-image",
         "ann",
         upload + Png() + R"("})",
         400,
         {{"X-API-VERSION", "1.5"}}},
        {"an upload that is no Base64", M::Post, "/zd-nft/land/active/banner-image", "ann", upload + R"(!!!!"})", 400},
        {"an upload without padding", M::Post, "/zd-nft/land/active/banner-image", "ann",
         upload + Png().substr(0, Png().find('=')) + R"("})", 400},
        {"an upload of no picture", M::Post, "/zd-nft/land/active/banner-image", "ann",
         upload + StringConverter::Base64Encode("hello") + R"("})", 400},
        {"a vanity name of two", M::Post, "/zd-nft/land/vanity-url", "ann", R"({"land_id":"4201","vanity_name":"ab"})",
         400},
        {"a vanity name of 33", M::Post, "/zd-nft/land/vanity-url", "ann",
         R"({"land_id":"4201","vanity_name":")" + std::string(33, 'a') + R"("})", 400},
        {"a vanity name in capitals", M::Post, "/zd-nft/land/vanity-url", "ann",
         R"({"land_id":"4201","vanity_name":"Roof"})", 400},
        {"a vanity name with an underscore", M::Post, "/zd-nft/land/vanity-url", "ann",
         R"({"land_id":"4201","vanity_name":"my_roof"})", 400},
        {"an empty album request", M::Post, "/zd-nft/land/active/banner-album", "ann", "{}", 400},
        {"an album request without the key", M::Delete, "/zd-nft/land/active/banner-album", "ann",
         R"({"banner_id":"rooftop-wall"})", 400},
        {"a scene kind by its wire value", M::Get,
         "/zd-nft/metadata/land?land_url=https%3A%2F%2Flands.test%2Fl%2Fr4201&scene_sub_type=QUICK_JOIN", "ann",
         std::nullopt, 400},
        {"a preview without its link", M::Get, "/zd-nft/metadata/land", "ann", std::nullopt, 400},
        {"a link look-up without the link", M::Get, "/zd-nft/land/by-url", "ann", std::nullopt, 400},
        {"a link decoding without the link", M::Get, "/zd-nft/land/get-id", "ann", std::nullopt, 400},
        // 403: another user's id, another owner's land
        {"a listing for another user", M::Get, "/zd-nft/land?page=0&size=20&user_id=43", "ann", std::nullopt, 403},
        {"available lands of another user", M::Post, "/zd-nft/43/land", "ann", "[]", 403},
        {"another user's settings", M::Post, "/zd-nft/43/land/4301/settings", "ann", std::nullopt, 403},
        {"another owner's settings", M::Post, "/zd-nft/42/land/4301/settings", "ann", std::nullopt, 403},
        {"a guest reads the settings", M::Post, "/zd-nft/43/land/4201/settings", "ben", std::nullopt, 403},
        {"a save for another owner", M::Post, "/zd-nft/land/settings/update", "ann",
         R"({"id":4201,"user_owner_id":43,"name":"R","isOnline":true,"isPublic":false,"imageName":"r",)"
         R"("tileImageName":"t"})",
         403},
        {"a save of another owner's land", M::Post, "/zd-nft/land/settings/update", "ann",
         R"({"id":4301,"name":"R","isOnline":true,"isPublic":false,"imageName":"r","tileImageName":"t"})", 403},
        {"a ban in another's name", M::Post, "/zd-nft/land/settings/ban", "ann",
         R"({"ownerUserId":43,"landId":4301,"banUserId":901})", 403},
        {"a ban from another owner's land", M::Post, "/zd-nft/land/settings/ban", "ann",
         R"({"ownerUserId":42,"landId":4301,"banUserId":901})", 403},
        {"an upload in another's name", M::Post, "/zd-nft/land/active/banner-image", "ben", upload + Png() + R"("})",
         403},
        {"an upload to another owner's land", M::Post, "/zd-nft/land/active/banner-image", "ben",
         R"({"owner_id":43,"land_id":"4201","banner_id":"rooftop-wall","file":")" + Png() + R"("})", 403},
        {"another owner's album", M::Post, "/zd-nft/land/active/banner-album", "ben",
         R"({"banner_id":"rooftop-wall","cdn_key":"rooftop-banner-2.png"})", 403},
        {"a vanity link for another owner's land", M::Post, "/zd-nft/land/vanity-url", "ann",
         R"({"land_id":"4301","vanity_name":"mine"})", 403},
        // 404
        {"an unknown land", M::Get, "/zd-nft/land/9999", "ann", std::nullopt, 404},
        {"the record id is no land id", M::Get, "/zd-nft/land/1", "ann", std::nullopt, 404},
        {"the sub-type of an unknown land", M::Get, "/zd-nft/land/sub-type/9999", "ann", std::nullopt, 404},
        {"the detail of an unknown land", M::Get, "/zd-nft/land/active/9999", "ann", std::nullopt, 404},
        {"an unknown link", M::Get, "/zd-nft/land/by-url?url=https%3A%2F%2Flands.test%2Fl%2Fnone", "ann", std::nullopt,
         404},
        {"decoding an unknown link", M::Get, "/zd-nft/land/get-id?url=none", "ann", std::nullopt, 404},
        {"the preview of an unknown link", M::Get, "/zd-nft/metadata/land?land_url=none", "ann", std::nullopt, 404},
        {"the settings of an unknown land", M::Post, "/zd-nft/42/land/9999/settings", "ann", std::nullopt, 404},
        {"a save of an unknown land", M::Post, "/zd-nft/land/settings/update", "ann",
         R"({"id":9999,"name":"R","isOnline":true,"isPublic":false,"imageName":"r","tileImageName":"t"})", 404},
        {"a ban from an unknown land", M::Post, "/zd-nft/land/settings/ban", "ann",
         R"({"ownerUserId":42,"landId":9999,"banUserId":43})", 404},
        {"an upload to an unknown land", M::Post, "/zd-nft/land/active/banner-image", "ann",
         R"({"owner_id":42,"land_id":"9999","banner_id":"rooftop-wall","file":")" + Png() + R"("})", 404},
        {"an upload to an unknown slot", M::Post, "/zd-nft/land/active/banner-image", "ann",
         R"({"owner_id":42,"land_id":"4201","banner_id":"nope","file":")" + Png() + R"("})", 404},
        {"an unknown slot's album", M::Post, "/zd-nft/land/active/banner-album", "ann",
         R"({"banner_id":"nope","cdn_key":"rooftop-banner-1.png"})", 404},
        {"an unknown picture of the album", M::Delete, "/zd-nft/land/active/banner-album", "ann",
         R"({"banner_id":"rooftop-wall","cdn_key":"nope.png"})", 404},
        {"a vanity link for an unknown land", M::Post, "/zd-nft/land/vanity-url", "ann",
         R"({"land_id":"9999","vanity_name":"roof"})", 404},
        // 409
        {"a user already banned", M::Post, "/zd-nft/land/settings/ban", "ann",
         R"({"ownerUserId":42,"landId":4201,"banUserId":901})", 409},
        {"a vanity name another land has", M::Post, "/zd-nft/land/vanity-url", "ann",
         R"({"land_id":"4201","vanity_name":"garden"})", 409},
    };
    // A copy taken before the first request, to compare with after the last.
    const std::vector<LandRecord> before = lands.Lands();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const http::Response response = Send(c.method, c.path, c.token, c.body, c.headers, c.mediaType);
        // The body is printed on a mismatch, since its error text tells which check answered.
        EXPECT_EQ(response.status, c.status) << response.body;
        // A refusal must be an object with the single key "error" holding a string, so an answer
        // that also carried other data would fail.
        const json::Value body = Json(response);
        EXPECT_TRUE(body.is_object() && body.size() == 1 && body.contains("error") && body["error"].is_string())
            << response.body;
    }
    // Compares whole records and their order, so a change to any compared field of any land shows.
    // It does not tell which row made it.
    EXPECT_EQ(lands.Lands(), before);
}

// Collects the ids in the order of the answer, so comparing the result checks sorting as well as
// content. Land ids are strings in the answers, though the records hold numbers.
std::vector<std::string> LandIds(const json::Value& page) {
    std::vector<std::string> ids;
    for (const json::Value& land : page.at("nftLands")) ids.push_back(land.at("landId").get<std::string>());
    return ids;
}

// Public online lands; for a user also the own and the guest's, never a
// land that bans the user; by record id, page by page.
TEST_F(LocalLandServiceTest, TheListingShowsWhatTheUserMayEnterPageByPage) {
    // A copy of a public land with its own record id and land id is added beside the original.
    // Only its offline state keeps it out of the expected lists, which name 4402 nowhere.
    LandRecord offline = *lands.Land(4401);
    offline.id = 4;
    offline.landId = 4402;
    offline.online = false;
    lands.AddLand(offline);
    struct Case {
        std::string token;
        std::string query;
        std::vector<std::string> ids;
        std::int64_t totalPages;
        std::int64_t totalElements;
    };
    // Without user_id the sender's own invite-only land 4201 is left out; with it, the owner 42
    // and the guest 43 get it and the banned 901 does not. Three lands at size 2 make 2 pages, so
    // page 1 holds just the third. Page 7 lies past the end and is an empty list with unchanged
    // totals, not an error. In the last row page times size is 214748364700, more than 32 bits
    // hold, and must not wrap round to an early page.
    const std::vector<Case> cases = {
        {"ann", "page=0&size=20", {"4301", "4401"}, 1, 2},
        {"ann", "page=0&size=20&user_id=42", {"4201", "4301", "4401"}, 1, 3},
        {"ben", "page=0&size=20&user_id=43", {"4201", "4301", "4401"}, 1, 3},
        {"rex", "page=0&size=20&user_id=901", {"4301", "4401"}, 1, 2},
        {"ann", "page=1&size=2&user_id=42&lat=38.7&lon=-9.1", {"4401"}, 2, 3},
        {"ann", "page=7&size=2&user_id=42", {}, 2, 3},
        {"ann", "page=2147483647&size=100", {}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token + " " + c.query);
        http::Response response = Get("/zd-nft/land?" + c.query, c.token);
        // Stops at the first bad status, as the fields read below exist only in a successful
        // answer.
        ASSERT_EQ(response.status, 200) << response.body;
        const json::Value page = Json(response);
        EXPECT_EQ(LandIds(page), c.ids);
        EXPECT_EQ(page.at("totalPages"), c.totalPages);
        EXPECT_EQ(page.at("totalElements"), c.totalElements);
    }
    // One full entry, to pin its fields: the record id 2 stands beside the land id "4301", and the
    // link ends in the vanity name rather than in the land's own g4301.
    const json::Value first = Json(Get("/zd-nft/land?page=0&size=1"));
    EXPECT_EQ(first.at("nftLands").at(0),
              json::Value::parse(R"({"id":2,"landId":"4301","landName":"Ben's Garden","landImage":"garden",)"
                                 R"("tileLandImage":"tile_image","landOwnerId":43,"sceneSubType":"NFT",)"
                                 R"("land_url":"https://lands.test/l/garden"})"));
}

// Sends read requests with the default token and looks for a piece of the body, as some answers
// hold more fields than the row names.
TEST_F(LocalLandServiceTest, LooksLandsUpByIdAndByEitherLink) {
    struct Case {
        std::string path;
        std::string body;
    };
    // Land 4301 is found by its own link g4301 and by "garden" alike. A scene kind is asked for as
    // QUICKJOIN but answered as QUICK_JOIN, and the refusal test shows that the answer's spelling
    // is not accepted in a request. A wallet that is not known gets an empty list with status 200,
    // unlike an unknown land or link, which gets 404.
    const std::vector<Case> cases = {
        {"/zd-nft/land/4401", R"("landId":"4401")"},
        {"/zd-nft/land/by-url?url=https%3A%2F%2Flands.test%2Fl%2Fg4301", R"("landId":"4301")"},
        {"/zd-nft/land/by-url?url=https%3A%2F%2Flands.test%2Fl%2Fgarden", R"("landId":"4301")"},
        {"/zd-nft/land/get-id?url=https%3A%2F%2Flands.test%2Fl%2Fgarden", R"({"land_id":"4301"})"},
        {"/zd-nft/land/sub-type/4401", R"("QUICK_JOIN")"},
        {"/zd-nft/metadata/land?land_url=https%3A%2F%2Flands.test%2Fl%2Fc4401&scene_sub_type=QUICKJOIN",
         R"({"land_name":"The Quick Court","title":"The Quick Court"})"},
        {"/zd-nft/land/tokenGated/0x44c0ffee44c0ffee44c0ffee44c0ffee44c0ffee", R"(["4401"])"},
        {"/zd-nft/land/tokenGated/0xunknown", "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        http::Response response = Get(c.path);
        EXPECT_EQ(response.status, 200);
        EXPECT_THAT(response.body, HasSubstr(c.body));
    }
}

// The answer is the sent list with entries taken out, neither sorted nor made unique.
TEST_F(LocalLandServiceTest, AvailableLandsAreTheEnterableIdsSentInTheirOrder) {
    struct Case {
        std::string token;
        std::string path;
        std::string body;
        std::string want;
    };
    // For user 43 the unknown 9999 drops out, while 4201, open to this guest, stays as often as it
    // was sent. User 901 loses 4201, which bans them, and keeps the public 4301.
    const std::vector<Case> cases = {
        {"ben", "/zd-nft/43/land", R"(["4401","9999","4201","4201"])", R"(["4401","4201","4201"])"},
        {"rex", "/zd-nft/901/land?lat=0&lon=0", R"(["4201","4301"])", R"(["4301"])"},
        {"ann", "/zd-nft/42/land", "[]", "[]"},
    };
    for (const Case& c : cases) {
        http::Response response = Post(c.path, c.body, c.token);
        EXPECT_EQ(response.status, 200);
        // Compares the raw text, so order, repeats and the quotes around the ids all count.
        EXPECT_EQ(response.body, c.want) << c.token;
    }
}

// The steps build on each other: each save or ban starts from the lists that the one before has
// left in land 4201.
TEST_F(LocalLandServiceTest, ASaveAnswersTheStoredSettingsAndKeepsAbsentLists) {
    // Left open so that the lists can be appended. It turns the land offline and public, the
    // opposite of the visibility it was loaded with, and the tile name has a blank and an "@" to
    // show that it comes back unaltered.
    const std::string save = R"({"id":4201,"name":"Roof","isOnline":false,"isPublic":true,"imageName":"roof",)"
                             R"("tileImageName":"giga tile@3x")";
    // With neither list in the request, banned user 901 and guest 43 must survive the save. The
    // answer fills in their names and pictures from the user service.
    http::Response kept = Post("/zd-nft/land/settings/update", save + "}");
    ASSERT_EQ(kept.status, 200) << kept.body;
    EXPECT_EQ(Json(kept),
              json::Value::parse(R"({"id":4201,"user_owner_id":42,"name":"Roof","isOnline":false,"isPublic":true,)"
                                 R"("imageName":"roof","tileImageName":"giga tile@3x",)"
                                 R"("bannedUsers":[{"userId":901,"userName":"Rex","userImage":"Rex"}],)"
                                 R"("guestList":[{"userId":43,"userName":"Ben","userImage":"Ben"}],)"
                                 R"("sceneSubType":"NFT","landUrl":"https://lands.test/l/r4201"})"));

    // [] clears a list; a banned user is no guest.
    http::Response changed =
        Post("/zd-nft/land/settings/update", save + R"(,"bannedUsers":[{"userId":43}],"guestList":[]})");
    ASSERT_EQ(changed.status, 200);
    // A list that is sent replaces the stored one and is not merged with it: 901 is gone and 43
    // stands alone.
    EXPECT_EQ(lands.Land(4201)->banned, std::vector<std::int64_t>{43});
    EXPECT_TRUE(lands.Land(4201)->guests.empty());
    // The ban on 43 must be cleared in the same save that makes 43 a guest, since a banned user
    // cannot be one.
    Post("/zd-nft/land/settings/update", save + R"(,"bannedUsers":[],"guestList":[{"userId":43},{"userId":7}]})");
    // The guests keep the order in which they were sent.
    EXPECT_EQ(lands.Land(4201)->guests, (std::vector<std::int64_t>{43, 7}));
    // User 7 was never registered, so the entry has just the id, without name or picture. The
    // settings are read with a POST and an empty body.
    EXPECT_EQ(Json(Post("/zd-nft/42/land/4201/settings", "", "ann")).at("guestList").at(1),
              json::Value::parse(R"({"userId":7})"));

    // A ban takes the user off the guest list.
    EXPECT_EQ(Post("/zd-nft/land/settings/ban", R"({"ownerUserId":42,"landId":4201,"banUserId":43})").status, 200);
    // Only the banned guest leaves the list; 7 stays.
    EXPECT_EQ(lands.Land(4201)->guests, std::vector<std::int64_t>{7});
    EXPECT_EQ(lands.Land(4201)->banned, std::vector<std::int64_t>{43});

    // Until a tile picture is chosen the settings answer "tile_image".
    EXPECT_EQ(Json(Post("/zd-nft/43/land/4301/settings", "", "ben")).at("tileImageName"), "tile_image");
}

// Follows one picture from upload through being chosen, then deletes another. The steps must stay
// in this order, as the expected positions and flags depend on what was done before.
TEST_F(LocalLandServiceTest, BannersUploadIntoTheirSlotAndTheAlbumChanges) {
    // Reads the land's detail afresh at each call, as guest 43, so changes made by the owner are
    // seen through another user's eyes.
    const auto detail = [&](std::vector<http::Header> headers) {
        return Json(Get("/zd-nft/land/active/4201", "ben", std::move(headers)));
    };
    // The full album appears at API version 3 and not at version 2 or without the header. The
    // address of the active banner is given even without the header.
    EXPECT_FALSE(detail({}).contains("all_banner_images"));
    EXPECT_FALSE(detail({{"X-API-VERSION", "2"}}).contains("all_banner_images"));
    EXPECT_EQ(detail({{"X-API-VERSION", "3"}}).at("all_banner_images").size(), 2u);
    EXPECT_EQ(detail({}).at("banner_image_url"), server.Url("/pictures/rooftop-banner-1.png"));

    http::Response uploaded = Post("/zd-nft/land/active/banner-image",
                                   R"({"owner_id":42,"land_id":"4201","banner_id":"rooftop-wall","file_name":"a.png",)"
                                   R"("default_sort_order":3,"file":")" +
                                       Png() + R"("})",
                                   "ann", {{"X-API-VERSION", "3"}});
    ASSERT_EQ(uploaded.status, 200) << uploaded.body;
    const std::string url = Json(uploaded).at("url").get<std::string>();
    // The address holds a generated name, banner-1.png, and not the "a.png" that was sent; that
    // one comes back only as file_name.
    EXPECT_EQ(url, server.Url("/pictures/banner-1.png"));
    // The picture is served at the address answered.
    http::Request fetch;
    // The picture is fetched without an Authorization header, and the bytes must equal those from
    // before the Base64 encoding.
    fetch.url = http::Url(url);
    EXPECT_EQ(http::Client::Send(fetch).body, std::string(kPng, 13));
    // The new picture is appended after the two shipped ones, at index 2, and is not active:
    // uploading alone does not change the banner shown.
    EXPECT_EQ(detail({{"X-API-VERSION", "3"}}).at("all_banner_images").at(2),
              json::Value::parse(R"({"banner_id":"rooftop-wall","url":")" + url +
                                 R"(","file_name":"a.png","is_active":false,"default_sort_order":3})"));

    // The album names a picture by the url's last segment.
    EXPECT_EQ(
        Post("/zd-nft/land/active/banner-album", R"({"banner_id":"rooftop-wall","cdn_key":"banner-1.png"})").status,
        200);
    // Choosing the third picture must also switch off the one that was active, so exactly one flag
    // is true.
    std::vector<bool> active;
    // The record is held in a local of its own, which outlives the loop over its album.
    const LandRecord chosen = *lands.Land(4201);
    for (const auto& picture : chosen.banners[0].album) active.push_back(picture.active);
    EXPECT_EQ(active, (std::vector<bool>{false, false, true}));
    // The delete names its picture in a JSON body and therefore goes through Send. The picture
    // removed is no longer the active one.
    EXPECT_EQ(Send(http::Method::Delete, "/zd-nft/land/active/banner-album", "ann",
                   R"({"banner_id":"rooftop-wall","cdn_key":"rooftop-banner-1.png"})")
                  .status,
              200);
    std::vector<std::string> keys;
    const LandRecord deleted = *lands.Land(4201);
    for (const auto& picture : deleted.banners[0].album) keys.push_back(picture.key);
    // The remaining pictures keep their order.
    EXPECT_EQ(keys, (std::vector<std::string>{"rooftop-banner-2.png", "banner-1.png"}));
    // Deleting another picture leaves the chosen one as the land's banner.
    EXPECT_EQ(detail({}).at("banner_image_url"), url);
}

// A vanity name is an additional way to the land: after it is set, the name and the original r4201
// both decode to 4201.
TEST_F(LocalLandServiceTest, AVanityLinkFindsTheLandBesideItsOwnLink) {
    ASSERT_EQ(Post("/zd-nft/land/vanity-url", R"({"land_id":"4201","vanity_name":"ann-roof-2"})").status, 200);
    EXPECT_EQ(Get("/zd-nft/land/get-id?url=https%3A%2F%2Flands.test%2Fl%2Fann-roof-2").body, R"({"land_id":"4201"})");
    EXPECT_EQ(Get("/zd-nft/land/get-id?url=https%3A%2F%2Flands.test%2Fl%2Fr4201").body, R"({"land_id":"4201"})");
    // Setting one's own name again is no clash.
    EXPECT_EQ(Post("/zd-nft/land/vanity-url", R"({"land_id":"4201","vanity_name":"ann-roof-2"})").status, 200);
}

// The main job seeds the service from the shipped file.
TEST_F(LocalLandServiceTest, TheShippedLandsFileHoldsTheMainJobsLands) {
    // The optional is checked before it is dereferenced; the values below are also what the other
    // tests of this fixture take for granted.
    const std::optional<LandRecord> rooftop = lands.Land(4201);
    ASSERT_TRUE(rooftop);
    EXPECT_EQ(rooftop->ownerId, 42);
    EXPECT_FALSE(rooftop->isPublic);
    EXPECT_EQ(rooftop->guests, std::vector<std::int64_t>{43});
    EXPECT_EQ(rooftop->banned, std::vector<std::int64_t>{901});
    // Fatal, since the lines below index the first banner.
    ASSERT_EQ(rooftop->banners.size(), 1u);
    EXPECT_EQ(rooftop->banners[0].album.size(), 2u);
    for (const auto& picture : rooftop->banners[0].album) {
        // A loaded url is the server's address with the picture key as its last segment, the same
        // key by which the album requests name a picture.
        EXPECT_EQ(picture.url, server.Url("/pictures/" + picture.key));
        // The key must also name a real file beside the lands file, or the land would point to a
        // picture that is not there.
        EXPECT_TRUE(std::filesystem::is_regular_file(WORLD_DATA_DIR "/pictures/" + picture.key)) << picture.key;
    }
    // The look-up is tested first, so that a land absent from the file fails the expectation
    // instead of being dereferenced.
    EXPECT_TRUE(lands.Land(4301) && lands.Land(4301)->isPublic && lands.Land(4301)->ownerId == 43);
    EXPECT_TRUE(lands.Land(4401) && lands.Land(4401)->isPublic && lands.Land(4401)->ownerId == 44);
    EXPECT_EQ(lands.GatedLands().size(), 1u);
    // The two ids of a land differ throughout, so code that mixed up record id and land id could
    // not pass by chance.
    for (const LandRecord& land : lands.Lands()) EXPECT_NE(land.id, land.landId);
}

// The file is read whole before anything is added.
TEST_F(LocalLandServiceTest, AFileWithABadRecordAddsNoneOfItsLands) {
    // An empty service of its own is needed: the fixture's one already holds lands, which would
    // hide whether a broken file added something.
    localservices::LocalLandService fresh(services, users);
    // A valid first record. It is there to show that even a good land read before the bad one is
    // not kept.
    const std::string good = R"({"id": 1, "land_id": 11, "name": "A", "owner_id": 1, "online": true, "public": true,
        "image_name": "a", "scene_sub_type": "NFT", "link": "l/a", "banners": [{"banner_id": "b"}]})";
    // The fields common to the second records, without the closing brace. Its link differs from
    // the first one's, so the link is not what clashes.
    const std::string rest = R"("owner_id": 1, "online": true, "public": true, "image_name": "a",
        "scene_sub_type": "NFT", "link": "l/b")";
    struct Row {
        const char* why;
        std::string second;
        std::string gated = "{}";
    };
    // Each row gives the second record or the wallets one defect. With record id 1 the ids clash
    // although land id 12 is new, and the banner id must be unique across lands, not just within
    // one. In the last row both lands are valid and only the number in the wallet's list is wrong,
    // which must still keep both out.
    const std::vector<Row> rows = {
        {"the record id of the first", R"({"id": 1, "land_id": 12, "name": "B", )" + rest + "}"},
        {"the land id of the first", R"({"id": 2, "land_id": 11, "name": "B", )" + rest + "}"},
        {"no name", R"({"id": 2, "land_id": 12, )" + rest + "}"},
        {"a land id 0", R"({"id": 2, "land_id": 0, "name": "B", )" + rest + "}"},
        {"the banner id of the first",
         R"({"id": 2, "land_id": 12, "name": "B", "banners": [{"banner_id": "b"}], )" + rest + "}"},
        {"a wallet of numbers", R"({"id": 2, "land_id": 12, "name": "B", )" + rest + "}", R"({"w": [1]})"},
    };
    // The service is shared by all rows and has to stay empty, so a row that let a land in would
    // make the following ones fail as well.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const std::string path = dataFolder() + "/lands.json";
        // Each row writes the same path anew, replacing the file of the row before.
        ASSERT_TRUE(engine::AtomicFile::Write(
            path, R"({"lands": [)" + good + ", " + row.second + R"(], "gated": )" + row.gated + "}"));
        const SettingsLoad load = LoadLands(path, "http://s", fresh);
        EXPECT_FALSE(load);
        // The error must name the file, so that whoever reads it knows which one to correct.
        EXPECT_THAT(load.error, HasSubstr(path));
        EXPECT_TRUE(fresh.Lands().empty());
        EXPECT_TRUE(fresh.GatedLands().empty());
    }
}

}  // namespace
