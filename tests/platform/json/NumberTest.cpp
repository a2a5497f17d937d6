/*
 * Checks how JSON numbers and booleans move between text and C++ members of a fixed width. One
 * record with a member of each numeric kind is read from short texts: first texts that must fail
 * with an exact message, then texts that must arrive without loss. The same record is written and
 * read back at the limits of its types. Last, single doubles are written on their own and held
 * against both a table of spellings and nlohmann's output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include "platform/json/Json.h"

namespace {

// Each member starts at zero and the defaulted equality compares all of them, so a case lists only
// what its text sets. With {.count = 3} expected, a stray value in ratio would still fail the
// comparison.
struct Numbers {
    int count = 0;
    std::int64_t id = 0;
    std::uint8_t level = 0;
    std::uint64_t big = 0;
    double ratio = 0;
    float scale = 0;
    bool flag = false;
    bool operator==(const Numbers&) const = default;
    static constexpr auto members =
        std::tuple{json::Member("count", &Numbers::count), json::Member("id", &Numbers::id),
                   json::Member("level", &Numbers::level), json::Member("big", &Numbers::big),
                   json::Member("ratio", &Numbers::ratio), json::Member("scale", &Numbers::scale),
                   json::Member("flag", &Numbers::flag)};
};

// Numbers are never guessed at: a fraction, a quoted number or a value the
// member cannot hold fails instead of being truncated or converted.
TEST(JsonNumberTest, NumbersOfTheWrongShapeFailWithAMessage) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The range rows sit one step past a limit: 2147483648 is 2^31, one more than an int holds.
    // 3e10 is a whole number, so it passes as an integer and fails on range, quoted as it was
    // spelled. 1e39 would fit a double but lies above the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"count":3.7})", R"("count": expected an integer, got 3.7)"},
        {R"({"count":-0.5})", R"("count": expected an integer, got -0.5)"},
        {R"({"count":"42"})", R"("count": expected an integer, got a string)"},
        {R"({"count":true})", R"("count": expected an integer, got true)"},
        {R"({"count":2147483648})", R"("count": 2147483648 is out of range (-2147483648 to 2147483647))"},
        {R"({"count":-2147483649})", R"("count": -2147483649 is out of range (-2147483648 to 2147483647))"},
        {R"({"count":3e10})", R"("count": 3e10 is out of range (-2147483648 to 2147483647))"},
        {R"({"level":256})", R"("level": 256 is out of range (0 to 255))"},
        {R"({"level":-1})", R"("level": -1 is out of range (0 to 255))"},
        {R"({"id":9223372036854775808})",
         R"("id": 9223372036854775808 is out of range (-9223372036854775808 to 9223372036854775807))"},
        {R"({"big":-1})", R"("big": -1 is out of range (0 to 18446744073709551615))"},
        {R"({"big":18446744073709551616})",
         R"("big": 18446744073709551616 is out of range (0 to 18446744073709551615))"},
        {R"({"ratio":"0.5"})", R"("ratio": expected a number, got a string)"},
        {R"({"ratio":[0.5]})", R"("ratio": expected a number, got an array)"},
        {R"({"scale":1e39})", R"("scale": 1e39 is out of range for a 32-bit float)"},
        {R"({"flag":1})", R"("flag": expected a boolean, got 1)"},
        {R"({"flag":"true"})", R"("flag": expected a boolean, got a string)"},
        {R"({"flag":{}})", R"("flag": expected a boolean, got an object)"},
    };
    for (const Case& c : cases) {
        const auto numbers = json::Read<Numbers>(c.text);
        ASSERT_FALSE(numbers.ok()) << c.text;
        EXPECT_EQ(numbers.error(), c.error) << c.text;
    }
}

TEST(JsonNumberTest, NumbersThatFitAreReadExactly) {
    struct Case {
        const char* text;
        Numbers expected;
    };
    // Whether a number counts as whole depends on its value and not its spelling, so 3.0, 1e3 and
    // 2E0 are accepted for integers. 2^53 + 1 would come back as 9007199254740992 if it passed
    // through a double on the way.
    const Case cases[] = {
        {R"({"count":-2147483648,"level":255})", {.count = std::numeric_limits<int>::min(), .level = 255}},
        {R"({"count":3.0,"id":1e3,"level":2E0})", {.count = 3, .id = 1000, .level = 2}},  // whole numbers
        {R"({"id":9007199254740993})", {.id = 9007199254740993}},                         // 2^53 + 1
        {R"({"id":-9223372036854775808})", {.id = std::numeric_limits<std::int64_t>::min()}},
        {R"({"big":18446744073709551615})", {.big = std::numeric_limits<std::uint64_t>::max()}},
        {R"({"ratio":7,"scale":-2})", {.ratio = 7.0, .scale = -2.0f}},
        {R"({"ratio":0.1,"scale":0.25})", {.ratio = 0.1, .scale = 0.25f}},
        {R"({"ratio":-1.7976931348623157e308})", {.ratio = -1.7976931348623157e308}},
        {R"({"flag":true})", {.flag = true}},
    };
    for (const Case& c : cases) {
        const auto numbers = json::Read<Numbers>(c.text);
        // Must stop the test on failure, because the next line dereferences the result and a
        // failed one has no value.
        ASSERT_TRUE(numbers.ok()) << c.text << ": " << numbers.error();
        EXPECT_EQ(*numbers, c.expected) << c.text;
    }
}

TEST(JsonNumberTest, WrittenNumbersReadBackAsTheSameValue) {
    // The values are given by position, so they follow the declaration order of the members. 0.1 +
    // 0.2 needs 17 significant digits to be told from 0.3.
    const Numbers numbers{std::numeric_limits<int>::min(),
                          9007199254740993,
                          255,
                          std::numeric_limits<std::uint64_t>::max(),
                          0.1 + 0.2,
                          1.0f / 3.0f,
                          true};
    const std::string text = json::Write(numbers);
    // The float is written with the digits of the double it widens to: 1.0f / 3.0f gives
    // 0.3333333432674408, where 0.33333334 would be enough for a float.
    EXPECT_EQ(text, R"({"count":-2147483648,"id":9007199254740993,"level":255,"big":18446744073709551615,)"
                    R"("ratio":0.30000000000000004,"scale":0.3333333432674408,"flag":true})");
    const auto back = json::Read<Numbers>(text);
    ASSERT_TRUE(back.ok()) << back.error();
    // Exact equality, with no tolerance: the digits written have to lead back to the very same
    // double and float.
    EXPECT_EQ(*back, numbers);
}

// A double keeps a fraction part when whole and switches to an exponent only
// for large or small magnitudes, as nlohmann writes it; JSON has no NaN or
// infinity, so those are written as null.
TEST(JsonNumberTest, DoublesAreWrittenInTheirShortestExactForm) {
    struct Case {
        double value;
        const char* text;
    };
    // The rows lie on both sides of the switch to an exponent: 0.001 is plain and 1e-5 is not, a
    // whole number of 15 digits is plain and 1e16 is not. An exponent has at least two digits, as
    // in 1e-05. Negative zero keeps its sign, and 5e-324 is the smallest double above zero.
    const Case cases[] = {
        {0.0, "0.0"},           {-0.0, "-0.0"},     {3.0, "3.0"},
        {100000.0, "100000.0"}, {1e16, "1e+16"},    {123456789012345.0, "123456789012345.0"},
        {0.001, "0.001"},       {1e-5, "1e-05"},    {1.5e-7, "1.5e-07"},
        {-2.5, "-2.5"},         {5e-324, "5e-324"}, {std::numeric_limits<double>::quiet_NaN(), "null"},
        {INFINITY, "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json::Write(c.value), c.text) << c.value;
        // Finite values are also compared with the library's dump, so the table, the writer and
        // the library must all agree.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(json::Write(c.value), json::Value(c.value).dump()) << c.value;
        }
    }
}

}  // namespace
