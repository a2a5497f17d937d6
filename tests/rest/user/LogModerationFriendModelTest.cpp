/*
 * Pins how the device log, room log, ban and light profile models are written to JSON, read back,
 * compared, hashed, printed and constructed. Most tests run a table of named cases through one
 * loop, so a new rule is usually a new row. Small builders supply valid models in which only the
 * member under test varies. The rules differ by direction: a member that is left out when written
 * may still be required when read, and an absent value that the constructor refuses may be
 * accepted from a reply as null.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Exceptions.h"
#include "rest/user/ActivityLog.h"
#include "rest/user/DeviceOS.h"
#include "rest/user/IpAddressItem.h"
#include "rest/user/Localization.h"
#include "rest/user/Location.h"
#include "rest/user/PhotonRoomLog.h"
#include "rest/user/ZDBanStatus.h"
#include "rest/user/ZDBanStatusItem.h"
#include "rest/user/ZDBanStatusResponse.h"
#include "rest/user/ZDFriendLightPreviewModel.h"
#include "rest/user/ZDFriendUserLiteProfiles.h"
#include "rest/user/ZDIpAddressBanRequest.h"

namespace {

using namespace Com::Nortaq::ZDClient::Model;
using Names = std::vector<std::string>;
using ::testing::AllOf;
using ::testing::Property;
using ::testing::ResultOf;
using ::testing::Throws;

// Gives the matcher in the constructor test a string to compare with the whole wanted message.
std::string MessageOf(const engine::ArgumentNullException& error) {
    return error.what();
}

// Decimals are made from text because their scale matters: "52.50" and "52.5" are equal in value
// but are written differently. Text that does not parse is recorded as a failure, and the test
// goes on with a default decimal, since ADD_FAILURE does not leave the function.
json::Decimal Exact(const char* text) {
    std::optional<json::Decimal> value = json::Decimal::Parse(text);
    if (!value) ADD_FAILURE() << text << " did not parse";
    return value.value_or(json::Decimal());
}

// All numbers except the processor count are 0 and so disappear from the JSON. The texts, the
// location and the localization have to be given, as the constructor refuses a record without
// them.
ActivityLog Device(DeviceOS os, std::int32_t cpu) {
    return ActivityLog(os, 0, 0, 0, 0, cpu, 0, false, "telco", "camera", Location(Exact("0")), 0, Localization("nb", 0),
                       "gles3");
}

// Only the id varies, so two of these with different ids differ in that one member. The members
// after the user code are left to the constructor.
ZDFriendLightPreviewModel Friend(std::int64_t userId) {
    return ZDFriendLightPreviewModel(userId, "p.png", "Ann", "Oslo", "X1");
}

// Three ways of writing show up here. Numbers at 0 are left out, as are a device system at its
// zero value and an absent reason; booleans and lists are written even when false or empty; and a
// light profile writes its absent members as null.
TEST(UserModelJson, WritesEachMemberByItsFlags) {
    // Whole texts are compared, so key order, spacing and the digits of each number are fixed too.
    // Adjacent raw strings are joined by the compiler with nothing between them, which lets a long
    // object span several lines.
    struct Case {
        const char* name;
        std::string written;
        std::string want;
    };
    // The decimal cases show that zero is judged by value and output by scale. "0" and "0.000"
    // both count as zero, so the location becomes {}, and it still appears as an empty object
    // inside a device record. A whole 52 gains one decimal and becomes 52.0, while 52.50 keeps
    // both of its digits.
    const std::vector<Case> cases = {
        {"a room log with no players", json::Write(PhotonRoomLog("lobby", Names{}, 42)),
         R"({"room_name":"lobby","players":[],"user_id":42})"},
        {"a room log of user 0", json::Write(PhotonRoomLog("lobby", Names{"7", "9"}, 0)),
         R"({"room_name":"lobby","players":["7","9"]})"},
        {"a device record at its defaults", json::Write(Device(DeviceOS{}, 0)),
         R"({"is_emulator":false,"network_operator":"telco","device_permissions":"camera","location":{},)"
         R"("localization":{"language":"nb"},"graphics_api":"gles3"})"},
        {"a device record leads with its system",
         json::Write(ActivityLog(DeviceOS::IOS, 1, 2, 3, 4, 5, 6, true, "telco", "camera",
                                 Location(Exact("52.50"), Exact("-0.125")), 7, Localization("nb", 47), "metal")),
         R"({"device_os":"iOS","device_model_num":1,"device_serial_num":2,"sdk_version":3,"tizmo_app_version":4,)"
         R"("cpu":5,"ram":6,"is_emulator":true,"network_operator":"telco","device_permissions":"camera",)"
         R"("location":{"latitude":52.50,"longitude":-0.125},"installation_id":7,)"
         R"("localization":{"language":"nb","country_code":47},"graphics_api":"metal"})"},
        {"an android device record", json::Write(Device(DeviceOS::ANDROID, 8)),
         R"({"device_os":"ANDROID","cpu":8,"is_emulator":false,"network_operator":"telco",)"
         R"("device_permissions":"camera","location":{},"localization":{"language":"nb"},"graphics_api":"gles3"})"},
        {"a location at 0", json::Write(Location(Exact("0"), Exact("0.000"))), "{}"},
        {"a location at 52", json::Write(Location(Exact("52"))), R"({"latitude":52.0})"},
        {"a location keeps its scale", json::Write(Location(Exact("52.50"), Exact("-0.125"))),
         R"({"latitude":52.50,"longitude":-0.125})"},
        {"a ban item of user 0", json::Write(ZDBanStatusItem(0)), R"({"is_banned":false,"is_approved":false})"},
        {"a ban item", json::Write(ZDBanStatusItem(5, true, true)),
         R"({"user_id":5,"is_banned":true,"is_approved":true})"},
        {"a ban state of user 0", json::Write(ZDBanStatus(0, false)), R"({"is_banned":false})"},
        {"a ban reply", json::Write(ZDBanStatusResponse(std::vector{ZDBanStatusItem(5, true)})),
         R"({"status":[{"user_id":5,"is_banned":true,"is_approved":false}]})"},
        {"an empty ban reply", json::Write(ZDBanStatusResponse(std::vector<ZDBanStatusItem>{})), R"({"status":[]})"},
        {"an address without a reason", json::Write(IpAddressItem("10.0.0.1", 7)),
         R"({"ip_address":"10.0.0.1","user_id":7})"},
        {"an address ban",
         json::Write(ZDIpAddressBanRequest(std::vector{IpAddressItem("10.0.0.1", 0, "spam"), IpAddressItem("::1")})),
         R"({"ip_addresses":[{"ip_address":"10.0.0.1","reason":"spam"},{"ip_address":"::1"}]})"},
        {"a light profile writes every member", json::Write(Friend(5)),
         R"({"user_id":5,"photo":"p.png","first_name":"Ann","city":"Oslo","user_code":"X1","firebase_id":null,)"
         R"("banned":false,"is_ghost":false,"minified_profile_picture":null})"},
        {"light profiles with an empty error",
         json::Write(ZDFriendUserLiteProfiles(std::vector<ZDFriendLightPreviewModel>{}, "")),
         R"({"friendProfiles":[],"error":""})"},
    };
    // A mismatch does not stop the loop, so one run reports each wrong case by name.
    for (const Case& c : cases) EXPECT_EQ(c.written, c.want) << c.name;
}

// A required key may hold null where its member allows it, but it must be there. One fault
// anywhere in the text makes the whole read fail with a message that gives the path to the key.
TEST(UserModelJson, AReplyIsReadWholeOrNotAtAll) {
    // The read is stored as a function because each case decodes a different model type; turning
    // the outcome into a string lets one table hold them all.
    struct Case {
        const char* name;
        std::function<std::string()> read;  // the error, empty when read
        std::string error;
    };
    // A generic lambda, since the result type changes with the model. The reader's message is
    // asked for only when the read failed.
    const auto errorOf = [](const auto& result) { return result.ok() ? std::string() : result.error(); };
    const std::vector<Case> cases = {
        {"an empty ban reply", [&] { return errorOf(json::Read<ZDBanStatusResponse>(R"({"status":[]})")); }, ""},
        {"a ban item without its approval",
         [&] {
             // The first item is complete and the second lacks its approval, so the path says
             // status[1]: items are counted from 0, and one incomplete item is enough to refuse
             // the list.
             return errorOf(json::Read<ZDBanStatusResponse>(
                 R"({"status":[{"user_id":1,"is_banned":false,"is_approved":true},{"user_id":2,"is_banned":true}]})"));
         },
         R"(missing required key "status[1].is_approved")"},
        {"a ban reply without its list", [&] { return errorOf(json::Read<ZDBanStatusResponse>("{}")); },
         R"(missing required key "status")"},
        {"light profiles, both null",
         [&] { return errorOf(json::Read<ZDFriendUserLiteProfiles>(R"({"friendProfiles":null,"error":null})")); }, ""},
        {"light profiles without the error",
         [&] { return errorOf(json::Read<ZDFriendUserLiteProfiles>(R"({"friendProfiles":[]})")); },
         R"(missing required key "error")"},
        {"a light profile without its user code",
         [&] {
             // Photo, first name and city are null and pass; the user code has no key at all and
             // fails. The path leads through the list to the item, friendProfiles[0].
             return errorOf(json::Read<ZDFriendUserLiteProfiles>(
                 R"({"friendProfiles":[{"user_id":1,"photo":null,"first_name":null,"city":null}],"error":null})"));
         },
         R"(missing required key "friendProfiles[0].user_code")"},
        {"a device record of an unknown system",
         [&] {
             // System names are matched with their case: "iOS" is known, "ios" is not. Each key of
             // the record is present, so a missing one cannot be the reason for the failure.
             return errorOf(
                 json::Read<ActivityLog>(R"({"device_os":"ios","device_model_num":0,"device_serial_num":0,)"
                                         R"("sdk_version":0,"tizmo_app_version":0,"cpu":0,"ram":0,)"
                                         R"("is_emulator":false,"network_operator":"","device_permissions":"",)"
                                         R"("location":null,"installation_id":0,"localization":null,)"
                                         R"("graphics_api":""})"));
         },
         R"("device_os": unknown value "ios")"},
        {"a location given as text",
         [&] { return errorOf(json::Read<Location>(R"({"latitude":"52.5","longitude":1})")); },
         R"("latitude": expected a number, got a string)"},
    };
    // Decoding happens here, when c.read() is called, not while the table is built.
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.error) << c.name;
}

// Follows successful reads down to the members, where the test above looks only at the error.
TEST(UserModelJson, ReadsWhatTheServiceSends) {
    json::Result<ZDFriendUserLiteProfiles> nulls =
        json::Read<ZDFriendUserLiteProfiles>(R"({"friendProfiles":null,"error":null})");
    // This has to be an ASSERT, because the next lines reach into the result and there is no model
    // in it after a failed read.
    ASSERT_TRUE(nulls) << nulls.error();
    // A null list leaves the member absent; it is not turned into an empty list.
    EXPECT_FALSE(nulls->FriendProfiles);
    EXPECT_FALSE(nulls->Error);

    // The same text is expected from the writer in the first test, so together they show that this
    // record survives a round trip.
    json::Result<ActivityLog> device = json::Read<ActivityLog>(
        R"({"device_os":"iOS","device_model_num":1,"device_serial_num":2,"sdk_version":3,"tizmo_app_version":4,)"
        R"("cpu":5,"ram":6,"is_emulator":true,"network_operator":"telco","device_permissions":"camera",)"
        R"("location":{"latitude":52.50,"longitude":-0.125},"installation_id":7,)"
        R"("localization":{"language":"nb","country_code":47},"graphics_api":"metal"})");
    ASSERT_TRUE(device) << device.error();
    // The wanted latitude is 52.5 and the one read is 52.50. They pass as equal because decimals
    // compare by value, so the scale needs the separate check on its text below.
    EXPECT_EQ(*device, ActivityLog(DeviceOS::IOS, 1, 2, 3, 4, 5, 6, true, "telco", "camera",
                                   Location(Exact("52.5"), Exact("-0.125")), 7, Localization("nb", 47), "metal"));
    EXPECT_EQ(device->Location->Latitude.ToString(), "52.50");  // the scale read is kept

    // The key "note" belongs to no member and is skipped without an error, so a reply may carry
    // extra keys.
    json::Result<ZDBanStatusResponse> bans = json::Read<ZDBanStatusResponse>(
        R"({"status":[{"user_id":1204,"is_banned":true,"is_approved":false,"note":"x"}]})");
    ASSERT_TRUE(bans) << bans.error();
    // The approval is not passed here; its default of false matches the reply.
    EXPECT_EQ(*bans, ZDBanStatusResponse(std::vector{ZDBanStatusItem(1204, true)}));
}

// Made in code, the two flags hold false; read from a reply without them,
// they stay absent, so the two are different profiles.
TEST(UserModelJson, AConstructedLightProfileHoldsItsFlagsADecodedOneNot) {
    // The sixth to eighth arguments are the absent ones, and the flags are the seventh and eighth.
    // For these two the constructor puts false in place of std::nullopt.
    ZDFriendLightPreviewModel made(5, "p.png", "Ann", "Oslo", "X1", std::nullopt, std::nullopt, std::nullopt);
    // One flag is null and the other has no key, which covers both ways for a reply to lack a
    // flag.
    json::Result<ZDFriendLightPreviewModel> read = json::Read<ZDFriendLightPreviewModel>(
        R"({"user_id":5,"photo":"p.png","first_name":"Ann","city":"Oslo","user_code":"X1","banned":null})");
    ASSERT_TRUE(read) << read.error();

    // An empty optional is not equal to false, so this passes only if a value is held.
    EXPECT_EQ(made.Banned, false);
    EXPECT_EQ(made.IsGhost, false);
    // EXPECT_FALSE on an optional asks whether a value is there, so a held false would fail here.
    EXPECT_FALSE(read->Banned);
    EXPECT_FALSE(read->IsGhost);
    // Asked from both sides, so that the answer cannot depend on which profile makes the
    // comparison.
    EXPECT_FALSE(made.Equals(*read));
    EXPECT_FALSE(read->Equals(made));
    // A flag that is given is kept; false fills in only for an absent one.
    EXPECT_EQ(ZDFriendLightPreviewModel(5, "p.png", "Ann", "Oslo", "X1", std::nullopt, true).Banned, true);
}

// Numbers compare by value whatever their scale, lists compare item by item in order, and models
// of different types are unequal.
TEST(UserModelEquality, ComparesByValueAndInOrder) {
    // References to the base let one table pair up models of different types. They do not own the
    // models, so the models are locals that outlive the loop; a temporary written into the table
    // would be gone before it is compared.
    struct Case {
        const char* name;
        const IModel& a;
        const IModel& b;
        bool equal;
    };
    const Location oneAndAHalf(Exact("1.5"), Exact("2"));
    // Both members differ from the ones above in scale alone: 1.5 against 1.50, and 2 against 2.0.
    const Location oneAndFifty(Exact("1.50"), Exact("2.0"));
    const Location south(Exact("1.5"), Exact("-2"));
    const ZDBanStatusResponse inOrder(std::vector{ZDBanStatusItem(1, true), ZDBanStatusItem(2)});
    const ZDBanStatusResponse sameOrder(std::vector{ZDBanStatusItem(1, true), ZDBanStatusItem(2)});
    // The same two items as above, swapped, so only their order can make the replies unequal.
    const ZDBanStatusResponse reordered(std::vector{ZDBanStatusItem(2), ZDBanStatusItem(1, true)});
    const ZDBanStatusResponse none(std::vector<ZDBanStatusItem>{});
    const ZDFriendUserLiteProfiles profiles(std::vector{Friend(1), Friend(2)}, "");
    const ZDFriendUserLiteProfiles sameProfiles(std::vector{Friend(1), Friend(2)}, "");
    // The first profile matches and the second does not, so a comparison that stopped after one
    // item would miss it.
    const ZDFriendUserLiteProfiles otherProfiles(std::vector{Friend(1), Friend(3)}, "");
    const std::vector<Case> cases = {
        {"1.5 and 1.50", oneAndAHalf, oneAndFifty, true},
        {"another longitude", oneAndAHalf, south, false},
        {"ban replies in the same order", inOrder, sameOrder, true},
        {"ban replies reordered", inOrder, reordered, false},
        {"a ban reply and an empty one", inOrder, none, false},
        {"equal light profiles", profiles, sameProfiles, true},
        {"another light profile", profiles, otherProfiles, false},
        {"a location and a ban reply", oneAndAHalf, none, false},
    };
    for (const Case& c : cases) {
        // The pointer form accepts any model, which is what allows a location to be compared with
        // a ban reply.
        EXPECT_EQ(c.a.Equals(&c.b), c.equal) << c.name;
        EXPECT_EQ(c.b.Equals(&c.a), c.equal) << c.name;
        if (c.equal) {
            // Equal models must share a hash, so the hash of 1.5 and 1.50 cannot depend on scale.
            // Unequal models may collide, so nothing is asked of them.
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode()) << c.name;
        }
    }
}

// The printed system is the enumerator's name, IOS, and not the "iOS" of the JSON.
TEST(UserModelText, PrintsDecimalsAsTheirDigitsAndTheSystemByName) {
    EXPECT_EQ(Location(Exact("52.50"), Exact("-0.125")).ToString(),
              "class Location {\n  Latitude: 52.50\n  Longitude: -0.125\n}\n");
    const std::string device = Device(DeviceOS::IOS, 8).ToString();
    // Cuts the text just before the second member, leaving the heading and the first. If that
    // marker were absent, find would return npos, the whole text would be compared and the check
    // would fail.
    EXPECT_EQ(device.substr(0, device.find("  DeviceModelNum")), "class ActivityLog {\n  DeviceOs: IOS\n");
    // A nested model prints its own block without further indentation. The block ends in a line
    // break and the outer member adds another, hence the blank line. Zero decimals print as 0.0
    // here, though the JSON leaves them out.
    EXPECT_NE(device.find("  Location: class Location {\n  Latitude: 0.0\n  Longitude: 0.0\n}\n\n"), std::string::npos);
}

// Members are checked in a fixed order, and each case leaves out everything after the refused one,
// so the name in the error shows which check comes first.
TEST(UserModelConstructor, RefusesTheFirstAbsentRequiredMember) {
    struct Case {
        // The constructor call is wrapped in a function so that it throws inside the matcher and
        // not while the table is being built.
        std::function<void()> make;
        std::string parameter;
        std::string message;
    };
    // Cases that need a location capture this one by reference, so it must stay alive until the
    // loop ends.
    const auto here = Location(Exact("1"));
    // The device record is the longest chain. Each case supplies the value refused in the one
    // before, so the error moves from networkOperator through devicePermissions, location and
    // localization to graphicsApi. The numbers in between are never named, since they have
    // defaults.
    const std::vector<Case> cases = {
        {[] { PhotonRoomLog(std::nullopt, std::nullopt); }, "roomName",
         "roomName is a required property for PhotonRoomLog and cannot be null"},
        {[] { PhotonRoomLog("lobby", std::nullopt, 42); }, "players",
         "players is a required property for PhotonRoomLog and cannot be null"},
        {[] { (void)ActivityLog(DeviceOS::IOS); }, "networkOperator",
         "networkOperator is a required property for ActivityLog and cannot be null"},
        {[] { ActivityLog(DeviceOS::IOS, 0, 0, 0, 0, 0, 0, false, "telco"); }, "devicePermissions",
         "devicePermissions is a required property for ActivityLog and cannot be null"},
        {[] { ActivityLog(DeviceOS::IOS, 0, 0, 0, 0, 0, 0, false, "telco", "camera"); }, "location",
         "location is a required property for ActivityLog and cannot be null"},
        {[&] { ActivityLog(DeviceOS::IOS, 0, 0, 0, 0, 0, 0, false, "telco", "camera", here); }, "localization",
         "localization is a required property for ActivityLog and cannot be null"},
        {[&] { ActivityLog(DeviceOS::IOS, 0, 0, 0, 0, 0, 0, false, "telco", "camera", here, 0, Localization("nb")); },
         "graphicsApi", "graphicsApi is a required property for ActivityLog and cannot be null"},
        {[] { Localization(std::nullopt, 47); }, "language",
         "language is a required property for Localization and cannot be null"},
        {[] { (void)ZDBanStatusResponse(std::nullopt); }, "status",
         "status is a required property for ZDBanStatusResponse and cannot be null"},
        {[] { (void)ZDIpAddressBanRequest(std::nullopt); }, "ipAddresses",
         "ipAddresses is a required property for ZDIpAddressBanRequest and cannot be null"},
        {[] { IpAddressItem(std::nullopt, 7, "spam"); }, "ipAddress",
         "ipAddress is a required property for IpAddressItem and cannot be null"},
        {[] { ZDFriendUserLiteProfiles(std::nullopt, std::nullopt); }, "friendProfiles",
         "friendProfiles is a required property for ZDFriendUserLiteProfiles and cannot be null"},
        {[] { ZDFriendUserLiteProfiles(std::vector<ZDFriendLightPreviewModel>{}); }, "error",
         "error is a required property for ZDFriendUserLiteProfiles and cannot be null"},
        {[] { ZDFriendLightPreviewModel(std::nullopt, "p.png"); }, "userId",
         "userId is a required property for ZDFriendLightPreviewModel and cannot be null"},
        {[] { ZDFriendLightPreviewModel(5); }, "photo",
         "photo is a required property for ZDFriendLightPreviewModel and cannot be null"},
        {[] { ZDFriendLightPreviewModel(5, "p.png"); }, "firstName",
         "firstName is a required property for ZDFriendLightPreviewModel and cannot be null"},
        {[] { ZDFriendLightPreviewModel(5, "p.png", "Ann"); }, "city",
         "city is a required property for ZDFriendLightPreviewModel and cannot be null"},
        {[] { ZDFriendLightPreviewModel(5, "p.png", "Ann", "Oslo"); }, "userCode",
         "userCode is a required property for ZDFriendLightPreviewModel and cannot be null"},
    };
    for (const Case& c : cases) {
        // Throws calls the function itself, then checks the type of the exception and both its
        // parameter name and its full message.
        EXPECT_THAT(c.make,
                    Throws<engine::ArgumentNullException>(AllOf(
                        Property(&engine::ArgumentException::ParamName, c.parameter), ResultOf(MessageOf, c.message))))
            << c.parameter;
    }
    // Members that are not required, or cannot be empty, are stored as given.
    EXPECT_NO_THROW(ZDBanStatusItem(0));
    // The longitude is not given and is not asked for.
    EXPECT_NO_THROW(Location(Exact("0")));
    // An address stands without a user or a reason.
    EXPECT_NO_THROW(IpAddressItem("::1"));
    // An empty player list is a value; only an absent one is refused.
    EXPECT_NO_THROW(PhotonRoomLog("lobby", Names{}));
    // The same goes for an empty error text, next to an empty list of profiles.
    EXPECT_NO_THROW(ZDFriendUserLiteProfiles(std::vector<ZDFriendLightPreviewModel>{}, ""));
}

}  // namespace
