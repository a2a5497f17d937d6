/*
 * Fixes the behavior of the land models: the JSON they write and read, the checks in their
 * constructors, their printed text, and equality with hashing. Rooftop and Settings supply filled
 * models that the tests then alter through public members. Most tests are tables whose rows carry
 * a name or parameter for the failure message. Writing, reading and constructing follow different
 * rules about absent values, so a change to one model usually has to be checked against several of
 * these tables.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Exceptions.h"
#include "platform/json/Json.h"
#include "rest/core/ClientUtils.h"
#include "rest/land/NftLandBannerImage.h"
#include "rest/land/ZDBannerAlbumRequest.h"
#include "rest/land/ZDBannerImageUploadResponse.h"
#include "rest/land/ZDDecodedLandIdResponse.h"
#include "rest/land/ZDExploreLands.h"
#include "rest/land/ZDLandLiteDetail.h"
#include "rest/land/ZDNftBanUserFromLand.h"
#include "rest/land/ZDNftLandMetadata.h"
#include "rest/land/ZDNftLandSettings.h"
#include "rest/land/ZDPageable.h"
#include "rest/land/ZDUpdateLandBannerImageRequest.h"
#include "rest/land/ZDVanityUrlRequest.h"
#include "rest/land/ZDWebGLSceneSubType.h"

namespace {

using namespace Com::Nortaq::ZDClient::Model;
using Lands = std::vector<ZDExploreLand>;

// Lets one table hold rows for many model types, since each row stores the finished text and not
// the model.
template <typename M>
std::string Written(const M& model) {
    return json::Write(model);
}

// All nine members are set, so a test can take away what it wants absent. Each call gives a new
// object, and changing one does not touch another.
ZDExploreLand Rooftop() {
    return ZDExploreLand(1, "4201", "Rooftop", "rooftop", "k tile@3x", 42, "NFT", "https://lands.test/l/r", "p.png");
}

// Takes the two ids and fills the remaining required values. The lists and other optional members
// stay absent, and both flags are false.
ZDNftLandSettings Settings(std::int64_t id, std::int64_t owner) {
    return ZDNftLandSettings(id, owner, "Rooftop", false, false, "rooftop", "k tile@3x");
}

TEST(LandModelJson, WritesEachMemberByItsFlags) {
    struct Case {
        const char* name;
        std::string written;
        std::string want;
    };
    // Starts from a full land and clears what can be left out, so the row shows which five keys
    // remain.
    ZDExploreLand zeros = Rooftop();
    zeros.Id = 0;
    zeros.LandOwnerId = 0;
    zeros.SceneSubType.reset();
    zeros.LandUrl.reset();
    zeros.LandImagePhoto.reset();
    ZDNftLandSettings withLists = Settings(4201, 42);
    withLists.IsOnline = true;
    // The entry is given an id and nothing else, which must be written as a single key, without
    // empty or null companions.
    withLists.BannedUsers = std::vector<ZDBannedUser>{ZDBannedUser(42)};
    withLists.GuestList = std::vector<ZDGuestUser>{ZDGuestUser(43, "Ben", "b.png")};
    // A number that is 0 and an optional member that is absent are left out, but a flag is written
    // even when false and an empty list is written as []. So a page of zeros with no lands becomes
    // {"nftLands":[]}, and a receiver cannot tell a 0 from a number that was not given. Keys do
    // not follow one naming style: land_url stands beside landImage, and user_owner_id beside
    // imageName. The last two rows show one scene kind as QUICK_JOIN in JSON and QUICKJOIN as a
    // parameter.
    const std::vector<Case> cases = {
        {"a whole land, its link under the one snake_case key", Written(Rooftop()),
         R"({"id":1,"landId":"4201","landName":"Rooftop","landImage":"rooftop","tileLandImage":"k tile@3x",)"
         R"("landOwnerId":42,"sceneSubType":"NFT","land_url":"https://lands.test/l/r","landImagePhoto":"p.png"})"},
        {"a land with ids 0 and no optional texts", Written(zeros),
         R"({"landId":"4201","landName":"Rooftop","landImage":"rooftop","tileLandImage":"k tile@3x"})"},
        {"a page of no lands", Written(ZDExploreLands(0, 0, 0, Lands{})), R"({"nftLands":[]})"},
        {"a page request for page 0 of size 0", Written(ZDPageable(0, 0)), "{}"},
        {"settings without owner, lists, kind and link: the six keys, the flags even when false",
         Written(Settings(4201, 0)),
         R"({"id":4201,"name":"Rooftop","isOnline":false,"isPublic":false,"imageName":"rooftop",)"
         R"("tileImageName":"k tile@3x"})"},
        {"settings of land 0 have no id", Written(Settings(0, 0)),
         R"({"name":"Rooftop","isOnline":false,"isPublic":false,"imageName":"rooftop","tileImageName":"k tile@3x"})"},
        {"settings with lists: an entry of only an id is that one key", Written(withLists),
         R"({"id":4201,"user_owner_id":42,"name":"Rooftop","isOnline":true,"isPublic":false,"imageName":"rooftop",)"
         R"("tileImageName":"k tile@3x","bannedUsers":[{"userId":42}],)"
         R"("guestList":[{"userId":43,"userName":"Ben","userImage":"b.png"}]})"},
        {"a ban entry of user 42", Written(ZDBannedUser(42)), R"({"userId":42})"},
        {"a ban in its key order", Written(ZDNftBanUserFromLand(42, 4201, 43)),
         R"({"ownerUserId":42,"landId":4201,"banUserId":43})"},
        {"a ban with a 0 drops its key", Written(ZDNftBanUserFromLand(42, 0, 43)),
         R"({"ownerUserId":42,"banUserId":43})"},
        {"a banner picture of slot and address only", Written(NftLandBannerImage("wall", "http://x/p.png")),
         R"({"banner_id":"wall","url":"http://x/p.png","is_active":false})"},
        {"an upload without name, slot and order", Written(ZDUpdateLandBannerImageRequest(42, "4201", "iVBO")),
         R"({"owner_id":42,"land_id":"4201","file":"iVBO"})"},
        {"an upload of owner 0", Written(ZDUpdateLandBannerImageRequest(0, "4201", "iVBO")),
         R"({"land_id":"4201","file":"iVBO"})"},
        {"an empty album request", Written(ZDBannerAlbumRequest()), "{}"},
        {"an album request", Written(ZDBannerAlbumRequest("wall", "p.png")),
         R"({"banner_id":"wall","cdn_key":"p.png"})"},
        {"a light detail without pictures", Written(ZDLandLiteDetail(42)), R"({"owner_id":42})"},
        {"a vanity request", Written(ZDVanityUrlRequest("4201", "roof")), R"({"land_id":"4201","vanity_name":"roof"})"},
        {"an empty preview", Written(ZDNftLandMetadata()), "{}"},
        {"a scene kind in JSON is its wire value", json::Write(ZDWebGLSceneSubType::QUICKJOIN), R"("QUICK_JOIN")"},
        {"a scene kind as a parameter is its member name",
         Com::Nortaq::ZDClient::Client::ClientUtils::ParameterToString(ZDWebGLSceneSubType::QUICKJOIN), "QUICKJOIN"},
    };
    // The texts were made while the table was built, so the loop compares finished strings and
    // reports each row that differs by its name.
    for (const Case& c : cases) EXPECT_EQ(c.written, c.want) << c.name;
}

TEST(LandModelJson, ReadsOnlyWhatHasEveryRequiredKey) {
    // Both texts leave off the closing brace, so a row can append another key or just close the
    // object.
    const std::string land = R"({"id":1,"landId":"4201","landName":"R","landImage":"r","tileLandImage":"t",)"
                             R"("landOwnerId":42)";
    const std::string settings = R"({"id":4201,"name":"R","isOnline":true,"isPublic":false,"imageName":"r")";
    // The row holds a function because each one reads a different model type; a common yes or no
    // is what they can share.
    struct Case {
        const char* name;
        std::function<bool()> reads;
        bool want;
    };
    // The lambdas refer to the two local texts, so they must be called before this test ends. The
    // three settings rows belong together: the key tileImageName has to be present, but its value
    // may be null. The upload reply reads with just an error.
    const std::vector<Case> cases = {
        {"a land with its six required keys", [&] { return json::Read<ZDExploreLand>(land + "}").ok(); }, true},
        {"a land without a name", [&] { return json::Read<ZDExploreLand>(R"({"id":1,"landId":"1"})").ok(); }, false},
        {"settings with a tile picture",
         [&] { return json::Read<ZDNftLandSettings>(settings + R"(,"tileImageName":"t"})").ok(); }, true},
        {"settings with a null tile picture",
         [&] { return json::Read<ZDNftLandSettings>(settings + R"(,"tileImageName":null})").ok(); }, true},
        {"settings without a tile picture", [&] { return json::Read<ZDNftLandSettings>(settings + "}").ok(); }, false},
        {"a ban entry without an id", [&] { return json::Read<ZDBannedUser>(R"({"userName":"Bo"})").ok(); }, false},
        {"a light detail without an owner", [&] { return json::Read<ZDLandLiteDetail>("{}").ok(); }, false},
        {"an upload reply of an error only",
         [&] { return json::Read<ZDBannerImageUploadResponse>(R"({"error":"x"})").ok(); }, true},
        {"a page without its lands",
         [&] { return json::Read<ZDExploreLands>(R"({"pageNumber":0,"totalPages":0,"totalElements":0})").ok(); },
         false},
    };
    // The reading happens here, row by row, and not while the table is built.
    for (const Case& c : cases) EXPECT_EQ(c.reads(), c.want) << c.name;
}

TEST(LandModelJson, ReadMembersKeepWhatCameAndTheirDefaults) {
    // The land inside has an unknown key with a nested value and lacks its two optional texts, so
    // one body covers skipping, missing members and an unknown scene kind.
    auto page = json::Read<ZDExploreLands>(
        R"({"pageNumber":2,"totalPages":3,"totalElements":41,"nftLands":[)"
        R"({"id":7,"landId":"9","landName":"N","landImage":"i","tileLandImage":"t","landOwnerId":5,)"
        R"("sceneSubType":"MOON_BASE","extra":[1,{"a":2}]}]})");
    // ASSERT stops the test here, because the lines below reach into the page, its list and the
    // list's first entry.
    ASSERT_TRUE(page.ok()) << page.error();
    ASSERT_TRUE(page->NftLands);
    ASSERT_EQ(page->NftLands->size(), 1u);
    // Refers into the page's own list, so page must stay alive and its list unchanged while read
    // is in use.
    const ZDExploreLand& read = page->NftLands->front();
    EXPECT_EQ(read.SceneSubType, "MOON_BASE");  // a kind the world does not know stays as it came
    EXPECT_FALSE(read.LandUrl);
    EXPECT_FALSE(read.LandImagePhoto);
    // Written again, the land has lost the unknown key and has gained no keys for the absent
    // texts; the unknown scene kind goes back out unchanged.
    EXPECT_EQ(Written(read), R"({"id":7,"landId":"9","landName":"N","landImage":"i","tileLandImage":"t",)"
                             R"("landOwnerId":5,"sceneSubType":"MOON_BASE"})");

    // An empty list that was sent is kept as a present list of size 0, which is different from a
    // missing one.
    auto empty = json::Read<ZDExploreLands>(R"({"pageNumber":0,"totalPages":0,"totalElements":0,"nftLands":[]})");
    ASSERT_TRUE(empty.ok());
    ASSERT_TRUE(empty->NftLands);
    EXPECT_TRUE(empty->NftLands->empty());

    // The null is read as an absent value. The constructor refuses the same absence with an
    // ArgumentNullException, so a model that was read can hold what a constructed one cannot.
    auto nullTile = json::Read<ZDNftLandSettings>(
        R"({"id":1,"name":"R","isOnline":true,"isPublic":false,"imageName":"r","tileImageName":null})");
    ASSERT_TRUE(nullTile.ok());
    EXPECT_FALSE(nullTile->TileImageName);

    // No key is required in this reply, so an empty object reads and the caller has to look at
    // LandId itself.
    auto decoded = json::Read<ZDDecodedLandIdResponse>("{}");
    ASSERT_TRUE(decoded.ok());
    EXPECT_FALSE(decoded->LandId);
    auto failed = json::Read<ZDBannerImageUploadResponse>(R"({"error":"too big"})");
    // ok() says that the JSON could be read, not that the upload worked; that shows in Error and
    // the absent Url.
    ASSERT_TRUE(failed.ok());
    EXPECT_FALSE(failed->Url);
    EXPECT_EQ(failed->Error, "too big");
}

// A required text is checked in the order of the constructor's parameters, and the first absent
// one is reported.
TEST(LandModelConstructors, NameTheFirstAbsentRequiredText) {
    // Holds a call that must throw, with the parameter name and the full message expected from it.
    struct Case {
        std::function<void()> make;
        std::string parameter;
        std::string message;
    };
    const std::nullopt_t none = std::nullopt;
    // Each row for a model fills in one more text than the row before, so the report moves on: a
    // land without any text names landId, and with an id it names landName. The name reported is
    // the constructor's parameter and not the JSON key: the vanity request reports landId, but
    // writes land_id.
    const std::vector<Case> cases = {
        {[&] { ZDExploreLand(1, none, none, none, none); }, "landId",
         "landId is a required property for ZDExploreLand and cannot be null"},
        {[&] { ZDExploreLand(1, "1", none, "i", "t"); }, "landName",
         "landName is a required property for ZDExploreLand and cannot be null"},
        {[&] { ZDExploreLand(1, "1", "n", none, "t"); }, "landImage",
         "landImage is a required property for ZDExploreLand and cannot be null"},
        {[&] { ZDExploreLand(1, "1", "n", "i", none); }, "tileLandImage",
         "tileLandImage is a required property for ZDExploreLand and cannot be null"},
        {[&] { ZDExploreLands(0, 0, 0, none); }, "nftLands",
         "nftLands is a required property for ZDExploreLands and cannot be null"},
        {[&] { ZDNftLandSettings(1, 0, none, false, false, none, none); }, "name",
         "name is a required property for ZDNftLandSettings and cannot be null"},
        {[&] { ZDNftLandSettings(1, 0, "n", false, false, none, none); }, "imageName",
         "imageName is a required property for ZDNftLandSettings and cannot be null"},
        {[&] { ZDNftLandSettings(1, 0, "n", false, false, "i", none); }, "tileImageName",
         "tileImageName is a required property for ZDNftLandSettings and cannot be null"},
        {[&] { ZDVanityUrlRequest(none, none); }, "landId",
         "landId is a required property for ZDVanityUrlRequest and cannot be null"},
        {[&] { ZDVanityUrlRequest("1", none); }, "vanityName",
         "vanityName is a required property for ZDVanityUrlRequest and cannot be null"},
        {[&] { ZDUpdateLandBannerImageRequest(42, none, none); }, "landId",
         "landId is a required property for ZDUpdateLandBannerImageRequest and cannot be null"},
        {[&] { ZDUpdateLandBannerImageRequest(42, "1", none); }, "file",
         "file is a required property for ZDUpdateLandBannerImageRequest and cannot be null"},
    };
    for (const Case& c : cases) {
        try {
            // The made object is dropped at once; what matters is the exception. A different
            // exception type would not be caught here and would end the whole test.
            c.make();
            ADD_FAILURE() << "made without " << c.parameter;
        } catch (const engine::ArgumentNullException& error) {
            // The parameter name is checked apart from the message, as callers can read it on its
            // own.
            EXPECT_EQ(error.ParamName(), c.parameter);
            EXPECT_STREQ(error.what(), c.message.c_str());
        }
    }
    // Numbers and the optional texts are not checked.
    EXPECT_NO_THROW(ZDExploreLand(0, "", "", "", "", 0));
    // Zeros pass the constructor although writing leaves them out, so a ban made like this is
    // accepted here and loses its keys in JSON.
    EXPECT_NO_THROW(ZDNftBanUserFromLand(0, 0, 0));
}

// The printed text follows other rules than the JSON: members are listed under their C++ names,
// and absent or zero ones are not left out.
TEST(LandModelText, PrintsEveryMemberInOrderAndAbsentTextsAsNothing) {
    ZDExploreLand land = Rooftop();
    land.LandUrl.reset();
    // The removed address still has its line, which ends in a blank after the colon; an editor
    // that trims such blanks would break the expected text.
    EXPECT_EQ(land.ToString(),
              "class ZDExploreLand {\n  Id: 1\n  LandId: 4201\n  LandName: Rooftop\n  LandImage: rooftop\n"
              "  TileLandImage: k tile@3x\n  LandOwnerId: 42\n  SceneSubType: NFT\n  LandUrl: \n"
              "  LandImagePhoto: p.png\n}\n");
    EXPECT_EQ(ZDPageable(1, 20).ToString(), "class ZDPageable {\n  Page: 1\n  Size: 20\n}\n");
    // Made from the slot alone, so it shows the defaults: absent texts print as nothing, the flag
    // as False with a capital, and the order as 0.
    EXPECT_EQ(NftLandBannerImage("wall").ToString(),
              "class NftLandBannerImage {\n  BannerId: wall\n  Url: \n  FileName: \n  IsActive: False\n"
              "  DefaultSortOrder: 0\n  Text: \n  TwitterLink: \n}\n");
    // For these three the beginning is enough; it fixes the class name in the heading, and for the
    // two user entries also the first member.
    EXPECT_TRUE(ZDBannerAlbumRequest().ToString().starts_with("class ZDBannerAlbumRequest {\n"));
    EXPECT_TRUE(ZDBannedUser(1).ToString().starts_with("class ZDBannedUser {\n  UserId: 1\n"));
    EXPECT_TRUE(ZDGuestUser(1).ToString().starts_with("class ZDGuestUser {\n  UserId: 1\n"));
}

// Equal models hash equal, lists by their elements whichever objects hold
// them; an empty list is not an absent one.
TEST(LandModelEquality, ComparesAndHashesMemberByMember) {
    // Each page gets its own Rooftop in its own list, so equality cannot come from sharing an
    // object.
    const ZDExploreLands one(0, 1, 1, Lands{Rooftop()});
    const ZDExploreLands other(0, 1, 1, Lands{Rooftop()});
    EXPECT_TRUE(one.Equals(other));
    EXPECT_EQ(one.GetHashCode(), other.GetHashCode());

    // One changed text inside a list entry has to make the two pages differ, so the comparison
    // goes down into the elements.
    ZDExploreLand renamed = Rooftop();
    renamed.LandName = "Garden";
    EXPECT_FALSE(ZDExploreLands(0, 1, 1, Lands{renamed}).Equals(one));

    // Compared in both directions, because a comparison that looks at the list of just one side
    // could pass one way and fail the other.
    ZDNftLandSettings emptyList = Settings(1, 42);
    emptyList.BannedUsers = std::vector<ZDBannedUser>{};
    EXPECT_FALSE(emptyList.Equals(Settings(1, 42)));
    EXPECT_FALSE(Settings(1, 42).Equals(emptyList));
    EXPECT_TRUE(Settings(1, 42).Equals(Settings(1, 42)));
    EXPECT_EQ(Settings(1, 42).GetHashCode(), Settings(1, 42).GetHashCode());

    // Two entry kinds with the same members are different models.
    const IModel& banned = ZDBannedUser(7);
    // Both entries have id 7, so the type is the one thing that tells them apart. The temporary
    // bound to banned lives as long as that reference, which keeps its address valid for the
    // checks below.
    const ZDGuestUser guest(7);
    EXPECT_FALSE(banned.Equals(&guest));
    EXPECT_TRUE(banned.Equals(static_cast<const IModel*>(&banned)));
    // Validate returns a collection of findings, and a filled land yields none.
    EXPECT_TRUE(Rooftop().Validate().empty());
}

}  // namespace
