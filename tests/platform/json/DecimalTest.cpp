/*
 * Pins down json::Decimal, a number of at most 96 bits with up to 28 digits after the point. The
 * first tests parse text directly and check writing, refusal, equality, hashing and the zero test.
 * The later ones carry decimals through json::Read and json::Write as members of a struct, where
 * the scale must survive and errors must name the member.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "platform/json/Json.h"

namespace {

using json::Decimal;

// A text that fails to parse is recorded as a failure without stopping the test, and the caller
// goes on with a default decimal, which is zero.
Decimal Exact(const std::string& text) {
    std::optional<Decimal> value = Decimal::Parse(text);
    if (!value) ADD_FAILURE() << text << " did not parse";
    return value.value_or(Decimal());
}

TEST(JsonDecimalTest, WritesEveryDigitOfItsScaleAndAPointAlways) {
    struct Case {
        const char* text;
        const char* written;
    };
    // The scale is the count of digits after the point less the exponent: "2.50e-3" has 2 + 3 = 5,
    // giving 0.00250. For "1.5e2" it would be 1 - 2 = -1, so the digits are padded to 150 at scale
    // 0, and the writer adds ".0". A zero takes a huge exponent without overflowing.
    const Case cases[] = {
        {"0", "0.0"},
        {"52", "52.0"},
        {"52.50", "52.50"},
        {"-0.125", "-0.125"},
        {"0.000", "0.000"},
        {"-0", "0.0"},  // a zero has no sign
        {"-0.00", "0.00"},
        {"1.5e2", "150.0"},
        {"15E-1", "1.5"},
        {"1e+3", "1000.0"},
        {"2.50e-3", "0.00250"},
        {"0e500", "0.0"},
        {"79228162514264337593543950335", "79228162514264337593543950335.0"},  // 2^96 - 1
        {"-7.9228162514264337593543950335", "-7.9228162514264337593543950335"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},  // scale 28
        {"18446744073709551616", "18446744073709551616.0"},                    // 2^64: a carry into the top part
        {"4294967296.25", "4294967296.25"},
    };
    for (const Case& c : cases) EXPECT_EQ(Exact(c.text).ToString(), c.written) << c.text;
}

TEST(JsonDecimalTest, RefusesTextThatIsNoNumberOrDoesNotFit) {
    // The first rows are well-formed numbers outside the range, the later ones break the JSON
    // number grammar. "8e28" has a single digit but exceeds 2^96 - 1, which is about 7.92e28.
    // "0e-29" is refused for its scale even though its value is zero.
    const char* const cases[] = {
        "79228162514264337593543950336",    // 2^96
        "792281625142643375935439503350",   // more digits than 96 bits
        "7.9228162514264337593543950336",   // 2^96 at scale 28
        "0.00000000000000000000000000001",  // scale 29
        "1.00000000000000000000000000000",  // scale 29, though the value would fit
        "1e-29",
        "0e-29",
        "1e40",
        "8e28",
        "1e99999999999",
        "",
        "-",
        "01",
        "-01",
        "1.",
        ".5",
        "+1",
        "1e",
        "1e+",
        "0x10",
        "1 ",
        "1,5",
        "NaN",
    };
    for (const char* text : cases) EXPECT_FALSE(Decimal::Parse(text)) << text;
}

TEST(JsonDecimalTest, EqualsAndHashesByValueWhateverTheScale) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // Trailing zeros must not matter, but equal digits at different scales must: "1.5" and "15"
    // share the digits 15 and still differ.
    const Case cases[] = {
        {"1.5", "1.50", true},
        {"0", "0.000", true},
        {"-0.0", "0", true},
        {"150", "1.5e2", true},
        {"100", "100.0000", true},
        {"18446744073709551616", "18446744073709551616.000", true},
        {"1.5", "-1.5", false},
        {"1.5", "15", false},
        {"0.1", "0.01", false},
        {"79228162514264337593543950335", "79228162514264337593543950334", false},
        {"18446744073709551616", "0", false},  // differs only above 64 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const Decimal a = Exact(c.a);
        const Decimal b = Exact(c.b);
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(b == a, c.equal);
        // Equal values must hash alike or hashed containers would miss them. Unequal ones may
        // collide, so nothing is asked of their hashes.
        if (c.equal) {
            EXPECT_EQ(std::hash<Decimal>{}(a), std::hash<Decimal>{}(b));
        }
    }
    std::unordered_set<Decimal> seen{Exact("52.50")};
    // The lookup uses scale 1 against a stored scale of 2, so it succeeds only if hash and
    // equality both ignore the scale.
    EXPECT_TRUE(seen.contains(Exact("52.5")));
    EXPECT_FALSE(seen.contains(Exact("-52.5")));
}

TEST(JsonDecimalTest, ZeroAtAnyScaleIsTheDefault) {
    for (const char* text : {"0", "0.000", "-0.0", "0e3"}) EXPECT_TRUE(Exact(text).IsZero()) << text;
    // These sit where a careless zero test would slip: the smallest step at scale 28, a negative
    // value, and 2^64, whose low 64 bits are all zero.
    for (const char* text : {"0.0000000000000000000000000001", "-1", "18446744073709551616"})
        EXPECT_FALSE(Exact(text).IsZero()) << text;
    EXPECT_TRUE(Decimal().IsZero());
}

// Covers a decimal as a required member, a plain one, a nullable one and a list element. Only
// latitude and track are left out when at their default.
struct Position {
    Decimal latitude;
    Decimal longitude;
    std::optional<Decimal> altitude;
    std::vector<Decimal> track;
    static constexpr auto members =
        std::tuple{json::Member("latitude", &Position::latitude, json::Required, json::OmitDefault),
                   json::Member("longitude", &Position::longitude), json::Member("altitude", &Position::altitude),
                   json::Member("track", &Position::track, json::OmitDefault)};
};

// Read from the number's text as written, so digits a double would lose
// (and integers beyond 64 bits) arrive intact and are written back as read.
TEST(JsonDecimalTest, AMemberIsReadFromAnyJsonNumberAndWrittenAsItsDigits) {
    struct Case {
        const char* text;
        const char* written;
    };
    // An absent altitude is written as null because it lacks the omit flag, while an empty track
    // disappears. In the last row both coordinates are 0.000: latitude is dropped, since a zero of
    // any scale counts as the default, and longitude keeps its three digits.
    const Case cases[] = {
        {R"({"latitude":52.50,"longitude":-0.125,"altitude":null})",
         R"({"latitude":52.50,"longitude":-0.125,"altitude":null})"},
        {R"({"latitude":7,"longitude":-9223372036854775808})",
         R"({"latitude":7.0,"longitude":-9223372036854775808.0,"altitude":null})"},
        {R"({"latitude":18446744073709551615,"longitude":79228162514264337593543950335})",
         R"({"latitude":18446744073709551615.0,"longitude":79228162514264337593543950335.0,"altitude":null})"},
        {R"({"latitude":0.30000000000000000000000001,"longitude":1E2,"altitude":2.5e-1})",
         R"({"latitude":0.30000000000000000000000001,"longitude":100.0,"altitude":0.25})"},
        {R"({"latitude":0.000,"longitude":0.000,"track":[1,2.50,3e0]})",
         R"({"longitude":0.000,"altitude":null,"track":[1.0,2.50,3.0]})"},
    };
    for (const Case& c : cases) {
        const auto position = json::Read<Position>(c.text);
        ASSERT_TRUE(position.ok()) << c.text << ": " << position.error();
        EXPECT_EQ(json::Write(*position), c.written) << c.text;
    }
}

TEST(JsonDecimalTest, ANumberBeyondItsRangeOrAnotherKindFailsTheWholeRead) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The message quotes the path of the member, with list positions counted from 0, and then the
    // number as it was written, so 1e40 is not expanded. Null fails for latitude because a plain
    // decimal has no empty state, unlike altitude.
    const Case cases[] = {
        {R"({"latitude":79228162514264337593543950336,"longitude":1})",
         R"("latitude": 79228162514264337593543950336 is out of range for a decimal)"
         R"( (96 bits, at most 28 digits after the point))"},
        {R"({"latitude":1,"longitude":0.00000000000000000000000000001})",
         R"("longitude": 0.00000000000000000000000000001 is out of range for a decimal)"
         R"( (96 bits, at most 28 digits after the point))"},
        {R"({"latitude":1e40,"longitude":1})",
         R"("latitude": 1e40 is out of range for a decimal (96 bits, at most 28 digits after the point))"},
        {R"({"latitude":1,"longitude":1,"track":[1,1e-30]})",
         R"("track[1]": 1e-30 is out of range for a decimal (96 bits, at most 28 digits after the point))"},
        {R"({"latitude":"52.5","longitude":1})", R"("latitude": expected a number, got a string)"},
        {R"({"latitude":null,"longitude":1})", R"("latitude": expected a number, got null)"},
        {R"({"latitude":true,"longitude":1})", R"("latitude": expected a number, got true)"},
        {R"({"longitude":1})", R"(missing required key "latitude")"},
    };
    for (const Case& c : cases) {
        const auto position = json::Read<Position>(c.text);
        // Stops the test here, because the error text below is only meaningful after a failed
        // read.
        ASSERT_FALSE(position.ok()) << c.text;
        EXPECT_EQ(position.error(), c.error) << c.text;
    }
}

}  // namespace
