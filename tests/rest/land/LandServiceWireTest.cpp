/*
 * Checks the land, banner album and gated-land clients at the level of HTTP: what they send, how
 * they decode replies and how they report failures. The fixture runs a local land service behind a
 * loopback server that keeps the requests it received, so a test makes a call, checks the decoded
 * result and then reads the request back through Last. Changes made by a call stay in the land
 * service for the rest of that test, and some checks rely on this. One test swaps in a second
 * server with canned replies, and others stop before anything is sent.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/StringConverter.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Exceptions.h"
#include "platform/engine/Task.h"
#include "platform/json/Value.h"
#include "rest/land/ZdNftBannerAlbumApi.h"
#include "rest/land/ZdNftGatedApi.h"
#include "rest/land/ZdNftLandApi.h"
#include "services/LocalLandService.h"
#include "services/LocalServices.h"
#include "services/LocalUserService.h"
#include "support/ApiFailures.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using namespace Com::Nortaq::ZDClient;
using Client::ApiException;
using localservices::LandRecord;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Failed;
using testsupport::Raised;

using Config = std::shared_ptr<Client::Configuration>;
using Texts = std::vector<std::string>;
using Query = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kRooftopLink = "https://lands.test/l/r4201";
// Holds a space and the characters ?, &, = and #, each of which would break up a query if it were
// written without escaping.
constexpr const char* kOddLink = "https://x.test/l/a b?c=1&d=2#e";

// A small upload body: the PNG signature followed by plain text, in Base64. The result is the same
// on each call, so the request and the expected JSON can both be built from it.
std::string PngBase64() {
    return StringConverter::Base64Encode(std::string("\x89PNG\r\n\x1a\n", 8) + "pixels");
}

// Reduces a page to its land ids in reply order. A missing page or list gives an empty result and
// a missing id gives "?", so a bad reply shows up as a failed comparison and not as a bad
// dereference.
std::vector<std::string> LandIdsOf(const std::optional<Model::ZDExploreLands>& page) {
    std::vector<std::string> ids;
    if (page && page->NftLands)
        for (const Model::ZDExploreLand& land : *page->NftLands) ids.push_back(land.LandId.value_or("?"));
    return ids;
}

// The land service's client against the local land service on a loopback
// server, seeded from the shipped lands file, with the users its lists name
// and service tokens for Ann (42, owner of land 4201) and Ben (43, owner of
// land 4301); every request is read back as the server received it.
class LandServiceWireTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const localservices::Route& route : lands.Routes())
            server.Route(route.method, route.pattern, route.handler);
        server.Start();
        ASSERT_TRUE(localservices::LoadLands(WORLD_DATA_DIR "/lands.json", "http://pics.test", lands));
        lands.SetPictureAddress(server.Url());
        for (auto [id, name] :
             {std::pair{42, "Ann"}, std::pair{43, "Ben"}, std::pair{900, "Mara"}, std::pair{901, "Rex"}}) {
            localservices::UserRecord user;
            user.id = id;
            user.firstName = name;
            user.userName = name;
            user.userCode = std::to_string(id);
            user.photo = "http://pics.test/" + user.userName + ".png";
            users.AddUser(user);
        }
        // Links each token text to a user id. A test acts as Ann or Ben by passing the matching
        // text to As.
        services.AddServiceToken("ann-token", 42);
        services.AddServiceToken("ben-token", 43);
    }

    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }

    // The land service's address with this Authorization header; none for
    // an empty text.
    Config With(const std::string& authorization) const {
        auto configuration = std::make_shared<Client::Configuration>();
        configuration->SetBasePath(server.Url("/nft-api"));
        // With an empty text the header is left unset, which differs from sending an Authorization
        // header with an empty value.
        if (!authorization.empty())
            configuration->SetDefaultHeaders(Client::StringMap{{"Authorization", authorization}});
        return configuration;
    }
    Config As(const std::string& token) const { return With("Token-V2 " + token); }

    // Gives an empty request when nothing has arrived, because back() on an empty vector is
    // undefined. Checks on the method or target then fail in the normal way.
    testsupport::ReceivedRequest Last() const {
        auto received = server.Received();
        return received.empty() ? testsupport::ReceivedRequest{} : received.back();
    }

    // Declaration order is construction order: users needs services, and lands needs both.
    localservices::LocalServices services;
    localservices::LocalUserService users{services};
    localservices::LocalLandService lands{services, users};
    testsupport::LoopbackServer server;
};

const Model::ZDGenericResponse kOk("OK");

// In order: the calls that read, then those that change the lands.
TEST_F(LandServiceWireTest, EachOperationSendsItsVerbTargetHeadersAndExactBody) {
    // One call and the request it must cause. The call checks the decoded reply itself; the loop
    // after the table checks method, path, query, body and headers against the other members.
    struct Case {
        const char* operation;
        std::string token;
        std::function<void(const Config&)> call;  // calls with the token and checks the decoded reply
        std::string verb;
        std::string path;
        // Names and values as they are after decoding, in the order sent. The path above is given
        // without them.
        Query query;
        std::optional<std::string> body;  // none: no body and no Content-Type
        // Expected X-API-VERSION values. The empty default means that the header must be absent,
        // so most rows can leave this member out.
        std::vector<std::string> apiVersion = {};
    };
    // The owner id is 0 and no lists are given. The expected body further down has neither
    // user_owner_id nor list members, so this object writes just six keys.
    Model::ZDNftLandSettings sixKeys(4201, 0, "Ann's Rooftop", true, false, "rooftop", "k tile@3x");
    // Differs from sixKeys in having a real owner id and a ban list. The banned user is given by
    // id alone, and the body must show it as {"userId":42} without a name or picture.
    Model::ZDNftLandSettings bensBans(4301, 43, "Ben's Garden", true, true, "garden", "tile_image",
                                      std::vector<Model::ZDBannedUser>{Model::ZDBannedUser(42)});
    // The rows run in this order against one land service, and later ones build on earlier ones.
    // The vanity link is created before it is decoded, the picture is uploaded before it is made
    // active, and the guest list is checked before the ban shortens it. Moving a row can break
    // others.
    const std::vector<Case> cases = {
        {"GetNftLands",
         "ann-token",
         [&](const Config& with) {
             std::optional<Model::ZDExploreLands> page = Api::ZdNftLandApi(with).GetNftLands(0, 20, 42);
             EXPECT_EQ(LandIdsOf(page), Texts({"4201", "4301", "4401"}));
             ASSERT_TRUE(page);
             EXPECT_EQ(page->TotalElements, 3);
             EXPECT_EQ(page->NftLands->front().Id, 1);  // the record id, not the land id
             // The coordinates were not passed, so lat and lon must be missing from the target
             // altogether.
             EXPECT_EQ(Last().target, "/nft-api/zd-nft/land?page=0&size=20&user_id=42");
         },
         "GET",
         "/nft-api/zd-nft/land",
         {{"page", "0"}, {"size", "20"}, {"user_id", "42"}},
         std::nullopt},
        {"GetNftLands",
         "ann-token",
         [&](const Config& with) {
             // A coordinate of 0.0 counts as given and is sent as 0, unlike the absent user id,
             // which is left out. With coordinates and a page size of 1 the reply holds 4301, not
             // the 4201 that leads the list in the row above.
             EXPECT_EQ(LandIdsOf(Api::ZdNftLandApi(with).GetNftLands(0, 1, std::nullopt, 0.0, 0.0)), Texts({"4301"}));
             EXPECT_EQ(Last().target, "/nft-api/zd-nft/land?page=0&size=1&lat=0&lon=0");
         },
         "GET",
         "/nft-api/zd-nft/land",
         {{"page", "0"}, {"size", "1"}, {"lat", "0"}, {"lon", "0"}},
         std::nullopt},
        {"GetActiveLandLiteDetail",
         "ben-token",
         [&](const Config& with) {
             std::optional<Model::ZDLandLiteDetail> detail = Api::ZdNftLandApi(with).GetActiveLandLiteDetail("4201");
             ASSERT_TRUE(detail);
             EXPECT_EQ(detail->OwnerId, 42);
             EXPECT_EQ(detail->BannerImageUrl, "http://pics.test/pictures/rooftop-banner-1.png");
             // The version argument was left out, so no X-API-VERSION header is sent and the reply
             // carries one banner address without the album.
             EXPECT_FALSE(detail->AllBannerImages);
         },
         "GET",
         "/nft-api/zd-nft/land/active/4201",
         {},
         std::nullopt},
        {"GetActiveLandLiteDetail",
         "ben-token",
         [&](const Config& with) {
             // The 3 travels as the X-API-VERSION header, not in the path or query. It is what
             // makes the same address return the whole album.
             std::optional<Model::ZDLandLiteDetail> detail = Api::ZdNftLandApi(with).GetActiveLandLiteDetail("4201", 3);
             ASSERT_TRUE(detail && detail->AllBannerImages);
             EXPECT_EQ(*detail->AllBannerImages,
                       (std::vector<Model::NftLandBannerImage>{
                           Model::NftLandBannerImage("rooftop-wall", "http://pics.test/pictures/rooftop-banner-1.png",
                                                     "sunset.png", true, 1, "Welcome to the rooftop",
                                                     "https://social.test/ann"),
                           Model::NftLandBannerImage("rooftop-wall", "http://pics.test/pictures/rooftop-banner-2.png",
                                                     "night.png", false, 2)}));
         },
         "GET",
         "/nft-api/zd-nft/land/active/4201",
         {},
         std::nullopt,
         {"3"}},
        {"GetLandMetadata",
         "ann-token",
         [&](const Config& with) {
             std::optional<Model::ZDExploreLand> land = Api::ZdNftLandApi(with).GetLandMetadata(kRooftopLink);
             ASSERT_TRUE(land);
             EXPECT_EQ(land->LandId, "4201");
             EXPECT_EQ(land->LandName, "Ann's Rooftop");
             EXPECT_EQ(land->LandUrl, kRooftopLink);
         },
         "GET",
         "/nft-api/zd-nft/land/by-url",
         {{"url", kRooftopLink}},
         std::nullopt},
        {"GetNftLandById",
         "ann-token",
         [&](const Config& with) {
             // Compares the whole object: record id 3 and land id "4401" are separate members, one
             // a number and the other text.
             EXPECT_EQ(Api::ZdNftLandApi(with).GetNftLandById("4401"),
                       Model::ZDExploreLand(3, "4401", "The Quick Court", "court", "mega tile@3x", 44, "QUICK_JOIN",
                                            "https://lands.test/l/c4401"));
         },
         "GET",
         "/nft-api/zd-nft/land/4401",
         {},
         std::nullopt},
        {"GetAvailableLands",
         "ann-token",
         [&](const Config& with) {
             // Neither id belongs to a known land. The result must be a present but empty list,
             // since an empty optional would not compare equal to Texts{}.
             EXPECT_EQ(Api::ZdNftLandApi(with).GetAvailableLands(42, Texts{"1", "2"}), Texts{});
         },
         "POST",
         "/nft-api/zd-nft/42/land",
         {},
         R"(["1","2"])"},
        {"GetAvailableLands",
         "ben-token",
         [&](const Config& with) {
             // Of the three ids asked for, "1" is dropped and the others keep the order of the
             // request: 4401, then 4201. The ids go in the body while the coordinates go in the
             // query.
             EXPECT_EQ(Api::ZdNftLandApi(with).GetAvailableLands(43, Texts{"4401", "1", "4201"}, 38.7, -9.1),
                       Texts({"4401", "4201"}));
         },
         "POST",
         "/nft-api/zd-nft/43/land",
         {{"lat", "38.7"}, {"lon", "-9.1"}},
         R"(["4401","1","4201"])"},
        {"GetNftLandsSettings",
         "ann-token",
         [&](const Config& with) {
             // A read that is sent as POST with no body, so the loop also expects no Content-Type.
             // The owner and land ids are both in the path.
             std::optional<Model::ZDNftLandSettings> settings = Api::ZdNftLandApi(with).GetNftLandsSettings(42, 4201);
             ASSERT_TRUE(settings);
             EXPECT_EQ(settings->Name, "Ann's Rooftop");
             // The land's lists name users 901 and 43; the name and picture come from the user
             // records added in SetUp.
             EXPECT_EQ(settings->BannedUsers,
                       std::vector<Model::ZDBannedUser>{Model::ZDBannedUser(901, "Rex", "http://pics.test/Rex.png")});
             EXPECT_EQ(settings->GuestList,
                       std::vector<Model::ZDGuestUser>{Model::ZDGuestUser(43, "Ben", "http://pics.test/Ben.png")});
         },
         "POST",
         "/nft-api/zd-nft/42/land/4201/settings",
         {},
         std::nullopt},
        {"GetLandSubtype",
         "ann-token",
         [&](const Config& with) { EXPECT_EQ(Api::ZdNftLandApi(with).GetLandSubtype("4401"), R"("QUICK_JOIN")"); },
         "GET",
         "/nft-api/zd-nft/land/sub-type/4401",
         {},
         std::nullopt},
        {"GetOpenGraphLandMetadata",
         "ann-token",
         [&](const Config& with) {
             // The enum value is sent by its own spelling, QUICKJOIN, which is not the QUICK_JOIN
             // text that the land itself reports as its sub-type.
             EXPECT_EQ(Api::ZdNftLandApi(with).GetOpenGraphLandMetadata("https://lands.test/l/c4401",
                                                                        Model::ZDWebGLSceneSubType::QUICKJOIN),
                       Model::ZDNftLandMetadata("The Quick Court", "The Quick Court"));
         },
         "GET",
         "/nft-api/zd-nft/metadata/land",
         {{"land_url", "https://lands.test/l/c4401"}, {"scene_sub_type", "QUICKJOIN"}},
         std::nullopt},
        {"GetOpenGraphLandMetadata",
         "ann-token",
         [&](const Config& with) { EXPECT_TRUE(Api::ZdNftLandApi(with).GetOpenGraphLandMetadata(kRooftopLink)); },
         "GET",
         "/nft-api/zd-nft/metadata/land",
         {{"land_url", kRooftopLink}},
         std::nullopt},
        {"GetNftTokenGatedLands",
         "ann-token",
         [&](const Config& with) {
             EXPECT_EQ(Api::ZdNftGatedApi(with).GetNftTokenGatedLands("0x44c0ffee44c0ffee44c0ffee44c0ffee44c0ffee"),
                       Texts{"4401"});
         },
         "GET",
         "/nft-api/zd-nft/land/tokenGated/0x44c0ffee44c0ffee44c0ffee44c0ffee44c0ffee",
         {},
         std::nullopt},
        {"UpdateNftLandsSettings",
         "ann-token",
         [&](const Config& with) {
             std::optional<Model::ZDNftLandSettings> saved = Api::ZdNftLandApi(with).UpdateNftLandsSettings(sixKeys);
             ASSERT_TRUE(saved);
             // The save left the owner id out, yet the reply has 42, which shows that the service
             // fills it in.
             EXPECT_EQ(saved->UserOwnerId, 42);
             ASSERT_TRUE(saved->GuestList);  // kept: the save had no lists
             EXPECT_EQ(saved->GuestList->size(), 1u);
         },
         "POST",
         "/nft-api/zd-nft/land/settings/update",
         {},
         R"({"id":4201,"name":"Ann's Rooftop","isOnline":true,"isPublic":false,"imageName":"rooftop",)"
         R"("tileImageName":"k tile@3x"})"},
        {"UpdateNftLandsSettings",
         "ben-token",
         [&](const Config& with) {
             std::optional<Model::ZDNftLandSettings> saved = Api::ZdNftLandApi(with).UpdateNftLandsSettings(bensBans);
             ASSERT_TRUE(saved && saved->BannedUsers);
             // Sent as an id alone, the banned user comes back with the name and picture of user
             // 42.
             EXPECT_EQ(*saved->BannedUsers,
                       std::vector<Model::ZDBannedUser>{Model::ZDBannedUser(42, "Ann", "http://pics.test/Ann.png")});
         },
         "POST",
         "/nft-api/zd-nft/land/settings/update",
         {},
         R"({"id":4301,"user_owner_id":43,"name":"Ben's Garden","isOnline":true,"isPublic":true,)"
         R"("imageName":"garden","tileImageName":"tile_image","bannedUsers":[{"userId":42}]})"},
        {"BanUserFromLand",
         "ann-token",
         [&](const Config& with) {
             // Bans Ben, who until now is Ann's one guest. The checks after the loop look for him
             // on the ban list and for an empty guest list.
             EXPECT_EQ(Api::ZdNftLandApi(with).BanUserFromLand(Model::ZDNftBanUserFromLand(42, 4201, 43)), kOk);
         },
         "POST",
         "/nft-api/zd-nft/land/settings/ban",
         {},
         R"({"ownerUserId":42,"landId":4201,"banUserId":43})"},
        {"CreateVanityLandUrl",
         "ann-token",
         [&](const Config& with) {
             // Makes the link that the next row decodes.
             EXPECT_EQ(Api::ZdNftLandApi(with).CreateVanityLandUrl(Model::ZDVanityUrlRequest("4201", "ann-rooftop")),
                       kOk);
         },
         "POST",
         "/nft-api/zd-nft/land/vanity-url",
         {},
         R"({"land_id":"4201","vanity_name":"ann-rooftop"})"},
        {"DecodeLandUrl",
         "ben-token",
         [&](const Config& with) {
             // Asked with Ben's token for Ann's land, so finding the id by link does not need the
             // owner. It depends on the vanity name set in the row above.
             EXPECT_EQ(Api::ZdNftLandApi(with).DecodeLandUrl("https://lands.test/l/ann-rooftop"),
                       Model::ZDDecodedLandIdResponse("4201"));
         },
         "GET",
         "/nft-api/zd-nft/land/get-id",
         {{"url", "https://lands.test/l/ann-rooftop"}},
         std::nullopt},
        {"UpdateBannerImage",
         "ann-token",
         [&](const Config& with) {
             // The reply names the new picture banner-1.png under the server's own address, as set
             // by SetPictureAddress. The argument passed as nullopt has no member in the expected
             // body, and the 3 becomes the version header.
             EXPECT_EQ(
                 Api::ZdNftLandApi(with).UpdateBannerImage(
                     Model::ZDUpdateLandBannerImageRequest(42, "4201", PngBase64(), std::nullopt, "rooftop-wall"), 3),
                 Model::ZDBannerImageUploadResponse(server.Url("/pictures/banner-1.png")));
         },
         "POST",
         "/nft-api/zd-nft/land/active/banner-image",
         {},
         R"({"owner_id":42,"land_id":"4201","file":")" + PngBase64() + R"(","banner_id":"rooftop-wall"})",
         {"3"}},
        {"SetBannerImageActive",
         "ann-token",
         [&](const Config& with) {
             // The key is the name the upload above was given, so this row cannot run before it.
             EXPECT_EQ(Api::ZdNftBannerAlbumApi(with).SetBannerImageActive(
                           Model::ZDBannerAlbumRequest("rooftop-wall", "banner-1.png")),
                       kOk);
         },
         "POST",
         "/nft-api/zd-nft/land/active/banner-album",
         {},
         R"({"banner_id":"rooftop-wall","cdn_key":"banner-1.png"})"},
        {"DeleteBannerAlbum",
         "ann-token",
         [&](const Config& with) {
             // Sends a JSON body with the DELETE verb. The picture removed is the seeded one that
             // was active at the start, after another has taken its place.
             EXPECT_EQ(Api::ZdNftBannerAlbumApi(with).DeleteBannerAlbum(
                           Model::ZDBannerAlbumRequest("rooftop-wall", "rooftop-banner-1.png")),
                       kOk);
         },
         "DELETE",
         "/nft-api/zd-nft/land/active/banner-album",
         {},
         R"({"banner_id":"rooftop-wall","cdn_key":"rooftop-banner-1.png"})"},
    };
    for (const Case& c : cases) {
        // Adds the operation and path to failure messages, since rows for the same operation
        // cannot be told apart by name alone.
        SCOPED_TRACE(std::string(c.operation) + " " + c.path);
        const std::size_t before = server.Received().size();
        // A fatal assertion inside the call leaves just that function, so the request checks below
        // still run for the row.
        c.call(As(c.token));
        // Exactly one more request must have come in. This rules out repeats and also makes sure
        // that Last returns the request of this row.
        ASSERT_EQ(server.Received().size(), before + 1);
        const testsupport::ReceivedRequest request = Last();
        EXPECT_EQ(request.method, c.verb);
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.query, c.query);
        // No expected body is compared as empty text. The text must match exactly, including the
        // order of the JSON keys.
        EXPECT_EQ(request.body, c.body.value_or(""));
        if (c.body) {
            EXPECT_THAT(request.HeaderValues("Content-Type"), ElementsAre("application/json"));
        } else {
            EXPECT_THAT(request.HeaderValues("Content-Type"), IsEmpty());
        }
        EXPECT_THAT(request.HeaderValues("Accept"), ElementsAre("application/json"));
        // Compares the complete list of values, so an unexpected header fails as well as a missing
        // or repeated one.
        EXPECT_EQ(request.HeaderValues("X-API-VERSION"), c.apiVersion);
        EXPECT_THAT(request.HeaderValues("Authorization"), ElementsAre("Token-V2 " + c.token));
    }

    // What the changes left: the ban took Ben off Ann's guest list, the
    // upload joined the album and the deleted picture left it.
    const std::optional<LandRecord> rooftop = lands.Land(4201);
    ASSERT_TRUE(rooftop);
    // 901 was there from the start and survived the save without lists; 43 was added by the ban.
    EXPECT_EQ(rooftop->banned, (std::vector<std::int64_t>{901, 43}));
    EXPECT_THAT(rooftop->guests, IsEmpty());
    EXPECT_EQ(rooftop->vanityName, "ann-rooftop");
    ASSERT_EQ(rooftop->banners.size(), 1u);
    std::vector<std::pair<std::string, bool>> album;
    for (const localservices::BannerPicture& picture : rooftop->banners[0].album)
        album.emplace_back(picture.key, picture.active);
    // Traced through the rows: the album starts with rooftop-banner-1 active and rooftop-banner-2
    // inactive. The upload adds banner-1, the next row makes it active, and the delete removes
    // rooftop-banner-1. Two pictures remain, with the uploaded one active.
    EXPECT_EQ(album,
              (std::vector<std::pair<std::string, bool>>{{"rooftop-banner-2.png", false}, {"banner-1.png", true}}));
}

// The empty album request is written as {} and sent; the service needs both
// members and refuses it.
TEST_F(LandServiceWireTest, AnEmptyAlbumRequestIsSentAsAnEmptyObject) {
    const ApiException refused =
        Raised([&] { Api::ZdNftBannerAlbumApi(As("ann-token")).DeleteBannerAlbum(Model::ZDBannerAlbumRequest()); });
    // The 400 comes from the service here, unlike in the next test, where the client raises it
    // itself. The request that did arrive proves the difference.
    EXPECT_EQ(refused.ErrorCode(), 400);
    EXPECT_EQ(Last().method, "DELETE");
    EXPECT_EQ(Last().body, "{}");
}

// Covers the check for required arguments, which runs in the client before a request is made. Both
// ways of calling must report the same code and the same message.
TEST_F(LandServiceWireTest, AnAbsentRequiredArgumentFailsWith400AndSendsNothing) {
    Api::ZdNftLandApi land(As("ann-token"));
    Api::ZdNftBannerAlbumApi album(As("ann-token"));
    Api::ZdNftGatedApi gated(As("ann-token"));
    // The blocking call is expected to throw, while nonBlocking waits for a task to fail and
    // returns the exception it held.
    struct Case {
        std::string message;
        std::function<void()> blocking;
        std::function<ApiException()> nonBlocking;
    };
    // One value that converts to an empty optional of whatever parameter type a method takes.
    const std::nullopt_t none = std::nullopt;
    // Takes the task by value, which gives the temporary a name, and is generic so that it fits
    // tasks of each result type.
    const auto failed = [](auto task) { return Failed(task); };
    // The rows mix the short methods with the WithHttpInfo ones, so the check is seen to work in
    // both. The name in the message is that of the short method even when the longer one was
    // called.
    const std::vector<Case> cases = {
        {"Missing required parameter 'zDNftBanUserFromLand' when calling ZdNftLandApi->BanUserFromLand",
         [&] { land.BanUserFromLand(none); }, [&] { return failed(land.BanUserFromLandAsync(none)); }},
        {"Missing required parameter 'zDVanityUrlRequest' when calling ZdNftLandApi->CreateVanityLandUrl",
         [&] { land.CreateVanityLandUrlWithHttpInfo(none); },
         [&] { return failed(land.CreateVanityLandUrlWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'url' when calling ZdNftLandApi->DecodeLandUrl", [&] { land.DecodeLandUrl(none); },
         [&] { return failed(land.DecodeLandUrlAsync(none)); }},
        {"Missing required parameter 'landId' when calling ZdNftLandApi->GetActiveLandLiteDetail",
         [&] { land.GetActiveLandLiteDetail(none, 3); },
         [&] { return failed(land.GetActiveLandLiteDetailWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'requestBody' when calling ZdNftLandApi->GetAvailableLands",
         [&] { land.GetAvailableLands(42, none); }, [&] { return failed(land.GetAvailableLandsAsync(42, none, 1.0)); }},
        {"Missing required parameter 'url' when calling ZdNftLandApi->GetLandMetadata",
         [&] { land.GetLandMetadataWithHttpInfo(none); }, [&] { return failed(land.GetLandMetadataAsync(none)); }},
        {"Missing required parameter 'landId' when calling ZdNftLandApi->GetLandSubtype",
         [&] { land.GetLandSubtype(none); }, [&] { return failed(land.GetLandSubtypeWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'landId' when calling ZdNftLandApi->GetNftLandById",
         [&] { land.GetNftLandById(none); }, [&] { return failed(land.GetNftLandByIdAsync(none)); }},
        {"Missing required parameter 'landUrl' when calling ZdNftLandApi->GetOpenGraphLandMetadata",
         [&] { land.GetOpenGraphLandMetadata(none, Model::ZDWebGLSceneSubType::NFT); },
         [&] { return failed(land.GetOpenGraphLandMetadataAsync(none)); }},
        {"Missing required parameter 'zDUpdateLandBannerImageRequest' when calling ZdNftLandApi->UpdateBannerImage",
         [&] { land.UpdateBannerImage(none, 3); },
         [&] { return failed(land.UpdateBannerImageWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'zDNftLandSettings' when calling ZdNftLandApi->UpdateNftLandsSettings",
         [&] { land.UpdateNftLandsSettingsWithHttpInfo(none); },
         [&] { return failed(land.UpdateNftLandsSettingsAsync(none)); }},
        {"Missing required parameter 'zDBannerAlbumRequest' when calling ZdNftBannerAlbumApi->DeleteBannerAlbum",
         [&] { album.DeleteBannerAlbum(none); },
         [&] { return failed(album.DeleteBannerAlbumWithHttpInfoAsync(none)); }},
        {"Missing required parameter 'zDBannerAlbumRequest' when calling ZdNftBannerAlbumApi->SetBannerImageActive",
         [&] { album.SetBannerImageActiveWithHttpInfo(none); },
         [&] { return failed(album.SetBannerImageActiveAsync(none)); }},
        {"Missing required parameter 'wallet' when calling ZdNftGatedApi->GetNftTokenGatedLands",
         [&] { gated.GetNftTokenGatedLands(none); }, [&] { return failed(gated.GetNftTokenGatedLandsAsync(none)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ApiException blocking = Raised(c.blocking);
        EXPECT_EQ(blocking.ErrorCode(), 400);
        EXPECT_EQ(blocking.Message(), c.message);
        // There was no reply, so there is no error content to carry, although the code looks like
        // an HTTP status.
        EXPECT_FALSE(blocking.ErrorContent());
        const ApiException nonBlocking = c.nonBlocking();
        EXPECT_EQ(nonBlocking.ErrorCode(), 400);
        EXPECT_EQ(nonBlocking.Message(), c.message);
    }
    // Checked once after all rows: none of the calls, blocking or not, reached the server.
    EXPECT_THAT(server.Received(), IsEmpty());
}

// Replies the service would not give, from a loopback server of canned
// answers.
TEST_F(LandServiceWireTest, CannedRepliesDecodeFailOrStayRaw) {
    testsupport::LoopbackServer canned;
    // Builds a handler that gives a fixed reply. Status and body are captured by value because the
    // handler is used after this call has returned.
    const auto answer = [](int status, std::string body) {
        return [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        };
    };
    // Left without its closing brace on purpose. Each route below finishes it, one with nothing
    // added and the other with a null tile picture.
    const std::string settings = R"({"id":4201,"name":"R","isOnline":true,"isPublic":false,"imageName":"r")";
    canned.Route("POST", "/zd-nft/1/land/1/settings", answer(200, settings + "}"));
    canned.Route("POST", "/zd-nft/1/land/2/settings", answer(200, settings + R"(,"tileImageName":null})"));
    canned.Route("GET", "/zd-nft/land/tokenGated/none", answer(200, "[]"));
    canned.Route("GET", "/zd-nft/land/tokenGated/gone", answer(404, "not found"));
    canned.Route("GET", "/zd-nft/land/404", answer(404, R"({"error":"no such land"})"));
    canned.Route("GET", "/zd-nft/land/sub-type/1", answer(200, R"("PRIVATE_V2")"));
    canned.Start();
    auto configuration = std::make_shared<Client::Configuration>();
    // This base address has no /nft-api part, which is why the canned routes start at /zd-nft.
    configuration->SetBasePath(canned.Url());
    Api::ZdNftLandApi land(configuration);
    Api::ZdNftGatedApi gated(configuration);

    // A settings reply without the tile picture is undecodable: no data, no failure.
    Client::ApiResponse<Model::ZDNftLandSettings> undecodable = land.GetNftLandsSettingsWithHttpInfo(1, 1);
    EXPECT_EQ(undecodable.StatusCode(), 200);
    EXPECT_FALSE(undecodable.Data());
    EXPECT_TRUE(undecodable.ErrorText());
    // The short form has no place for the status or error text, so the same reply shows as an
    // empty optional.
    EXPECT_FALSE(land.GetNftLandsSettings(1, 1));
    // The member has to be present, but its value may be null. Land 1 leaves the key out and fails
    // to decode; land 2 sends null and decodes with an empty TileImageName.
    std::optional<Model::ZDNftLandSettings> nullTile = land.GetNftLandsSettings(1, 2);
    ASSERT_TRUE(nullTile);
    EXPECT_FALSE(nullTile->TileImageName);

    std::optional<Texts> none = gated.GetNftTokenGatedLands("none");
    // An empty array is a decoded result, so the optional holds a list with no items and must not
    // be empty itself.
    ASSERT_TRUE(none);
    EXPECT_THAT(*none, IsEmpty());
    EXPECT_EQ(Raised([&] { gated.GetNftTokenGatedLands("gone"); }).ErrorCode(), 404);

    const ApiException missing = Raised([&] { land.GetNftLandById("404"); });
    EXPECT_EQ(missing.ErrorCode(), 404);
    // The error content is the reply body as it came. The message puts the operation name in front
    // of that same text.
    EXPECT_EQ(missing.ErrorContent(), R"({"error":"no such land"})");
    EXPECT_EQ(missing.Message(), R"(Error calling GetNftLandById: {"error":"no such land"})");
    engine::Task<std::optional<Model::ZDExploreLand>> missingAsync = land.GetNftLandByIdAsync("404");
    // The task's failure carries the same message as the blocking call.
    EXPECT_EQ(Failed(missingAsync).Message(), R"(Error calling GetNftLandById: {"error":"no such land"})");

    // The reply is returned as raw text, not decoded, so the JSON quotes are part of the expected
    // value.
    EXPECT_EQ(land.GetLandSubtype("1"), R"("PRIVATE_V2")");
    canned.Stop();
}

// Goes through the ways to construct this client and the members for base path, exception factory
// and cancellation, using the gated lands call as the example.
TEST_F(LandServiceWireTest, TheCommonFormOnTheGatedLands) {
    // (): the default base address of the process-wide configuration.
    Api::ZdNftGatedApi plain;
    EXPECT_EQ(plain.GetBasePath(), Client::Configuration::kDefaultBasePath);
    // The argument check comes before sending, so this client can be used here without a request
    // going to its default address.
    EXPECT_EQ(Raised([&] { plain.GetNftTokenGatedLands(std::nullopt); }).Message(),
              "Missing required parameter 'wallet' when calling ZdNftGatedApi->GetNftTokenGatedLands");
    EXPECT_THAT(server.Received(), IsEmpty());

    // (configuration): its Authorization wins over the global one, the
    // global's other headers come along.
    auto defaults = std::make_shared<Client::GlobalConfiguration>();
    defaults->SetDefaultHeaders(Client::StringMap{{"Authorization", "Token-V2 nobody"}, {"X-Global", "1"}});
    // The global configuration is put in place before merged is constructed. Its nobody token
    // would show up in the request below if the merge favoured the wrong side.
    Client::GlobalConfiguration::SetInstance(defaults);
    Api::ZdNftGatedApi merged(As("ann-token"));
    // A wallet without an entry gives an empty list, not a failure.
    EXPECT_EQ(merged.GetNftTokenGatedLands("unknown-wallet"), Texts{});
    EXPECT_THAT(Last().HeaderValues("Authorization"), ElementsAre("Token-V2 ann-token"));
    EXPECT_THAT(Last().HeaderValues("X-Global"), ElementsAre("1"));

    // An empty wallet is sent, with an empty last segment.
    merged.SetExceptionFactory({});
    // With no exception factory set, the status is read straight from the response object.
    EXPECT_EQ(merged.GetNftTokenGatedLandsWithHttpInfo("").StatusCode(), 200);
    EXPECT_EQ(Last().target, "/nft-api/zd-nft/land/tokenGated/");

    // (client, asyncClient, configuration): null arguments by name.
    auto executor = std::make_shared<Client::ApiClient>(server.Url("/nft-api"));
    // Each maker leaves out one or more arguments and is paired with the parameter the exception
    // must name. When all three are null, client is the one reported.
    for (const auto& [make, parameter] : std::vector<std::pair<std::function<void()>, std::string>>{
             {[&] { Api::ZdNftGatedApi(executor, nullptr, As("ann-token")); }, "asyncClient"},
             {[] { Api::ZdNftGatedApi(nullptr, nullptr, nullptr); }, "client"},
             {[] { Api::ZdNftGatedApi(std::shared_ptr<Client::Configuration>()); }, "configuration"}}) {
        try {
            make();
            // Reached when the constructor did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "made without " << parameter;
        } catch (const engine::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), parameter);
        }
    }

    // A cancelled token ends the task cancelled, without the factory.
    Api::ZdNftGatedApi cancelled(As("ann-token"));
    // Counts calls to the factory. It is atomic so that counting stays well defined if the factory
    // runs on another thread.
    std::atomic<int> judged{0};
    cancelled.SetExceptionFactory(Client::ExceptionFactory([&](const std::string&, const Client::IApiResponse&) {
        ++judged;
        // An empty exception pointer means that the factory found nothing to raise.
        return std::exception_ptr();
    }));
    engine::CancellationTokenSource cancel;
    // Cancelled before the call starts, so the outcome does not depend on how fast the server
    // answers.
    cancel.Cancel();
    engine::Task<std::optional<Texts>> task = cancelled.GetNftTokenGatedLandsAsync("w", cancel.Token());
    ASSERT_TRUE(task.Wait(std::chrono::seconds(10)));
    // Waiting for a cancelled task succeeds, because it has ended. The cancelled state has to be
    // checked separately.
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(judged, 0);
}

// Outside values (a host's wallet, land ids of presence peers, deep links)
// each arrive unchanged as one path segment or one query value.
TEST_F(LandServiceWireTest, OutsideValuesArriveAsOneSegmentOrOneQueryValue) {
    // Each wallet would be misread if sent as it is: ".." as a step up the path, "a/b?c#d" as
    // several parts of an address, "x%2Fy" as an escape already made, and "w+1 2" through its plus
    // sign and space.
    for (const std::string wallet : {"..", "a/b?c#d", "x%2Fy", "w+1 2"}) {
        SCOPED_TRACE(wallet);
        // The stored list holds the wallet's own text, so a reply for another wallet could not
        // match.
        lands.SetGatedLands(wallet, Texts{"g-" + wallet});
        EXPECT_EQ(Api::ZdNftGatedApi(As("ann-token")).GetNftTokenGatedLands(wallet), Texts{"g-" + wallet});
        const std::string prefix = "/nft-api/zd-nft/land/tokenGated/";
        const testsupport::ReceivedRequest request = Last();
        ASSERT_TRUE(request.target.starts_with(prefix)) << request.target;
        const std::string segment = request.target.substr(prefix.size());
        // The raw target is examined, before decoding. A bare /, ? or # would mean that the value
        // had spilled out of its segment.
        EXPECT_EQ(segment.find_first_of("/?#"), std::string::npos) << segment;
        // The false keeps a plus sign as it is, which is the rule for paths; turning it into a
        // space belongs to form-encoded queries.
        EXPECT_EQ(httplib::detail::decode_url(segment, false), wallet);
    }
    // No such lands exist, so 404 is the expected answer. For "active/4201" it also shows that the
    // slash was escaped, because a bare one would lead to the active-land address used in the
    // first test.
    for (const std::string landId : {"..", "a/b?c#d", "active/4201"}) {
        SCOPED_TRACE(landId);
        EXPECT_EQ(Raised([&] { Api::ZdNftLandApi(As("ann-token")).GetNftLandById(landId); }).ErrorCode(), 404);
        const std::string segment = Last().target.substr(std::string("/nft-api/zd-nft/land/").size());
        EXPECT_EQ(segment.find_first_of("/?#"), std::string::npos) << segment;
        EXPECT_EQ(httplib::detail::decode_url(segment, false), landId);
    }

    // A copy of a seeded land with its own record id, land id and link. The replies below must
    // show 9001, the land id, and not 9.
    LandRecord odd = *lands.Land(4301);
    odd.id = 9;
    odd.landId = 9001;
    odd.link = kOddLink;
    lands.AddLand(odd);
    Api::ZdNftLandApi api(As("ann-token"));
    std::optional<Model::ZDExploreLand> found = api.GetLandMetadata(kOddLink);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->LandId, "9001");
    // The query as the server decoded it holds one pair. Had the & in the link been sent bare, d=2
    // would appear as a second one.
    EXPECT_EQ(Last().query, (Query{{"url", kOddLink}}));
    EXPECT_EQ(api.DecodeLandUrl(kOddLink), Model::ZDDecodedLandIdResponse("9001"));
    EXPECT_EQ(Last().query, (Query{{"url", kOddLink}}));
    EXPECT_TRUE(api.GetOpenGraphLandMetadata(kOddLink, Model::ZDWebGLSceneSubType::TOLVANE));
    EXPECT_EQ(Last().query, (Query{{"land_url", kOddLink}, {"scene_sub_type", "TOLVANE"}}));
}

// A land name travels only in JSON, and arrives as it was written.
TEST_F(LandServiceWireTest, ALandNameArrivesIntactInJson) {
    // Mixes quotes, a backslash, a control character and UTF-8 characters of two and three bytes.
    // The space after each run of hex escapes matters where a letter or digit could otherwise be
    // read as part of the escape.
    const std::string name = "Ann's \"Roof\" \\ \x01 ~ caf\xc3\xa9 \xe6\x97\xa5";
    Api::ZdNftLandApi api(As("ann-token"));

    std::optional<Model::ZDNftLandSettings> saved =
        api.UpdateNftLandsSettings(Model::ZDNftLandSettings(4201, 42, name, true, false, "rooftop", "k tile@3x"));

    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Name, name);
    // Compares the parsed value, so the test does not depend on which form of escaping the writer
    // chose.
    EXPECT_EQ(json::Value::parse(Last().body).at("name"), name);
    // Looks at the stored land directly; the next line reads it back through a different
    // operation.
    EXPECT_EQ(lands.Land(4201)->name, name);
    EXPECT_EQ(api.GetNftLandById("4201")->LandName, name);
    // The land is addressed by its id, so nothing of the name appears in the target.
    EXPECT_EQ(Last().target, "/nft-api/zd-nft/land/4201");
}

// Records the log over a blocking read, a change, an asynchronous read and a refused call, then
// searches each line for both token texts.
TEST_F(LandServiceWireTest, NoLogLineHoldsTheServiceToken) {
    // Created ahead of the client, so that lines written during construction are recorded too.
    testsupport::LogRecorder log;
    Api::ZdNftLandApi api(As("ann-token"));
    api.GetNftLandsSettings(42, 4201);
    api.BanUserFromLand(Model::ZDNftBanUserFromLand(42, 4201, 900));
    engine::Task<std::optional<Model::ZDExploreLands>> page = api.GetNftLandsAsync(0, 20, 42);
    ASSERT_TRUE(page.Wait(std::chrono::seconds(10)));
    // A token the services do not know brings in the failure path, where the log might hold other
    // text than after a success.
    EXPECT_EQ(Raised([&] { Api::ZdNftGatedApi(With("Token-V2 wrong-token")).GetNftTokenGatedLands("w"); }).ErrorCode(),
              401);
    // Without this check the loop below would pass on an empty log and prove nothing.
    EXPECT_FALSE(log.entries().empty());
    for (const auto& [level, text] : log.entries()) {
        EXPECT_EQ(text.find("ann-token"), std::string::npos) << text;
        EXPECT_EQ(text.find("wrong-token"), std::string::npos) << text;
    }
}

}  // namespace
