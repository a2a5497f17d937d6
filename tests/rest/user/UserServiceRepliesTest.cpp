/*
 * Checks how the user-service endpoint classes turn an HTTP reply into data, an error text or an
 * exception. A loopback server gives back whatever status and body a test last stored with Answer,
 * so a test sets the reply first, then makes the call and looks at the result. A success status
 * with a body that does not fit the model yields no data and an error text, while nulls and
 * left-out optional keys can still decode. An error status raises ApiException. The requests
 * themselves are not examined here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "rest/user/ZDFriendApi.h"
#include "rest/user/ZDPreferenceUserApi.h"
#include "rest/user/ZDRecommendationUserApi.h"
#include "rest/user/ZDUserApi.h"
#include "rest/user/ZDUserModerationApi.h"
#include "rest/user/ZDUserOnboardingApi.h"
#include "rest/user/ZDUsernameApi.h"
#include "rest/user/ZDZendriaApi.h"
#include "rest/user/ZdUserVersionedApi.h"
#include "rest/user/ZdUtilityApi.h"
#include "rest/user/ZdVersionApi.h"
#include "support/ApiFailures.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

using namespace Com::Nortaq::ZDClient;
using Client::ApiException;
using testsupport::Raised;

using Ids = std::vector<std::int64_t>;
using Texts = std::vector<std::string>;

// What a call made of a reply, whatever its result type.
struct Outcome {
    int status = 0;
    bool data = false;
    std::optional<std::string> errorText;
    std::optional<std::string> raw;
};

template <typename T>
Outcome Of(const Client::ApiResponse<T>& response) {
    // Keeping only whether there is data drops T from the result, so calls with different reply
    // models fit one std::function<Outcome()>. The values follow the field order of Outcome;
    // errorText and raw have the same type, so exchanging those two fields would still compile.
    return {response.StatusCode(), response.Data().has_value(), response.ErrorText(), response.RawContent()};
}

// The user-service client against canned replies: every request under the
// user service's address is answered with the status and body the test set.
class UserServiceRepliesTest : public testsupport::EngineTest {
protected:
    // The routes are in place before the server starts, and its address is read only after that.
    // The endpoint objects a test builds later are handed this same configuration, so the base
    // path must be set here first.
    void SetUp() override {
        EngineTest::SetUp();
        // Captures the fixture, not the current values, so the handler registered once gives a new
        // reply each time the members change.
        const auto canned = [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.status = status_;
            res.set_content(body_, "application/json");
        };
        server.Route("GET", "/user-api/.*", canned);
        server.Route("POST", "/user-api/.*", canned);
        server.Start();
        configuration->SetBasePath(server.Url("/user-api"));
    }

    // The handler uses mutex_, status_ and body_, which are declared after server and so destroyed
    // before it. Stopping the server here keeps a late request from reaching members that are
    // already gone.
    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }

    // Replaces status and body under one lock, so the handler cannot pair a new status with an old
    // body. The reply stays in force until the next call, however many requests arrive.
    void Answer(int status, std::string body) {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }

    testsupport::LoopbackServer server;
    std::shared_ptr<Client::Configuration> configuration = std::make_shared<Client::Configuration>();

private:
    std::mutex mutex_;
    int status_ = 200;
    std::string body_;
};

// Every required key of a preferences reply, and nothing else.
constexpr const char* kRequiredPreferences =
    R"({"id":5,"gender":"female","band_index":4,"country":"NO","distance_type":"local","minimum_age_range":20,)"
    R"("maximum_age_range":35,"preference":[],"only_friends":false,"latitude":59.9,"longitude":10.75})";

// A success status with an undecodable body does not throw: the caller gets the status, the raw
// body and a text saying where decoding stopped.
TEST_F(UserServiceRepliesTest, AReplyMissingARequiredKeyGivesNoDataAndNoFailure) {
    Api::ZDUserModerationApi moderation(configuration);
    Api::ZDUsernameApi names(configuration);
    Api::ZDFriendApi friends(configuration);
    Api::ZDUserApi user(configuration);
    Api::ZDPreferenceUserApi preferences(configuration);
    Api::ZDZendriaApi players(configuration);
    Api::ZdVersionApi version(configuration);
    Api::ZdUtilityApi utility(configuration);
    Api::ZDRecommendationUserApi recommendations(configuration);
    Api::ZdUserVersionedApi sessions(configuration);
    std::string withoutLatitude = kRequiredPreferences;
    // The piece taken out is 16 characters long: 10 for the quoted key, 1 for the colon, 4 for
    // 59.9 and 1 for the comma, which must go too or the JSON breaks. If the constant changes and
    // the piece is not found, replace throws std::out_of_range.
    withoutLatitude.replace(withoutLatitude.find(R"("latitude":59.9,)"), 16, "");
    struct Case {
        const char* name;
        int status;
        std::string body;
        // Run only in the loop, once Answer has stored the reply of this case. The lambdas hold
        // the endpoint objects by reference, so those have to outlive the table.
        std::function<Outcome()> call;
        std::string error;
    };
    // The error text carries the path to the bad spot: a key in the first list item reads
    // status[0].is_approved, one in a top-level array starts with the index, as in [0].chat_color,
    // and a nested object gives settings.distance_type. When the top level itself has the wrong
    // shape, the text has no path, just the expected and the found kind.
    const std::vector<Case> cases = {
        {"a ban status without its list", 200, "{}",
         [&] { return Of(moderation.GetUserBanStatusWithHttpInfo(Ids{5})); }, R"(missing required key "status")"},
        {"a ban item without its approval", 200, R"({"status":[{"user_id":5,"is_banned":true}]})",
         [&] { return Of(moderation.GetUserBanStatusWithHttpInfo(Ids{5})); },
         R"(missing required key "status[0].is_approved")"},
        {"an existence answer without the answer", 200, "{}",
         [&] { return Of(names.UsernameExistsWithHttpInfo("ann")); }, R"(missing required key "exists")"},
        {"light profiles without the error", 200, R"({"friendProfiles":[]})",
         [&] { return Of(friends.GetFriendLiteProfilesByTizmoIdsWithHttpInfo(Ids{5})); },
         R"(missing required key "error")"},
        {"a friend preview without its city, under another success status", 203,
         R"({"user_id":5,"photo":null,"first_name":"Ann","user_code":"1234"})",
         [&] { return Of(names.FindUserByUsernameWithHttpInfo("1234", "ann")); }, R"(missing required key "city")"},
        {"approved ids as an object", 200, R"({"ids":[5]})",
         [&] { return Of(user.GetApprovedUserIdsWithHttpInfo(Ids{5})); }, "expected an array, got an object"},
        {"preferences without a latitude", 200, withoutLatitude,
         [&] { return Of(preferences.GetUserPreferencesWithHttpInfo(5)); }, R"(missing required key "latitude")"},
        {"a room player without a first name", 200, R"({"user_id":5})",
         [&] { return Of(players.GetPhotonPlayerProfileWithHttpInfo(5)); }, R"(missing required key "first_name")"},
        {"a version without ios, under another success status", 201, R"({"android":"2.1"})",
         [&] { return Of(version.GetAppVersionWithHttpInfo()); }, R"(missing required key "ios")"},
        {"a null flag", 200, R"({"zendria_enabled":null})", [&] { return Of(utility.GetFeatureFlagsWithHttpInfo()); },
         R"("zendria_enabled": expected a boolean, got null)"},
        {"a signed address that is no text", 200, R"({"a":"http://s/a?sig=1","b":7})",
         [&] {
             // The entry for a is a proper string, yet the number under b spoils the whole map: no
             // partial result is handed out.
             return Of(utility.GetSignedUrlsWithHttpInfo(Texts{"a", "b"}));
         },
         R"("b": expected a string, got 7)"},
        {"signed addresses as a list", 200, R"(["http://s/a"])",
         [&] { return Of(utility.GetSignedUrlsWithHttpInfo(Texts{"a"})); }, "expected an object, got an array"},
        {"a recommended profile without its chat colour", 200,
         R"([{"id":9,"age":31,"name":"Bo","user_name":"bo","photos":[],"games":[],"distance":{},)"
         R"("address":{"city":null,"country":null},"is_public_figure":false,"is_border_on":false,)"
         R"("is_badge_on":false,"only_friends":false}])",
         [&] { return Of(recommendations.GetUserProfileWithHttpInfo(Ids{9}, std::nullopt)); },
         R"(missing required key "[0].chat_color")"},
        {"a session record whose settings lack a key", 200, R"({"settings":{"preference":[]}})",
         [&] { return Of(sessions.GetSessionUserProfileWithHttpInfo()); },
         R"(missing required key "settings.distance_type")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.status, c.body);
        const Outcome outcome = c.call();
        // The 201 and 203 cases show that the status is passed on as received, not folded into
        // 200.
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_FALSE(outcome.data);
        // An empty optional equals no string, so this also fails when there is no error text at
        // all.
        EXPECT_EQ(outcome.errorText, c.error);
        EXPECT_EQ(outcome.raw, c.body);
    }

    // The plain forms hand out nothing, and raise nothing either.
    Answer(200, "{}");
    // For a ban status and for an existence check, the same body gave an error text through the
    // HttpInfo form above; the plain form leaves the caller with just an empty result.
    EXPECT_FALSE(moderation.GetUserBanStatus(Ids{5}));
    EXPECT_FALSE(names.UsernameExists("ann"));
    EXPECT_FALSE(version.GetAppVersion());
    EXPECT_FALSE(players.GetPhotonPlayerProfile(5));
}

TEST_F(UserServiceRepliesTest, RepliesWithOnlyTheirRequiredKeysOrNullsDecode) {
    Api::ZdUtilityApi utility(configuration);
    Api::ZDZendriaApi players(configuration);
    Api::ZDPreferenceUserApi preferences(configuration);
    Api::ZdVersionApi version(configuration);

    // No flag is a required key, so the body that fails for a ban status decodes here to the
    // default flags.
    Answer(200, "{}");
    EXPECT_EQ(utility.GetFeatureFlags(), Model::ZDFeatureFlags());
    Answer(200, R"({"zendria_enabled":true,"unknown_flag":"ignored"})");
    // The second argument stands for zendria_enabled. The unknown key is skipped and does not fail
    // the reply.
    EXPECT_EQ(utility.GetFeatureFlags(), Model::ZDFeatureFlags(false, true));

    // Both keys are there, so the check for required keys passes and each null becomes an empty
    // member. A null flag is different: the table above expects an error for it.
    Answer(200, R"({"user_id":null,"first_name":null})");
    std::optional<Model::ZDPhotonPlayerProfile> nobody = players.GetPhotonPlayerProfile(5);
    // ASSERT ends the test if there is no data; going on would dereference an empty optional.
    ASSERT_TRUE(nobody);
    EXPECT_FALSE(nobody->UserId);
    EXPECT_FALSE(nobody->FirstName);

    Answer(200, kRequiredPreferences);
    std::optional<Model::ZDUserPreferencesResponse> read = preferences.GetUserPreferences(5);
    ASSERT_TRUE(read);
    // The body has no key for this member or the next, and both come out as 0.
    EXPECT_EQ(read->Discovery, 0);
    EXPECT_EQ(read->MaxDistance, 0);
    // Exact comparison works because the parsed text and the literal give the same double; a float
    // member would not equal 59.9.
    EXPECT_EQ(read->Latitude, 59.9);

    Answer(200, R"({"android":"2.1","ios":null})");
    // Without the ios key a version reply is refused, as the first test shows; with the key
    // present as null it is data with one empty member.
    std::optional<Model::ZDAppVersion> nullIos = version.GetAppVersion();
    ASSERT_TRUE(nullIos);
    EXPECT_EQ(nullIos->Android, "2.1");
    EXPECT_FALSE(nullIos->Ios);

    // The service's order of keys is kept; an empty object is an empty map.
    Answer(200, R"({"z":"http://s/z?sig=1","a":"http://s/a?sig=2"})");
    // The request names a first and the reply z first; the expected value follows the reply.
    std::optional<Api::SignedUrls> urls = utility.GetSignedUrls(Texts{"a", "z"});
    ASSERT_TRUE(urls);
    EXPECT_EQ(*urls, (Api::SignedUrls{{"z", "http://s/z?sig=1"}, {"a", "http://s/a?sig=2"}}));
    Answer(200, "{}");
    std::optional<Api::SignedUrls> none = utility.GetSignedUrls(Texts{});
    // An empty map is still data, so the optional must hold a value, unlike after a reply that
    // could not be decoded.
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST_F(UserServiceRepliesTest, APresentKeyHoldingNullDecodesAsAnAbsentMember) {
    Api::ZDFriendApi friends(configuration);
    Api::ZDUsernameApi names(configuration);

    Answer(200, R"({"friendProfiles":null,"error":null})");
    std::optional<Model::ZDFriendUserLiteProfiles> profiles = friends.GetFriendLiteProfilesByTizmoIds(Ids{5});
    ASSERT_TRUE(profiles);
    EXPECT_FALSE(profiles->FriendProfiles);
    EXPECT_FALSE(profiles->Error);

    Answer(200, R"({"user_id":null,"photo":"http://pics.test/ann.png","first_name":"Ann"})");
    std::optional<Model::ZDGuestPreviewModel> guest = names.FindGuestUserByUsernameAndCode("1234", "ann");
    ASSERT_TRUE(guest);
    // One null leaves its neighbours alone: photo and first_name still come through.
    EXPECT_FALSE(guest->UserId);
    EXPECT_EQ(guest->Photo, "http://pics.test/ann.png");
    EXPECT_EQ(guest->FirstName, "Ann");

    // Only a required key must be there.
    Answer(200, R"({"user_id":5,"photo":null,"first_name":"Ann","city":"Oslo","user_code":"1234"})");
    std::optional<Model::ZDFriendPreviewModel> preview = names.FindUserByUsername("1234", "ann");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->UserId, 5);
    EXPECT_FALSE(preview->Photo);
    // The body has no key for this member, while photo is there as null; both end up empty.
    EXPECT_FALSE(preview->FirebaseId);
}

TEST_F(UserServiceRepliesTest, AnErrorStatusRaisesWithTheOperationNameAndTheRawBody) {
    Api::ZDUsernameApi names(configuration);
    Api::ZDUserModerationApi moderation(configuration);
    struct Case {
        // The name as the message shows it: without the WithHttpInfo suffix, even where the case
        // calls that form.
        const char* operation;
        int status;
        std::string body;
        std::function<void()> call;
    };
    // Both the plain and the HttpInfo forms raise. The GetSignedUrls body would decode under a
    // 200, so it is the status that makes that call fail. The empty 503 body leaves a message that
    // ends in a colon and a space.
    const std::vector<Case> cases = {
        {"FindGuestUserByUsernameAndCode", 404, "no such user",
         [&] { names.FindGuestUserByUsernameAndCode("1234", "ann"); }},
        {"UsernameExists", 400, R"({"error":"bad name"})", [&] { names.UsernameExistsWithHttpInfo("ann"); }},
        {"GetUserBanStatus", 503, "", [&] { moderation.GetUserBanStatus(Ids{5}); }},
        {"GetSignedUrls", 500, R"({"a":"http://s/a?sig=1"})",
         [&] { Api::ZdUtilityApi(configuration).GetSignedUrls(Texts{"a"}); }},
        {"InvalidateAllSessionUserProfileCache", 401, "no",
         [&] { Api::ZdUserVersionedApi(configuration).InvalidateAllSessionUserProfileCacheWithHttpInfo(); }},
        {"RegisterUser", 422, R"({"title":"bad"})",
         [&] {
             Api::ZDUserOnboardingApi(configuration)
                 .RegisterUser(Model::ZDUserRegistrationRequest(Texts{}, 0, "A", "B", Model::ZDLocation(1, 1)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        Answer(c.status, c.body);
        const ApiException error = Raised(c.call);
        EXPECT_EQ(error.ErrorCode(), c.status);
        // For the 422 case this is: Error calling RegisterUser: {"title":"bad"}
        EXPECT_EQ(error.Message(), std::string("Error calling ") + c.operation + ": " + c.body);
        EXPECT_EQ(error.ErrorContent(), c.body);
    }
}

}  // namespace
