/*
 * Checks the text side of the JSON code: layout, escaping, syntax errors and documents without a
 * declared type. A shelf holding a list of items and one free-form value is written in both
 * layouts, with nlohmann's output as the reference for larger documents. Bad input is covered both
 * ways: broken UTF-8 is repaired when written but refused when read. The rest fixes what a failed
 * result offers and which types may stand at the top level.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/Json.h"

namespace {

struct Item {
    int id = 0;
    std::vector<int> tags;
    std::optional<std::string> note;
    // The note is left out of the text when it is absent, so items of one list can have different
    // keys.
    static constexpr auto members = std::tuple{json::Member("id", &Item::id), json::Member("tags", &Item::tags),
                                               json::Member("note", &Item::note, json::OmitDefault)};
};

struct Shelf {
    std::string name;
    std::vector<Item> items;
    // Holds any JSON value as it is, so a document of unknown shape can sit inside a declared
    // type.
    json::Value meta;
    static constexpr auto members = std::tuple{json::Member("name", &Shelf::name), json::Member("items", &Shelf::items),
                                               json::Member("meta", &Shelf::meta)};
};

Shelf SampleShelf() {
    // The first item has an empty list and no note, the second has both filled. Together they
    // cover the omitted key and both forms of a list. The meta value is set to an empty object
    // because a default one would be null.
    return Shelf{"top", {{1, {}, std::nullopt}, {2, {3, 4}, "n"}}, json::Value::object()};
}

TEST(JsonTextTest, CompactAndIndentedLayouts) {
    EXPECT_EQ(json::Write(SampleShelf()),
              R"({"name":"top","items":[{"id":1,"tags":[]},{"id":2,"tags":[3,4],"note":"n"}],"meta":{}})");
    // Each level is indented by two spaces. Empty lists and objects stay on one line, as "tags" of
    // the first item and "meta" do.
    EXPECT_EQ(json::Write(SampleShelf(), json::Layout::Indented),
              "{\n"
              "  \"name\": \"top\",\n"
              "  \"items\": [\n"
              "    {\n"
              "      \"id\": 1,\n"
              "      \"tags\": []\n"
              "    },\n"
              "    {\n"
              "      \"id\": 2,\n"
              "      \"tags\": [\n"
              "        3,\n"
              "        4\n"
              "      ],\n"
              "      \"note\": \"n\"\n"
              "    }\n"
              "  ],\n"
              "  \"meta\": {}\n"
              "}");
}

// nlohmann's own writer as the reference for layout and escaping of a
// document, nested dynamic values included.
TEST(JsonTextTest, DocumentsAreWrittenAsNlohmannWritesThem) {
    // Holds the integers at both 64-bit limits, empty containers at several depths, a key with a
    // quote and a control character, each a place where two writers could differ.
    const json::Value document = json::Value::parse(
        R"({"b":[1,-2,3.25,true,null,{},[],[{}]],"a":{"q\"uote":"back\\slash\u0001\t\n","ü":"東京 🌴"},)"
        R"("n":18446744073709551615,"m":-9223372036854775808,"e":{"x":{"y":[]}}})");
    EXPECT_EQ(json::Write(document), document.dump());
    EXPECT_EQ(json::Write(document, json::Layout::Indented), document.dump(2));

    Shelf shelf = SampleShelf();
    shelf.meta = document;
    // A Shelf has no dump of its own, so its compact text is parsed into a dynamic value first.
    // The comparison works only because that value keeps the order of the keys.
    const json::Value whole = json::Value::parse(json::Write(shelf));
    EXPECT_EQ(json::Write(shelf, json::Layout::Indented), whole.dump(2));
}

TEST(JsonTextTest, TextIsEscapedOnlyWhereJsonRequires) {
    EXPECT_EQ(json::Write(std::string("a\"b\\c/d\x01\x1f\x7f\b\f\n\r\t")), R"("a\"b\\c/d\u0001\u001f)"
                                                                           "\x7f"
                                                                           R"(\b\f\n\r\t")");
    EXPECT_EQ(json::Write(std::string("Zoë 東京 🌴")), "\"Zoë 東京 🌴\"");
}

// A text holding bytes that are not UTF-8 is still written, with U+FFFD in
// place of each bad byte, so the output is always valid JSON.
TEST(JsonTextTest, BytesThatAreNotUtf8AreReplaced) {
    struct Case {
        std::string text;
        std::string written;
    };
    // U+FFFD, the replacement character, in UTF-8.
    const std::string bad = "\xEF\xBF\xBD";
    // The first text is split into two literals because the hex escape would otherwise take the
    // following b as another digit. A bad sequence gives one replacement for each of its bytes and
    // not one for the whole: the three bytes of the surrogate give three.
    const Case cases[] = {
        {"a\xFF"
         "b",
         "a" + bad + "b"},
        {"\x80", bad},                                                     // continuation byte without a lead
        {"\xC0\xAF", bad + bad},                                           // overlong form of '/'
        {"\xED\xA0\x80", bad + bad + bad},                                 // a surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},                       // beyond U+10FFFF
        {"x\xE6\x9D", "x" + bad + bad},                                    // cut short at the end
        {"\xF0\x9F\x8C\xB4\xE6\x9D\xB1", "\xF0\x9F\x8C\xB4\xE6\x9D\xB1"},  // valid four- and three-byte forms
    };
    for (const Case& c : cases) {
        const std::string written = json::Write(c.text);
        EXPECT_EQ(written, "\"" + c.written + "\"");
        EXPECT_TRUE(json::Read<json::Value>(written).ok()) << written;
    }
}

TEST(JsonTextTest, TextThatIsNotJsonGivesAMessage) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Columns count from 1 and point at the last byte read. The second text has 12 characters, so
    // the end of input is reported at column 13; in the third, the unexpected text "a" ends at
    // column 11.
    const Case cases[] = {
        {"",
         "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; expected "
         "'[', '{', or a literal"},
        {R"({"name":"a",)",
         "parse error at line 1, column 13: syntax error while parsing object key - unexpected "
         "end of input; expected string literal"},
        {R"({"name" "a"})",
         "parse error at line 1, column 11: syntax error while parsing object separator - "
         "unexpected string literal; expected ':'"},
        {R"({"meta":[1,]})",
         "parse error at line 1, column 12: syntax error while parsing value - unexpected ']'; "
         "expected '[', '{', or a literal"},
        {"{} x",
         "parse error at line 1, column 4: syntax error while parsing value - invalid literal; last read: "
         "'{} x'; expected end of input"},
        {"{\"name\":\"\xFF\"}",
         "parse error at line 1, column 10: syntax error while parsing value - invalid "
         "string: ill-formed UTF-8 byte; last read: '\"\xFF'"},
    };
    for (const Case& c : cases) {
        const auto shelf = json::Read<Shelf>(c.text);
        ASSERT_FALSE(shelf.ok()) << c.text;
        EXPECT_EQ(shelf.error(), c.error) << c.text;
        // The syntax message does not depend on the type asked for: a declared type and a dynamic
        // value report the same words.
        EXPECT_EQ(json::Read<json::Value>(c.text).error(), c.error) << c.text;
    }
    // The top level must be of the kind asked for.
    EXPECT_EQ(json::Read<Shelf>("[]").error(), "expected an object, got an array");
    EXPECT_EQ(json::Read<std::vector<Item>>(R"({"id":1})").error(), "expected an array, got an object");
}

TEST(JsonTextTest, AFailedResultHasNoValue) {
    auto shelf = json::Read<Shelf>("nope");
    EXPECT_FALSE(shelf);
    // Asking a failed result for its value throws instead of giving an empty Shelf. A successful
    // result has an empty error, as the next check shows.
    EXPECT_THROW((void)shelf.value(), std::logic_error);
    EXPECT_TRUE(json::Read<Shelf>("{}").error().empty());
}

TEST(JsonTextTest, ADocumentIsReadByKeyAndWrittenBackInItsOwnOrder) {
    const std::string text = R"({"zone":"eu","limits":{"max":12,"min":-1},"spaces":["globalSpace","city"],"on":true})";
    const auto document = json::Read<json::Value>(text);
    ASSERT_TRUE(document.ok()) << document.error();
    // The document is const here, and nlohmann's const lookup by key requires the key to exist. A
    // key that may be missing is therefore asked for with contains, or with value and a fallback.
    EXPECT_EQ((*document)["limits"]["max"], 12);
    EXPECT_EQ(document->value("zone", ""), "eu");
    EXPECT_FALSE(document->contains("missing"));
    // The keys are not in alphabetical order, so a document that sorted them would put "limits"
    // first and fail here.
    EXPECT_EQ(json::Write(*document), text);
}

// Other top-level shapes: a list of texts where null stands for none.
TEST(JsonTextTest, AnyMappedTypeCanBeTheWholeDocument) {
    using Spaces = std::optional<std::vector<std::string>>;
    EXPECT_EQ(*json::Read<Spaces>(R"(["globalSpace", "citySpace_LosAngeles"])"),
              (std::vector<std::string>{"globalSpace", "citySpace_LosAngeles"}));
    EXPECT_EQ(*json::Read<Spaces>("null"), std::nullopt);
    // With no member above it, the place is the list position alone.
    EXPECT_EQ(json::Read<Spaces>(R"(["a", 1])").error(), R"("[1]": expected a string, got 1)");
}

}  // namespace
