/*
 * Pins the JSON, defaults, constructor checks, validation, text and equality of the registration,
 * preference, dating, flag, version, room player and error models. Ready-made preferences and a
 * JSON text with just the required keys are the common starting points, and tests alter their own
 * copies of them. What a model may hold depends on how it came about: the constructor refuses
 * absent required arguments, yet a member can be cleared afterwards or read as null. Writing and
 * reading are also not mirror images, because some keys that are left out at 0 are needed on
 * reading.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Exceptions.h"
#include "platform/json/Json.h"
#include "rest/user/ZDAppVersion.h"
#include "rest/user/ZDFeatureFlags.h"
#include "rest/user/ZDIsDatingRequest.h"
#include "rest/user/ZDPhotonPlayerProfile.h"
#include "rest/user/ZDTizmoExceptionResponse.h"
#include "rest/user/ZDUserPreferencesResponse.h"
#include "rest/user/ZDUserRegistrationRequest.h"

namespace {

using namespace Com::Nortaq::ZDClient::Model;
using Texts = std::vector<std::string>;
using ::testing::AllOf;
using ::testing::Property;
using ::testing::ResultOf;
using ::testing::Throws;

// Returns the message as a string for the matcher in the constructor test.
std::string MessageOf(const engine::ArgumentNullException& error) {
    return error.what();
}

// Works for any model the writer accepts and keeps the rows of the table short.
template <typename M>
std::string Written(const M& model) {
    return json::Write(model);
}

// Returns a new object on each call, so a test can change its copy without affecting others. The
// arguments follow the order in which the keys are written: id 42, discovery 1, ghost false,
// banned true, and so on to the maximum distance of 100.
ZDUserPreferencesResponse Preferences() {
    return ZDUserPreferencesResponse(42, 1, false, true, "female", 4, "PT", "national", 25, 40, Texts{"male"}, true,
                                     38.5, -9.25, 100);
}

// Every required key and nothing else.
constexpr const char* kRequiredPreferences =
    R"({"id":42,"gender":"female","band_index":4,"country":"PT","distance_type":"national",)"
    R"("minimum_age_range":25,"maximum_age_range":40,"preference":["male"],"only_friends":false,)"
    R"("latitude":38.5,"longitude":-9.25})";

// Whether a value at its default is written depends on the member and not on its type alone:
// preferences drop an absent gender, while a room player writes an absent name as null.
TEST(OnboardingPreferenceUtilityModelJson, WritesEachMemberByItsFlags) {
    // The JSON is produced while the table is built, so the models changed below must be ready
    // before it.
    struct Case {
        const char* name;
        std::string written;
        std::string want;
    };
    // Discovery and maximum distance go to 0 and vanish from the JSON. The two flags are false and
    // are still written.
    ZDUserPreferencesResponse quiet = Preferences();
    quiet.Discovery = 0;
    quiet.MaxDistance = 0;
    quiet.IsGhost = false;
    quiet.Banned = false;
    // Here required members are cleared or set to 0 after construction, and their keys are left
    // out as well. The text that results could not be read back, because the reader insists on
    // those keys.
    ZDUserPreferencesResponse emptied = Preferences();
    emptied.Gender.reset();
    emptied.Preference.reset();
    emptied.BandIndex = 0;
    emptied.Latitude = 0;
    // The constructor would refuse absent values, so the profile is made with real ones that are
    // then reset.
    ZDPhotonPlayerProfile nobody(5, "Ann");
    nobody.UserId.reset();
    nobody.FirstName.reset();
    // The date of birth is left out only at exactly 0: -86400, which is 24 × 60 × 60 before the
    // epoch, and 7 are both written. A location at 0, 0 becomes {} but keeps its key, and whole
    // coordinates gain a decimal, so -181 is written as -181.0. A dating request takes the user
    // first in its constructor but writes the status first.
    const std::vector<Case> cases = {
        {"a registration without a date of birth",
         Written(ZDUserRegistrationRequest(Texts{"a.png"}, 0, "Ann", "Lee", ZDLocation(52.5, -13.25))),
         R"({"photos":["a.png"],"first_name":"Ann","last_name":"Lee","location":{"latitude":52.5,"longitude":-13.25}})"},
        {"a registration born before the epoch",
         Written(ZDUserRegistrationRequest(Texts{"a.png"}, -86400, "Ann", "Lee", ZDLocation(1.5, 2.5))),
         R"({"photos":["a.png"],"date_of_birth":-86400,"first_name":"Ann","last_name":"Lee",)"
         R"("location":{"latitude":1.5,"longitude":2.5}})"},
        {"a registration without photos writes the empty list",
         Written(ZDUserRegistrationRequest(Texts{}, 7, "", "", ZDLocation(0, 0))),
         R"({"photos":[],"date_of_birth":7,"first_name":"","last_name":"","location":{}})"},
        {"a registration off the globe is written as it is",
         Written(ZDUserRegistrationRequest(Texts{}, 0, "A", "B", ZDLocation(90.5, -181))),
         R"({"photos":[],"first_name":"A","last_name":"B","location":{"latitude":90.5,"longitude":-181.0}})"},
        {"a room player's profile", Written(ZDPhotonPlayerProfile(-5, "Bo")), R"({"user_id":-5,"first_name":"Bo"})"},
        {"a room player's profile of nobody writes both keys as null", Written(nobody),
         R"({"user_id":null,"first_name":null})"},
        {"preferences", Written(Preferences()),
         R"({"id":42,"discovery":1,"is_ghost":false,"banned":true,"gender":"female","band_index":4,"country":"PT",)"
         R"("distance_type":"national","minimum_age_range":25,"maximum_age_range":40,"preference":["male"],)"
         R"("only_friends":true,"latitude":38.5,"longitude":-9.25,"max_distance":100})"},
        {"preferences leave out discovery and distance at 0 but not the flags", Written(quiet),
         R"({"id":42,"is_ghost":false,"banned":false,"gender":"female","band_index":4,"country":"PT",)"
         R"("distance_type":"national","minimum_age_range":25,"maximum_age_range":40,"preference":["male"],)"
         R"("only_friends":true,"latitude":38.5,"longitude":-9.25})"},
        {"preferences leave out required members at their defaults", Written(emptied),
         R"({"id":42,"discovery":1,"is_ghost":false,"banned":true,"country":"PT","distance_type":"national",)"
         R"("minimum_age_range":25,"maximum_age_range":40,"only_friends":true,"longitude":-9.25,"max_distance":100})"},
        {"a dating request without a status names the user only", Written(ZDIsDatingRequest(5)), R"({"user_id":5})"},
        {"a dating request of nothing", Written(ZDIsDatingRequest(0)), "{}"},
        {"a dating request writes its status first", Written(ZDIsDatingRequest(5, ZDDatingStatus::UNKNOWN)),
         R"({"dating_status":"unknown","user_id":5})"},
        {"flags all off are all written", Written(ZDFeatureFlags()),
         R"({"apple_login_enabled":false,"zendria_enabled":false,"ask_for_rating_enabled":false,)"
         R"("permission_required_enabled":false,"zendria_friend_request_enabled":false})"},
        {"one flag on", Written(ZDFeatureFlags(false, false, false, false, true)),
         R"({"apple_login_enabled":false,"zendria_enabled":false,"ask_for_rating_enabled":false,)"
         R"("permission_required_enabled":false,"zendria_friend_request_enabled":true})"},
        {"a version per platform", Written(ZDAppVersion("2.1", "2.0")), R"({"android":"2.1","ios":"2.0"})"},
        {"an error body with only a message writes the other three as null",
         Written(ZDTizmoExceptionResponse(std::nullopt, std::nullopt, "no such user")),
         R"({"tizmoExceptionCode":null,"title":null,"message":"no such user","status":null})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.written, c.want) << c.name;
}

// For most of these models a key must be present even if its value is null, while the flags and
// the error body accept an empty object.
TEST(OnboardingPreferenceUtilityModelJson, ReadsOnlyWhatHasEveryRequiredKey) {
    // Here the text is kept apart from the reader, so the same reader can be given different
    // texts.
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> read;  // the reader's message, "" when read
        std::string text;
        std::string error;
    };
    // The pointer parameter exists only so that M can be deduced from it; it is null and is never
    // followed. The lambda returned reads the text as an M and passes on the error, which is empty
    // after a successful read.
    const auto as = []<typename M>(M*) {
        return [](const std::string& text) -> std::string { return json::Read<M>(text).error(); };
    };
    std::string withoutLatitude = kRequiredPreferences;
    // The 16 characters are the key with its quotes (10), the colon, 38.5 and the comma. Taking
    // the comma along keeps the rest valid JSON, so the failure is about the missing key and not
    // the syntax. If the piece were not found, replace would throw.
    withoutLatitude.replace(withoutLatitude.find(R"("latitude":38.5,)"), 16, "");
    // Null suits texts and lists but not plain numbers or booleans: the preferences with a null
    // band also have a null gender, and the error is about the band. The date of birth is required
    // here although the writer leaves it out at 0, so a registration written with 0 does not read
    // back.
    const std::vector<Case> cases = {
        {"preferences with only the required keys", as(static_cast<ZDUserPreferencesResponse*>(nullptr)),
         kRequiredPreferences, ""},
        {"preferences without a latitude", as(static_cast<ZDUserPreferencesResponse*>(nullptr)), withoutLatitude,
         R"(missing required key "latitude")"},
        {"preferences with a null band", as(static_cast<ZDUserPreferencesResponse*>(nullptr)),
         R"({"id":1,"gender":null,"band_index":null,"country":null,"distance_type":null,"minimum_age_range":1,)"
         R"("maximum_age_range":2,"preference":null,"only_friends":false,"latitude":0,"longitude":0})",
         R"("band_index": expected an integer, got null)"},
        {"a room player of nobody", as(static_cast<ZDPhotonPlayerProfile*>(nullptr)),
         R"({"user_id":null,"first_name":null})", ""},
        {"a room player without a first name", as(static_cast<ZDPhotonPlayerProfile*>(nullptr)), R"({"user_id":5})",
         R"(missing required key "first_name")"},
        {"no flags", as(static_cast<ZDFeatureFlags*>(nullptr)), "{}", ""},
        {"a null flag", as(static_cast<ZDFeatureFlags*>(nullptr)), R"({"zendria_enabled":null})",
         R"("zendria_enabled": expected a boolean, got null)"},
        {"a version with a null ios", as(static_cast<ZDAppVersion*>(nullptr)), R"({"android":"2.1","ios":null})", ""},
        {"a version without ios", as(static_cast<ZDAppVersion*>(nullptr)), R"({"android":"2.1"})",
         R"(missing required key "ios")"},
        {"a registration without a date of birth", as(static_cast<ZDUserRegistrationRequest*>(nullptr)),
         R"({"photos":[],"first_name":"A","last_name":"B","location":{"latitude":1,"longitude":2}})",
         R"(missing required key "date_of_birth")"},
        {"a dating request of an unknown status", as(static_cast<ZDIsDatingRequest*>(nullptr)),
         R"({"dating_status":"maybe","user_id":1})", R"("dating_status": unknown value "maybe")"},
        {"an empty error body", as(static_cast<ZDTizmoExceptionResponse*>(nullptr)), "{}", ""},
    };
    for (const Case& c : cases) {
        // An empty wanted error means that the read has to succeed.
        EXPECT_EQ(c.read(c.text), c.error) << c.name;
    }
}

// The constructor's defaults are for code that builds a model; a reply read
// without those keys holds its types' defaults.
TEST(OnboardingPreferenceUtilityModelJson, DecodedMembersTakeTheirTypesDefaultsNotTheConstructors) {
    // The text lacks discovery, ghost, banned and maximum distance, the four members whose values
    // are in question here.
    json::Result<ZDUserPreferencesResponse> decoded = json::Read<ZDUserPreferencesResponse>(kRequiredPreferences);
    // The checks below look inside the result, so the test must stop here if there is none.
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->Discovery, 0);
    EXPECT_EQ(decoded->MaxDistance, 0);
    EXPECT_FALSE(decoded->IsGhost);
    // Keys that are present are taken over as they stand.
    EXPECT_EQ(decoded->BandIndex, 4);
    EXPECT_EQ(decoded->Preference, Texts{"male"});
    // The wanted model spells out 0 and false for the missing keys. Leaving them out would bring
    // in the constructor's defaults, the very thing that must not be mixed in.
    EXPECT_EQ(*decoded, ZDUserPreferencesResponse(42, 0, false, false, "female", 4, "PT", "national", 25, 40,
                                                  Texts{"male"}, false, 38.5, -9.25, 0));

    // One key sets the second flag, and the other four stay false.
    json::Result<ZDFeatureFlags> zendriaOnly = json::Read<ZDFeatureFlags>(R"({"zendria_enabled":true})");
    ASSERT_TRUE(zendriaOnly) << zendriaOnly.error();
    EXPECT_EQ(*zendriaOnly, ZDFeatureFlags(false, true));
    // An empty object gives the same flags as the constructor without arguments.
    json::Result<ZDFeatureFlags> none = json::Read<ZDFeatureFlags>("{}");
    ASSERT_TRUE(none) << none.error();
    EXPECT_EQ(*none, ZDFeatureFlags());

    // Reading can produce a profile that the constructor refuses: both keys are there, so null is
    // accepted and leaves the members absent.
    json::Result<ZDPhotonPlayerProfile> nobody =
        json::Read<ZDPhotonPlayerProfile>(R"({"user_id":null,"first_name":null})");
    ASSERT_TRUE(nobody) << nobody.error();
    EXPECT_FALSE(nobody->UserId);
    EXPECT_FALSE(nobody->FirstName);

    // The keys come in the reverse of the order in which they are written, and the result is the
    // same.
    json::Result<ZDAppVersion> noIos = json::Read<ZDAppVersion>(R"({"ios":null,"android":"2.1"})");
    ASSERT_TRUE(noIos) << noIos.error();
    EXPECT_EQ(noIos->Android, "2.1");
    EXPECT_FALSE(noIos->Ios);
}

// Only arguments that can be absent are checked, in constructor order, and the first one missing
// is named.
TEST(OnboardingPreferenceUtilityModelConstructor, RefusesOnlyTheFirstAbsentRequiredArgument) {
    // The message is stored without its common ending, which the loop adds.
    struct Case {
        std::function<void()> make;
        std::string message;
    };
    // Plain numbers and flags are passed over. Preferences given only an id fail on the gender,
    // and once that is supplied the next refusal is the country, although the band index stands
    // between them.
    const std::vector<Case> cases = {
        {[] { ZDUserRegistrationRequest(std::nullopt); },
         "photos is a required property for ZDUserRegistrationRequest"},
        {[] { ZDUserRegistrationRequest(Texts{}, 5); },
         "firstName is a required property for ZDUserRegistrationRequest"},
        {[] { ZDUserRegistrationRequest(Texts{}, 0, "Ann"); },
         "lastName is a required property for ZDUserRegistrationRequest"},
        {[] { ZDUserRegistrationRequest(Texts{}, 0, "Ann", "Lee"); },
         "location is a required property for ZDUserRegistrationRequest"},
        {[] { ZDPhotonPlayerProfile(std::nullopt); }, "userId is a required property for ZDPhotonPlayerProfile"},
        {[] { ZDPhotonPlayerProfile(5); }, "firstName is a required property for ZDPhotonPlayerProfile"},
        {[] { ZDUserPreferencesResponse(1); }, "gender is a required property for ZDUserPreferencesResponse"},
        {[] { ZDUserPreferencesResponse(1, 1, false, false, "f"); },
         "country is a required property for ZDUserPreferencesResponse"},
        {[] { ZDUserPreferencesResponse(1, 1, false, false, "f", 4, "PT"); },
         "distanceType is a required property for ZDUserPreferencesResponse"},
        {[] { ZDUserPreferencesResponse(1, 1, false, false, "f", 4, "PT", "local"); },
         "preference is a required property for ZDUserPreferencesResponse"},
        {[] { ZDAppVersion(std::nullopt); }, "android is a required property for ZDAppVersion"},
        {[] { ZDAppVersion("2.1"); }, "ios is a required property for ZDAppVersion"},
    };
    for (const Case& c : cases) {
        // The parameter name is the first word of the message: "photos is a required property..."
        // is cut at the first space and gives "photos". Name and message are thus checked from one
        // string and cannot drift apart in the table.
        EXPECT_THAT(c.make,
                    Throws<engine::ArgumentNullException>(
                        AllOf(Property(&engine::ArgumentException::ParamName, c.message.substr(0, c.message.find(' '))),
                              ResultOf(MessageOf, c.message + " and cannot be null"))))
            << c.message;
    }
    // Plain values are never checked, and an empty list or text is a value.
    EXPECT_NO_THROW(ZDIsDatingRequest(0));
    EXPECT_NO_THROW(ZDFeatureFlags());
    // All four members of an error body may be absent at once.
    EXPECT_NO_THROW(ZDTizmoExceptionResponse());
    EXPECT_NO_THROW(ZDUserRegistrationRequest(Texts{}, 0, "", "", ZDLocation(0, 0)));
    // Empty version texts are present and therefore accepted.
    EXPECT_NO_THROW(ZDAppVersion("", ""));
}

// Validation stays with the model it is called on. The registration does not ask its location, and
// the preferences keep their coordinates as plain numbers without a range.
TEST(OnboardingPreferenceUtilityModelRules, NeitherTheRegistrationNorThePreferencesHoldThePositionToTheGlobe) {
    const ZDUserRegistrationRequest offTheGlobe(Texts{}, 0, "A", "B", ZDLocation(90.5, -181));
    EXPECT_TRUE(offTheGlobe.Validate().empty());
    // The location finds two faults when asked directly, as 90.5 is above 90 and -181 is below
    // -180. Code that cares about the range has to make this call itself.
    EXPECT_EQ(offTheGlobe.Location->Validate().size(), 2u);
    ZDUserPreferencesResponse far = Preferences();
    far.Latitude = 500;
    EXPECT_TRUE(far.Validate().empty());
}

TEST(OnboardingPreferenceUtilityModelText, PrintsMembersInConstructorOrder) {
    // The user is printed before the status, the reverse of the JSON order, and the status appears
    // as its enumerator name.
    EXPECT_EQ(ZDIsDatingRequest(5, ZDDatingStatus::YES).ToString(),
              "class ZDIsDatingRequest {\n  UserId: 5\n  DatingStatus: YES\n}\n");
    // An empty text still leaves the space after the colon.
    EXPECT_EQ(ZDPhotonPlayerProfile(-5, "").ToString(),
              "class ZDPhotonPlayerProfile {\n  UserId: -5\n  FirstName: \n}\n");
    // A list prints as the word List whatever it holds. The location's block ends with its own
    // line break and the member adds one more, which makes the blank line before the last brace.
    // Whole coordinates print as 1 and 2, without the decimal that the JSON gives them.
    EXPECT_EQ(ZDUserRegistrationRequest(Texts{}, 0, "A", "B", ZDLocation(1, 2)).ToString(),
              "class ZDUserRegistrationRequest {\n  Photos: List\n  DateOfBirth: 0\n  FirstName: A\n  LastName: B\n"
              "  Location: class ZDLocation {\n  Latitude: 1\n  Longitude: 2\n}\n\n}\n");
    // ToJson gives the same keys in the same order as the compact writer, but with one key per
    // line, two spaces of indentation and no line break at the end.
    EXPECT_EQ(ZDFeatureFlags(true).ToJson(),
              "{\n  \"apple_login_enabled\": true,\n  \"zendria_enabled\": false,\n"
              "  \"ask_for_rating_enabled\": false,\n  \"permission_required_enabled\": false,\n"
              "  \"zendria_friend_request_enabled\": false\n}");
}

// Equality and hash have to agree, so both are checked for values where a plain comparison would
// mislead.
TEST(OnboardingPreferenceUtilityModelEquality, FollowsTheSchemaOrderAndTheMembersOwnRules) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is not equal to itself under ==, yet two registrations at the same NaN latitude must
    // count as equal here.
    EXPECT_EQ(ZDUserRegistrationRequest(Texts{"a"}, 1, "A", "B", ZDLocation(nan, 2)),
              ZDUserRegistrationRequest(Texts{"a"}, 1, "A", "B", ZDLocation(nan, 2)));
    // An empty list and a list of one text differ even when the other members match.
    EXPECT_FALSE(ZDUserRegistrationRequest(Texts{}, 1, "A", "B", ZDLocation(0, 2))
                     .Equals(ZDUserRegistrationRequest(Texts{"a"}, 1, "A", "B", ZDLocation(0, 2))));

    // An absent user id counts as nothing; an id 0 is a value.
    ZDPhotonPlayerProfile absent(0, "Bo");
    // Cleared after construction, because the constructor would refuse an absent id.
    absent.UserId.reset();
    EXPECT_FALSE(absent.Equals(ZDPhotonPlayerProfile(0, "Bo")));
    EXPECT_NE(absent.GetHashCode(), ZDPhotonPlayerProfile(0, "Bo").GetHashCode());

    // Two plain members: 41 × 59 × 59 with each member's hash added in
    // schema order, the user before the status.
    const std::int64_t user = 5;
    // The number that the status NO adds to the hash.
    const std::int32_t status = 2;
    // Worked through: (41 × 59 + 5) × 59 + 2 = 143018, the same as 142721 + 295 + 2. Swapping the
    // two members would give another number, which is how the order is pinned. The sum is
    // unsigned, so it would wrap and not overflow.
    EXPECT_EQ(ZDIsDatingRequest(user, ZDDatingStatus::NO).GetHashCode(),
              static_cast<int>(142721u + 59u * static_cast<std::uint32_t>(user) + static_cast<std::uint32_t>(status)));
    EXPECT_FALSE(ZDIsDatingRequest(5, ZDDatingStatus::NO).Equals(ZDIsDatingRequest(5, ZDDatingStatus::YES)));
    // Two separately built objects, so the hash must come from the values and not from the
    // object's address.
    EXPECT_EQ(ZDFeatureFlags(false, true).GetHashCode(), ZDFeatureFlags(false, true).GetHashCode());
    // Each side has one flag set, but not the same one, so the flags must be compared one by one.
    EXPECT_FALSE(ZDFeatureFlags(false, true).Equals(ZDFeatureFlags(true, false)));
}

}  // namespace
