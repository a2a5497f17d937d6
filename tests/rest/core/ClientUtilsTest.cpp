/*
 * Pins the text that ClientUtils produces for request parameters, headers, file names, streams,
 * URLs and Base64, mostly by comparing one call with one literal result. The parameter tests build
 * on each other: single values first, then lists, numbers and dates, and last the expansion of a
 * value into named query entries. Dates are the one input whose text also depends on a
 * configuration, either passed in or the process-wide one, which is why the tests run on the
 * engine fixture. Several tests walk a table of input and expected text, so a new edge case is
 * usually one more row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Exceptions.h"
#include "platform/json/Enum.h"
#include "rest/core/ClientUtils.h"
#include "rest/core/Configuration.h"
#include "support/EngineFixture.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using namespace Com::Nortaq::ZDClient::Client;
using ::testing::ElementsAre;
using ::testing::Pair;

// A local enum used to show how enum parameters are written. Its wire table follows directly.
enum class TokenType { RTC = 1, RTM = 2 };
// Each row holds the enumerator, a lower-case text and an upper-case text. The expectations below
// ask for "RTC" and "RTM", so parameters take the third column, not the second.
constexpr auto WireValues(TokenType) {
    return std::to_array<json::EnumValue<TokenType>>({{TokenType::RTC, "rtc", "RTC"}, {TokenType::RTM, "rtm", "RTM"}});
}

// The shared instant, 10:00 UTC on 1 May 2024. The expected date texts in several tests are
// derived from it, so changing it means changing them too.
const DateTime kMorning = DateTime{sys_days{2024y / May / 1}} + 10h;

// Copies the multimap into a plain vector of pairs so that ElementsAre and Pair can match it.
// Iteration order is kept, so the expectations check the order of the names as well as their
// values.
std::vector<std::pair<std::string, std::vector<std::string>>> Entries(const Multimap<std::string, std::string>& map) {
    return {map.begin(), map.end()};
}

// Date parameters read the process-wide configuration, so each test starts
// from a fresh one.
class ClientUtilsTest : public testsupport::EngineTest {};

TEST_F(ClientUtilsTest, ParameterTextsOfPlainValues) {
    EXPECT_EQ(ClientUtils::ParameterToString(true), "true");
    EXPECT_EQ(ClientUtils::ParameterToString(false), "false");
    EXPECT_EQ(ClientUtils::ParameterToString(std::vector<int>{1, 2, 3}), "1,2,3");
    // An absent optional and a null pointer both become empty text rather than an error or a word
    // such as "null".
    EXPECT_EQ(ClientUtils::ParameterToString(std::optional<int>()), "");
    EXPECT_EQ(ClientUtils::ParameterToString(nullptr), "");
    EXPECT_EQ(ClientUtils::ParameterToString(std::optional<std::string>("a b")), "a b");
    EXPECT_EQ(ClientUtils::ParameterToString(std::string("x,y")), "x,y");
    EXPECT_EQ(ClientUtils::ParameterToString(TokenType::RTC), "RTC");
    EXPECT_EQ(ClientUtils::ParameterToString(std::optional<TokenType>(TokenType::RTM)), "RTM");
    // This is 2^53 + 1, which a double cannot hold. A conversion by way of double would end in 992
    // instead of 993.
    EXPECT_EQ(ClientUtils::ParameterToString(std::int64_t{9007199254740993}), "9007199254740993");
    EXPECT_EQ(ClientUtils::ParameterToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(ClientUtils::ParameterToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST_F(ClientUtilsTest, ListItemsAreJoinedByTheirOwnTexts) {
    // Items are neither quoted nor dropped when empty, so the empty last item leaves a trailing
    // comma. The absent item in "1,,3" below behaves the same way.
    EXPECT_EQ(ClientUtils::ParameterToString(std::vector<std::string>{"a", "b c", ""}), "a,b c,");
    EXPECT_EQ(ClientUtils::ParameterToString(std::vector<TokenType>{TokenType::RTM, TokenType::RTC}), "RTM,RTC");
    EXPECT_EQ(ClientUtils::ParameterToString(std::vector<std::optional<int>>{1, std::nullopt, 3}), "1,,3");
    EXPECT_EQ(ClientUtils::ParameterToString(std::vector<double>{0.5, -2}), "0.5,-2");
    // Items take their own texts rather than the parameter rule.
    EXPECT_EQ(ClientUtils::ParameterToString(std::vector<bool>{true, false}), "True,False");
    // Inside a list a date does not use the configured format; compare the ISO text that the same
    // instant gives as a single value in the date test.
    EXPECT_EQ(ClientUtils::ParameterToString(std::vector<DateTime>{kMorning}), "05/01/2024 10:00:00");
}

TEST_F(ClientUtilsTest, NumbersUseTheShortestRoundTripInvariantForm) {
    // The rows bracket the switch to exponent form: 0.0001 and 1e14 are still written out, while
    // 0.000015 and 1e15 are not. Exponents carry a sign and at least two digits, and negative zero
    // keeps its sign.
    const std::pair<double, const char*> cases[] = {
        {0.5, "0.5"},
        {-2.0, "-2"},
        {0.0, "0"},
        {-0.0, "-0"},
        {0.1, "0.1"},
        {1234.5, "1234.5"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.0001, "0.0001"},
        {0.000015, "1.5E-05"},
        {1e14, "100000000000000"},
        {123456789012.25, "123456789012.25"},
        {1e15, "1E+15"},
        {1.2345678901234567e300, "1.2345678901234567E+300"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(ClientUtils::ParameterToString(value), expected);
    }
    // A float must be formatted as a float. Widened to double first, 0.1f would print as
    // 0.10000000149011612.
    EXPECT_EQ(ClientUtils::ParameterToString(0.1f), "0.1");
    EXPECT_EQ(ClientUtils::ParameterToString(16777216.0f), "16777216");
}

TEST_F(ClientUtilsTest, DatesFollowTheConfigurationOrTheGlobalDefault) {
    EXPECT_EQ(ClientUtils::ParameterToString(kMorning), "2024-05-01T10:00:00.0000000Z");
    EXPECT_EQ(ClientUtils::ParameterToString(std::optional<DateTime>(kMorning)), "2024-05-01T10:00:00.0000000Z");
    // The first member is the UTC instant and the second the offset, so 10:00 UTC is shown as
    // 12:00 with +02:00.
    EXPECT_EQ(ClientUtils::ParameterToString(DateTimeOffset{kMorning, 2h}), "2024-05-01T12:00:00.0000000+02:00");

    Configuration configuration;
    configuration.SetDateTimeFormat("yyyy-MM-dd");
    EXPECT_EQ(ClientUtils::ParameterToString(kMorning, &configuration), "2024-05-01");

    auto global = std::make_shared<GlobalConfiguration>();
    global->SetDateTimeFormat("u");
    // From here on, calls without a configuration use the new global format. The default-format
    // expectations above therefore have to run before this line.
    GlobalConfiguration::SetInstance(global);
    EXPECT_EQ(ClientUtils::ParameterToString(kMorning), "2024-05-01 10:00:00Z");
}

TEST_F(ClientUtilsTest, ParameterToMultiMapExpandsByFormat) {
    const std::vector<int> ids{4, 5};
    // std::map sorts by key, so "a" comes before "b" in the results although "b" is written first.
    const std::map<std::string, std::string> filter{{"b", "2"}, {"a", "1"}};
    const std::map<std::string, bool> flags{{"on", true}};

    EXPECT_THAT(Entries(ClientUtils::ParameterToMultiMap("", "ids", ids)),
                ElementsAre(Pair("ids", ElementsAre("4,5"))));
    EXPECT_THAT(Entries(ClientUtils::ParameterToMultiMap("csv", "ids", ids)),
                ElementsAre(Pair("ids", ElementsAre("4,5"))));
    EXPECT_THAT(Entries(ClientUtils::ParameterToMultiMap("multi", "ids", ids)),
                ElementsAre(Pair("ids", ElementsAre("4", "5"))));
    // With "multi" each item goes through the parameter rule and gives "true", unlike the
    // comma-joined list, where the same item gives "True".
    EXPECT_THAT(Entries(ClientUtils::ParameterToMultiMap("multi", "on", std::vector<bool>{true, false})),
                ElementsAre(Pair("on", ElementsAre("true", "false"))));
    EXPECT_THAT(Entries(ClientUtils::ParameterToMultiMap("deepObject", "filter", filter)),
                ElementsAre(Pair("filter[a]", ElementsAre("1")), Pair("filter[b]", ElementsAre("2"))));
    // Without a format, each map entry becomes a parameter under its own key and the name "filter"
    // does not appear.
    EXPECT_THAT(Entries(ClientUtils::ParameterToMultiMap("", "filter", filter)),
                ElementsAre(Pair("a", ElementsAre("1")), Pair("b", ElementsAre("2"))));
    // "multi" treats a map as a list of entries, so one entry becomes a single bracketed text of
    // key and value.
    EXPECT_THAT(Entries(ClientUtils::ParameterToMultiMap("multi", "flags", flags)),
                ElementsAre(Pair("flags", ElementsAre("[on, True]"))));
    EXPECT_THAT(Entries(ClientUtils::ParameterToMultiMap("multi", "type", TokenType::RTC)),
                ElementsAre(Pair("type", ElementsAre("RTC"))));
    EXPECT_THAT(Entries(ClientUtils::ParameterToMultiMap("", "after", kMorning)),
                ElementsAre(Pair("after", ElementsAre("2024-05-01T10:00:00.0000000Z"))));
    // An absent value still yields the name with one empty text; the entry is not left out.
    EXPECT_THAT(Entries(ClientUtils::ParameterToMultiMap("", "next", std::optional<int>())),
                ElementsAre(Pair("next", ElementsAre(""))));
}

TEST_F(ClientUtilsTest, SelectsTheHeaderValues) {
    using Texts = std::vector<std::string>;
    // If the list holds application/json in any letter case, the result is the lower-case literal
    // alone, not the caller's spelling. Otherwise the whole list is joined with commas.
    EXPECT_EQ(ClientUtils::SelectHeaderAccept({"text/plain", "APPLICATION/JSON"}), "application/json");
    EXPECT_EQ(ClientUtils::SelectHeaderAccept({"text/plain", "text/html"}), "text/plain,text/html");
    EXPECT_EQ(ClientUtils::SelectHeaderAccept({"application/vnd.item+json"}), "application/vnd.item+json");
    EXPECT_EQ(ClientUtils::SelectHeaderAccept(Texts{}), std::nullopt);

    EXPECT_EQ(ClientUtils::SelectHeaderContentType({"text/plain", "application/vnd.item+json"}),
              "application/vnd.item+json");
    // The first JSON type in the list wins and is returned with its parameters; "a/b+json" comes
    // too late. With no JSON type the first entry is taken.
    EXPECT_EQ(ClientUtils::SelectHeaderContentType({"text/plain", "application/json; charset=utf-8", "a/b+json"}),
              "application/json; charset=utf-8");
    EXPECT_EQ(ClientUtils::SelectHeaderContentType({"text/plain", "text/html"}), "text/plain");
    EXPECT_EQ(ClientUtils::SelectHeaderContentType(Texts{}), std::nullopt);
}

TEST_F(ClientUtilsTest, RecognisesJsonMediaTypes) {
    // Blanks may follow the subtype only when a semicolon or the end comes next, and a leading
    // blank is refused. A "+json" suffix needs a type and a non-empty name before it and must end
    // the subtype.
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {"application/json", true},
        {"APPLICATION/Json", true},
        {"application/json ; charset=utf-8", true},
        {"application/json;charset=utf-8", true},
        {"application/json\t; q=1", true},
        {"application/json ", true},
        {"application/vnd.item+json", true},
        {"text/x+json", true},
        {"application/problem+JSON; charset=utf-8", true},
        {"application/json-patch+json", true},
        {std::nullopt, false},
        {"", false},
        {" \t ", false},
        {"text/json", false},
        {"application/jsonp", false},
        {"application/json-seq", false},
        {"application/json charset", false},
        {"application/+json", false},
        {"/x+json", false},
        {"application/x+json+xml", false},
        {"application/x y+json", false},
        {" application/json", false},
    };
    for (const auto& [mime, expected] : cases) {
        EXPECT_EQ(ClientUtils::IsJsonMime(mime), expected) << "media type \"" << mime.value_or("(absent)") << "\"";
    }
}

TEST_F(ClientUtilsTest, SanitizeFilenameKeepsWhatFollowsTheLastSeparator) {
    // Slash and backslash both count as separators on every platform, whichever comes last. A name
    // ending in a separator therefore gives empty text.
    EXPECT_EQ(ClientUtils::SanitizeFilename("C:\\upload/dir\\photo.png"), "photo.png");
    EXPECT_EQ(ClientUtils::SanitizeFilename("/tmp/a\\b/c.txt"), "c.txt");
    EXPECT_EQ(ClientUtils::SanitizeFilename("plain.txt"), "plain.txt");
    EXPECT_EQ(ClientUtils::SanitizeFilename("folder/"), "");
}

TEST_F(ClientUtilsTest, ReadAsBytesReadsFromThePositionOn) {
    MemoryStream stream(std::string("hello"));
    // Position 2 in "hello" leaves "llo". The first read moves the stream to its end, so the
    // second one finds nothing.
    stream.SetPosition(2);

    EXPECT_THAT(ClientUtils::ReadAsBytes(stream), ElementsAre('l', 'l', 'o'));
    EXPECT_TRUE(ClientUtils::ReadAsBytes(stream).empty());
}

TEST_F(ClientUtilsTest, UrlEncodeEscapesAllButTheUnreservedCharacters) {
    EXPECT_EQ(ClientUtils::UrlEncode("AZaz09-._~"), "AZaz09-._~");
    // Escaping works on UTF-8 bytes: the two bytes C3 A9 of one character become %C3%A9. A blank
    // becomes %20, not a plus sign.
    EXPECT_EQ(ClientUtils::UrlEncode("a b&c=d/e?f#g%+\xC3\xA9"), "a%20b%26c%3Dd%2Fe%3Ff%23g%25%2B%C3%A9");
    EXPECT_EQ(ClientUtils::UrlEncode(std::string()), "");

    std::string longText;
    std::string longEscaped;
    // Builds 40,000 input characters and 80,000 expected ones, enough to show that long text is
    // neither cut nor altered at some inner boundary.
    for (int i = 0; i < 20000; ++i) {
        longText += "a ";
        longEscaped += "a%20";
    }
    EXPECT_EQ(ClientUtils::UrlEncode(longText), longEscaped);

    try {
        // Absent input is an error naming the parameter, whereas empty input above simply gives
        // empty text.
        ClientUtils::UrlEncode(std::nullopt);
        FAIL() << "expected an error";
    } catch (const engine::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "input");
    }
}

TEST_F(ClientUtilsTest, Base64EncodesTheBytesWithPadding) {
    // Lengths of one, two and three bytes cover both paddings and none. FB EF BE splits into four
    // groups of value 62, hence "++++". The last row passes its length because a plain literal
    // would stop at the first null byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {"\xC3\xA9", "w6k="},
        {"\xFB\xEF\xBE", "++++"},
        {"\xFF\xFF\xFF\xFF", "/////w=="},
        {std::string("\0\0", 2), "AAA="},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ClientUtils::Base64Encode(text), expected) << "for " << expected;
    }
}

}  // namespace
