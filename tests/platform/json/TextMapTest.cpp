/*
 * Checks json::TextMap, a map from text to text that keeps its keys in the order they were added.
 * It is read from objects, refused when a value is not a text, changed in memory and written back.
 * The Addresses record puts it inside a declared type, once as an optional and once as a plain
 * member, to show when an empty or absent map is written.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/Json.h"

namespace {

using json::TextMap;

// A map as a member of a declared type, both left out and written.
struct Addresses {
    std::optional<TextMap> urls;
    TextMap aliases;
    // The two options differ in what they write: urls appears even when absent, as null, while
    // aliases disappears when it is empty.
    static constexpr auto members = std::tuple{json::Member("urls", &Addresses::urls, json::Required),
                                               json::Member("aliases", &Addresses::aliases, json::OmitDefault)};
};

TEST(TextMapJson, ReadsAnObjectOfTextsInTheOrderOfItsKeys) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<TextMap::Entry> want;
    };
    const std::vector<Case> cases = {
        {"no keys", "{}", {}},
        {"keys in the order written, not sorted", R"({"b":"2","a":"1","c":""})", {{"b", "2"}, {"a", "1"}, {"c", ""}}},
        {"a repeated key keeps its first place and its last text",
         R"({"a":"1","b":"2","a":"3"})",
         {{"a", "3"}, {"b", "2"}}},
        {"escapes are read", R"({"k\u00e9y":"a\"b\\c"})", {{"k\xc3\xa9y", "a\"b\\c"}}},
    };
    for (const Case& c : cases) {
        json::Result<TextMap> read = json::Read<TextMap>(c.text);
        ASSERT_TRUE(read) << c.name << ": " << read.error();
        // Compares the entries as a list, so their order and number count as well as their
        // contents.
        EXPECT_EQ(std::vector<TextMap::Entry>(read->begin(), read->end()), c.want) << c.name;
    }
}

TEST(TextMapJson, AnyValueButATextMakesTheWholeTextUnreadable) {
    struct Case {
        std::string text;
        std::string error;
    };
    // One bad value fails the read even when the entries before it are fine, as "a" is in the
    // first row. A null is refused too and does not become an empty text. When the top level
    // itself is wrong there is no key to name, so the message has no place in front.
    const std::vector<Case> cases = {
        {R"({"a":"x","b":5})", R"("b": expected a string, got 5)"},
        {R"({"a":null})", R"("a": expected a string, got null)"},
        {R"({"a":{"b":"c"}})", R"("a": expected a string, got an object)"},
        {R"({"a":["x"]})", R"("a": expected a string, got an array)"},
        {R"(["a","b"])", "expected an object, got an array"},
        {"null", "expected an object, got null"},
        {R"("a")", "expected an object, got a string"},
    };
    for (const Case& c : cases) {
        json::Result<TextMap> read = json::Read<TextMap>(c.text);
        EXPECT_FALSE(read) << c.text;
        EXPECT_EQ(read.error(), c.error) << c.text;
    }
    // Inside a declared type the place names the member and the key.
    EXPECT_EQ(json::Read<Addresses>(R"({"urls":{"a":"x","b":true}})").error(),
              R"("urls.b": expected a string, got true)");
}

TEST(TextMapJson, WritesItsEntriesInOrderAndReadsBackTheSame) {
    TextMap map{{"z", "last?"}, {"a", "first"}};
    // Indexing with a new key appends it, and indexing with a known key changes its text where it
    // stands. So "m" goes last, "z" stays first, and the size is 3.
    map["m"] = "middle";
    map["z"] = "changed";
    EXPECT_EQ(map.size(), 3u);
    ASSERT_TRUE(map.Find("m"));
    EXPECT_EQ(*map.Find("m"), "middle");
    EXPECT_FALSE(map.Find("q"));

    const std::string text = json::Write(map);
    EXPECT_EQ(text, R"({"z":"changed","a":"first","m":"middle"})");
    json::Result<TextMap> back = json::Read<TextMap>(text);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, map);
    // Order counts in equality.
    EXPECT_NE(*back, (TextMap{{"a", "first"}, {"z", "changed"}, {"m", "middle"}}));

    EXPECT_EQ(json::Write(TextMap()), "{}");
    EXPECT_EQ(json::Write(map, json::Layout::Indented),
              "{\n  \"z\": \"changed\",\n  \"a\": \"first\",\n  \"m\": \"middle\"\n}");
    // An empty map is a default: left out where the member says so; an
    // absent one is null.
    EXPECT_EQ(json::Write(Addresses{std::nullopt, TextMap()}), R"({"urls":null})");
    // An optional that holds an empty map is written as {}, which keeps it distinct from an absent
    // one.
    EXPECT_EQ(json::Write(Addresses{TextMap(), TextMap{{"a", "b"}}}), R"({"urls":{},"aliases":{"a":"b"}})");
}

TEST(TextMapJson, ANullMapMemberReadsAsAbsent) {
    // The null is accepted because urls is optional; a null for the whole of a plain TextMap is an
    // error.
    json::Result<Addresses> read = json::Read<Addresses>(R"({"urls":null,"aliases":{"x":"1"}})");
    ASSERT_TRUE(read) << read.error();
    EXPECT_FALSE(read->urls);
    EXPECT_EQ(read->aliases, (TextMap{{"x", "1"}}));
}

}  // namespace
