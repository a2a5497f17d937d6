/*
 * Checks how C++ types are turned into JSON and back through a table called members that each
 * struct declares, and through WireValues for enumerations. The table gives the wire names, the
 * writing order and the flags for required and omitted members; json::Write and json::Read both
 * work from it. The tests compare exact output, exact error messages and the objects read back.
 * Private tables and constructors are reached through json::Access.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/Json.h"

namespace {

using Text = std::optional<std::string>;

// The values start at 1, so a zero-initialised Gender names none of them.
enum class Gender { MALE = 1, FEMALE = 2, NON_BINARY = 3 };
// The parameter has no name because only its type matters: it selects the overload that belongs to
// this enumeration.
constexpr auto WireValues(Gender) {
    return std::to_array<json::EnumValue<Gender>>(
        {{Gender::MALE, "male"}, {Gender::FEMALE, "female"}, {Gender::NON_BINARY, "non-binary"}});
}

enum class DeviceOS { ANDROID = 1, IOS = 2 };
constexpr auto WireValues(DeviceOS) {
    // Wire texts are independent of the enumerator names: IOS travels as "iOS", and reading
    // compares letter case.
    return std::to_array<json::EnumValue<DeviceOS>>({{DeviceOS::ANDROID, "ANDROID"}, {DeviceOS::IOS, "iOS"}});
}

// Neither member has a flag, so reading tolerates absent keys and writing shows empty texts as
// null.
struct GenericResponse {
    Text Status;
    Text Error;
    static constexpr auto members =
        std::tuple{json::Member("status", &GenericResponse::Status), json::Member("error", &GenericResponse::Error)};
};

struct TokenResponse {
    Text Token;
    Text Status;
    Text Error;
    // Required acts on reading and OmitDefault on writing, so a member may carry both. An empty
    // token is therefore written as no key at all, and that output would not read back.
    static constexpr auto members =
        std::tuple{json::Member("token", &TokenResponse::Token, json::Required, json::OmitDefault),
                   json::Member("status", &TokenResponse::Status, json::OmitDefault),
                   json::Member("error", &TokenResponse::Error)};
};

struct ItemsRequest {
    // Zero is the default and is omitted, so an id of 0 cannot be told from one that was never
    // set. Assets has no such overlap, since its default is the empty optional and not "".
    std::int64_t UserId = 0;
    Text Assets;
    static constexpr auto members =
        std::tuple{json::Member("user_id", &ItemsRequest::UserId, json::Required, json::OmitDefault),
                   json::Member("assets", &ItemsRequest::Assets, json::OmitDefault)};
};

struct WebRpcRequest {
    Text AppId;
    Text AppVersion;
    Text Region;
    Text UserId;
    // Without OmitDefault the four keys are written even when empty, as null, which satisfies the
    // required check on the way back in.
    static constexpr auto members = std::tuple{json::Member("AppId", &WebRpcRequest::AppId, json::Required),
                                               json::Member("AppVersion", &WebRpcRequest::AppVersion, json::Required),
                                               json::Member("Region", &WebRpcRequest::Region, json::Required),
                                               json::Member("UserId", &WebRpcRequest::UserId, json::Required)};
};

struct BanStatus {
    bool Banned = false;
    Text Reason;
    // SessionProfile's defaulted comparison needs this one for its Ban member.
    bool operator==(const BanStatus&) const = default;
    static constexpr auto members = std::tuple{json::Member("is_banned", &BanStatus::Banned, json::Required),
                                               json::Member("reason", &BanStatus::Reason)};
};

// Nests one struct both directly and inside a list, which gives the error paths their dots and
// indexes.
struct WebRpcResponse {
    std::int64_t ResultCode = 0;
    Text Message;
    std::optional<BanStatus> Data;
    std::optional<std::vector<BanStatus>> History;
    // The order of the entries decides the order of the written keys and also which missing key is
    // reported first. Each field must be declared above the table, because the table takes its
    // address.
    static constexpr auto members =
        std::tuple{json::Member("ResultCode", &WebRpcResponse::ResultCode, json::Required, json::OmitDefault),
                   json::Member("Message", &WebRpcResponse::Message, json::Required, json::OmitDefault),
                   json::Member("Data", &WebRpcResponse::Data, json::Required, json::OmitDefault),
                   json::Member("History", &WebRpcResponse::History, json::OmitDefault)};
};

// Wire names deliberately out of alphabetical order and in mixed cases.
struct SessionProfile {
    std::optional<Gender> gender;
    std::optional<std::vector<Gender>> interestedIn;
    // Zero names no DeviceOS value. Left unset, os is written as the number 0, while last_os
    // disappears because of its flag.
    DeviceOS os{};
    DeviceOS lastOs{};
    std::int64_t UserId = 0;
    Text FirstName;
    std::optional<double> Latitude;
    std::optional<BanStatus> Ban;
    // Holds JSON of any shape. A default-built value is null, which the flag leaves out of the
    // output.
    json::Value Extra;
    // Lets the round-trip test compare whole objects, so a member that fails to survive reading
    // shows up.
    bool operator==(const SessionProfile&) const = default;
    static constexpr auto members = std::tuple{json::Member("gender", &SessionProfile::gender),
                                               json::Member("interested_in", &SessionProfile::interestedIn),
                                               json::Member("os", &SessionProfile::os),
                                               json::Member("last_os", &SessionProfile::lastOs, json::OmitDefault),
                                               json::Member("user_id", &SessionProfile::UserId, json::Required),
                                               json::Member("firstName", &SessionProfile::FirstName),
                                               json::Member("Latitude", &SessionProfile::Latitude),
                                               json::Member("ban", &SessionProfile::Ban),
                                               json::Member("extra", &SessionProfile::Extra, json::OmitDefault)};
};

// Built only by the reader: the parameterless constructor and the table are
// reachable through json::Access alone.
class Sealed {
public:
    // Declaring this constructor suppresses the implicit parameterless one, which is why that is
    // declared separately below.
    explicit Sealed(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    // Gives the reader and writer access to the private constructor, the private field and the
    // table. Without it neither could handle this type.
    friend struct json::Access;
    Sealed() = default;
    std::string name_;
    static constexpr auto members = std::tuple{json::Member("name", &Sealed::name_, json::Required)};
};

// Fills the members with values that are easy to damage: a negative fraction, text outside ASCII,
// a null inside a nested struct, and free-form JSON whose keys are not in alphabetical order.
SessionProfile SampleProfile() {
    SessionProfile profile;
    profile.gender = Gender::NON_BINARY;
    profile.interestedIn = std::vector{Gender::FEMALE, Gender::MALE};
    profile.os = DeviceOS::IOS;
    profile.lastOs = DeviceOS::ANDROID;
    // This is the largest signed 64-bit integer. Passing through a double would round it to
    // 9223372036854775808.
    profile.UserId = 9223372036854775807;
    profile.FirstName = "Åsa ✨";
    profile.Latitude = -33.8688;
    profile.Ban = BanStatus{true, std::nullopt};
    profile.Extra = json::Value::parse(R"({"z":1,"a":[true,null,"x"]})");
    return profile;
}

TEST(JsonModelTest, RoundTripsWithDeclaredWireNamesInDeclarationOrder) {
    const SessionProfile profile = SampleProfile();
    const std::string text = json::Write(profile);
    // Comparing the full text fixes the key order as well: "z" must stay ahead of "a" inside
    // extra, and the outer keys must follow the table.
    EXPECT_EQ(text, R"({"gender":"non-binary","interested_in":["female","male"],"os":"iOS","last_os":"ANDROID",)"
                    R"("user_id":9223372036854775807,"firstName":"Åsa ✨","Latitude":-33.8688,)"
                    R"("ban":{"is_banned":true,"reason":null},"extra":{"z":1,"a":[true,null,"x"]}})");
    const auto back = json::Read<SessionProfile>(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, profile);
}

TEST(JsonModelTest, MembersAreOmittedOnlyWhenFlaggedAndAtTheirDefault) {
    EXPECT_EQ(json::Write(GenericResponse{}), R"({"status":null,"error":null})");
    // Status and error are both empty here, but only status carries the omit flag, so error
    // remains as null.
    EXPECT_EQ(json::Write(TokenResponse{"t", {}, {}}), R"({"token":"t","error":null})");
    EXPECT_EQ(json::Write(TokenResponse{}), R"({"error":null})");  // required, yet left out at its default
    EXPECT_EQ(json::Write(ItemsRequest{}), "{}");
    EXPECT_EQ(json::Write(ItemsRequest{5, ""}), R"({"user_id":5,"assets":""})");  // "" is not absent
    EXPECT_EQ(json::Write(WebRpcRequest{}), R"({"AppId":null,"AppVersion":null,"Region":null,"UserId":null})");
    // ResultCode is dropped at 0. Data and History stay although their contents are defaults,
    // because an optional that holds something is not at its own default.
    EXPECT_EQ(json::Write(WebRpcResponse{0, "m", BanStatus{}, std::vector<BanStatus>{}}),
              R"({"Message":"m","Data":{"is_banned":false,"reason":null},"History":[]})");
    // An enumeration value that names no member is written as its number.
    EXPECT_EQ(json::Write(SessionProfile{}), R"({"gender":null,"interested_in":null,"os":0,"user_id":0,)"
                                             R"("firstName":null,"Latitude":null,"ban":null})");
}

TEST(JsonModelTest, AMissingRequiredKeyFailsWithItsPath) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Paths join nested members with a dot and count list elements from 0, so the second History
    // entry is [1]. An empty object for Data counts as present, and the check moves on to its own
    // required key. The last row shows that the order of keys in the input plays no part.
    const Case cases[] = {
        {R"({})", R"(missing required key "ResultCode")"},
        {R"({"ResultCode":1,"Data":{},"Message":"m"})", R"(missing required key "Data.is_banned")"},
        {R"({"ResultCode":1,"Message":"m","Data":null,"History":[{"is_banned":true},{"reason":"x"}]})",
         R"(missing required key "History[1].is_banned")"},
        {R"({"History":[],"Data":null,"ResultCode":0})", R"(missing required key "Message")"},
    };
    for (const Case& c : cases) {
        const auto response = json::Read<WebRpcResponse>(c.text);
        ASSERT_FALSE(response.ok()) << c.text;
        EXPECT_EQ(response.error(), c.error) << c.text;
    }
    // The first missing key in declaration order is named.
    EXPECT_EQ(json::Read<WebRpcRequest>(R"({"Region":"eu"})").error(), R"(missing required key "AppId")");
    // With a list at the top there is no member name to begin with, so the path starts at the
    // index.
    EXPECT_EQ(json::Read<std::vector<ItemsRequest>>(R"([{"user_id":1},{"assets":"x"}])").error(),
              R"(missing required key "[1].user_id")");
}

// A required key must be there, but it may hold null when its member can
// be empty; a null where the member cannot be empty fails.
TEST(JsonModelTest, NullFillsOnlyMembersThatCanBeEmpty) {
    const auto token = json::Read<TokenResponse>(R"({"token":null,"status":"OK"})");
    ASSERT_TRUE(token.ok()) << token.error();
    EXPECT_EQ(token->Token, std::nullopt);
    EXPECT_EQ(token->Status, "OK");

    // The os key is absent and not required, so the member keeps its default. Giving it as null
    // would be an error, as a case below shows.
    const auto profile = json::Read<SessionProfile>(
        R"({"gender":null,"interested_in":null,"user_id":3,"Latitude":null,"ban":null,"extra":null})");
    ASSERT_TRUE(profile.ok()) << profile.error();
    EXPECT_EQ(profile->gender, std::nullopt);
    EXPECT_EQ(profile->interestedIn, std::nullopt);
    EXPECT_EQ(profile->Ban, std::nullopt);
    // A free-form member takes null as an ordinary JSON value, not as a missing one.
    EXPECT_TRUE(profile->Extra.is_null());

    struct Case {
        const char* text;
        const char* error;
    };
    // Emptiness is judged at each level: interested_in itself may be null because the list is
    // optional, but its elements are plain enumeration values and may not.
    const Case cases[] = {
        {R"({"user_id":null})", R"("user_id": expected an integer, got null)"},
        {R"({"user_id":1,"os":null})", R"("os": expected a string, got null)"},
        {R"({"user_id":1,"ban":{"is_banned":null}})", R"("ban.is_banned": expected a boolean, got null)"},
        {R"({"user_id":1,"interested_in":["male",null]})", R"("interested_in[1]": expected a string, got null)"},
    };
    for (const Case& c : cases) EXPECT_EQ(json::Read<SessionProfile>(c.text).error(), c.error) << c.text;
    // The name is a plain string here, so the null that an optional text would accept is refused.
    EXPECT_EQ(json::Read<Sealed>(R"({"name":null})").error(), R"("name": expected a string, got null)");
}

TEST(JsonModelTest, AnErrorsPlaceIsReadWithoutItsProblem) {
    struct Case {
        const char* text;
        const char* place;
    };
    // The place is the path alone, so a value such as "secret" never appears in it. Broken JSON, a
    // wrong kind at the top and a missing required key give an empty place, the last even though
    // its message quotes a key.
    const Case cases[] = {
        {R"({"user_id":"secret"})", "user_id"},
        {R"({"user_id":1,"ban":{"is_banned":7}})", "ban.is_banned"},
        {R"({"user_id":1,"interested_in":["male",null]})", "interested_in[1]"},
        {R"({"user_id": "secret)", ""},
        {"{}", ""},
        {"[]", ""},
    };
    for (const Case& c : cases) {
        const auto read = json::Read<SessionProfile>(c.text);
        ASSERT_FALSE(read.ok()) << c.text;
        EXPECT_EQ(json::ErrorPlace(read.error()), c.place) << read.error();
    }
}

TEST(JsonModelTest, UnknownKeysAreIgnored) {
    // The same key also occurs inside scopes and meta. Only the one at the top level may fill the
    // member, and the skipped values can have any shape.
    const auto token = json::Read<TokenResponse>(
        R"({"expires":3600,"token":"abc","scopes":["a",{"token":"inner"}],"meta":{"token":{"x":[]}}})");
    ASSERT_TRUE(token.ok()) << token.error();
    EXPECT_EQ(token->Token, "abc");
}

TEST(JsonModelTest, EnumerationsTravelAsTheirWireValues) {
    const auto profile = json::Read<SessionProfile>(R"({"user_id":1,"os":"iOS","gender":"non-binary"})");
    ASSERT_TRUE(profile.ok()) << profile.error();
    EXPECT_EQ(profile->os, DeviceOS::IOS);
    EXPECT_EQ(profile->gender, Gender::NON_BINARY);

    // The numbers that unnamed values are written as read back.
    const auto zero = json::Read<SessionProfile>(json::Write(SessionProfile{}));
    ASSERT_TRUE(zero.ok()) << zero.error();
    EXPECT_EQ(zero->os, DeviceOS{});

    struct Case {
        const char* text;
        const char* error;
    };
    // Whole numbers are accepted for an enumeration, but 1.5 is not one and is reported as the
    // wrong kind.
    const Case cases[] = {
        {R"({"user_id":1,"os":"ios"})", R"("os": unknown value "ios")"},  // letter case counts
        {R"({"user_id":1,"os":"IOS"})", R"("os": unknown value "IOS")"},  // the member name is not a wire value
        {R"({"user_id":1,"interested_in":["male","robot"]})", R"("interested_in[1]": unknown value "robot")"},
        {R"({"user_id":1,"gender":true})", R"("gender": expected a string, got true)"},
        {R"({"user_id":1,"gender":1.5})", R"("gender": expected a string, got 1.5)"},
    };
    for (const Case& c : cases) EXPECT_EQ(json::Read<SessionProfile>(c.text).error(), c.error) << c.text;
}

TEST(JsonModelTest, ADynamicMemberKeepsAnyJsonWithItsKeyOrder) {
    const auto profile =
        json::Read<SessionProfile>(R"({"user_id":1,"extra":{"zeta":{"b":2,"a":1},"alpha":[1.5,"t",{}]}})");
    ASSERT_TRUE(profile.ok()) << profile.error();
    EXPECT_EQ(profile->Extra["zeta"]["b"], 2);
    EXPECT_EQ(profile->Extra["alpha"][1], "t");
    // Sorted keys would put "alpha" before "zeta" and "a" before "b", so this exact text proves
    // that the order of the input is kept.
    EXPECT_EQ(json::Write(profile->Extra), R"({"zeta":{"b":2,"a":1},"alpha":[1.5,"t",{}]})");
}

TEST(JsonModelTest, TheReaderBuildsTypesThroughAccess) {
    // Each element is first built empty through the private constructor and then filled from the
    // table.
    const auto sealed = json::Read<std::vector<Sealed>>(R"([{"name":"a"},{"name":"b"}])");
    ASSERT_TRUE(sealed.ok()) << sealed.error();
    ASSERT_EQ(sealed->size(), 2u);
    EXPECT_EQ((*sealed)[1].name(), "b");
    EXPECT_EQ(json::Write(Sealed("c")), R"({"name":"c"})");
}

// Member-wise operations other than reading and writing walk the same table.
TEST(JsonModelTest, TheMemberTableCanBeWalked) {
    std::string required;
    // The comma fold visits the entries in table order and appends the wire name of each required
    // one, or nothing. History is not required, so the result is ResultCode, Message and Data run
    // together.
    std::apply([&](const auto&... member) { ((required += member.required ? member.wire : ""), ...); },
               json::Access::Members<WebRpcResponse>());
    EXPECT_EQ(required, "ResultCodeMessageData");
}

}  // namespace

namespace {

// The compact room form of a session user: absent texts, an absent list and
// false flags are left out, an empty text is written, the id always is.
struct CompactUser {
    // With no flag on this member, even an id of 0 is written.
    long long id = 0;
    std::optional<std::string> name;
    static constexpr auto members =
        std::tuple{json::Member("id", &CompactUser::id), json::Member("name", &CompactUser::name, json::OmitDefault)};
};

// User is the one member without a flag, so it is written even for a default player. The others
// vanish when empty or false, which makes a false createAvatar look the same as an absent one.
struct CompactPlayer {
    std::optional<std::string> partyId;
    std::optional<std::vector<long long>> friendsList;
    CompactUser user;
    std::optional<std::string> profilePhoto;
    bool createAvatar = false;
    static constexpr auto members =
        std::tuple{json::Member("partyId", &CompactPlayer::partyId, json::OmitDefault),
                   json::Member("friendsList", &CompactPlayer::friendsList, json::OmitDefault),
                   json::Member("user", &CompactPlayer::user),
                   json::Member("profilePhoto", &CompactPlayer::profilePhoto, json::OmitDefault),
                   json::Member("createAvatar", &CompactPlayer::createAvatar, json::OmitDefault)};
};

TEST(JsonModelTest, TheCompactSessionUserFormLeavesOutWhatIsAbsent) {
    CompactPlayer player;
    // An empty text is still a value and differs from the empty optional, so the key must appear
    // in the output.
    player.partyId = "";
    player.user = {42, "Ann"};
    const std::string text = json::Write(player);
    EXPECT_EQ(text, R"({"partyId":"","user":{"id":42,"name":"Ann"}})");

    auto back = json::Read<CompactPlayer>(text);
    ASSERT_TRUE(back.ok()) << back.error();
    // The empty text has to come back as present and empty. Read as an absent value, it would be
    // dropped from the second writing.
    EXPECT_EQ(back->partyId, std::optional<std::string>(""));
    EXPECT_FALSE(back->profilePhoto.has_value());
    EXPECT_EQ(back->user.id, 42);
    // Writing the result again must give the same text, which shows that the omitted members came
    // back at the defaults that omit them.
    EXPECT_EQ(json::Write(*back), text);
}

}  // namespace
