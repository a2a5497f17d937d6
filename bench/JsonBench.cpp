// Reading and writing through the declared-model layer next to plain
// nlohmann::json on the same text: a session-user-like model of about 2 KB
// and a list of 1,000 small models. The goal is at most 1.3 times the plain
// library's time. The layer reads straight from the parser's events into
// the fields and writes straight from the fields, so it builds no document
// either way; the plain library parses into and dumps from its own document.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/Json.h"

namespace {

using Text = std::optional<std::string>;

// Filled by position in SampleSessionUser, city first. Both fields are Text, so swapping their
// declarations would still compile and write the city under "country".
struct Address {
    Text City;
    Text Country;
    // Pairs each JSON key with the field that holds its value; the keys are spelled out here, so
    // renaming a field leaves the text unchanged.
    static constexpr auto members =
        std::tuple{json::Member("city", &Address::City), json::Member("country", &Address::Country)};
};

// Also filled by position: id, name, path.
struct Game {
    std::int64_t Id = 0;
    Text Name;
    Text Path;
    static constexpr auto members = std::tuple{json::Member("id", &Game::Id, json::Required),
                                               json::Member("name", &Game::Name), json::Member("path", &Game::Path)};
};

// Several keys differ from their fields: Location is "address", Modules is "cardModules", Banned
// is "is_banned", and "ChatColor" keeps its capital. Text fields can tell unset from an empty
// string, which the plain bool fields cannot do for false.
struct User {
    std::int64_t Id = 0;
    Text Name;
    Text UserName;
    Text UserCode;
    Text Age;
    Text Distance;
    std::optional<Address> Location;
    std::optional<std::vector<std::string>> Photos;
    bool DirectMessageAvailable = false;
    std::optional<std::vector<std::string>> Modules;
    std::optional<std::vector<Game>> Games;
    bool IsPublicFigure = false;
    bool IsBorderOn = false;
    bool IsBadgeOn = false;
    bool IsSandbox = false;
    Text ChatColor;
    bool OnlyFriends = false;
    bool Banned = false;
    static constexpr auto members = std::tuple{json::Member("id", &User::Id, json::Required),
                                               json::Member("name", &User::Name, json::Required),
                                               json::Member("userName", &User::UserName),
                                               json::Member("userCode", &User::UserCode),
                                               json::Member("age", &User::Age),
                                               json::Member("distance", &User::Distance, json::OmitDefault),
                                               json::Member("address", &User::Location),
                                               json::Member("photos", &User::Photos),
                                               json::Member("direct_message_available", &User::DirectMessageAvailable),
                                               json::Member("cardModules", &User::Modules),
                                               json::Member("games", &User::Games),
                                               json::Member("isPublicFigure", &User::IsPublicFigure),
                                               json::Member("isBorderOn", &User::IsBorderOn),
                                               json::Member("isBadgeOn", &User::IsBadgeOn),
                                               json::Member("isSandbox", &User::IsSandbox),
                                               json::Member("ChatColor", &User::ChatColor),
                                               json::Member("onlyFriends", &User::OnlyFriends),
                                               json::Member("is_banned", &User::Banned)};
};

// The root of the session sample. It nests a User, which in turn holds an Address and a list of
// Game, so one read or write goes through the member tables of all four types.
struct SessionUser {
    Text PartyId;
    std::optional<std::vector<std::int64_t>> FriendsList;
    std::optional<User> Profile;
    Text ProfilePhoto;
    bool CreateAvatar = false;
    bool IsTestJson = false;
    static constexpr auto members =
        std::tuple{json::Member("partyId", &SessionUser::PartyId),
                   json::Member("friendsList", &SessionUser::FriendsList),
                   json::Member("user", &SessionUser::Profile, json::Required),
                   json::Member("profilePhoto", &SessionUser::ProfilePhoto, json::OmitDefault),
                   json::Member("createAvatar", &SessionUser::CreateAvatar),
                   json::Member("isTestJson", &SessionUser::IsTestJson, json::OmitDefault)};
};

// SampleItems fills this by position, so the field order must stay id, name, price, owned.
struct Item {
    std::int64_t ItemId = 0;
    Text Name;
    double Price = 0;
    bool Owned = false;
    static constexpr auto members =
        std::tuple{json::Member("item_id", &Item::ItemId, json::Required), json::Member("Name", &Item::Name),
                   json::Member("price", &Item::Price), json::Member("owned", &Item::Owned, json::OmitDefault)};
};

SessionUser SampleSessionUser() {
    SessionUser session;
    session.PartyId = "9007199254740993:9007199254740995";
    session.FriendsList.emplace();
    // Ids from 9007199254740000 up in steps of 7919. From i = 1 (9007199254747919) they lie above
    // 2^53 = 9007199254740992, where a double no longer holds each integer, so they must travel as
    // 64-bit integers.
    for (std::int64_t i = 0; i < 40; ++i) session.FriendsList->push_back(9007199254740000 + i * 7919);
    User user;
    // 2^53 + 1, the smallest positive integer a double cannot hold.
    user.Id = 9007199254740993;
    user.Name = "Zoë Example";
    user.UserName = "zoe.example";
    user.UserCode = "ZX-7741";
    user.Age = "29";
    user.Distance = "12 km";
    user.Location = Address{"Zürich", "Switzerland"};
    user.Photos.emplace();
    for (int i = 0; i < 6; ++i)
        user.Photos->push_back("https://cdn.example.com/photos/u/" + std::to_string(i) + ".jpg");
    user.DirectMessageAvailable = true;
    user.Modules = std::vector<std::string>{"about", "photos", "games", "music", "prompts"};
    // The optional starts empty; it needs a vector before the loop may push through it.
    user.Games.emplace();
    for (int i = 0; i < 12; ++i) {
        user.Games->push_back({i, "Game number " + std::to_string(i), "/games/library/g" + std::to_string(i)});
    }
    user.IsBorderOn = true;
    user.ChatColor = "#ff8800";
    session.Profile = user;
    session.ProfilePhoto = "https://cdn.example.com/photos/u/profile-large.jpg";
    return session;
}

std::vector<Item> SampleItems() {
    std::vector<Item> items;
    // For i = 3 this gives id 1000003, "item 3", price 0.75 and owned true. Quarters are exact in
    // binary, so the prices have short decimal forms.
    for (int i = 0; i < 1000; ++i) items.push_back({1000000 + i, "item " + std::to_string(i), i * 0.25, i % 3 == 0});
    return items;
}

const std::string& SessionText() {
    // Built on the first call and kept for the whole run. The model layer writes the text, so both
    // readers get the same bytes.
    static const std::string text = json::Write(SampleSessionUser());
    return text;
}

const std::string& ItemsText() {
    static const std::string text = json::Write(SampleItems());
    return text;
}

// Reads the text once untimed first. After SkipWithError the loop body does not run, so a failed
// read is reported as an error and not as a fast time.
template <typename T>
void ReadModel(benchmark::State& state, const std::string& text) {
    if (!json::Read<T>(text).ok()) state.SkipWithError("the sample text does not read");
    for (auto _ : state) {
        // The result is declared inside the loop, so freeing its strings and vectors is timed too,
        // as freeing the document is in ReadPlain.
        auto result = json::Read<T>(text);
        benchmark::DoNotOptimize(result);
    }
    // Total bytes over all iterations, from which the library reports throughput: 1,000 iterations
    // over 2,000 bytes count as 2,000,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Stops at the parsed document and copies nothing into a struct. Malformed text would make parse
// throw.
void ReadPlain(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        auto document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

template <typename T>
void WriteModel(benchmark::State& state, const T& value) {
    // Outlives the loop because each iteration's text is gone by the time the bytes are counted.
    // The value never changes, so the last size stands for all iterations.
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text = json::Write(value);
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void WritePlain(benchmark::State& state, const std::string& text) {
    // Parsed before the loop, so the timing covers dump alone.
    const auto document = nlohmann::json::parse(text);
    std::size_t size = 0;
    for (auto _ : state) {
        // Without an indent argument dump writes compact text. This json type sorts object keys,
        // so their order can differ from the input's.
        std::string out = document.dump();
        size = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

}  // namespace

int main(int argc, char** argv) {
    // Names end in "model" or "nlohmann" after a shared prefix, which marks the two results to
    // compare. The arguments are evaluated here, so the samples are built before timing starts,
    // and the library keeps its own copies, so the temporaries passed to WriteModel may go.
    benchmark::RegisterBenchmark("session_user/read/model", &ReadModel<SessionUser>, SessionText());
    benchmark::RegisterBenchmark("session_user/read/nlohmann", &ReadPlain, SessionText());
    // The model writer takes the filled struct, while its plain counterpart takes text and builds
    // its document from it.
    benchmark::RegisterBenchmark("session_user/write/model", &WriteModel<SessionUser>, SampleSessionUser());
    benchmark::RegisterBenchmark("session_user/write/nlohmann", &WritePlain, SessionText());
    benchmark::RegisterBenchmark("items_1000/read/model", &ReadModel<std::vector<Item>>, ItemsText());
    benchmark::RegisterBenchmark("items_1000/read/nlohmann", &ReadPlain, ItemsText());
    benchmark::RegisterBenchmark("items_1000/write/model", &WriteModel<std::vector<Item>>, SampleItems());
    benchmark::RegisterBenchmark("items_1000/write/nlohmann", &WritePlain, ItemsText());
    // Takes the library's own flags, such as the benchmark filter, out of argc and argv; it must
    // come before the run for them to apply.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
