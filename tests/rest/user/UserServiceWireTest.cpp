/*
 * Drives the REST client classes of the user service over real loopback HTTP and checks both ends:
 * what the server received and what the caller got back. Table-driven tests hold calls as closures
 * in Sending or Refusal rows, and the fixture's ExpectEachSent and ExpectEachRefused run them
 * against a local in-memory service. The rows of a Sending table run in order against one set of
 * seeded users, so later rows can depend on what earlier ones changed. The remaining tests follow
 * one behaviour across several calls, such as a handle change, cached session records or masked
 * log output. A derived fixture adds preferences and tokens of unregistered callers for the second
 * group of operations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Task.h"
#include "platform/json/Decimal.h"
#include "rest/user/ZDFriendApi.h"
#include "rest/user/ZDPreferenceUserApi.h"
#include "rest/user/ZDRecommendationUserApi.h"
#include "rest/user/ZDUserApi.h"
#include "rest/user/ZDUserCodeApi.h"
#include "rest/user/ZDUserLogApi.h"
#include "rest/user/ZDUserModerationApi.h"
#include "rest/user/ZDUserOnboardingApi.h"
#include "rest/user/ZDUsernameApi.h"
#include "rest/user/ZDZendriaApi.h"
#include "rest/user/ZdUserVersionedApi.h"
#include "rest/user/ZdUtilityApi.h"
#include "rest/user/ZdVersionApi.h"
#include "services/LocalServices.h"
#include "services/LocalUserService.h"
#include "support/ApiFailures.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/UserRecords.h"

namespace {

using namespace Com::Nortaq::ZDClient;
using Client::ApiException;
using localservices::UserLogKind;
using localservices::UserRecord;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testsupport::Describe;
using testsupport::Failed;
using testsupport::Person;
using testsupport::Raised;

using Ids = std::vector<std::int64_t>;
using Texts = std::vector<std::string>;
using Previews = std::vector<Model::ZDFriendPreviewModel>;
using Config = std::shared_ptr<Client::Configuration>;

// Used both to seed the record and to build the expected replies, so the two cannot drift apart.
constexpr const char* kAnnPhoto = "http://pics.test/ann.png";
constexpr const char* kBenPhoto = "http://pics.test/ben.png";

// One call and the request it must make.
struct Sending {
    // Used here just to label a failure. Two rows may carry the same operation with different
    // arguments, which is why the trace adds the target too.
    const char* operation;
    // The bare token, without its scheme; As() puts "Token-V2 " in front, and the received
    // Authorization header is compared with the same prefix added.
    std::string token;
    std::function<void(const Config&)> call;  // calls with the token and checks the reply or refusal
    std::string verb;
    // The path with its "/user-api" base and, where there is one, the query string, compared as
    // raw text so that escaping and parameter order count.
    std::string target;
    std::optional<std::string> body;     // none: no body and no Content-Type
    // The default, an empty list, demands that the header is absent. That differs from {"0"},
    // where version zero was asked for and has to be sent.
    std::vector<std::string> version{};  // the "X-API-VERSION" values received
};

// One call the service refuses, and how.
struct Refusal {
    // A label for the failure trace; several rows share "no token", so it need not be unique.
    const char* name;
    // Has to match the client's own name for the operation, because it is compared as part of the
    // exception message "Error calling <operation>: <body>".
    const char* operation;
    // Makes the call and hands back the exception it ended with. The rows build it with Raised for
    // blocking calls and with Failed for a task.
    std::function<ApiException()> refuse;
    int status;
    // The bare message. ExpectEachRefused wraps it in the JSON body without escaping, so a text
    // with quotes or backslashes would not compare as intended.
    std::string error;
};

// Builds a decimal from text instead of a double so that its written form survives: "52.50" is
// expected in a request body with its trailing zero.
json::Decimal Exact(const char* text) {
    std::optional<json::Decimal> value = json::Decimal::Parse(text);
    // EXPECT and not ASSERT, since an ASSERT returns without a value and cannot be used in a
    // function that returns one. An unreadable text is reported and the test goes on with a
    // default decimal.
    EXPECT_TRUE(value) << text;
    return value.value_or(json::Decimal());
}

// The user-service client against the local user service on a loopback
// server, with a few users and a service token for some of them; every
// request is read back as the server received it.
class UserServiceWireTest : public testsupport::EngineTest {
protected:
    // The order matters: the engine fixture comes up first, the routes are registered before the
    // server starts, and users and tokens are in place before a test body makes its first call.
    void SetUp() override {
        EngineTest::SetUp();
        // The handlers belong to the local user service, so a request changes the same records
        // that the tests read directly through users.
        for (const localservices::Route& route : users.Routes())
            server.Route(route.method, route.pattern, route.handler);
        server.Start();

        // Person takes the id, first name, user name and user code. The last two together form the
        // handle by which look-ups find a user.
        UserRecord admin = Person(1, "Ada", "ada", "0001");
        // The admin right sits on the user record and not on the token: "admin-token" has it
        // because it leads to user 1.
        admin.admin = true;
        admin.approved = true;
        // Ann is the caller in most rows. Her handle is "ann" with code "1234", and both halves
        // are shared with somebody else below, which sets up the clash cases.
        UserRecord ann = Person(5, "Ann", "ann", "1234");
        ann.photo = kAnnPhoto;
        ann.minifiedPhoto = "http://pics.test/ann-small.png";
        ann.city = "Oslo";
        ann.country = "NO";
        ann.firebaseId = "fb-ann";
        ann.approved = true;
        // Ben has Ann's code under another name, so Ann renaming herself to "ben" clashes. He
        // starts as a ghost and unapproved, which the light previews and the approved-ids checks
        // rely on.
        UserRecord ben = Person(7, "Ben", "ben", "1234");
        ben.photo = kBenPhoto;
        ben.city = "Bergen";
        ben.country = "NO";
        ben.firebaseId = "fb-ben";
        ben.ghost = true;
        // A banned user is still an ordinary record: Bo is expected in the light previews and
        // gives the ban status a positive case.
        UserRecord banned = Person(9, "Bo", "bo", "0009");
        banned.banned = true;
        // User 8 has Ann's name under code "5678", so Ann switching to that code clashes. User 99
        // is there to be deleted. The loop variable is a non-const reference so that the elements
        // can be moved out of the temporary vector.
        for (UserRecord& user : std::vector<UserRecord>{admin, ann, ben, Person(8, "Anne", "ann", "5678"), banned,
                                                        Person(99, "Gone", "gone", "0099")}) {
            users.AddUser(std::move(user));
        }
        // Handles that are no plain path segment, for the guest look-up.
        users.AddUser(Person(11, "Dots", "ann&x=1", ".."));
        // Users 11 to 13 share one name, so a look-up that lost or cut the code could not find the
        // right one by name alone.
        users.AddUser(Person(12, "Up", "ann&x=1", "../x"));
        users.AddUser(Person(13, "Marks", "ann&x=1", "a/b?c#d"));
        // Name and code are both empty, which makes the empty handle one that exists and can be
        // found.
        users.AddUser(Person(14, "Blank", "", ""));

        // Tokens are registered with the shared services object and only map to an id. Whether
        // that id has a user record is a separate question, hence 401 for an unknown token and 404
        // for a known one without a record.
        services.AddServiceToken("admin-token", 1);
        services.AddServiceToken("ann-token", 5);
        services.AddServiceToken("ben-token", 7);
        services.AddServiceToken("stranger-token", 77);  // no user of the user service
    }

    // The server is stopped before the engine fixture is torn down, the reverse of SetUp, so no
    // request is being served while the base goes away.
    void TearDown() override {
        server.Stop();
        EngineTest::TearDown();
    }

    // The user service's address with this Authorization header; none for
    // an empty text.
    std::shared_ptr<Client::Configuration> With(const std::string& authorization) const {
        // A fresh configuration for each call to With keeps one case's header from reaching the
        // next.
        auto configuration = std::make_shared<Client::Configuration>();
        // The base path carries "/user-api", which is why that prefix appears in the expected
        // targets while the client adds the rest.
        configuration->SetBasePath(server.Url("/user-api"));
        if (!authorization.empty())
            configuration->SetDefaultHeaders(Client::StringMap{{"Authorization", authorization}});
        return configuration;
    }
    // "Token-V2 " is the scheme the service accepts; the refusal table shows the same token under
    // "Token " being turned away with 401.
    std::shared_ptr<Client::Configuration> As(const std::string& token) const { return With("Token-V2 " + token); }

    // Each call makes one request, received with its verb, target and body,
    // "Content-Type" only with a body, "Accept", the caller's token and the
    // version header asked for.
    void ExpectEachSent(const std::vector<Sending>& cases) const {
        for (const Sending& c : cases) {
            // The inner parentheses are needed: they make a std::string first, whereas operation +
            // " to " alone would try to add two character pointers.
            SCOPED_TRACE(c.operation + (" to " + c.target));
            // Counted per case, so a call that sends nothing or sends twice is pinned on its own
            // row.
            const std::size_t before = server.Received().size();
            // The row's own checks run in here. An ASSERT inside the closure leaves just the
            // closure, and the request checks below still run.
            c.call(As(c.token));
            // A failure returns from this helper, so the remaining rows are skipped, but the test
            // body carries on after the call. Without this check Last() could return the request
            // of an earlier row.
            ASSERT_EQ(server.Received().size(), before + 1);
            const testsupport::ReceivedRequest request = Last();
            EXPECT_EQ(request.method, c.verb);
            EXPECT_EQ(request.target, c.target);
            // An absent body and an empty one look the same here; the Content-Type check that
            // follows tells them apart.
            EXPECT_EQ(request.body, c.body.value_or(""));
            if (c.body) {
                // ElementsAre with one value also rejects a header that was sent twice.
                EXPECT_THAT(request.HeaderValues("Content-Type"), ElementsAre("application/json"));
            } else {
                EXPECT_THAT(request.HeaderValues("Content-Type"), IsEmpty());
            }
            EXPECT_THAT(request.HeaderValues("Accept"), ElementsAre("application/json"));
            EXPECT_THAT(request.HeaderValues("Authorization"), ElementsAre("Token-V2 " + c.token));
            // Compares the whole list of values, so an unexpected header fails as much as a
            // missing one.
            EXPECT_EQ(request.HeaderValues("X-API-VERSION"), c.version);
        }
    }

    // Each refusal reaches the caller as an ApiException with the status and
    // the service's body, and the service keeps every record as it was.
    void ExpectEachRefused(const std::vector<Refusal>& cases) const {
        // Taken once before all rows and compared once after them. A difference therefore says
        // that some refusal changed a record, not which one.
        const std::string before = State();
        // Compared with the number of rows at the end, to prove that the refusals came from the
        // service and that the client did not reject or repeat a call on its own.
        const std::size_t received = server.Received().size();
        for (const Refusal& c : cases) {
            SCOPED_TRACE(c.name);
            const ApiException error = c.refuse();
            // For the error "User not found" this gives {"error":"User not found"}, which must
            // match the reply byte for byte.
            const std::string body = R"({"error":")" + c.error + R"("})";
            EXPECT_EQ(error.ErrorCode(), c.status);
            EXPECT_EQ(error.ErrorContent(), body);
            // The message repeats the body after the operation name, for example: Error calling
            // DeleteUser: {"error":"Unauthorized"}.
            EXPECT_EQ(error.Message(), std::string("Error calling ") + c.operation + ": " + body);
        }
        EXPECT_EQ(server.Received().size(), received + cases.size());
        EXPECT_EQ(State(), before);
    }

    // Returns the newest request, or an empty one when nothing has arrived, because back() on an
    // empty vector is undefined. Callers then fail on a comparison instead of crashing.
    testsupport::ReceivedRequest Last() const {
        auto received = server.Received();
        return received.empty() ? testsupport::ReceivedRequest{} : received.back();
    }

    // Renders the watched records as one text, a line per id, so that a before-and-after
    // comparison is a string comparison and a failure prints the records.
    std::string State() const {
        std::string state;
        // Ids without a user, 77 and 12345, are listed on purpose: a refused call that created
        // such a record would show up. Ids 70 to 72 are not covered, so tests that use them look
        // those users up themselves. Add an id here when a new refusal touches it.
        for (std::int64_t id : {1, 5, 7, 8, 9, 11, 12, 13, 14, 77, 99, 12345}) state += Describe(users.User(id)) + "\n";
        return state;
    }

    // Declaration order matters: users is built from services, and server holds handlers that come
    // from users. Members are destroyed in reverse order, so the server goes first and the shared
    // services last.
    localservices::LocalServices services;
    localservices::LocalUserService users{services};
    testsupport::LoopbackServer server;
};

// The reply expected from operations that answer with a plain acknowledgement instead of a record.
const Model::ZDGenericResponse kOk("OK");

TEST_F(UserServiceWireTest, EachOperationSendsItsVerbTargetHeadersAndExactBody) {
    // These rows form a sequence. Approving user 7, renaming Ben and changing his code all have
    // effects that later rows expect, so moving or removing a row can break another one.
    const std::vector<Sending> cases = {
        {"ApproveUserProfile", "admin-token",
         [&](const Config& with) {
             EXPECT_EQ(Api::ZDUserApi(with).ApproveUserProfile(Model::ZDRequestByUserId(7)), kOk);
         },
         "POST", "/user-api/zd-user/profile/approve", R"({"user_id":7})"},
        {"DeleteUser", "admin-token",
         [&](const Config& with) { EXPECT_EQ(Api::ZDUserApi(with).DeleteUser(Model::ZDRequestByUserId(99)), kOk); },
         "POST", "/user-api/zd-user/profile/delete-user", R"({"user_id":99})"},
        {"GetApprovedUserIds", "ann-token",
         [&](const Config& with) {
             // Ben is seeded unapproved; he is in this answer because the first row has just
             // approved him.
             EXPECT_EQ(Api::ZDUserApi(with).GetApprovedUserIds(Ids{5, 7}), Ids({5, 7}));
         },
         "POST", "/user-api/zd-user/profile/approved", "[5,7]"},
        {"GetLiteProfilesByFirebaseIds", "ann-token",
         [&](const Config& with) {
             std::optional<Model::ZDUserLiteProfiles> reply =
                 Api::ZDUserApi(with).GetLiteProfilesByFirebaseIds(Texts{"fb-ben"});
             // ASSERT is allowed here because the closure returns void. It keeps the lines below
             // from reading through an empty optional.
             ASSERT_TRUE(reply);
             EXPECT_EQ(reply->Profiles,
                       Previews{Model::ZDFriendPreviewModel(7, kBenPhoto, "Ben", "Bergen", "1234", "fb-ben")});
             // The reply has its own optional error field, which has to be unset on success.
             EXPECT_FALSE(reply->Error);
         },
         "POST", "/user-api/zd-user/profiles/all/findByFirebaseId", R"(["fb-ben"])"},
        {"GetLiteProfilesByTizmoIds", "ann-token",
         [&](const Config& with) {
             std::optional<Model::ZDUserLiteProfiles> reply = Api::ZDUserApi(with).GetLiteProfilesByTizmoIds(Ids{5, 7});
             ASSERT_TRUE(reply);
             // Compares the full previews in the order of the ids sent. The city and the Firebase
             // id come straight from the seeded records.
             EXPECT_EQ(reply->Profiles,
                       (Previews{Model::ZDFriendPreviewModel(5, kAnnPhoto, "Ann", "Oslo", "1234", "fb-ann"),
                                 Model::ZDFriendPreviewModel(7, kBenPhoto, "Ben", "Bergen", "1234", "fb-ben")}));
         },
         "POST", "/user-api/zd-user/profiles/all/findByTizmoId", "[5,7]"},
        {"SetUserToNeedsReview", "admin-token",
         [&](const Config& with) {
             EXPECT_EQ(Api::ZDUserApi(with).SetUserToNeedsReview(Model::ZDRequestByUserId(8)), kOk);
         },
         "POST", "/user-api/zd-user/profile/needs-review", R"({"user_id":8})"},
        {"UpdateLocation", "ann-token",
         [&](const Config& with) {
             // Coordinates of zero are left out of the body, so this position is expected on the
             // wire as an empty "location" object, which the service accepts.
             std::optional<Model::ZDFullSessionUserProfile> reply =
                 Api::ZDUserApi(with).UpdateLocation(Model::ZDUpdateLocationRequest(5, Model::ZDLocation(0, 0)));
             ASSERT_TRUE(reply && reply->Profile);
             EXPECT_EQ(reply->Profile->Id, 5);
             EXPECT_EQ(reply->Profile->Name, "Ann");
             EXPECT_FALSE(reply->Error);
         },
         "POST", "/user-api/zd-user/profile/update-location", R"({"user_id":5,"location":{}})"},
        {"UpdateProfile", "ann-token",
         [&](const Config& with) {
             // Shows the wire form of a nearly empty profile: optional fields that are not set go
             // out as null or not at all, while the plain flags go out as false.
             Model::ZDSessionUserProfile profile(5);
             profile.Name = "Ann";
             std::optional<Model::ZDFullSessionUserProfile> reply =
                 Api::ZDUserApi(with).UpdateProfile(Model::ZDFullSessionUserProfile(profile));
             ASSERT_TRUE(reply && reply->Profile);
             EXPECT_EQ(reply->Profile->Id, 5);
             // The request carried "user_name":null, yet the reply has the stored name: null means
             // "leave as it is" and does not clear the value.
             EXPECT_EQ(reply->Profile->UserName, "ann");
         },
         "POST", "/user-api/zd-user/profile/session-user",
         R"({"profile":{"gender":null,"id":5,"zendria_approved":null,"is_ghost":false,"is_banned":false,)"
         R"("name":"Ann","user_name":null,"user_code":null,"games":null,"card_modules":null,)"
         R"("is_public_figure":false,"is_border_on":false,"is_badge_on":false,"only_friends":false,)"
         R"("zendria_banned":false},"settings":null,"error":null})"},
        {"LogZendriaEntryEvent", "ann-token",
         [&](const Config& with) { EXPECT_EQ(Api::ZDUserLogApi(with).LogZendriaEntryEvent(), kOk); }, "POST",
         "/user-api/zd-user/user-log/zendria-entry-event", std::nullopt},
        {"LogZendriaExitEvent", "ann-token",
         [&](const Config& with) { EXPECT_EQ(Api::ZDUserLogApi(with).LogZendriaExitEvent(), kOk); }, "POST",
         "/user-api/zd-user/user-log/zendria-exit-event", std::nullopt},
        {"LogPhotonRoomJoinEvent", "ann-token",
         [&](const Config& with) {
             // The player ids are texts while the user id is a number, and the expected body keeps
             // that difference.
             EXPECT_EQ(
                 Api::ZDUserLogApi(with).LogPhotonRoomJoinEvent(Model::PhotonRoomLog("lobby", Texts{"5", "7"}, 5)),
                 kOk);
         },
         "POST", "/user-api/zd-user/user-log/photon-join-event-info",
         R"({"room_name":"lobby","players":["5","7"],"user_id":5})"},
        {"LogPhotonRoomLeaveEvent", "ann-token",
         [&](const Config& with) {
             // A user id of zero is left out of the body, but the empty player list stays as [].
             // Compare the row above, where "user_id":5 is sent.
             EXPECT_EQ(Api::ZDUserLogApi(with).LogPhotonRoomLeaveEvent(Model::PhotonRoomLog("lobby", Texts{}, 0)), kOk);
         },
         "POST", "/user-api/zd-user/user-log/photon-exit-event-info", R"({"room_name":"lobby","players":[]})"},
        {"LogUserInfo", "ann-token",
         [&](const Config& with) {
             // The numbers given as 0 have no key in the expected body, while is_emulator is
             // written although it is false. The decimals show both roundings of form: "52.50"
             // keeps its trailing zero and "13" is written as 13.0.
             EXPECT_EQ(Api::ZDUserLogApi(with).LogUserInfo(Model::ActivityLog(
                           Model::DeviceOS::IOS, 12, 0, 33, 0, 8, 4096, false, "telco", "camera",
                           Model::Location(Exact("52.50"), Exact("13")), 0, Model::Localization("nb", 47), "metal")),
                       kOk);
         },
         "POST", "/user-api/zd-user/user-log/activity",
         R"({"device_os":"iOS","device_model_num":12,"sdk_version":33,"cpu":8,"ram":4096,"is_emulator":false,)"
         R"("network_operator":"telco","device_permissions":"camera","location":{"latitude":52.50,)"
         R"("longitude":13.0},"localization":{"language":"nb","country_code":47},"graphics_api":"metal"})"},
        {"BanIpAddress", "admin-token",
         [&](const Config& with) {
             // The second item has an address alone; its user id and reason are left out of the
             // body and not sent as null.
             EXPECT_EQ(Api::ZDUserModerationApi(with).BanIpAddress(
                           Model::ZDIpAddressBanRequest(std::vector<Model::IpAddressItem>{
                               Model::IpAddressItem("10.0.0.1", 9, "spam"), Model::IpAddressItem("10.0.0.2")})),
                       kOk);
         },
         "POST", "/user-api/zd-user/moderation/ban-ip-address",
         R"({"ip_addresses":[{"ip_address":"10.0.0.1","user_id":9,"reason":"spam"},{"ip_address":"10.0.0.2"}]})"},
        {"GetUserBanStatus", "ann-token",
         [&](const Config& with) {
             // The two flags follow the records: Ann is not banned and approved, giving false and
             // true, and Bo is banned and not approved, giving true and false.
             EXPECT_EQ(Api::ZDUserModerationApi(with).GetUserBanStatus(Ids{5, 9}),
                       Model::ZDBanStatusResponse(std::vector<Model::ZDBanStatusItem>{
                           Model::ZDBanStatusItem(5, false, true), Model::ZDBanStatusItem(9, true, false)}));
         },
         "POST", "/user-api/zd-user/moderation/user-ban-status", "[5,9]"},
        {"FindGuestUserByUsernameAndCode", "ann-token",
         [&](const Config& with) {
             // The code is the first argument and goes into the path; the name is the second and
             // goes into the query. Two users are called "ann", so the code "1234" decides that it
             // is user 5 and not user 8.
             EXPECT_EQ(Api::ZDUsernameApi(with).FindGuestUserByUsernameAndCode("1234", "ann"),
                       Model::ZDGuestPreviewModel(5, kAnnPhoto, "Ann"));
         },
         "GET", "/user-api/zd-user/username/findUser/guest/1234?username=ann", std::nullopt},
        {"FindUserByUsername", "ann-token",
         [&](const Config& with) {
             // Has to stay ahead of the rename below, after which "ben" with code "1234" no longer
             // leads to user 7.
             EXPECT_EQ(Api::ZDUsernameApi(with).FindUserByUsername("1234", "ben"),
                       Model::ZDFriendPreviewModel(7, kBenPhoto, "Ben", "Bergen", "1234", "fb-ben"));
         },
         "GET", "/user-api/zd-user/username/findUser/1234?username=ben", std::nullopt},
        {"UpdateUsername", "ben-token",
         [&](const Config& with) {
             // The body has no user id: the service takes the user to rename from the token, so
             // "ben-token" renames user 7.
             EXPECT_EQ(Api::ZDUsernameApi(with).UpdateUsername(Model::ZDUserUsernameUpdateRequest("benny")), kOk);
         },
         "POST", "/user-api/zd-user/username/update", R"({"new_username":"benny"})"},
        {"UsernameExists", "ann-token",
         [&](const Config& with) {
             // True because the row above has just given Ben this name; none of the seeded users
             // has it.
             EXPECT_EQ(Api::ZDUsernameApi(with).UsernameExists("benny"), Model::ZDUserUsernameExistsResponse(true));
         },
         "GET", "/user-api/zd-user/username/exists?username=benny", std::nullopt},
        {"UpdateUserCode", "ben-token",
         [&](const Config& with) {
             // Changes the other half of Ben's handle, and the friend previews in the next row
             // expect the new code.
             EXPECT_EQ(Api::ZDUserCodeApi(with).UpdateUserCode(Model::ZDUserUserCodeUpdateRequest("4321")), kOk);
         },
         "POST", "/user-api/zd-user/usercode/update", R"({"new_user_code":"4321"})"},
        {"GetFriendLiteProfilesByTizmoIds", "ann-token",
         [&](const Config& with) {
             // Asks for the ids in descending order to show that the reply follows the request and
             // is not sorted by id.
             std::optional<Model::ZDFriendUserLiteProfiles> reply =
                 Api::ZDFriendApi(with).GetFriendLiteProfilesByTizmoIds(Ids{7, 5});
             ASSERT_TRUE(reply);
             // Ben appears with code "4321" from the row above and with his ghost flag set. The
             // last argument is the small photo, which was seeded for Ann and not for Ben.
             EXPECT_EQ(
                 reply->FriendProfiles,
                 (std::vector<Model::ZDFriendLightPreviewModel>{
                     Model::ZDFriendLightPreviewModel(7, kBenPhoto, "Ben", "Bergen", "4321", "fb-ben", false, true),
                     Model::ZDFriendLightPreviewModel(5, kAnnPhoto, "Ann", "Oslo", "1234", "fb-ann", false, false,
                                                      "http://pics.test/ann-small.png")}));
             EXPECT_FALSE(reply->Error);
         },
         "POST", "/user-api/zd-user/friends/profiles/findAllByTizmoId", "[7,5]"},
    };
    ExpectEachSent(cases);
    // Confirms that DeleteUser removed the record and did not merely answer OK.
    EXPECT_FALSE(users.User(99));
}

TEST_F(UserServiceWireTest, ARefusalReachesTheCallerWithItsStatusAndBodyAndChangesNothing) {
    // The constructor takes a name, and the field is reset afterwards to get a request without it.
    // The expected 400 from the service shows that the client sends such a request instead of
    // stopping it.
    Model::ZDUserUsernameUpdateRequest nameless("x");
    nameless.NewUsername.reset();
    Model::PhotonRoomLog unnamedRoom("lobby", Texts{});
    unnamedRoom.RoomName.reset();
    // Here the coordinates are not the problem: the whole location is missing, unlike a position
    // of zero, which is sent as an empty object and accepted.
    Model::ZDUpdateLocationRequest nowhere(5, Model::ZDLocation(1, 2));
    nowhere.Location.reset();
    // Carries Ben's id and is sent with Ann's token, so the update is refused for whose profile it
    // is, whatever its fields hold.
    Model::ZDSessionUserProfile bensProfile(7);
    // Ann's own profile, so the ownership check passes, but with Ben's handle. The new first name
    // is there to catch a partial update: it must not be stored when the handle is refused.
    Model::ZDSessionUserProfile takenHandle(5);
    takenHandle.UserName = "ben";
    takenHandle.UserCode = "1234";
    takenHandle.Name = "Ann B";

    const std::vector<Refusal> cases = {
        {"no token", "UpdateUsername",
         [&] {
             // With("") sends no Authorization header at all, as opposed to an unknown token,
             // which is the next row.
             return Raised(
                 [&] { Api::ZDUsernameApi(With("")).UpdateUsername(Model::ZDUserUsernameUpdateRequest("x")); });
         },
         401, "Unauthorized"},
        {"an unknown token", "DeleteUser",
         [&] { return Raised([&] { Api::ZDUserApi(As("nobody")).DeleteUser(Model::ZDRequestByUserId(99)); }); }, 401,
         "Unauthorized"},
        {"a known token under another scheme", "GetUserBanStatus",
         [&] { return Raised([&] { Api::ZDUserModerationApi(With("Token ann-token")).GetUserBanStatus(Ids{5}); }); },
         401, "Unauthorized"},
        // Without a token every operation is refused under its own name.
        {"no token", "GetApprovedUserIds",
         [&] { return Raised([&] { Api::ZDUserApi(With("")).GetApprovedUserIds(Ids{5}); }); }, 401, "Unauthorized"},
        {"no token", "GetLiteProfilesByFirebaseIds",
         [&] { return Raised([&] { Api::ZDUserApi(With("")).GetLiteProfilesByFirebaseIds(Texts{"fb-ann"}); }); }, 401,
         "Unauthorized"},
        {"no token", "GetLiteProfilesByTizmoIds",
         [&] { return Raised([&] { Api::ZDUserApi(With("")).GetLiteProfilesByTizmoIds(Ids{5}); }); }, 401,
         "Unauthorized"},
        {"no token", "LogZendriaEntryEvent",
         [&] { return Raised([&] { Api::ZDUserLogApi(With("")).LogZendriaEntryEvent(); }); }, 401, "Unauthorized"},
        {"no token", "LogZendriaExitEvent",
         [&] { return Raised([&] { Api::ZDUserLogApi(With("")).LogZendriaExitEvent(); }); }, 401, "Unauthorized"},
        {"no token", "LogPhotonRoomLeaveEvent",
         [&] {
             return Raised([&] {
                 Api::ZDUserLogApi(With("")).LogPhotonRoomLeaveEvent(Model::PhotonRoomLog("lobby", Texts{}, 5));
             });
         },
         401, "Unauthorized"},
        {"no token", "LogUserInfo",
         [&] {
             return Raised([&] {
                 // The values are mere fillers, since the caller is refused with 401 whatever the
                 // log holds.
                 Api::ZDUserLogApi(With("")).LogUserInfo(Model::ActivityLog(Model::DeviceOS::IOS, 0, 0, 0, 0, 0, 0,
                                                                            false, "", "", Model::Location(Exact("0")),
                                                                            0, Model::Localization("nb"), ""));
             });
         },
         401, "Unauthorized"},
        {"no token", "GetFriendLiteProfilesByTizmoIds",
         [&] { return Raised([&] { Api::ZDFriendApi(With("")).GetFriendLiteProfilesByTizmoIds(Ids{5}); }); }, 401,
         "Unauthorized"},
        {"no token and no profile: the token is checked first", "UpdateProfile",
         [&] { return Raised([&] { Api::ZDUserApi(With("")).UpdateProfile(Model::ZDFullSessionUserProfile()); }); },
         401, "Unauthorized"},
        {"a rename whose new name was taken away", "UpdateUsername",
         [&] { return Raised([&] { Api::ZDUsernameApi(As("ann-token")).UpdateUsername(nameless); }); }, 400,
         "Missing new_username"},
        {"a room log whose room name was taken away", "LogPhotonRoomJoinEvent",
         [&] { return Raised([&] { Api::ZDUserLogApi(As("ann-token")).LogPhotonRoomJoinEvent(unnamedRoom); }); }, 400,
         "Missing room_name"},
        {"a move whose position was taken away", "UpdateLocation",
         [&] { return Raised([&] { Api::ZDUserApi(As("ann-token")).UpdateLocation(nowhere); }); }, 400,
         "Missing location"},
        {"a profile update without a profile", "UpdateProfile",
         [&] {
             // The same empty update as in the row without a token, now from a known caller. The
             // pair fixes the order of checks: first the token with 401, then the content with
             // 400.
             return Raised([&] { Api::ZDUserApi(As("ann-token")).UpdateProfile(Model::ZDFullSessionUserProfile()); });
         },
         400, "Missing profile"},
        {"a non-admin approving", "ApproveUserProfile",
         [&] {
             return Raised([&] { Api::ZDUserApi(As("ann-token")).ApproveUserProfile(Model::ZDRequestByUserId(7)); });
         },
         403, "Only an admin may do this"},
        {"a non-admin approving an unknown user: the right is checked first", "ApproveUserProfile",
         [&] {
             // The same unknown id gives an admin 404 further down. A caller without the right
             // gets 403 and so does not learn whether the user exists.
             return Raised(
                 [&] { Api::ZDUserApi(As("ann-token")).ApproveUserProfile(Model::ZDRequestByUserId(12345)); });
         },
         403, "Only an admin may do this"},
        {"a non-admin banning an address", "BanIpAddress",
         [&] {
             return Raised([&] {
                 Api::ZDUserModerationApi(As("ann-token"))
                     .BanIpAddress(Model::ZDIpAddressBanRequest(
                         std::vector<Model::IpAddressItem>{Model::IpAddressItem("10.0.0.1", 7)}));
             });
         },
         403, "Only an admin may do this"},
        {"moving another user", "UpdateLocation",
         [&] {
             return Raised([&] {
                 // The token says user 5 and the body says user 7; the service compares the two
                 // and refuses with 403.
                 Api::ZDUserApi(As("ann-token"))
                     .UpdateLocation(Model::ZDUpdateLocationRequest(7, Model::ZDLocation(1, 2)));
             });
         },
         403, "A user may only move itself"},
        {"updating another user's profile", "UpdateProfile",
         [&] {
             return Raised(
                 [&] { Api::ZDUserApi(As("ann-token")).UpdateProfile(Model::ZDFullSessionUserProfile(bensProfile)); });
         },
         403, "A user may only update its own profile"},
        {"an unknown handle", "FindGuestUserByUsernameAndCode",
         [&] {
             return Raised(
                 [&] { Api::ZDUsernameApi(As("ann-token")).FindGuestUserByUsernameAndCode("1234", "nobody"); });
         },
         404, "User not found"},
        {"a name under another user's code", "FindUserByUsername",
         [&] { return Raised([&] { Api::ZDUsernameApi(As("ann-token")).FindUserByUsername("5678", "ben"); }); }, 404,
         "User not found"},
        {"an admin approving an unknown user", "ApproveUserProfile",
         [&] {
             // The counterpart of the 403 row above: once the admin right is settled, the missing
             // user is what gets reported.
             return Raised(
                 [&] { Api::ZDUserApi(As("admin-token")).ApproveUserProfile(Model::ZDRequestByUserId(12345)); });
         },
         404, "User not found"},
        {"a caller the user service does not know", "UpdateUserCode",
         [&] {
             return Raised([&] {
                 // The token is valid and leads to id 77, so this is no 401; the refusal comes
                 // from there being no user record under that id.
                 Api::ZDUserCodeApi(As("stranger-token")).UpdateUserCode(Model::ZDUserUserCodeUpdateRequest("7777"));
             });
         },
         404, "User not found"},
        {"a name another user has with the same code", "UpdateUsername",
         [&] {
             return Raised([&] {
                 // Ann keeps code "1234", so the rename would give "ben" with "1234", which is
                 // user 7's handle.
                 Api::ZDUsernameApi(As("ann-token")).UpdateUsername(Model::ZDUserUsernameUpdateRequest("ben"));
             });
         },
         409, "Another user has this handle"},
        {"a code another user has with the same name", "UpdateUserCode",
         [&] {
             return Raised([&] {
                 // Ann keeps the name "ann", so the change would give "ann" with "5678", which is
                 // user 8's handle. Neither half has to be unique by itself, only the pair.
                 Api::ZDUserCodeApi(As("ann-token")).UpdateUserCode(Model::ZDUserUserCodeUpdateRequest("5678"));
             });
         },
         409, "Another user has this handle"},
        {"a profile update to a taken handle", "UpdateProfile",
         [&] {
             return Raised(
                 [&] { Api::ZDUserApi(As("ann-token")).UpdateProfile(Model::ZDFullSessionUserProfile(takenHandle)); });
         },
         409, "Another user has this handle"},
        {"a non-blocking refusal ends its task", "SetUserToNeedsReview",
         [&] {
             // The API object and its configuration are temporaries of this statement, while the
             // task is examined afterwards. The refusal must still come out of the task, with the
             // same status and message as in a blocking call.
             engine::Task<std::optional<Model::ZDGenericResponse>> task =
                 Api::ZDUserApi(As("ben-token")).SetUserToNeedsReviewAsync(Model::ZDRequestByUserId(5));
             return Failed(task);
         },
         403, "Only an admin may do this"},
    };
    ExpectEachRefused(cases);
    // State() covers user records only, so logs and address bans left behind by a refused call are
    // checked separately.
    EXPECT_THAT(users.Logs(), IsEmpty());
    EXPECT_THAT(users.IpBans(), IsEmpty());
}

// Reduces a reply to its user ids in reply order. A missing reply or missing list gives an empty
// result, and a profile without an id gives 0, which no expected list contains.
std::vector<std::int64_t> IdsOf(const std::optional<Model::ZDUserLiteProfiles>& reply) {
    std::vector<std::int64_t> ids;
    if (reply && reply->Profiles)
        for (const auto& profile : *reply->Profiles) ids.push_back(profile.UserId.value_or(0));
    return ids;
}

// The same reduction for the friend reply, whose list is a different field of a different type.
std::vector<std::int64_t> IdsOf(const std::optional<Model::ZDFriendUserLiteProfiles>& reply) {
    std::vector<std::int64_t> ids;
    if (reply && reply->FriendProfiles)
        for (const auto& profile : *reply->FriendProfiles) ids.push_back(profile.UserId.value_or(0));
    return ids;
}

TEST_F(UserServiceWireTest, ListsAnswerInTheOrderAskedAndLeaveOutUnknownIds) {
    // One API object serves several calls here, so nothing from one request may leak into the
    // next.
    Api::ZDUserApi user(As("ann-token"));
    Api::ZDFriendApi friends(As("ann-token"));
    struct Case {
        const char* name;
        std::function<std::vector<std::int64_t>()> ask;
        std::vector<std::int64_t> want;
    };
    // User 404 does not exist. The cases only read, so unlike the Sending tables they do not
    // depend on their order.
    const std::vector<Case> cases = {
        {"previews by id",
         [&] {
             return IdsOf(user.GetLiteProfilesByTizmoIds(Ids{7, 404, 5, 1}));
         },
         {7, 5, 1}},
        {"previews by Firebase id",
         [&] {
             // Both the unknown id and the empty text are skipped: four ids go in and two previews
             // come out, with the remaining order kept.
             return IdsOf(user.GetLiteProfilesByFirebaseIds(Texts{"fb-ben", "fb-nobody", "", "fb-ann"}));
         },
         {7, 5}},
        {"light previews",
         [&] {
             // Being banned does not hide a user from this list, so Bo's 9 stays in first place.
             return IdsOf(friends.GetFriendLiteProfilesByTizmoIds(Ids{9, 404, 7, 5}));
         },
         {9, 7, 5}},
        {"approved ids, the unapproved left out",
         [&] {
             // A missing reply becomes {-1}, which matches no expected list and so cannot pass for
             // an empty answer. Of the four ids, 404 is unknown and Ben is unapproved, leaving 5
             // and 1.
             return user.GetApprovedUserIds(Ids{7, 404, 5, 1}).value_or(Ids{-1});
         },
         {5, 1}},
        {"no ids", [&] { return IdsOf(user.GetLiteProfilesByTizmoIds(Ids{})); }, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.ask(), c.want) << c.name;
}

TEST_F(UserServiceWireTest, TheBanStatusHasOneItemPerIdSentInOrder) {
    Api::ZDUserModerationApi moderation(As("ann-token"));

    // Sends an unknown id and one id twice, because this operation treats them differently from
    // the profile lists: five ids must give five items.
    std::optional<Model::ZDBanStatusResponse> reply = moderation.GetUserBanStatus(Ids{9, 404, 5, 9, 1});

    ASSERT_TRUE(reply);
    // The unknown 404 is answered with both flags false instead of being left out, and 9 appears
    // twice. A caller can therefore match items to ids by position.
    EXPECT_EQ(*reply, Model::ZDBanStatusResponse(std::vector<Model::ZDBanStatusItem>{
                          Model::ZDBanStatusItem(9, true, false), Model::ZDBanStatusItem(404, false, false),
                          Model::ZDBanStatusItem(5, false, true), Model::ZDBanStatusItem(9, true, false),
                          Model::ZDBanStatusItem(1, false, true)}));

    // No ids must give a present but empty list, so the reply and its Status field are checked
    // before the contents.
    std::optional<Model::ZDBanStatusResponse> nobody = moderation.GetUserBanStatus(Ids{});
    ASSERT_TRUE(nobody && nobody->Status);
    EXPECT_THAT(*nobody->Status, IsEmpty());
    // The empty list is still sent as a JSON array and not as a missing body.
    EXPECT_EQ(Last().body, "[]");
}

TEST_F(UserServiceWireTest, ALocationUpdateIsAnsweredWithTheWholeRecordAndKept) {
    Api::ZDUserApi user(As("ann-token"));

    // Both coordinates are exact in binary floating point, so the comparison with the stored
    // position can use plain equality.
    std::optional<Model::ZDFullSessionUserProfile> reply =
        user.UpdateLocation(Model::ZDUpdateLocationRequest(5, Model::ZDLocation(52.5, -13.25)));

    ASSERT_TRUE(reply && reply->Profile);
    // A reference into the reply, valid because reply lives until the end of the test.
    const Model::ZDSessionUserProfile& profile = *reply->Profile;
    EXPECT_EQ(profile.Id, 5);
    EXPECT_EQ(profile.Name, "Ann");
    EXPECT_EQ(profile.UserName, "ann");
    EXPECT_EQ(profile.UserCode, "1234");
    // The single seeded photo is answered as a list with one entry.
    EXPECT_EQ(profile.Photos, Texts{kAnnPhoto});
    EXPECT_EQ(profile.Address, Model::ZDAddress("Oslo", "NO"));
    EXPECT_EQ(profile.ProfileApproved, Model::ZDProfileApprovalStatus::APPROVED);
    EXPECT_FALSE(profile.IsBanned);
    EXPECT_FALSE(profile.ZendriaBanned);
    // Ann's record has no settings until a profile update sends some, so the field must be unset
    // here.
    EXPECT_FALSE(reply->Settings);
    // The record is read directly from the service to show that the move was stored and not just
    // echoed.
    ASSERT_TRUE(users.User(5));
    EXPECT_EQ(users.User(5)->location, (localservices::GeoPosition{52.5, -13.25}));

    // On the equator the latitude is not sent, and is kept as 0.
    ASSERT_TRUE(user.UpdateLocation(Model::ZDUpdateLocationRequest(5, Model::ZDLocation(0, 10))));
    // The earlier latitude was 52.5. A missing latitude must therefore be stored as 0 and not
    // taken to mean "unchanged".
    EXPECT_EQ(users.User(5)->location, (localservices::GeoPosition{0, 10}));
}

TEST_F(UserServiceWireTest, AProfileUpdateIsAnsweredInFullAndSeenByEveryLookUp) {
    Api::ZDUserApi user(As("ann-token"));
    // Only some fields are set. The test checks that these are stored and that what is left unset,
    // such as the handle, survives.
    Model::ZDSessionUserProfile sent(5);
    sent.Name = "Annie";
    // Two photos, because the previews further down must show the first of them.
    sent.Photos = Texts{"http://pics.test/new.png", "http://pics.test/second.png"};
    sent.Address = Model::ZDAddress("Paris", "FR");
    sent.IsGhost = true;
    sent.Age = 30;
    sent.ChatColor = "#00ff00";
    // Settings travel next to the profile and not inside it; they are passed as the second part of
    // the full record and must come back equal.
    const Model::ZDUserSettings settings(std::vector<Model::ZDGender>{Model::ZDGender::FEMALE}, 50, 18, 40, true, true,
                                         false, true, false, Model::ZDDistanceType::NATIONAL);

    std::optional<Model::ZDFullSessionUserProfile> reply =
        user.UpdateProfile(Model::ZDFullSessionUserProfile(sent, settings));

    ASSERT_TRUE(reply && reply->Profile);
    EXPECT_EQ(reply->Profile->Name, "Annie");
    EXPECT_EQ(reply->Profile->Photos, sent.Photos);
    EXPECT_EQ(reply->Profile->Address, sent.Address);
    EXPECT_TRUE(reply->Profile->IsGhost);
    EXPECT_EQ(reply->Profile->Age, 30);
    EXPECT_EQ(reply->Profile->ChatColor, "#00ff00");
    // Left null in the update: the handle stays.
    EXPECT_EQ(reply->Profile->UserName, "ann");
    EXPECT_EQ(reply->Profile->UserCode, "1234");
    EXPECT_EQ(reply->Settings, settings);

    // The update's own reply could be a mere echo, so the change is read again through the other
    // look-ups.
    std::optional<Model::ZDUserLiteProfiles> previews = user.GetLiteProfilesByTizmoIds(Ids{5});
    ASSERT_TRUE(previews);
    // Combines updated and untouched values: the photo, name and city are new, while the code and
    // the Firebase id are still the seeded ones.
    EXPECT_EQ(previews->Profiles,
              Previews{Model::ZDFriendPreviewModel(5, "http://pics.test/new.png", "Annie", "Paris", "1234", "fb-ann")});
    // Asked with Ben's token, so the change is visible to other callers and not just to Ann.
    std::optional<Model::ZDFriendUserLiteProfiles> light =
        Api::ZDFriendApi(As("ben-token")).GetFriendLiteProfilesByTizmoIds(Ids{5});
    // The size is part of the assertion because the next line indexes the list.
    ASSERT_TRUE(light && light->FriendProfiles && light->FriendProfiles->size() == 1);
    EXPECT_EQ((*light->FriendProfiles)[0].IsGhost, true);
    EXPECT_EQ(Api::ZDUsernameApi(As("ben-token")).FindGuestUserByUsernameAndCode("1234", "ann"),
              Model::ZDGuestPreviewModel(5, "http://pics.test/new.png", "Annie"));
    // The next record answered keeps what the update sent.
    std::optional<Model::ZDFullSessionUserProfile> moved =
        user.UpdateLocation(Model::ZDUpdateLocationRequest(5, Model::ZDLocation(1, 1)));
    ASSERT_TRUE(moved && moved->Profile);
    // The move sent nothing but a position, so age, name and settings can only come from what the
    // profile update stored.
    EXPECT_EQ(moved->Profile->Age, 30);
    EXPECT_EQ(moved->Profile->Name, "Annie");
    EXPECT_EQ(moved->Settings, settings);
    ASSERT_TRUE(users.User(5));
    // The address sent as one object ends up in the record's separate city and country fields.
    EXPECT_EQ(users.User(5)->country, "FR");
    EXPECT_TRUE(users.User(5)->ghost);
}

TEST_F(UserServiceWireTest, AHandleUpdateMovesTheCallerToItsNewHandle) {
    Api::ZDUsernameApi lookUp(As("ben-token"));
    // With an empty factory no exception is raised for an error status, so the WithHttpInfo calls
    // return a response that simply has no data.
    lookUp.SetExceptionFactory({});  // a 404 is an answer here
    // Returns the id found, or nullopt when the reply holds no data. That lets a vanished handle
    // be checked with a plain comparison.
    const auto friendFound = [&](const std::string& code, const std::string& name) {
        Client::ApiResponse<Model::ZDFriendPreviewModel> response = lookUp.FindUserByUsernameWithHttpInfo(code, name);
        return response.Data() ? response.Data()->UserId : std::nullopt;
    };
    // The same for the guest look-up, so that both ways of finding a user are held to the new
    // handle.
    const auto guestFound = [&](const std::string& code, const std::string& name) {
        Client::ApiResponse<Model::ZDGuestPreviewModel> response =
            lookUp.FindGuestUserByUsernameAndCodeWithHttpInfo(code, name);
        return response.Data() ? response.Data()->UserId : std::nullopt;
    };

    // Ann's handle moves in two steps: from "ann" with "1234" to "annie" with "1234", and then to
    // "annie" with "4321". After each step the new handle must find her and the old one must find
    // nobody.
    EXPECT_EQ(Api::ZDUsernameApi(As("ann-token")).UpdateUsername(Model::ZDUserUsernameUpdateRequest("annie")), kOk);
    EXPECT_EQ(friendFound("1234", "annie"), 5);
    // User 8 is also called "ann" but under "5678", so the freed handle must not fall through to
    // that user.
    EXPECT_EQ(friendFound("1234", "ann"), std::nullopt);
    EXPECT_EQ(lookUp.UsernameExists("annie"), Model::ZDUserUsernameExistsResponse(true));

    EXPECT_EQ(Api::ZDUserCodeApi(As("ann-token")).UpdateUserCode(Model::ZDUserUserCodeUpdateRequest("4321")), kOk);
    EXPECT_EQ(guestFound("4321", "annie"), 5);
    EXPECT_EQ(guestFound("1234", "annie"), std::nullopt);
    // Ben shares the code that Ann has just left and must still be found under it.
    EXPECT_EQ(guestFound("1234", "ben"), 7);

    // Taking one's own handle again is no clash.
    EXPECT_EQ(Api::ZDUserCodeApi(As("ann-token")).UpdateUserCode(Model::ZDUserUserCodeUpdateRequest("4321")), kOk);
    // The update is used here to read the whole record back; the position itself does not matter.
    std::optional<Model::ZDFullSessionUserProfile> record =
        Api::ZDUserApi(As("ann-token")).UpdateLocation(Model::ZDUpdateLocationRequest(5, Model::ZDLocation(1, 1)));
    ASSERT_TRUE(record && record->Profile);
    EXPECT_EQ(record->Profile->UserName, "annie");
    EXPECT_EQ(record->Profile->UserCode, "4321");
}

TEST_F(UserServiceWireTest, LogsAreKeptInOrderWithTheirCallerAndBodyAsSent) {
    Api::ZDUserLogApi ann(As("ann-token"));
    Api::ZDUserLogApi ben(As("ben-token"));

    // Two callers take turns so that the kept logs must hold both the overall order and the caller
    // of each entry. The replies are ignored because the logs are what is checked.
    ann.LogZendriaEntryEvent();
    ann.LogPhotonRoomJoinEvent(Model::PhotonRoomLog("lobby", Texts{"5", "7"}, 5));
    ben.LogPhotonRoomLeaveEvent(Model::PhotonRoomLog("garden", Texts{}, 7));
    // Only the operating system and the emulator flag differ from zero or empty, which brings out
    // below what the client leaves out.
    ben.LogUserInfo(Model::ActivityLog(Model::DeviceOS::ANDROID, 0, 0, 0, 0, 0, 0, true, "", "",
                                       Model::Location(Exact("0")), 0, Model::Localization(""), ""));
    ann.LogZendriaExitEvent();

    const std::vector<localservices::UserLog> logs = users.Logs();
    // Each call above sends one request and causes one log, so both lists can be walked with the
    // same index.
    const std::vector<testsupport::ReceivedRequest> received = server.Received();
    // The sizes must be right before the loop, which also indexes want, a list of five entries.
    ASSERT_EQ(logs.size(), 5u);
    ASSERT_EQ(received.size(), 5u);
    const std::vector<std::pair<UserLogKind, std::int64_t>> want = {{UserLogKind::WorldEntry, 5},
                                                                    {UserLogKind::RoomJoin, 5},
                                                                    {UserLogKind::RoomLeave, 7},
                                                                    {UserLogKind::Activity, 7},
                                                                    {UserLogKind::WorldExit, 5}};
    for (std::size_t i = 0; i < logs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(logs[i].kind, want[i].first);
        EXPECT_EQ(logs[i].caller, want[i].second);
        // The log keeps the raw text as it arrived. For the two world events, sent without a body,
        // both sides are empty.
        EXPECT_EQ(logs[i].text, received[i].body);
    }
    // The entry and exit events have no body, and their parsed value is null rather than an empty
    // object.
    EXPECT_TRUE(logs[0].body.is_null());
    EXPECT_TRUE(logs[4].body.is_null());
    EXPECT_EQ(logs[1].text, R"({"room_name":"lobby","players":["5","7"],"user_id":5})");
    // Compares parsed values here, whereas the check above compares text; the service keeps both
    // forms.
    EXPECT_EQ(logs[2].body, json::Value::parse(R"({"room_name":"garden","players":[],"user_id":7})"));
    // Zero numbers are dropped from the body, and a zero latitude leaves an empty location. Empty
    // texts and the flag are still written.
    EXPECT_EQ(logs[3].text,
              R"({"device_os":"ANDROID","is_emulator":true,"network_operator":"",)"
              R"("device_permissions":"","location":{},"localization":{"language":""},"graphics_api":""})");
}

// The guest look-up takes any code: each arrives as one path segment that
// decodes to it, and the name as one query value.
TEST_F(UserServiceWireTest, AGuestLookUpCarriesAnyCodeInOnePathSegment) {
    const std::string prefix = "/user-api/zd-user/username/findUser/guest/";
    struct Case {
        std::string code;
        std::int64_t id;
    };
    // Each code would change the request if it went out raw: ".." and "../x" could be resolved as
    // parent directories, the slash would split the segment, and "?" and "#" would end the path
    // early.
    const std::vector<Case> cases = {{"..", 11}, {"../x", 12}, {"a/b?c#d", 13}};
    Api::ZDUsernameApi names(As("ann-token"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The name contains "&" and "=", which would show up as a second query parameter if they
        // were not escaped.
        std::optional<Model::ZDGuestPreviewModel> found = names.FindGuestUserByUsernameAndCode(c.code, "ann&x=1");

        ASSERT_TRUE(found);
        EXPECT_EQ(found->UserId, c.id);
        const testsupport::ReceivedRequest request = Last();
        // Has to hold before the prefix is cut off, since substr with a start beyond the end of
        // the text throws.
        ASSERT_TRUE(request.target.starts_with(prefix)) << request.target;
        const std::string rest = request.target.substr(prefix.size());
        // A question mark inside the code must have been escaped, so the first raw one marks the
        // start of the query. If the code were sent raw, the segment would be cut short and the
        // decoded comparison would fail.
        const std::string segment = rest.substr(0, rest.find('?'));
        EXPECT_EQ(segment.find('/'), std::string::npos) << segment;
        // The false leaves "+" as it is, which is right for a path, where a plus sign does not
        // stand for a space.
        EXPECT_EQ(httplib::detail::decode_url(segment, false), c.code);
        // Exactly one pair is expected, with the name decoded back to its original text.
        EXPECT_THAT(request.query, ElementsAre(std::pair<std::string, std::string>("username", "ann&x=1")));
    }
}

// An empty name or code is a value like any other: sent as it is, it finds
// the user whose handle is empty.
TEST_F(UserServiceWireTest, AnEmptyNameOrCodeIsSentAndFindsTheEmptyHandle) {
    Api::ZDUsernameApi names(As("ann-token"));

    // True because user 14 has the empty name; it is not a default answer for a missing parameter.
    EXPECT_EQ(names.UsernameExists(""), Model::ZDUserUsernameExistsResponse(true));
    // The parameter is still there with nothing after the equals sign, so an empty name is sent
    // and not dropped.
    EXPECT_EQ(Last().target, "/user-api/zd-user/username/exists?username=");

    std::optional<Model::ZDGuestPreviewModel> found = names.FindGuestUserByUsernameAndCode("", "");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->UserId, 14);
    // The empty code leaves an empty last segment, so the slash after "guest" must stay.
    EXPECT_EQ(Last().target, "/user-api/zd-user/username/findUser/guest/?username=");
}

// The session records, registration, room players, preferences,
// recommendations, flags, version and signed addresses.
class UserServiceRestWireTest : public UserServiceWireTest {
protected:
    // Builds on the base set-up, so Ann already exists and can be copied and extended.
    void SetUp() override {
        UserServiceWireTest::SetUp();
        // Works on a copy and adds it again below. AddUser with an id that is already there
        // replaces that record, so the remaining fields have to be carried over from the copy.
        UserRecord ann = *users.User(5);
        // These values come back as kAnnsPreferences; change both together. Ben gets no
        // preferences, which the "Preferences not found" refusal needs.
        ann.preferences = json::Value::parse(
            R"({"discovery":1,"is_ghost":false,"banned":false,"gender":"female","band_index":4,"country":"NO",)"
            R"("distance_type":"local","minimum_age_range":20,"maximum_age_range":35,"preference":["male"],)"
            R"("only_friends":false,"latitude":59.9,"longitude":10.75,"max_distance":50})");
        users.AddUser(ann);
        // Callers the user service has no record of yet.
        services.AddServiceToken("new-a-token", 70);
        // A caller can register once, and a second attempt is refused with 409, so each
        // registration row has a token of its own.
        services.AddServiceToken("new-b-token", 71);
        services.AddServiceToken("new-c-token", 72);
    }

    // Inside this fixture and its tests this member hides the free IdsOf functions above, so the
    // profile list is the one reply type it takes there. A missing reply gives an empty list.
    static std::vector<std::int64_t> IdsOf(const std::optional<Api::UserProfiles>& profiles) {
        std::vector<std::int64_t> ids;
        for (const Model::ZDUserProfile& profile : profiles.value_or(Api::UserProfiles{})) ids.push_back(profile.Id);
        return ids;
    }
};

// The leading 5 is the user id, which is not part of the stored preferences. The other arguments
// follow the keys of the JSON text in SetUp, one by one.
const Model::ZDUserPreferencesResponse kAnnsPreferences(5, 1, false, false, "female", 4, "NO", "local", 20, 35,
                                                        Texts{"male"}, false, 59.9, 10.75, 50);

TEST_F(UserServiceRestWireTest, EachOperationSendsItsVerbTargetHeadersAndExactBody) {
    // Expects the call to fail and checks the status alone, so that rows about odd ids or
    // positions can go on to check the request that was sent.
    const auto refused = [](int status, std::function<void()> call) {
        EXPECT_EQ(Raised(std::move(call)).ErrorCode(), status);
    };
    const std::string session = "/user-api/zd-user/profile/session-user";
    // Zero and negative ids are sent in the path as they are, and version 0 is sent as a header.
    // The rows with such ids for GetFullUserProfile use the admin token, since another caller
    // would be refused for lack of rights before the id is looked up.
    const std::vector<Sending> cases = {
        {"GetFullUserProfile",
         "ann-token",
         [&](const Config& with) {
             std::optional<Model::ZDFullSessionUserProfile> record =
                 Api::ZdUserVersionedApi(with).GetFullUserProfile(5);
             ASSERT_TRUE(record && record->Profile);
             EXPECT_EQ(record->Profile->Id, 5);
             EXPECT_EQ(record->Profile->Name, "Ann");
         },
         "GET",
         session + "/by-id/5",
         std::nullopt,
         {}},
        {"GetFullUserProfile",
         "admin-token",
         [&](const Config& with) { refused(404, [&] { Api::ZdUserVersionedApi(with).GetFullUserProfile(0, 2); }); },
         "GET",
         session + "/by-id/0",
         std::nullopt,
         {"2"}},
        {"GetFullUserProfile",
         "admin-token",
         [&](const Config& with) { refused(404, [&] { Api::ZdUserVersionedApi(with).GetFullUserProfile(-5, 0); }); },
         "GET",
         session + "/by-id/-5",
         std::nullopt,
         {"0"}},
        {"GetSessionUserProfile",
         "ben-token",
         [&](const Config& with) {
             // No id is sent: the token decides whose record is returned, here Ben's.
             std::optional<Model::ZDFullSessionUserProfile> record =
                 Api::ZdUserVersionedApi(with).GetSessionUserProfile();
             ASSERT_TRUE(record && record->Profile);
             EXPECT_EQ(record->Profile->Id, 7);
             EXPECT_EQ(record->Profile->UserCode, "1234");
         },
         "GET",
         session,
         std::nullopt,
         {}},
        {"GetSessionUserProfile",
         "ben-token",
         [&](const Config& with) { EXPECT_TRUE(Api::ZdUserVersionedApi(with).GetSessionUserProfile(2)); },
         "GET",
         session,
         std::nullopt,
         {"2"}},
        {"GetSessionUserProfile",
         "ben-token",
         [&](const Config& with) { EXPECT_TRUE(Api::ZdUserVersionedApi(with).GetSessionUserProfile(0)); },
         "GET",
         session,
         std::nullopt,
         {"0"}},
        {"InvalidateAllSessionUserProfileCache",
         "admin-token",
         [&](const Config& with) {
             // Sent as a POST without a body, unlike the variant for single ids, where even an
             // empty list goes out as "[]".
             EXPECT_EQ(Api::ZdUserVersionedApi(with).InvalidateAllSessionUserProfileCache(), kOk);
         },
         "POST",
         session + "/cache/invalidate/all",
         std::nullopt,
         {}},
        {"InvalidateSessionUserProfileCache",
         "admin-token",
         [&](const Config& with) {
             EXPECT_EQ(Api::ZdUserVersionedApi(with).InvalidateSessionUserProfileCache(Ids{}), kOk);
         },
         "POST",
         session + "/cache/invalidate",
         "[]",
         {}},
        {"InvalidateSessionUserProfileCache",
         "admin-token",
         [&](const Config& with) {
             // Id 2 has no user, yet the answer is OK: dropping a copy that does not exist is no
             // error.
             EXPECT_EQ(Api::ZdUserVersionedApi(with).InvalidateSessionUserProfileCache(Ids{1, 2}), kOk);
         },
         "POST",
         session + "/cache/invalidate",
         "[1,2]",
         {}},
        {"RegisterUser",
         "new-a-token",
         [&](const Config& with) {
             // The date of birth 0 is left out of the body and still comes back as Birthday 0. The
             // new record's id 70 comes from the token, as the request has no id field.
             std::optional<Model::ZDFullSessionUserProfile> record = Api::ZDUserOnboardingApi(with).RegisterUser(
                 Model::ZDUserRegistrationRequest(Texts{kAnnPhoto}, 0, "Al", "Ash", Model::ZDLocation(52.5, -13.25)));
             ASSERT_TRUE(record && record->Profile);
             EXPECT_EQ(record->Profile->Id, 70);
             EXPECT_EQ(record->Profile->Name, "Al");
             EXPECT_EQ(record->Profile->Photos, Texts{kAnnPhoto});
             EXPECT_EQ(record->Profile->Birthday, 0);
         },
         "POST",
         "/user-api/zd-user/profile/register",
         R"({"photos":["http://pics.test/ann.png"],"first_name":"Al","last_name":"Ash",)"
         R"("location":{"latitude":52.5,"longitude":-13.25}})",
         {}},
        {"RegisterUser",
         "new-b-token",
         [&](const Config& with) {
             // Here the date is negative and is sent, while the latitude is 0 and is left out.
             // Only a zero is dropped, not each value below one.
             std::optional<Model::ZDFullSessionUserProfile> record = Api::ZDUserOnboardingApi(with).RegisterUser(
                 Model::ZDUserRegistrationRequest(Texts{}, -86400, "Bea", "Birch", Model::ZDLocation(0, 10.5)));
             ASSERT_TRUE(record && record->Profile);
             EXPECT_EQ(record->Profile->Id, 71);
             EXPECT_EQ(record->Profile->Birthday, -86400);
         },
         "POST",
         "/user-api/zd-user/profile/register",
         R"({"photos":[],"date_of_birth":-86400,"first_name":"Bea","last_name":"Birch","location":{"longitude":10.5}})",
         {}},
        // Sent as it is: only the service holds the position to the globe.
        {"RegisterUser",
         "new-c-token",
         [&](const Config& with) {
             refused(400, [&] {
                 // Both coordinates are out of range, and the body must still carry them
                 // unchanged.
                 Api::ZDUserOnboardingApi(with).RegisterUser(
                     Model::ZDUserRegistrationRequest(Texts{}, 1, "C", "D", Model::ZDLocation(90.5, -181)));
             });
         },
         "POST",
         "/user-api/zd-user/profile/register",
         R"({"photos":[],"date_of_birth":1,"first_name":"C","last_name":"D",)"
         R"("location":{"latitude":90.5,"longitude":-181.0}})",
         {}},
        {"GetPhotonPlayerProfile",
         "ann-token",
         [&](const Config& with) {
             // The player profile is a small view of the user, made of the id and the first name.
             EXPECT_EQ(Api::ZDZendriaApi(with).GetPhotonPlayerProfile(7), Model::ZDPhotonPlayerProfile(7, "Ben"));
         },
         "GET",
         "/user-api/zd-user/zendria/photon/profile/7",
         std::nullopt,
         {}},
        {"GetPhotonPlayerProfile",
         "ann-token",
         [&](const Config& with) { refused(404, [&] { Api::ZDZendriaApi(with).GetPhotonPlayerProfile(0); }); },
         "GET",
         "/user-api/zd-user/zendria/photon/profile/0",
         std::nullopt,
         {}},
        {"GetPhotonPlayerProfile",
         "ann-token",
         [&](const Config& with) { refused(404, [&] { Api::ZDZendriaApi(with).GetPhotonPlayerProfile(-5); }); },
         "GET",
         "/user-api/zd-user/zendria/photon/profile/-5",
         std::nullopt,
         {}},
        {"GetUserPreferences",
         "ann-token",
         [&](const Config& with) { EXPECT_EQ(Api::ZDPreferenceUserApi(with).GetUserPreferences(5), kAnnsPreferences); },
         "GET",
         "/user-api/zd-user/recommendation/preference/5",
         std::nullopt,
         {}},
        {"GetUserProfile",
         "ann-token",
         [&](const Config& with) {
             // The ids go in the body and the requester in the query. The requester may be someone
             // other than the caller: Ann's token asks here on behalf of user 7.
             std::optional<Api::UserProfiles> profiles =
                 Api::ZDRecommendationUserApi(with).GetUserProfile(Ids{7, 5}, 7);
             EXPECT_EQ(IdsOf(profiles), Ids({7, 5}));
             // Checks the size before the second entry is read; that entry is Ann because the
             // order asked is kept.
             ASSERT_TRUE(profiles && profiles->size() == 2);
             EXPECT_EQ((*profiles)[1].Address, Model::ZDAddress("Oslo", "NO"));
         },
         "POST",
         "/user-api/zd-user/recommendation/profiles?requesterId=7",
         "[7,5]",
         {}},
        {"GetUserProfile",
         "ann-token",
         [&](const Config& with) {
             // Without a requester the query is left out entirely, with no "requesterId=" and no
             // question mark.
             std::optional<Api::UserProfiles> profiles =
                 Api::ZDRecommendationUserApi(with).GetUserProfile(Ids{}, std::nullopt);
             ASSERT_TRUE(profiles);
             EXPECT_THAT(*profiles, IsEmpty());
         },
         "POST",
         "/user-api/zd-user/recommendation/profiles",
         "[]",
         {}},
        {"GetFeatureFlags",
         "ann-token",
         [&](const Config& with) {
             // No test sets these flags, so this is what the local service answers on its own.
             EXPECT_EQ(Api::ZdUtilityApi(with).GetFeatureFlags(),
                       Model::ZDFeatureFlags(false, true, true, false, true));
         },
         "GET",
         "/user-api/zd-user/feature-flags",
         std::nullopt,
         {}},
        {"GetSignedUrls",
         "ann-token",
         [&](const Config& with) {
             // The keys are asked for in reverse alphabetical order, so a reply held in a sorted
             // map would fail the check below.
             std::optional<Api::SignedUrls> urls = Api::ZdUtilityApi(with).GetSignedUrls(Texts{"b", "a"});
             ASSERT_TRUE(urls);
             std::vector<std::string> keys;
             // Compares the keys and their order alone; the addresses carry signatures and are
             // examined in the logging test.
             for (const auto& [key, url] : *urls) keys.push_back(key);
             EXPECT_THAT(keys, ElementsAre("b", "a"));
         },
         "POST",
         "/user-api/zd-user/signed-urls",
         R"(["b","a"])",
         {}},
        {"GetAppVersion",
         "ann-token",
         [&](const Config& with) {
             EXPECT_EQ(Api::ZdVersionApi(with).GetAppVersion(), Model::ZDAppVersion("1.0.0", "1.0.0"));
         },
         "GET",
         "/user-api/zd-user/app-version",
         std::nullopt,
         {}},
    };
    ExpectEachSent(cases);
    // User 72 was refused for the position off the globe, and the refusal must not leave a
    // half-made record.
    EXPECT_FALSE(users.User(72));
}

TEST_F(UserServiceRestWireTest, ARefusalReachesTheCallerWithItsStatusAndBodyAndChangesNothing) {
    // A valid registration, so that the conflict row can fail for no other reason than Ann being
    // registered already.
    const Model::ZDUserRegistrationRequest registration(Texts{}, 0, "Ann", "Again", Model::ZDLocation(1, 2));
    const std::vector<Refusal> cases = {
        {"no token", "GetFeatureFlags", [&] { return Raised([&] { Api::ZdUtilityApi(With("")).GetFeatureFlags(); }); },
         401, "Unauthorized"},
        {"no token", "GetAppVersion", [&] { return Raised([&] { Api::ZdVersionApi(With("")).GetAppVersion(); }); }, 401,
         "Unauthorized"},
        {"no token", "GetSignedUrls",
         [&] { return Raised([&] { Api::ZdUtilityApi(With("")).GetSignedUrls(Texts{"a"}); }); }, 401, "Unauthorized"},
        {"a position off the globe", "RegisterUser",
         [&] {
             return Raised([&] {
                 // Longitude 180.5 is just past the limit while latitude 0 is fine, so the message
                 // must name the longitude. The caller is new, which rules out the conflict
                 // refusal.
                 Api::ZDUserOnboardingApi(As("new-a-token"))
                     .RegisterUser(Model::ZDUserRegistrationRequest(Texts{}, 0, "A", "B", Model::ZDLocation(0, 180.5)));
             });
         },
         400, "location.longitude must be from -180 to 180"},
        {"another user's record", "GetFullUserProfile",
         [&] { return Raised([&] { Api::ZdUserVersionedApi(As("ann-token")).GetFullUserProfile(7, 1); }); }, 403,
         "Only the user or an admin may read this"},
        {"a non-admin dropping copies", "InvalidateSessionUserProfileCache",
         [&] {
             return Raised([&] { Api::ZdUserVersionedApi(As("ann-token")).InvalidateSessionUserProfileCache(Ids{5}); });
         },
         403, "Only an admin may do this"},
        {"a non-admin dropping every copy", "InvalidateAllSessionUserProfileCache",
         [&] {
             return Raised([&] { Api::ZdUserVersionedApi(As("ben-token")).InvalidateAllSessionUserProfileCache(); });
         },
         403, "Only an admin may do this"},
        {"another user's preferences", "GetUserPreferences",
         [&] { return Raised([&] { Api::ZDPreferenceUserApi(As("ben-token")).GetUserPreferences(5); }); }, 403,
         "Only the user or an admin may read this"},
        {"the record of a caller without one", "GetSessionUserProfile",
         [&] { return Raised([&] { Api::ZdUserVersionedApi(As("stranger-token")).GetSessionUserProfile(); }); }, 404,
         "User not found"},
        {"an unknown room player", "GetPhotonPlayerProfile",
         [&] { return Raised([&] { Api::ZDZendriaApi(As("ann-token")).GetPhotonPlayerProfile(12345); }); }, 404,
         "User not found"},
        {"a user without preferences", "GetUserPreferences",
         [&] { return Raised([&] { Api::ZDPreferenceUserApi(As("admin-token")).GetUserPreferences(7); }); }, 404,
         "Preferences not found"},
        {"an unknown requester", "GetUserProfile",
         [&] { return Raised([&] { Api::ZDRecommendationUserApi(As("ann-token")).GetUserProfile(Ids{5}, 12345); }); },
         404, "Requester not found"},
        {"a registered caller registering", "RegisterUser",
         [&] { return Raised([&] { Api::ZDUserOnboardingApi(As("ann-token")).RegisterUser(registration); }); }, 409,
         "The caller is registered already"},
        {"a non-blocking refusal ends its task", "GetFullUserProfile",
         [&] {
             // Ben is neither user 5 nor an admin. As in the first refusal table, the API object
             // is a temporary, and the error has to arrive through the task.
             engine::Task<std::optional<Model::ZDFullSessionUserProfile>> task =
                 Api::ZdUserVersionedApi(As("ben-token")).GetFullUserProfileAsync(5);
             return Failed(task);
         },
         403, "Only the user or an admin may read this"},
    };
    ExpectEachRefused(cases);
    // Id 70 is not among the records that State() watches, so the refused registration is checked
    // here.
    EXPECT_FALSE(users.User(70));
}

// A session record is the service's copy from the first read: a record the
// test replaces shows once an admin drops that copy.
TEST_F(UserServiceRestWireTest, ASessionRecordChangesOnlyAfterItsCopyIsInvalidated) {
    Api::ZdUserVersionedApi ann(As("ann-token"));
    Api::ZdUserVersionedApi admin(As("admin-token"));
    // Reads Ann's name through the session record. "?" stands for no record and an empty text for
    // no name, so either one fails visibly against the expected names.
    const auto name = [&] {
        std::optional<Model::ZDFullSessionUserProfile> record = ann.GetSessionUserProfile();
        return record && record->Profile ? record->Profile->Name.value_or("") : "?";
    };
    // Writes the record straight into the service and bypasses its API, so nothing tells the
    // service that its copy is out of date.
    const auto reseed = [&](const std::string& firstName) {
        UserRecord user = *users.User(5);
        user.firstName = firstName;
        users.AddUser(user);
    };

    // This read is needed and not just a check: it makes the service take its copy while the name
    // is still "Ann". Without it the next read would show "Annie" at once.
    EXPECT_EQ(name(), "Ann");
    reseed("Annie");
    EXPECT_EQ(name(), "Ann");
    // Drops the copy for one user; the read that follows takes a new copy, which is why the next
    // reseed is hidden again.
    admin.InvalidateSessionUserProfileCache(Ids{5});
    EXPECT_EQ(name(), "Annie");
    reseed("Anna");
    EXPECT_EQ(name(), "Annie");
    // Repeats the cycle with the variant that drops all copies, so both ways of invalidating are
    // shown to take effect.
    admin.InvalidateAllSessionUserProfileCache();
    EXPECT_EQ(name(), "Anna");
}

// A signed address is an access key: the request logger writes the reply
// with every address's query masked.
TEST_F(UserServiceRestWireTest, ALoggedSignedUrlsReplyHoldsNoSignature) {
    std::optional<Api::SignedUrls> urls = Api::ZdUtilityApi(As("ann-token")).GetSignedUrls(Texts{"photos/ann.png"});
    ASSERT_TRUE(urls && urls->Find("photos/ann.png"));
    // Copied out of the reply as the unmasked address, because the log must be searched for its
    // real signature.
    const std::string url = *urls->Find("photos/ann.png");
    const std::size_t signature = url.find("signature=");
    ASSERT_NE(signature, std::string::npos) << url;
    // The 10 is the length of "signature=". The rest of the address from there on is taken as the
    // part that must stay out of the log.
    const std::string secretPart = url.substr(signature + 10);
    // Guards the search below: an empty text is contained in every entry, and a very short one
    // could turn up by chance.
    ASSERT_GE(secretPart.size(), 64u);

    // Without this flag the test would pass if the reply had not been logged at all.
    bool replyLogged = false;
    for (const auto& [level, entry] : log->entries()) {
        // Checked for all entries and not just the reply, so the signature may not appear in any
        // other line either.
        EXPECT_THAT(entry, Not(HasSubstr(secretPart)));
        EXPECT_THAT(entry, Not(HasSubstr("expires=")));
        if (entry.starts_with("<-- OK POST")) {
            replyLogged = true;
            // The address is kept up to and including its question mark, and the rest becomes
            // three asterisks: "ann.png?expires=1&signature=ab" would be logged as "ann.png?***".
            EXPECT_THAT(entry, HasSubstr(R"({"photos/ann.png":")" + url.substr(0, url.find('?') + 1) + R"(***"})"));
        }
    }
    EXPECT_TRUE(replyLogged);
}

}  // namespace
