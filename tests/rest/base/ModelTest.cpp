#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Exceptions.h"
#include "rest/base/TokenResponse.h"
#include "rest/base/ZDGenericResponse.h"
#include "rest/base/ZDItemsResponse.h"
#include "rest/base/ZDSetItemsRequest.h"
#include "rest/base/ZDWebRPCResponse.h"
#include "rest/base/ZDWebRpcRequest.h"

namespace {

using namespace Com::Nortaq::ZDClient::Model;

TEST(ModelJson, WritesMembersByTheirFlags) {
    struct Case {
        const char* name;
        std::string written;
        std::string want;
    };
    const std::vector<Case> cases = {
        {"generic, both absent", json::Write(ZDGenericResponse()), R"({"status":null,"error":null})"},
        {"token only", json::Write(TokenResponse("t")), R"({"token":"t","error":null})"},
        {"items request with id 0", json::Write(ZDSetItemsRequest(0, "{}")), R"({"assets":"{}"})"},
        {"items request without assets", json::Write(ZDSetItemsRequest(7)), R"({"user_id":7})"},
        {"web rpc request", json::Write(ZDWebRpcRequest("app", "1.0", "eu", "42")),
         R"({"AppId":"app","AppVersion":"1.0","Region":"eu","UserId":"42"})"},
        {"web rpc reply", json::Write(ZDWebRPCResponse(1, "OK", ZDBanStatus(0, false))),
         R"({"ResultCode":1,"Message":"OK","Data":{"is_banned":false}})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.written, c.want) << c.name;
}

TEST(ModelJson, WritesEveryPascalCaseKeyOfTheWebRpcRequestEvenWhenAbsent) {
    ZDWebRpcRequest request("app", "1.0", "eu", "42");
    request.Region.reset();
    request.UserId.reset();

    EXPECT_EQ(json::Write(request), R"({"AppId":"app","AppVersion":"1.0","Region":null,"UserId":null})");
}

TEST(ModelJson, ReadsRequiredKeysAndIgnoresUnknownOnes) {
    json::Result<TokenResponse> token = json::Read<TokenResponse>(R"({"token":"abc","extra":[1,{"a":2}]})");
    ASSERT_TRUE(token) << token.error();
    EXPECT_EQ(token->Token, "abc");
    EXPECT_FALSE(token->Status);

    json::Result<TokenResponse> nullToken = json::Read<TokenResponse>(R"({"token":null,"error":"expired"})");
    ASSERT_TRUE(nullToken) << nullToken.error();
    EXPECT_FALSE(nullToken->Token);
    EXPECT_EQ(nullToken->Error, "expired");

    EXPECT_FALSE(json::Read<TokenResponse>(R"({"status":"OK"})"));
    EXPECT_FALSE(json::Read<ZDItemsResponse>(R"({"assets":"{}"})"));
    EXPECT_FALSE(json::Read<ZDWebRPCResponse>(R"({"ResultCode":0,"Message":"OK"})"));

    json::Result<ZDWebRPCResponse> reply =
        json::Read<ZDWebRPCResponse>(R"({"ResultCode":3,"Message":"OK","Data":{"user_id":5,"is_banned":true}})");
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_EQ(reply->Data, ZDBanStatus(5, true));
}

TEST(ModelJson, ToJsonIsTheSameObjectIndented) {
    EXPECT_EQ(ZDItemsResponse(7, "{}").ToJson(), "{\n  \"user_id\": 7,\n  \"assets\": \"{}\"\n}");
}

TEST(ModelConstructor, RefusesTheFirstAbsentRequiredMember) {
    struct Case {
        std::function<void()> make;
        std::string parameter;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[] { TokenResponse(std::nullopt, "OK"); }, "token",
         "token is a required property for TokenResponse and cannot be null"},
        {[] { ZDItemsResponse(1, std::nullopt); }, "assets",
         "assets is a required property for ZDItemsResponse and cannot be null"},
        {[] { ZDWebRpcRequest(std::nullopt, std::nullopt, std::nullopt, std::nullopt); }, "appId",
         "appId is a required property for ZDWebRpcRequest and cannot be null"},
        {[] { ZDWebRpcRequest("a", "1", std::nullopt, std::nullopt); }, "region",
         "region is a required property for ZDWebRpcRequest and cannot be null"},
        {[] { ZDWebRPCResponse(0, std::nullopt, std::nullopt); }, "message",
         "message is a required property for ZDWebRPCResponse and cannot be null"},
        {[] { ZDWebRPCResponse(0, "OK", std::nullopt); }, "data",
         "data is a required property for ZDWebRPCResponse and cannot be null"},
    };
    for (const Case& c : cases) {
        try {
            c.make();
            ADD_FAILURE() << "made without " << c.parameter;
        } catch (const engine::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), c.parameter);
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    EXPECT_NO_THROW(ZDGenericResponse(std::nullopt, std::nullopt));
    EXPECT_NO_THROW(ZDSetItemsRequest(0, std::nullopt));
}

TEST(ModelText, PrintsOneLinePerMemberInOrder) {
    EXPECT_EQ(ZDGenericResponse("OK", std::nullopt).ToString(),
              "class ZDGenericResponse {\n  Status: OK\n  Error: \n}\n");
    EXPECT_EQ(ZDWebRPCResponse(-2, "Hi", ZDBanStatus(5, true)).ToString(),
              "class ZDWebRPCResponse {\n  ResultCode: -2\n  Message: Hi\n  Data: class ZDBanStatus {\n"
              "  UserId: 5\n  IsBanned: True\n}\n\n}\n");
}

int Hash(std::uint32_t h) {
    return static_cast<int>(h);
}

TEST(ModelEquality, ComparesMemberByMemberAndHashesAlike) {
    ZDItemsResponse a(7, "{\"hat\":1}");
    ZDItemsResponse b(7, std::string("{\"hat\":1}"));
    ZDItemsResponse noAssets(7, "x");
    noAssets.Assets.reset();

    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a.Equals(noAssets));
    EXPECT_FALSE(noAssets.Equals(a));
    EXPECT_FALSE(a.Equals(ZDItemsResponse(8, "{\"hat\":1}")));

    // The untyped comparison never matches another model type.
    ZDSetItemsRequest sameMembers(7, "{\"hat\":1}");
    EXPECT_FALSE(a.Equals(static_cast<const IModel*>(&sameMembers)));
    EXPECT_TRUE(a.Equals(static_cast<const IModel*>(&b)));
    EXPECT_FALSE(a.Equals(static_cast<const IModel*>(nullptr)));
}

TEST(ModelEquality, HashesByTheRuleOf41And59) {
    using detail::MemberHash;
    const std::optional<std::string> ok = "OK";
    const std::optional<std::string> oops = "oops";

    EXPECT_EQ(ZDGenericResponse().GetHashCode(), 41);
    EXPECT_EQ(ZDGenericResponse(std::nullopt, oops).GetHashCode(), Hash(41u * 59u + MemberHash(oops)));
    EXPECT_EQ(ZDGenericResponse(ok, oops).GetHashCode(), Hash((41u * 59u + MemberHash(ok)) * 59u + MemberHash(oops)));
    // The id always counts, the text only when present.
    ZDItemsResponse items(9, "x");
    items.Assets.reset();
    EXPECT_EQ(items.GetHashCode(), Hash(41u * 59u + MemberHash(std::int64_t{9})));
}

// A model whose constructor order differs from its JSON order, as models
// with an enumeration member have.
enum class Mood { HAPPY = 1, SAD = 2 };
constexpr auto WireValues(Mood) {
    return std::to_array<json::EnumValue<Mood>>({{Mood::HAPPY, "happy", "HAPPY"}, {Mood::SAD, "sad", "SAD"}});
}

class MoodReport : public ModelBase<MoodReport> {
public:
    explicit MoodReport(std::int64_t userId = 0, std::optional<Mood> mood = std::nullopt, double score = 0)
        : UserId(userId), Feeling(mood), Score(score) {}

    std::int64_t UserId = 0;
    std::optional<Mood> Feeling;
    double Score = 0;

    static constexpr auto members =
        std::tuple{Member("Feeling", "mood", &MoodReport::Feeling, json::OmitDefault),
                   Member("UserId", "user_id", &MoodReport::UserId), Member("Score", "score", &MoodReport::Score)};
    static constexpr std::array<std::size_t, 3> schema{1, 0, 2};
};

TEST(ModelOrder, WritesInTableOrderButPrintsAndHashesInSchemaOrder) {
    MoodReport report(4, Mood::SAD, 1.5);

    EXPECT_EQ(json::Write(report), R"({"mood":"sad","user_id":4,"score":1.5})");
    EXPECT_EQ(report.ToString(), "class MoodReport {\n  UserId: 4\n  Feeling: SAD\n  Score: 1.5\n}\n");
    // An absent optional enumeration still counts, as 0.
    MoodReport calm(4, std::nullopt, 0);
    using detail::MemberHash;
    EXPECT_EQ(calm.GetHashCode(), Hash(((41u * 59u + MemberHash(std::int64_t{4})) * 59u) * 59u + MemberHash(0.0)));
}

TEST(ModelEquality, TreatsTwoNotANumbersAsEqual) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(MoodReport(1, Mood::HAPPY, nan).Equals(MoodReport(1, Mood::HAPPY, nan)));
    EXPECT_EQ(MoodReport(1, Mood::HAPPY, nan).GetHashCode(), MoodReport(1, Mood::HAPPY, -nan).GetHashCode());
}

}  // namespace
