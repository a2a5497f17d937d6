/*
 * Checks the rules of Multimap, which keeps a list of values per key and enumerates keys in the
 * order they were first added. Adding a single key and value appends, while adding a pair or a
 * whole map refuses a key that is present. The lookups differ in how they report a missing key and
 * in what they do to the caller's list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Exceptions.h"
#include "platform/http/Request.h"
#include "rest/core/Multimap.h"

namespace {

using Com::Nortaq::ZDClient::Client::Multimap;
using ::testing::ElementsAre;
using ::testing::Pair;
using Texts = Multimap<std::string, std::string>;
using List = Texts::List;

TEST(MultimapTest, AbsentValuesAreIgnoredAndRepeatedKeysCollectInOrder) {
    Texts map;
    map.Add("skipped", std::optional<std::string>());
    // The cast makes this the null C string case; it is ignored and not turned into an empty text.
    map.Add("skipped", static_cast<const char*>(nullptr));
    map.Add("skipped", List{});
    map.Add("skipped", std::optional<List>());
    map.Add("tag", "red");
    map.Add("tag", std::optional<std::string>("green"));
    map.Add("tag", List{"blue", "white"});

    EXPECT_FALSE(map.ContainsKey("skipped"));
    // Count is the number of keys, so the four values under tag count once.
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_THAT(map["tag"], ElementsAre("red", "green", "blue", "white"));
}

TEST(MultimapTest, EnumeratesKeysInTheOrderTheyWereAdded) {
    Texts map;
    map.Add("zeta", "1");
    map.Add("alpha", "2");
    map.Add("mid", "3");
    map.Add("zeta", "4");
    // Removing a key gives up its place: alpha was second and comes last when added again. The
    // second value for zeta leaves zeta first.
    map.Remove("alpha");
    map.Add("alpha", "5");

    std::vector<std::pair<std::string, List>> seen(map.begin(), map.end());
    EXPECT_THAT(seen, ElementsAre(Pair("zeta", ElementsAre("1", "4")), Pair("mid", ElementsAre("3")),
                                  Pair("alpha", ElementsAre("5"))));
    EXPECT_THAT(map.Keys(), ElementsAre("zeta", "mid", "alpha"));
}

TEST(MultimapTest, AddingAMapWithAKeyAlreadyPresentFailsAndKeepsTheKeysBeforeIt) {
    Texts map;
    map.Add("b", "mine");
    // Taken in order, a is new and goes in, b is present and stops the call, and c is not reached.
    // What was added before the error stays.
    Texts other;
    other.Add("a", "1");
    other.Add("b", "2");
    other.Add("c", "3");

    try {
        map.Add(other);
        FAIL() << "expected an error";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Could not add values to Multimap.");
    }
    EXPECT_THAT(map.Keys(), ElementsAre("b", "a"));
    EXPECT_THAT(map["b"], ElementsAre("mine"));
    EXPECT_THAT(map["a"], ElementsAre("1"));

    // A pair for a present key is an error, where Add with a key and a value would have appended.
    EXPECT_THROW(map.Add(Texts::Pair{"a", {"x"}}), engine::InvalidOperationException);
    map.Add(Texts::Pair{"d", {"x", "y"}});
    EXPECT_THAT(map["d"], ElementsAre("x", "y"));
}

TEST(MultimapTest, TryRemoveHandsBackTheListAndMissingKeysFail) {
    Texts map;
    map.Add("id", List{"4", "5"});

    // The stale entry shows what a miss does to the output: TryRemove empties it, while
    // TryGetValue further down leaves it as it was.
    List removed{"stale"};
    EXPECT_FALSE(map.TryRemove("other", &removed));
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(map.TryRemove("id", &removed));
    EXPECT_THAT(removed, ElementsAre("4", "5"));
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_FALSE(map.Remove("id"));

    // Reading a missing key throws and does not insert an empty list, as std::map would.
    EXPECT_THROW(map["id"], std::out_of_range);
    List found{"stale"};
    EXPECT_FALSE(map.TryGetValue("id", &found));
    EXPECT_THAT(found, ElementsAre("stale"));

    // Set replaces the whole list, so the second call leaves 7 alone.
    map.Set("id", {"6"});
    map.Set("id", {"7"});
    EXPECT_THAT(map["id"], ElementsAre("7"));
}

TEST(MultimapTest, AComparerDecidesWhichKeysAreTheSame) {
    // The function answers whether two keys are the same; it is not a less-than ordering as
    // std::map takes.
    Texts headers([](const std::string& a, const std::string& b) { return http::SameHeaderName(a, b); });
    headers.Add("Set-Cookie", "a=1");
    headers.Add("set-cookie", "b=2");
    // TryAdd reports a present key by its result and leaves the list alone, so c=3 is missing
    // below.
    EXPECT_FALSE(headers.TryAdd("SET-COOKIE", {"c=3"}));

    EXPECT_EQ(headers.Count(), 1u);
    EXPECT_THAT(headers["SET-COOKIE"], ElementsAre("a=1", "b=2"));
}

}  // namespace
