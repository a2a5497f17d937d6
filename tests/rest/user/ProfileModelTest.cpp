/*
 * Pins the behaviour of the user models: their JSON form in both directions, validation,
 * constructor checks, equality with hashing, and printed text. Most tests fill a table of cases
 * and compare in a loop, with Written and ReadsAs hiding the model type so that different models
 * fit one table. A thread through all of it is that an absent member, a null, an empty value and a
 * zero are different things, and each model treats them by its own rules. Constructors refuse some
 * absent members, so tests that need such a state build a complete object first and reset the
 * member afterwards. Written text is compared character by character, which makes the order of
 * keys part of what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Exceptions.h"
#include "platform/json/Json.h"
#include "rest/user/ZDFullSessionUserProfile.h"
#include "rest/user/ZDGuestPreviewModel.h"
#include "rest/user/ZDRequestByUserId.h"
#include "rest/user/ZDUpdateLocationRequest.h"
#include "rest/user/ZDUserLiteProfiles.h"
#include "rest/user/ZDUserProfile.h"
#include "rest/user/ZDUserUserCodeUpdateRequest.h"
#include "rest/user/ZDUserUsernameExistsResponse.h"
#include "rest/user/ZDUserUsernameUpdateRequest.h"

namespace {

using namespace Com::Nortaq::ZDClient::Model;

// A model as written to the wire, and whether the text reads back as the
// same type.
template <typename M>
std::string Written(const M& model) {
    // The text is compact, without spaces or line breaks, and that is what the literals in the
    // tests are compared with.
    return json::Write(model);
}
// Returns a function with M fixed inside it, so that a table can hold readers for many models
// under one type, std::function<bool(const std::string&)>. Only success is reported; the value
// read and the error text are dropped.
template <typename M>
std::function<bool(const std::string&)> ReadsAs() {
    return [](const std::string& text) { return json::Read<M>(text).ok(); };
}

// A complete profile of another user, shared by the writing, reading and constructor tests, so
// changing a value here means changing the expected JSON too. The std::nullopt stands at the card
// modules: that one may be absent without the constructor refusing. The gender is free text here,
// not a ZDGender, which is why "woman" is accepted.
ZDUserProfile OtherUser() {
    return ZDUserProfile(9, 31, "Ann", "ann", std::vector<std::string>{"p1"}, std::vector<ZDGame>{},
                         ZDUserDistance(3, 5), ZDAddress("Oslo", "NO"), std::nullopt, false, true, false, true,
                         "#ff0000", true, "woman");
}

// Shows what happens to a member that is zero, absent or false. A zero number is left out:
// latitude 0 with longitude 10.25 gives {"longitude":10.25}. A false flag is written. An absent
// member is either written as null, like the photo of a preview, or left out, like the new name of
// a rename, depending on the member.
TEST(ProfileModelJson, WritesEachMemberByItsFlags) {
    struct Case {
        const char* name;
        // Filled while the table is built, so all the models have been written before the first
        // comparison runs.
        std::string written;
        std::string want;
    };
    // The photo is given and then reset, because this test wants the null that is written for a
    // missing photo in an object that was otherwise built normally.
    ZDFriendPreviewModel photoTakenAway(1, "p.png", "Ann", "Oslo", "1234", "f");
    photoTakenAway.Photo.reset();
    // The constructor refuses an absent name, so an instance without one can only be had by
    // resetting the member afterwards. Unlike the photo above, it then disappears from the JSON.
    ZDUserUsernameUpdateRequest renamedToNothing("ann");
    renamedToNothing.NewUsername.reset();
    // The five flags alternate between true and false, so two neighbours written under each
    // other's key would show up. The 0 after the preference is the maximum distance, which the
    // expected text therefore lacks, while 18 and 40 appear.
    ZDUserSettings settings(std::vector<ZDGender>{ZDGender::FEMALE, ZDGender::NON_BINARY}, 0, 18, 40, true, false, true,
                            false, true, ZDDistanceType::NATIONAL);
    // Sets the three enumerations and the id on an otherwise default profile. The expected text
    // has the enumerations in front of the id, so the order written is not the order of the
    // constructor or of ToString.
    ZDSessionUserProfile enumerations;
    enumerations.Id = 3;
    enumerations.Gender = ZDGender::MALE;
    enumerations.IsDating = ZDDatingStatus::UNKNOWN;
    enumerations.ProfileApproved = ZDProfileApprovalStatus::NOT_APPLICABLE;
    // Settings built without a distance type hold 0, which is none of the named values; it is
    // written as the number 0 and not as a word. The same row leaves out both age limits, since
    // they default to 0, yet writes all five flags as false.
    const std::vector<Case> cases = {
        {"a request for user 0 is an empty object", Written(ZDRequestByUserId(0)), "{}"},
        {"a request for a user names it", Written(ZDRequestByUserId(-7)), R"({"user_id":-7})"},
        {"a position on the equator has no latitude", Written(ZDUpdateLocationRequest(4, ZDLocation(0, 10.25))),
         R"({"user_id":4,"location":{"longitude":10.25}})"},
        {"user 0 at 0, 0 is a location without members", Written(ZDUpdateLocationRequest(0, ZDLocation(0, 0))),
         R"({"location":{}})"},
        {"a preview without a firebase id writes it as null",
         Written(ZDFriendPreviewModel(1, "p.png", "Ann", "Oslo", "1234")),
         R"({"user_id":1,"photo":"p.png","first_name":"Ann","city":"Oslo","user_code":"1234","firebase_id":null})"},
        {"a preview whose photo was taken away writes it as null", Written(photoTakenAway),
         R"({"user_id":1,"photo":null,"first_name":"Ann","city":"Oslo","user_code":"1234","firebase_id":"f"})"},
        {"lite profiles with no previews and an empty error",
         Written(ZDUserLiteProfiles(std::vector<ZDFriendPreviewModel>{}, "")), R"({"profiles":[],"error":""})"},
        {"an empty full record writes its three members as null", Written(ZDFullSessionUserProfile()),
         R"({"profile":null,"settings":null,"error":null})"},
        {"settings write the distance type and preference first and no zero distance", Written(settings),
         R"({"distance_type":"national","preference":["female","non-binary"],"minimum_age_range":18,)"
         R"("maximum_age_range":40,"direct_messages":true,"allow_direct_messages":false,"discovery":true,)"
         R"("push_notifications":false,"hide_only_friends":true})"},
        {"settings without a distance type write its number 0", Written(ZDUserSettings(std::vector<ZDGender>{}, 1)),
         R"({"distance_type":0,"preference":[],"max_distance":1,"direct_messages":false,)"
         R"("allow_direct_messages":false,"discovery":false,"push_notifications":false,"hide_only_friends":false})"},
        {"a session profile writes its enumerations first", Written(enumerations),
         R"({"profile_approved":"not_applicable","is_dating":"unknown","gender":"male","id":3,)"
         R"("zendria_approved":null,"is_ghost":false,"is_banned":false,"user_name":null,"user_code":null,)"
         R"("games":null,"card_modules":null,"is_public_figure":false,"is_border_on":false,"is_badge_on":false,)"
         R"("only_friends":false,"zendria_banned":false})"},
        {"another user's profile", Written(OtherUser()),
         R"({"id":9,"age":31,"name":"Ann","user_name":"ann","photos":["p1"],"games":[],)"
         R"("distance":{"miles":3,"kilometers":5},"address":{"city":"Oslo","country":"NO"},"card_modules":null,)"
         R"("is_public_figure":false,"is_border_on":true,"is_badge_on":false,"only_friends":true,)"
         R"("chat_color":"#ff0000","direct_message_available":true,"gender":"woman"})"},
        {"a distance in no unit", Written(ZDUserDistance()), R"({"miles":null,"kilometers":null})"},
        {"a game with id 0 has no id", Written(ZDGame(0, "Chess", "c.png")), R"({"name":"Chess","image_url":"c.png"})"},
        {"a card without type or payload", Written(ZDCardModuleItem()), "{}"},
        {"a card with a text payload", Written(ZDCardModuleItem("note", "hi")), R"({"type":"note","payload":"hi"})"},
        {"a rename whose name was taken away", Written(renamedToNothing), "{}"},
        {"an empty new user code is still written", Written(ZDUserUserCodeUpdateRequest("")),
         R"({"new_user_code":""})"},
        {"a name that does not exist", Written(ZDUserUsernameExistsResponse(false)), R"({"exists":false})"},
        {"a guest preview", Written(ZDGuestPreviewModel(12, "", "Bo")),
         R"({"user_id":12,"photo":"","first_name":"Bo"})"},
    };
    // Compares whole texts, so an extra key, a missing one or another order fails the row.
    for (const Case& c : cases) EXPECT_EQ(c.written, c.want) << c.name;
}

// Guards the split between absent members that are written as null and those that are left out.
TEST(ProfileModelJson, ADefaultSessionProfileWritesExactlyTheseKeysInThisOrder) {
    // Of the absent members, gender, zendria_approved, user_name, user_code, games and
    // card_modules are written as null, while profile_approved, is_dating, name, photos, distance,
    // address and chat_color do not appear. The numbers id, recos remaining, birthday and age are
    // 0 and are left out as well. The flags are false and all written, which makes thirteen keys
    // in total.
    EXPECT_EQ(Written(ZDSessionUserProfile()),
              R"({"gender":null,"zendria_approved":null,"is_ghost":false,"is_banned":false,"user_name":null,)"
              R"("user_code":null,"games":null,"card_modules":null,"is_public_figure":false,"is_border_on":false,)"
              R"("is_badge_on":false,"only_friends":false,"zendria_banned":false})");
}

// Reading asks whether a required key is there, and only then what it holds. Because writing
// leaves out zeros, a model need not be able to read its own output: ZDGame(0, "Chess", "c.png")
// is written without an id, and that text is refused. Whether null is accepted depends on the
// member: an address may have a null country, but the answer in exists may not be null.
TEST(ProfileModelJson, ReadsOnlyWhatHasEveryRequiredKey) {
    struct Case {
        const char* name;
        // Carries the model type of the row, so each text is tried against the model it is meant
        // for.
        std::function<bool(const std::string&)> reads;
        std::string text;
        bool readable;
    };
    // The complete set of keys for settings, known to be readable from its own row. The row with
    // the unknown gender repeats this text with "Male" in place of "male", which shows that gender
    // texts are matched by case.
    const std::string settings =
        R"({"distance_type":"local","preference":["male"],"max_distance":5,"minimum_age_range":18,)"
        R"("maximum_age_range":40,"direct_messages":true,"allow_direct_messages":true,"discovery":true,)"
        R"("push_notifications":true,"hide_only_friends":false})";
    // Has no firebase_id and must still be readable: that key is optional for a preview, although
    // writing always shows it.
    const std::string preview = R"({"user_id":1,"photo":"p","first_name":"Ann","city":"Oslo","user_code":"1234"})";
    // A failure inside a nested model fails the outer one: a single preview without a city makes
    // the lite profiles unreadable. The full record shows both sides, since {} is accepted because
    // its members are optional, but settings that are present must be complete.
    const std::vector<Case> cases = {
        {"an empty object is no request by user id", ReadsAs<ZDRequestByUserId>(), "{}", false},
        {"settings with every key", ReadsAs<ZDUserSettings>(), settings, true},
        {"settings written with a zero max distance", ReadsAs<ZDUserSettings>(),
         Written(ZDUserSettings(std::vector<ZDGender>{ZDGender::MALE}, 0, 18, 40)), false},
        {"settings with an unknown gender", ReadsAs<ZDUserSettings>(),
         R"({"distance_type":"local","preference":["Male"],"max_distance":5,"minimum_age_range":18,)"
         R"("maximum_age_range":40,"direct_messages":true,"allow_direct_messages":true,"discovery":true,)"
         R"("push_notifications":true,"hide_only_friends":false})",
         false},
        {"a preview without a firebase id", ReadsAs<ZDFriendPreviewModel>(), preview, true},
        {"a preview without a city", ReadsAs<ZDFriendPreviewModel>(),
         R"({"user_id":1,"photo":"p","first_name":"Ann","user_code":"1234","firebase_id":"f"})", false},
        {"lite profiles with a preview without a city", ReadsAs<ZDUserLiteProfiles>(),
         R"({"profiles":[{"user_id":1,"photo":"p","first_name":"Ann","user_code":"1"}],"error":""})", false},
        {"lite profiles without an error", ReadsAs<ZDUserLiteProfiles>(), R"({"profiles":[]})", false},
        {"a full record of nothing", ReadsAs<ZDFullSessionUserProfile>(), "{}", true},
        {"a full record whose settings lack a key", ReadsAs<ZDFullSessionUserProfile>(),
         R"({"settings":{"distance_type":"local","preference":[]}})", false},
        {"a session profile with an unknown approval", ReadsAs<ZDSessionUserProfile>(),
         R"({"profile_approved":"pending"})", false},
        {"a session profile of one key", ReadsAs<ZDSessionUserProfile>(), R"({"is_dating":"no"})", true},
        {"a game written with id 0", ReadsAs<ZDGame>(), Written(ZDGame(0, "Chess", "c.png")), false},
        {"an address without a country", ReadsAs<ZDAddress>(), R"({"city":"Oslo"})", false},
        {"an address whose country is null", ReadsAs<ZDAddress>(), R"({"city":"Oslo","country":null})", true},
        {"cards without modules", ReadsAs<ZDCardModules>(), "{}", false},
        {"another user's profile with any gender text", ReadsAs<ZDUserProfile>(), Written(OtherUser()), true},
        {"another user's profile without a chat colour", ReadsAs<ZDUserProfile>(),
         R"({"id":9,"age":31,"name":"Ann","user_name":"ann","photos":[],"games":[],"distance":{},)"
         R"("address":{"city":null,"country":null},"is_public_figure":false,"is_border_on":true,)"
         R"("is_badge_on":false,"only_friends":true})",
         false},
        {"no answer to whether a name exists", ReadsAs<ZDUserUsernameExistsResponse>(), "{}", false},
        {"a null answer to whether a name exists", ReadsAs<ZDUserUsernameExistsResponse>(), R"({"exists":null})",
         false},
        {"a guest preview with a null id", ReadsAs<ZDGuestPreviewModel>(),
         R"({"user_id":null,"photo":"p","first_name":"Bo"})", true},
        {"a guest preview without an id", ReadsAs<ZDGuestPreviewModel>(), R"({"photo":"p","first_name":"Bo"})", false},
        {"a rename without a name", ReadsAs<ZDUserUsernameUpdateRequest>(), "{}", false},
        {"a new code", ReadsAs<ZDUserUserCodeUpdateRequest>(), R"({"new_user_code":"0001"})", true},
    };
    // Both sides are booleans, so the name is what tells a failing row from the others.
    for (const Case& c : cases) EXPECT_EQ(c.reads(c.text), c.readable) << c.name;
}

// Looks at the values after reading, where the test above only asks whether reading succeeds. A
// key that is missing and a key that is null both end as an absent optional, while an empty list
// is present.
TEST(ProfileModelJson, ReadingLeavesAbsentMembersAbsent) {
    json::Result<ZDFullSessionUserProfile> empty = json::Read<ZDFullSessionUserProfile>("{}");
    // Stops the test on failure, because the lines below dereference the result and that needs a
    // value in it.
    ASSERT_TRUE(empty) << empty.error();
    // Reading {} gives the same object as the default constructor, so nothing is filled in along
    // the way.
    EXPECT_EQ(*empty, ZDFullSessionUserProfile());
    // Each optional converts to true when it holds a value, so one present member would be enough
    // to fail this.
    EXPECT_FALSE(empty->Profile || empty->Settings || empty->Error);

    json::Result<ZDGuestPreviewModel> guest =
        json::Read<ZDGuestPreviewModel>(R"({"user_id":null,"photo":"p","first_name":"Bo"})");
    ASSERT_TRUE(guest) << guest.error();
    // The key user_id is required but may be null, and the null becomes an absent id, not 0.
    EXPECT_FALSE(guest->UserId);

    // Mixes the three kinds of input in one text: a value for gender, a null for zendria_approved
    // and an empty list for photos. Keys such as games are not mentioned at all.
    json::Result<ZDSessionUserProfile> profile =
        json::Read<ZDSessionUserProfile>(R"({"gender":"non-binary","zendria_approved":null,"photos":[]})");
    ASSERT_TRUE(profile) << profile.error();
    EXPECT_EQ(profile->Gender, ZDGender::NON_BINARY);
    // A flag given as null stays unknown; it must not turn into false.
    EXPECT_FALSE(profile->ZendriaApproved);
    EXPECT_FALSE(profile->ProfileApproved);
    // Checked with ASSERT because the next line looks inside the list.
    ASSERT_TRUE(profile->Photos);
    // The list was sent and is empty, which is kept apart from Games below, which was never sent.
    EXPECT_TRUE(profile->Photos->empty());
    EXPECT_FALSE(profile->Games);
}

// Runs each named value through writing and reading again. The texts are not always the lower-case
// name of the value: NON_BINARY travels as "non-binary" with a hyphen, but NOT_APPLICABLE as
// "not_applicable" with an underscore.
TEST(ProfileModelJson, EnumerationsTravelAsTheirExactWireValues) {
    struct Case {
        ZDSessionUserProfile profile;
        // Only the start of the JSON, without the opening brace; the members after the three
        // enumerations are not spelled out.
        std::string written;
    };
    // Starts from a default profile, so apart from the three enumerations the cases are identical.
    const auto with = [](std::optional<ZDProfileApprovalStatus> approved, std::optional<ZDDatingStatus> dating,
                         std::optional<ZDGender> gender) {
        ZDSessionUserProfile profile;
        profile.ProfileApproved = approved;
        profile.IsDating = dating;
        profile.Gender = gender;
        return profile;
    };
    const std::vector<Case> cases = {
        {with(ZDProfileApprovalStatus::APPROVED, ZDDatingStatus::YES, ZDGender::MALE),
         R"("profile_approved":"approved","is_dating":"yes","gender":"male")"},
        {with(ZDProfileApprovalStatus::REJECTED, ZDDatingStatus::NO, ZDGender::FEMALE),
         R"("profile_approved":"rejected","is_dating":"no","gender":"female")"},
        {with(ZDProfileApprovalStatus::NOT_APPLICABLE, ZDDatingStatus::UNKNOWN, ZDGender::NON_BINARY),
         R"("profile_approved":"not_applicable","is_dating":"unknown","gender":"non-binary")"},
    };
    for (const Case& c : cases) {
        const std::string text = Written(c.profile);
        // Position 1 skips the opening brace, and the length limits the comparison to the expected
        // fragment. This works only while the three enumerations are written before everything
        // else.
        EXPECT_EQ(text.substr(1, c.written.size()), c.written);
        json::Result<ZDSessionUserProfile> back = json::Read<ZDSessionUserProfile>(text);
        ASSERT_TRUE(back) << back.error();
        // The whole profile is compared, so the members written as null and the zeros left out
        // must come back as they were too.
        EXPECT_EQ(*back, c.profile) << c.written;
    }
    // Distance types get their own loop because they belong to the settings and not to the session
    // profile.
    const std::vector<std::pair<ZDDistanceType, std::string>> distances = {
        {ZDDistanceType::LOCAL, "local"}, {ZDDistanceType::NATIONAL, "national"}, {ZDDistanceType::GLOBAL, "global"}};
    for (const auto& [type, wire] : distances) {
        // The maximum distance and the two ages are 1, 2 and 3 because a zero would be left out
        // when writing, and the text would then lack a required key on the way back.
        ZDUserSettings settings(std::vector<ZDGender>{}, 1, 2, 3, false, false, false, false, false, type);
        const std::string text = Written(settings);
        // The 19 counts the characters around the value: 18 for {"distance_type":" and one for the
        // closing quote. For "local" that compares the first 24 characters. Including the closing
        // quote makes sure the value ends there.
        EXPECT_EQ(text.substr(0, 19 + wire.size()), R"({"distance_type":")" + wire + "\"");
        json::Result<ZDUserSettings> back = json::Read<ZDUserSettings>(text);
        ASSERT_TRUE(back) << back.error();
        EXPECT_EQ(back->DistanceType, type);
    }
}

// Each coordinate can break only one of its two limits at a time, so a location yields at most two
// findings. With latitude 90.5 and longitude -181 the first finding is about the upper latitude
// limit and the second about the lower longitude limit.
TEST(ProfileModelValidation, ALocationOutsideTheGlobeGivesOneFindingPerMemberLatitudeFirst) {
    struct Case {
        const char* name;
        double latitude;
        double longitude;
        // The order matters, since the loop compares finding by finding.
        std::vector<std::pair<std::string, std::string>> findings;  // message, member
    };
    // Comparisons with NaN are false, so neither a check for too large nor one for too small
    // fires, and the last row expects no findings.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The limits themselves are allowed: 90 and 180 give no finding, nor do -90 and -180, while
    // -90.001 already does.
    const std::vector<Case> cases = {
        {"north of the pole and west of the date line",
         90.5,
         -181,
         {{"Invalid value for Latitude, must be a value less than or equal to 90.", "Latitude"},
          {"Invalid value for Longitude, must be a value greater than or equal to -180.", "Longitude"}}},
        {"south of the pole and east of the date line",
         -90.001,
         180.5,
         {{"Invalid value for Latitude, must be a value greater than or equal to -90.", "Latitude"},
          {"Invalid value for Longitude, must be a value less than or equal to 180.", "Longitude"}}},
        {"only the longitude",
         0,
         181,
         {{"Invalid value for Longitude, must be a value less than or equal to 180.", "Longitude"}}},
        {"the upper bounds", 90, 180, {}},
        {"the lower bounds", -90, -180, {}},
        {"not a number", nan, nan, {}},
    };
    for (const Case& c : cases) {
        // The constructor takes values out of range without refusing them; only Validate reports
        // them.
        const ZDLocation location(c.latitude, c.longitude);
        std::vector<ValidationResult> results = location.Validate();
        // Stops here when the counts differ, because the loop uses one index for both lists.
        ASSERT_EQ(results.size(), c.findings.size()) << c.name;
        for (std::size_t i = 0; i < results.size(); ++i) {
            EXPECT_EQ(results[i].ErrorMessage, c.findings[i].first) << c.name;
            // MemberNames is a list, and each finding must name exactly one member.
            EXPECT_EQ(results[i].MemberNames, std::vector<std::string>{c.findings[i].second}) << c.name;
        }
        // Through the interface too, since nothing else reaches it.
        EXPECT_EQ(static_cast<const IModel&>(location).Validate().size(), c.findings.size()) << c.name;
    }
    // The checks read the members as they are at the time.
    ZDLocation moved(0, 0);
    // The location was valid when it was built and is changed afterwards. The one finding shows
    // that no earlier result is kept.
    moved.Latitude = 91;
    EXPECT_EQ(moved.Validate().size(), 1u);
    // Validating the request does not go down into its location: latitude 95 would be a finding on
    // the location itself, but the request reports none.
    EXPECT_TRUE(ZDUpdateLocationRequest(1, ZDLocation(95, 0)).Validate().empty());
}

// The checks run in a fixed order and stop at the first absent argument, so one exception names
// one property even if several are missing. ZDFriendPreviewModel(1, "", std::nullopt,
// std::nullopt, "1234") complains about firstName and not about the city after it; the empty photo
// before them passes as a value.
TEST(ProfileModelConstructor, RefusesOnlyTheFirstAbsentRequiredArgument) {
    struct Case {
        std::function<void()> make;
        // The beginning of the expected text. The loop adds the common ending and takes the
        // parameter name from the first word.
        std::string message;
    };
    // Makes a constructor call for a profile that lacks chosen members. The parameter drop is auto
    // because each lambda passed in has its own type.
    const auto otherUserWithout = [](auto drop) {
        // Starts from a profile that the constructor accepts, so the refusal can only be due to
        // what drop removes.
        ZDUserProfile profile = OtherUser();
        drop(profile);
        // Copies the profile into the returned lambda: the local one is gone by the time the loop
        // calls it.
        return [profile] {
            // Resetting members runs no check, so the values are passed through the constructor
            // once more, in its parameter order. The object made is thrown away.
            ZDUserProfile(profile.Id, profile.Age, profile.Name, profile.UserName, profile.Photos, profile.Games,
                          profile.Distance, profile.Address, profile.CardModules, profile.IsPublicFigure,
                          profile.IsBorderOn, profile.IsBadgeOn, profile.OnlyFriends, profile.ChatColor,
                          profile.DirectMessageAvailable, profile.Gender);
        };
    };
    const std::vector<Case> cases = {
        {[] { ZDUpdateLocationRequest(1); }, "location is a required property for ZDUpdateLocationRequest"},
        {[] { ZDUserLiteProfiles(std::nullopt); }, "profiles is a required property for ZDUserLiteProfiles"},
        {[] { ZDUserLiteProfiles(std::vector<ZDFriendPreviewModel>{}); },
         "error is a required property for ZDUserLiteProfiles"},
        {[] { ZDFriendPreviewModel(std::nullopt); }, "userId is a required property for ZDFriendPreviewModel"},
        {[] { ZDFriendPreviewModel(1, "", std::nullopt, std::nullopt, "1234"); },
         "firstName is a required property for ZDFriendPreviewModel"},
        {[] { ZDFriendPreviewModel(1, "p", "Ann", "Oslo"); },
         "userCode is a required property for ZDFriendPreviewModel"},
        {[] { ZDUserSettings(std::nullopt, 5, 18, 40, true); }, "preference is a required property for ZDUserSettings"},
        {otherUserWithout([](ZDUserProfile& p) {
             // Name comes well before the chat colour in the constructor, so with both absent only
             // the name is reported.
             p.Name.reset();
             p.ChatColor.reset();
         }),
         "name is a required property for ZDUserProfile"},
        {otherUserWithout([](ZDUserProfile& p) { p.IsBorderOn.reset(); }),
         "isBorderOn is a required property for ZDUserProfile"},
        {otherUserWithout([](ZDUserProfile& p) {
             // The same with two members closer to the middle: games stands before onlyFriends and
             // is the one named.
             p.Games.reset();
             p.OnlyFriends.reset();
         }),
         "games is a required property for ZDUserProfile"},
        {otherUserWithout([](ZDUserProfile& p) { p.ChatColor.reset(); }),
         "chatColor is a required property for ZDUserProfile"},
        {[] { ZDAddress(std::nullopt); }, "city is a required property for ZDAddress"},
        {[] { ZDAddress("Oslo"); }, "country is a required property for ZDAddress"},
        {[] { ZDCardModules(std::nullopt); }, "modules is a required property for ZDCardModules"},
        {[] { ZDGame(1); }, "name is a required property for ZDGame"},
        {[] { ZDGame(1, "Chess"); }, "imageUrl is a required property for ZDGame"},
        {[] { ZDUserUsernameUpdateRequest(std::nullopt); },
         "newUsername is a required property for ZDUserUsernameUpdateRequest"},
        {[] { ZDUserUserCodeUpdateRequest(std::nullopt); },
         "newUserCode is a required property for ZDUserUserCodeUpdateRequest"},
        {[] { ZDGuestPreviewModel(std::nullopt, "p", "Bo"); }, "userId is a required property for ZDGuestPreviewModel"},
        {[] { ZDGuestPreviewModel(1, std::nullopt); }, "photo is a required property for ZDGuestPreviewModel"},
        {[] { ZDGuestPreviewModel(1, "p"); }, "firstName is a required property for ZDGuestPreviewModel"},
    };
    for (const Case& c : cases) {
        try {
            c.make();
            // Reached only if the constructor did not throw. It records a failure and lets the
            // remaining rows run.
            ADD_FAILURE() << "made although " << c.message;
        } catch (const engine::ArgumentNullException& error) {
            EXPECT_EQ(std::string(error.what()), c.message + " and cannot be null");
            // Takes the text up to the first space: for "location is a required property for
            // ZDUpdateLocationRequest" that is "location". The parameter name must agree with the
            // name used in the message.
            EXPECT_EQ(error.ParamName(), c.message.substr(0, c.message.find(' ')));
        }
    }
    // Empty texts and lists are values; plain numbers and flags are never checked.
    EXPECT_NO_THROW(ZDUserLiteProfiles(std::vector<ZDFriendPreviewModel>{}, ""));
    // Only the preference is given. The distance and ages fall back to 0 and the flags to false,
    // and none of that is refused.
    EXPECT_NO_THROW(ZDUserSettings(std::vector<ZDGender>{}));
    EXPECT_NO_THROW(ZDUserUsernameUpdateRequest(""));
    EXPECT_NO_THROW(ZDCardModules(std::vector<ZDCardModuleItem>{}));
    // Session profiles and full records have no required argument, so they can be built from
    // nothing.
    EXPECT_NO_THROW(ZDSessionUserProfile());
    EXPECT_NO_THROW(ZDFullSessionUserProfile());
}

// Lists count as equal when they have the same elements in the same order, no matter whether they
// are the same list object. Equal models must also have equal hash codes.
TEST(ProfileModelEquality, ComparesListsElementByElement) {
    // Builds new objects on each call, so two results are equal by content and not by being one
    // object. The second preview has no firebase id on purpose; a case below sets it to an empty
    // text.
    const auto previews = [] {
        return std::vector<ZDFriendPreviewModel>{ZDFriendPreviewModel(1, "p", "Ann", "Oslo", "1", "f1"),
                                                 ZDFriendPreviewModel(2, "q", "Bo", "Rome", "2")};
    };
    ZDUserLiteProfiles a(previews(), "");
    ZDUserLiteProfiles b(previews(), "");
    EXPECT_TRUE(a.Equals(b));
    // Objects that are equal but hash differently would be lost in a hash table, so this goes
    // together with the check before it.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());

    struct Case {
        const char* name;
        ZDUserLiteProfiles other;
    };
    // The constructor refuses absent profiles, so an empty list is passed first and then taken
    // away.
    ZDUserLiteProfiles absent(std::vector<ZDFriendPreviewModel>{}, "");
    absent.Profiles.reset();
    std::vector<ZDFriendPreviewModel> reordered = previews();
    // Keeps the same two previews and changes only their places.
    std::swap(reordered[0], reordered[1]);
    std::vector<ZDFriendPreviewModel> otherFirebaseId = previews();
    // Changes an absent id into an empty one. This is the smallest difference in the table, and it
    // sits in a nested element.
    otherFirebaseId[1].FirebaseId = "";
    const std::vector<Case> unequal = {
        {"fewer previews", ZDUserLiteProfiles(std::vector<ZDFriendPreviewModel>{previews()[0]}, "")},
        {"the same previews in another order", ZDUserLiteProfiles(reordered, "")},
        {"an empty firebase id against none", ZDUserLiteProfiles(otherFirebaseId, "")},
        {"another error text", ZDUserLiteProfiles(previews(), "E")},
    };
    for (const Case& c : unequal) {
        // Asked in both directions, because a comparison that looks at only one side's absent
        // members could answer differently when turned round.
        EXPECT_FALSE(a.Equals(c.other)) << c.name;
        EXPECT_FALSE(c.other.Equals(a)) << c.name;
    }

    // An empty list and no list at all are different, again in both directions.
    ZDUserLiteProfiles none(std::vector<ZDFriendPreviewModel>{}, "");
    EXPECT_FALSE(none.Equals(absent));
    EXPECT_FALSE(absent.Equals(none));

    ZDSessionUserProfile photos;
    photos.Photos = std::vector<std::string>{"a.png", "b.png"};
    ZDSessionUserProfile samePhotos;
    // Spelled as separate strings in a separate list, so equality has to come from the characters.
    samePhotos.Photos = std::vector<std::string>{std::string("a.png"), std::string("b.png")};
    EXPECT_TRUE(photos.Equals(samePhotos));
    EXPECT_EQ(photos.GetHashCode(), samePhotos.GetHashCode());

    // The order of preferences counts as well: male before female is not equal to female before
    // male.
    ZDUserSettings maleFemale(std::vector<ZDGender>{ZDGender::MALE, ZDGender::FEMALE});
    EXPECT_TRUE(maleFemale.Equals(ZDUserSettings(std::vector<ZDGender>{ZDGender::MALE, ZDGender::FEMALE})));
    EXPECT_FALSE(maleFemale.Equals(ZDUserSettings(std::vector<ZDGender>{ZDGender::FEMALE, ZDGender::MALE})));
}

// An optional without a value differs from one holding false or 0, in equality and in the hash.
TEST(ProfileModelEquality, AnAbsentFlagIsNotFalse) {
    ZDSessionUserProfile unknown;
    ZDSessionUserProfile notApproved;
    // The other profile leaves this flag absent, and it is the only difference between the two.
    notApproved.ZendriaApproved = false;
    EXPECT_FALSE(unknown.Equals(notApproved));
    EXPECT_FALSE(notApproved.Equals(unknown));

    ZDUserDistance none;
    ZDUserDistance zero(0, 0);
    EXPECT_FALSE(none.Equals(zero));
    // An optional number counts in the hash only when it holds one.
    EXPECT_EQ(none.GetHashCode(), 41);
    // Each number that is present multiplies the running hash by 59 and adds its own hash, which
    // is 0 for the value 0. Two zeros thus turn 41 into 2419 and then 142721, while two absent
    // numbers leave 41 as it is.
    EXPECT_EQ(zero.GetHashCode(), 41 * 59 * 59);

    // The == operator on doubles says NaN differs from itself, but Equals treats two NaN values as
    // the same, so a model holding one is still equal to its copy.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(ZDLocation(nan, 3).Equals(ZDLocation(nan, 3)));
    // Uses operator== on the request, so the rule must also hold through the nested location.
    EXPECT_EQ(ZDUpdateLocationRequest(1, ZDLocation(nan, 3)), ZDUpdateLocationRequest(1, ZDLocation(nan, 3)));
    // Treating NaN as equal to itself must not make it equal to other numbers such as 0.
    EXPECT_FALSE(ZDUpdateLocationRequest(1, ZDLocation(nan, 3)).Equals(ZDUpdateLocationRequest(1, ZDLocation(0, 3))));
}

// ToString has its own order and its own words, separate from the JSON. Lists show only as List,
// enumerations by the name in the code, such as NON_BINARY instead of "non-binary", and flags as
// False. Zeros are printed here although the JSON leaves them out.
TEST(ProfileModelText, PrintsMembersInConstructorOrder) {
    struct Case {
        const char* name;
        std::string text;
        std::string want;
    };
    // Only the id is passed, so the members not set below print their defaults.
    ZDSessionUserProfile profile(7);
    profile.Gender = ZDGender::NON_BINARY;
    profile.IsDating = ZDDatingStatus::NO;
    // An empty name prints just like an absent one: nothing follows the colon in either case.
    profile.Name = "";
    profile.Photos = std::vector<std::string>{"a"};
    // A nested model ends with its own line break and the outer one adds another, which gives the
    // empty line after the location. Object and array payloads print as JSON indented by two
    // spaces, with an empty object kept as {} on one line. A text payload prints without quotes or
    // escapes. A distance type that was never set has no name and prints as 0.
    const std::vector<Case> cases = {
        {"an empty text ends its line after the colon", ZDUserUsernameUpdateRequest("").ToString(),
         "class ZDUserUsernameUpdateRequest {\n  NewUsername: \n}\n"},
        {"a nested model is followed by an empty line", ZDUpdateLocationRequest(5, ZDLocation(1.5, -2)).ToString(),
         "class ZDUpdateLocationRequest {\n  UserId: 5\n  Location: class ZDLocation {\n  Latitude: 1.5\n"
         "  Longitude: -2\n}\n\n}\n"},
        {"the distance type prints last, by name", ZDUserSettings(std::vector<ZDGender>{}, 3).ToString(),
         "class ZDUserSettings {\n  Preference: List\n  MaxDistance: 3\n  MinimumAgeRange: 0\n"
         "  MaximumAgeRange: 0\n  DirectMessages: False\n  AllowDirectMessages: False\n  Discovery: False\n"
         "  PushNotifications: False\n  HideOnlyFriends: False\n  DistanceType: 0\n}\n"},
        {"a session profile prints its enumerations in their places", profile.ToString(),
         "class ZDSessionUserProfile {\n  Id: 7\n  ProfileApproved: \n  ZendriaApproved: \n  IsGhost: False\n"
         "  IsBanned: False\n  IsDating: NO\n  RecosRemaining: 0\n  Birthday: 0\n  Age: 0\n  Name: \n"
         "  UserName: \n  UserCode: \n  Photos: List\n  Games: \n  Distance: \n  Address: \n  CardModules: \n"
         "  IsPublicFigure: False\n  IsBorderOn: False\n  IsBadgeOn: False\n  OnlyFriends: False\n"
         "  ChatColor: \n  Gender: NON_BINARY\n  ZendriaBanned: False\n}\n"},
        {"an object payload prints as indented JSON",
         ZDCardModuleItem("quiz", json::Value::parse(R"({"q":"why?","a":[1,{}],"n":null})")).ToString(),
         "class ZDCardModuleItem {\n  Type: quiz\n  Payload: {\n  \"q\": \"why?\",\n  \"a\": [\n    1,\n    {}\n"
         "  ],\n  \"n\": null\n}\n}\n"},
        {"an array payload prints as indented JSON", ZDCardModuleItem("list", json::Value::array({true})).ToString(),
         "class ZDCardModuleItem {\n  Type: list\n  Payload: [\n  true\n]\n}\n"},
        {"a text payload prints as the text", ZDCardModuleItem("note", "say \"hi\"").ToString(),
         "class ZDCardModuleItem {\n  Type: note\n  Payload: say \"hi\"\n}\n"},
        {"a number payload prints as its JSON", ZDCardModuleItem("n", 2.5).ToString(),
         "class ZDCardModuleItem {\n  Type: n\n  Payload: 2.5\n}\n"},
        {"no payload prints nothing", ZDCardModuleItem("x").ToString(),
         "class ZDCardModuleItem {\n  Type: x\n  Payload: \n}\n"},
        {"an absent guest id prints nothing", ZDGuestPreviewModel(1, "p", "Bo").ToString(),
         "class ZDGuestPreviewModel {\n  UserId: 1\n  Photo: p\n  FirstName: Bo\n}\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.want) << c.name;
}

// ToJson differs from the compact text only in its layout, so it follows the same rule for zeros.
TEST(ProfileModelText, ToJsonIsTheWireFormIndented) {
    // User id 0 and latitude 0 are both left out, as they are on the wire. Nesting is indented by
    // two spaces a level, and there is no line break at the end.
    EXPECT_EQ(ZDUpdateLocationRequest(0, ZDLocation(0, 10.25)).ToJson(),
              "{\n  \"location\": {\n    \"longitude\": 10.25\n  }\n}");
}

// A payload can be any JSON, so it has to survive reading and writing without being reshaped.
TEST(ProfileModelPayload, ACardPayloadIsWrittenBackAsItWasRead) {
    // The object has "z" before "a", so sorting the members would change the text. The mix of
    // true, null, -3 and 2.5 checks that each kind of value is kept, and 18446744073709551615
    // would lose digits if it passed through a double.
    const std::string text =
        R"({"modules":[{"type":"quiz","payload":{"z":1,"a":[true,null,"x",-3,2.5],"m":{"k":{}},"e":[]}},)"
        R"({"type":"plain","payload":"hello"},{"type":"none","payload":null},{"payload":18446744073709551615}]})";
    json::Result<ZDCardModules> cards = json::Read<ZDCardModules>(text);
    ASSERT_TRUE(cards) << cards.error();
    // Modules is optional, and the elements are indexed below, so both its presence and its size
    // are settled first.
    ASSERT_TRUE(cards->Modules);
    ASSERT_EQ(cards->Modules->size(), 4u);
    EXPECT_TRUE((*cards->Modules)[0].Payload.is_object());
    // A null payload is read as a null value, in the same state as a card that never had a
    // payload.
    EXPECT_TRUE((*cards->Modules)[2].Payload.is_null());

    // The null payload is left out: it holds no value.
    EXPECT_EQ(Written(*cards),
              R"({"modules":[{"type":"quiz","payload":{"z":1,"a":[true,null,"x",-3,2.5],"m":{"k":{}},"e":[]}},)"
              R"({"type":"plain","payload":"hello"},{"type":"none"},{"payload":18446744073709551615}]})");
}

// Two payloads are equal when their values are, whether they were read from text or built in code.
// Numbers compare by value across their forms, so 3 equals 3.0, but the number 1 and the text "1"
// differ.
TEST(ProfileModelPayload, PayloadsCompareAndHashByValue) {
    // Wraps the payload in a card of type "t". The cards built by hand use the same type, so the
    // payload alone decides whether two cards are equal.
    const auto read = [](const std::string& payload) {
        json::Result<ZDCardModuleItem> item = json::Read<ZDCardModuleItem>(R"({"type":"t","payload":)" + payload + "}");
        // An ASSERT would need a plain return without a value, which a lambda that returns a card
        // cannot have. So the failure is recorded here, and the next line returns an empty card in
        // its place.
        EXPECT_TRUE(item) << item.error();
        return item ? *item : ZDCardModuleItem();
    };
    struct Case {
        const char* name;
        ZDCardModuleItem a;
        ZDCardModuleItem b;
        bool equal;
    };
    // An empty object is still a payload: {} is not equal to a card without one.
    const std::vector<Case> cases = {
        {"two reads of one object", read(R"({"a":1,"b":[2]})"), read(R"({"a":1,"b":[2]})"), true},
        {"a read object and a built one", read(R"({"a":1,"b":[2]})"),
         ZDCardModuleItem("t", json::Value{{"a", 1}, {"b", json::Value::array({2})}}), true},
        {"a read number and a built one", read("7"), ZDCardModuleItem("t", json::Value(7)), true},
        {"a whole number and its fraction form", read("3"), read("3.0"), true},
        {"another member value", read(R"({"a":1})"), read(R"({"a":2})"), false},
        {"a number and its text", read("1"), read(R"("1")"), false},
        {"a payload and none", read("{}"), ZDCardModuleItem("t"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Equals(c.b), c.equal) << c.name;
        EXPECT_EQ(c.b.Equals(c.a), c.equal) << c.name;
        // Unequal cards may share a hash code by chance, so the codes are compared only where
        // equality demands that they match. The row with 3 and 3.0 relies on this: a whole number
        // and a fraction must hash alike.
        if (c.equal) {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode()) << c.name;
        }
    }
}

}  // namespace
