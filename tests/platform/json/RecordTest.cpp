/*
 * Checks the mapping between JSON objects and records that list their members with json::Field. A
 * filled player is written, compared with its full text and read back, which takes it through
 * nested records, lists and optional texts. Other tests write empty records and read partial,
 * unknown or escaped input to fix what a field holds afterwards. The last one checks that an error
 * names the path to the value that caused it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/Json.h"

namespace {

// Records shaped like the host's session user: nested records, lists of
// records, texts and numbers, a 64-bit id.
struct Address {
    std::string city;
    std::string country;
    bool operator==(const Address&) const = default;
    // Pairs each key with the member it fills. The order here is the order of the keys in the
    // written text, so moving an entry changes the output.
    static constexpr auto fields =
        std::tuple{json::Field("city", &Address::city), json::Field("country", &Address::country)};
};

struct Game {
    int id = 0;
    std::string name;
    std::string path;
    // Needed by the equality of the records above it: Profile compares its list of games element
    // by element, and Player compares its Profile.
    bool operator==(const Game&) const = default;
    static constexpr auto fields =
        std::tuple{json::Field("id", &Game::id), json::Field("name", &Game::name), json::Field("path", &Game::path)};
};

struct Profile {
    // Wide enough for ids above 2^53, which a double cannot hold exactly.
    std::int64_t id = 0;
    std::string name;
    std::optional<std::string> userName;
    Address address;
    std::vector<std::string> photos;
    bool direct_message_available = false;
    std::vector<Game> games;
    double rating = 0;
    bool operator==(const Profile&) const = default;
    static constexpr auto fields =
        std::tuple{json::Field("id", &Profile::id),
                   json::Field("name", &Profile::name),
                   json::Field("userName", &Profile::userName),
                   json::Field("address", &Profile::address),
                   json::Field("photos", &Profile::photos),
                   json::Field("direct_message_available", &Profile::direct_message_available),
                   json::Field("games", &Profile::games),
                   json::Field("rating", &Profile::rating)};
};

struct Player {
    std::optional<std::string> partyId;
    std::vector<std::int64_t> friendsList;
    Profile user;
    std::string profilePhoto;
    bool createAvatar = false;
    bool operator==(const Player&) const = default;
    static constexpr auto fields =
        std::tuple{json::Field("partyId", &Player::partyId), json::Field("friendsList", &Player::friendsList),
                   json::Field("user", &Player::user), json::Field("profilePhoto", &Player::profilePhoto),
                   json::Field("createAvatar", &Player::createAvatar)};
};

// One optional of each shape: text, record, list and number. It is only written, never compared,
// so it has no equality.
struct Absent {
    std::optional<std::string> text;
    std::optional<Address> address;
    std::optional<std::vector<int>> numbers;
    std::optional<int> count;
    static constexpr auto fields =
        std::tuple{json::Field("text", &Absent::text), json::Field("address", &Absent::address),
                   json::Field("numbers", &Absent::numbers), json::Field("count", &Absent::count)};
};

// The defaults differ from what an empty value of the type would be, so a test can tell a kept
// default from a cleared field. For example, levels starts as {1, 2}, and partyId starts as an
// empty text rather than as absent.
struct Params {
    std::string debugMode = "release";
    std::string versionNumber;
    std::optional<std::string> partyId = "";
    std::vector<int> levels = {1, 2};
    static constexpr auto fields =
        std::tuple{json::Field("debugMode", &Params::debugMode), json::Field("versionNumber", &Params::versionNumber),
                   json::Field("partyId", &Params::partyId), json::Field("levels", &Params::levels)};
};

// Gives every field, nested ones included, a value other than its default. A field that is lost in
// writing or reading therefore shows up in the comparison.
Player SamplePlayer() {
    Player player;
    player.partyId = "42:77";
    player.friendsList = {7, 9007199254740993};
    player.user.id = 9007199254740993;  // 2^53 + 1: not representable as a double
    player.user.name = "Zoë 東京 🌴";
    player.user.userName = "zoe";
    player.user.address = {"Zürich", "CH"};
    player.user.photos = {"a.jpg", "b.jpg"};
    player.user.direct_message_available = true;
    // The quotes and backslashes in these texts have to be escaped when written and restored when
    // read.
    player.user.games = {{1, "Volley \"beach\"", "/g/1"}, {2, "Chess", "C:\\games\\2"}};
    player.user.rating = 4.5;
    player.profilePhoto = "https://cdn/p.jpg";
    player.createAvatar = true;
    return player;
}

TEST(JsonRecordTest, WritesEveryFieldInDeclarationOrderAndReadsItBack) {
    const Player player = SamplePlayer();
    const std::string text = json::Write(player);
    // Slashes and non-ASCII letters stand unescaped, while each quote and backslash gains a
    // backslash. The raw strings show the text exactly as written.
    EXPECT_EQ(text,
              R"({"partyId":"42:77","friendsList":[7,9007199254740993],"user":{"id":9007199254740993,)"
              R"("name":"Zoë 東京 🌴","userName":"zoe","address":{"city":"Zürich","country":"CH"},)"
              R"("photos":["a.jpg","b.jpg"],"direct_message_available":true,"games":[)"
              R"({"id":1,"name":"Volley \"beach\"","path":"/g/1"},{"id":2,"name":"Chess","path":"C:\\games\\2"}],)"
              R"("rating":4.5},"profilePhoto":"https://cdn/p.jpg","createAvatar":true})");

    const auto back = json::Read<Player>(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, player);
    // An id that went through a double would be 9007199254740992 here.
    EXPECT_EQ(back->user.id, 9007199254740993);
}

// Nothing is ever written as null: an absent text is "", and an absent
// record or list of a field is written as its empty form.
TEST(JsonRecordTest, WritesAbsentValuesAsTheirEmptyFormNeverNull) {
    // An absent record is written with all of its own keys, each at its empty value, and not as
    // {}.
    EXPECT_EQ(json::Write(Absent{}), R"({"text":"","address":{"city":"","country":""},"numbers":[],"count":0})");
    // The double is written as 0.0 while the integer id is 0, so the kind of a member stays
    // visible in the text.
    EXPECT_EQ(json::Write(Player{}),
              R"({"partyId":"","friendsList":[],"user":{"id":0,"name":"","userName":"","address":{"city":"",)"
              R"("country":""},"photos":[],"direct_message_available":false,"games":[],"rating":0.0},)"
              R"("profilePhoto":"","createAvatar":false})");
}

// Missing keys and nulls leave the field as the record's constructor made
// it; keys the record lacks are skipped with everything below them.
TEST(JsonRecordTest, ReadingKeepsDefaultsForMissingOrNullKeysAndSkipsUnknownOnes) {
    // The keys under "extra" carry names that Params also has. "beta" must not reach the outer
    // debugMode, and the number given for versionNumber must not raise an error, because nothing
    // below an unknown key is matched to a field.
    const auto params = json::Read<Params>(
        R"({ "extra": {"debugMode": "beta", "deep": [[{"versionNumber": 1}]]}, "versionNumber":"1.0.1",)"
        R"( "partyId": null, "more": [1, {"a": null}], "levels": null })");
    ASSERT_TRUE(params.ok()) << params.error();
    EXPECT_EQ(params->debugMode, "release");
    EXPECT_EQ(params->versionNumber, "1.0.1");
    // The null keeps the empty text set by the initializer; it does not make the optional absent.
    EXPECT_EQ(params->partyId, "");
    EXPECT_EQ(params->levels, (std::vector<int>{1, 2}));

    // A list that is there replaces the default list rather than adding to it.
    const auto levels = json::Read<Params>(R"({"levels":[3]})");
    ASSERT_TRUE(levels.ok()) << levels.error();
    EXPECT_EQ(levels->levels, (std::vector<int>{3}));

    // Field names are matched exactly: another letter case is another key.
    const auto cased = json::Read<Params>(R"({"DebugMode":"debug","debugmode":"beta"})");
    ASSERT_TRUE(cased.ok()) << cased.error();
    EXPECT_EQ(cased->debugMode, "release");
}

TEST(JsonRecordTest, NestedRecordsAndListsAreFilledFromPartialText) {
    // The second game is an empty object. It still adds an element to the list, with each field at
    // its default.
    const auto player = json::Read<Player>(
        R"({"user":{"id":5,"games":[{"name":"Go"},{}],"address":{"country":"NZ"}},"friendsList":[3]})");
    ASSERT_TRUE(player.ok()) << player.error();
    // Player gives partyId no initializer, so a missing key leaves it absent, unlike the partyId
    // of Params.
    EXPECT_EQ(player->partyId, std::nullopt);
    EXPECT_EQ(player->friendsList, (std::vector<std::int64_t>{3}));
    EXPECT_EQ(player->user.id, 5);
    // A record read from part of its keys keeps the defaults of the others: city stays empty while
    // country is set.
    EXPECT_EQ(player->user.address, (Address{"", "NZ"}));
    EXPECT_EQ(player->user.games, (std::vector<Game>{{0, "Go", ""}, {}}));
}

// Escapes in the text are decoded (surrogate pairs included); writing sends
// UTF-8 as it is and escapes only what JSON requires.
TEST(JsonRecordTest, UnicodeTextSurvivesBothWays) {
    // The raw string hands the escapes to the parser undecoded. The pair d83c and df34 combines to
    // 0x10000 + (0x3c << 10) + 0x334 = 0x1F334, the palm tree.
    const auto address = json::Read<Address>(R"({"city":"Z\u00fcrich \ud83c\udf34","country":"\u6771\u4eac\n"})");
    ASSERT_TRUE(address.ok()) << address.error();
    EXPECT_EQ(address->city, "Zürich 🌴");
    EXPECT_EQ(address->country, "東京\n");
    // The letters go out as UTF-8 although they came in as escapes. Only the line break is escaped
    // again, so the text differs from the input while the value is the same.
    EXPECT_EQ(json::Write(*address), R"({"city":"Zürich 🌴","country":"東京\n"})");
}

TEST(JsonRecordTest, AValueOfTheWrongKindFailsWithItsPlace) {
    // The first game is valid and the second has a text for its id. List positions count from 0,
    // so the place is games[1], joined to the names around it with dots.
    const auto player = json::Read<Player>(R"({"user":{"games":[{"id":1},{"id":"2"}]}})");
    ASSERT_FALSE(player.ok());
    EXPECT_EQ(player.error(), R"("user.games[1].id": expected an integer, got a string)");
}

}  // namespace
