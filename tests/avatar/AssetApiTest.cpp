/*
 * Drives the asset client over real loopback HTTP and checks how it fetches a user's record,
 * reconciles it with the outfit and inventory in the preferences, and uploads the result. Each
 * test scripts the service (stored records, canned answers, expired tokens, held requests), lets
 * the engine run for a while, and then reads request paths, headers, stored text, preferences and
 * log. Tokens have to be registered with the service before the client sends them. Most tests
 * build the client themselves, while the last fixture starts the whole world and goes through the
 * host's messages and the login. Texts are compared character by character, so key order and
 * number format matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ApiBaseUrlManager.h"
#include "app/TokenManager.h"
#include "avatar/AssetApi.h"
#include "avatar/AssetServiceConfig.h"
#include "avatar/AvatarConfig.h"
#include "avatar/InventoryConfig.h"
#include "avatar/Spine_Player_Controller.h"
#include "debug/AssetApiDebugTool.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "player/Player_Controller_Mobile.h"
#include "services/LocalServices.h"
#include "support/EngineFixture.h"
#include "support/HostedWorldTest.h"
#include "support/LoopbackServer.h"
#include "support/TestAccess.h"

namespace {

using ::testing::ElementsAre;
using testsupport::AssetApiAccess;

// The same id is the last segment of kFetchPath and appears in the login message and in an
// expected log text, so these change together.
constexpr std::int64_t kUser = 42;
constexpr const char* kToken = "firebase-ann-1";
constexpr const char* kNewToken = "firebase-ann-2";
constexpr const char* kFetchPath = "/asset-api/zd-assets/getUserAssets/42";
constexpr const char* kUploadPath = "/asset-api/zd-assets/setUserAssets";

// The two outfits differ in skins and colours, so comparing texts tells which side won. Both
// contain Tops, so a win shows as replacement rather than as a merge of categories.
const char* const kServiceOutfit =
    R"({"_skinCategories":["Tops","Hair"],"_skinIds":["Tops/Tee Retro","Hair/Long"],"avatarConfigTextAsset":null,)"
    R"("playerSettingsDictionary":{"Name":"#4A90E2FF"},"colorSerializables":[{"r":141,"g":85,"b":36}],"fullSkin":null})";
const char* const kLocalOutfit =
    R"({"_skinCategories":["Tops","Shoes"],"_skinIds":["Tops/Hoodie Green","Shoes/Sneakers White"],)"
    R"("avatarConfigTextAsset":null,"playerSettingsDictionary":{"Name":"#FFD700FF"},)"
    R"("colorSerializables":[{"r":224,"g":172,"b":105}],"fullSkin":null})";
const char* const kServiceInventory = R"({"_categorizedItems":{"Tops":["Tops/Tee Retro"]}})";
const char* const kLocalInventory = R"({"_categorizedItems":{"Shoes":["Shoes/Sneakers White"]}})";
// The expected union lists the service's category first and the local one after it. The comparison
// is on text, so the same items in another order would fail.
const char* const kUnitedInventory =
    R"({"_categorizedItems":{"Tops":["Tops/Tee Retro"],"Shoes":["Shoes/Sneakers White"]}})";

// An outfit text in the form the client writes it.
std::string Outfit(const char* text) {
    // Parsing and writing again gives the client's own spelling, which is what the preferences and
    // the record are compared with. Neither dereference is checked, so the text has to be a valid
    // outfit and not null.
    return (*AvatarConfig::FromJson(text))->ToJson();
}

// Joins two finished JSON texts without parsing them, so a missing half is passed as the word
// null: Record("null", "null") gives {"_AvatarConfig":null,"_InventoryConfig":null}. Key order and
// the lack of spaces have to match what the client uploads.
std::string Record(const std::string& outfit, const std::string& inventory) {
    return R"({"_AvatarConfig":)" + outfit + R"(,"_InventoryConfig":)" + inventory + "}";
}

// Matches the whole path, not a prefix, and returns copies. The result is a snapshot: call again
// after running the engine further.
std::vector<testsupport::ReceivedRequest> RequestsTo(const testsupport::LoopbackServer& server,
                                                     const std::string& path) {
    std::vector<testsupport::ReceivedRequest> found;
    for (const auto& request : server.Received())
        if (request.path == path) found.push_back(request);
    return found;
}

// The "Authorization" header of each request to the path, in order.
std::vector<std::string> HeadersOf(const testsupport::LoopbackServer& server, const std::string& path) {
    std::vector<std::string> headers;
    for (const auto& request : RequestsTo(server, path)) {
        std::vector<std::string> values = request.HeaderValues("Authorization");
        // A request without the header still adds an empty string, so entry n belongs to request n
        // and a missing header shows up in ElementsAre instead of shortening the list.
        headers.push_back(values.empty() ? "" : values.front());
    }
    return headers;
}

// The record text the service holds for the user.
std::optional<std::string> StoredRecord(const localservices::LocalServices& services) {
    // An absent user gives nullopt, which keeps "nothing was ever stored" apart from a record with
    // empty text.
    auto stored = services.StoredAssets();
    auto found = stored.find(kUser);
    if (found == stored.end()) return std::nullopt;
    return found->second;
}

// Searches for both tokens as substrings, so one embedded in a longer message is found too. It
// covers what has been logged up to the call, hence its place at the end of a test or in TearDown.
void ExpectNoTokenLogged(const testsupport::LogRecorder& log) {
    for (const auto& [level, text] : log.entries()) {
        EXPECT_EQ(text.find(kToken), std::string::npos) << text;
        EXPECT_EQ(text.find(kNewToken), std::string::npos) << text;
    }
}

// The asset client of the start scene against the local asset service on
// loopback, user 42 signed in with a Firebase token.
class AssetApiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Routes are registered before the server starts, and its address is read after that. Both
        // base URLs then point at it, so requests stay on loopback whichever of the two the client
        // picks.
        for (auto& route : services.Routes()) server.Route(route.method, route.pattern, route.handler);
        server.Start();
        ApiBaseUrlManager::ProdBaseUrl() = server.Url();
        ApiBaseUrlManager::DevBaseUrl() = server.Url();
        services.AddFirebaseUser(kToken, kUser);
        services.AddFirebaseUser(kNewToken, kUser);
        // Local data is in place before any client exists, because the client reconciles the
        // fetched record with these two entries.
        engine::Preferences::SetString(AvatarConfig::kPreferenceKey, kLocalOutfit);
        engine::Preferences::SetString(InventoryConfig::kPreferenceKey, kLocalInventory);
    }

    void TearDown() override {
        // A failed ASSERT can leave a test before its own release call, so held requests are let
        // go here before the server stops.
        services.ReleaseAssetRequests();
        server.Stop();
        // No secret reaches the log, whatever the test did.
        ExpectNoTokenLogged(*log);
        EngineTest::TearDown();
    }

    // Sets the user but no token. A test that wants the client to initialise sets one in
    // TokenManager as well; the test of early updates relies on leaving it out.
    AssetApi& Make() {
        AssetApi& client = engine::GameObject::Create("AssetApi").AddComponent<AssetApi>();
        client.SetUserId(kUser);
        return client;
    }

    std::vector<testsupport::ReceivedRequest> Requests(const std::string& path) const {
        return RequestsTo(server, path);
    }
    std::vector<std::string> Headers(const std::string& path) const { return HeadersOf(server, path); }

    std::optional<std::string> Stored() const { return StoredRecord(services); }

    // The server's route handlers come from services. Members are destroyed in reverse order, so
    // declaring services first keeps it alive until the server is gone.
    localservices::LocalServices services;
    testsupport::LoopbackServer server;
};

TEST_F(AssetApiTest, FetchesInTheFrameOfInitialisationAndOnlyOnce) {
    TokenManager::SetFirebaseToken(kToken);
    AssetApi& client = Make();

    // A single fixed step has to be enough for the client both to initialise and to start its
    // fetch.
    RunFixedSteps(1);
    EXPECT_TRUE(AssetApiAccess::initialized(client));
    EXPECT_TRUE(AssetApiAccess::fetchStarted(client));

    RunForSettled(1);
    // Giving the same user again after the fetch has finished must not start another one; the
    // request count below checks this.
    client.SetUserId(kUser);
    RunForSettled(2);

    EXPECT_EQ(Requests(kFetchPath).size(), 1u);
    // The Firebase ID token exactly as received, with no scheme word.
    EXPECT_THAT(Headers(kFetchPath), ElementsAre(kToken));
    EXPECT_TRUE(log->Has("Asset Service fetched items"));
}

enum class Answer { Record, NotJson, Status500 };

// One row of the table: what the service answers, followed by what must come out. The two content
// flags are read only for Answer::Record.
struct ReconcileCase {
    const char* name;
    Answer answer;
    bool serviceOutfit;     // the record holds the service's outfit (else null)
    bool serviceInventory;  // the record holds the service's inventory (else null)
    // The last two flags are expectations. False means that the local outfit, or the local
    // inventory, is kept unchanged.
    bool serviceOutfitWins;
    bool inventoriesUnited;
};

class AssetApiReconcileTest : public AssetApiTest, public ::testing::WithParamInterface<ReconcileCase> {};

TEST_P(AssetApiReconcileTest, StoresAndUploadsTheReconciledRecord) {
    const ReconcileCase& row = GetParam();
    const std::string service = Outfit(kServiceOutfit);
    const std::string local = Outfit(kLocalOutfit);
    switch (row.answer) {
        case Answer::Record:
            services.SetAssets(
                kUser, Record(row.serviceOutfit ? service : "null", row.serviceInventory ? kServiceInventory : "null"));
            break;
        case Answer::NotJson:
            // The bad text is the stored record, which the service still delivers in a reply of
            // its own. That counts as an empty record and leads to an upload, unlike a reply body
            // that is itself unreadable, which leads to retries.
            services.SetAssets(kUser, "not json");
            break;
        case Answer::Status500:
            services.AnswerAssetRequests({{500, R"({"error":"no record"})"}});
            break;
    }
    TokenManager::SetFirebaseToken(kToken);
    Make();
    RunForSettled(1);

    const std::string outfit = row.serviceOutfitWins ? service : local;
    const std::string inventory = row.inventoriesUnited ? kUnitedInventory : kLocalInventory;
    // The preferences and the service must end up with the same data, and a single upload has to
    // achieve it, in the rows where local data wins as well.
    EXPECT_EQ(engine::Preferences::GetString(AvatarConfig::kPreferenceKey, ""), outfit);
    EXPECT_EQ(engine::Preferences::GetString(InventoryConfig::kPreferenceKey, ""), inventory);
    EXPECT_EQ(Stored(), Record(outfit, inventory));
    EXPECT_EQ(Requests(kUploadPath).size(), 1u);
}

// The second row shows that the outfit decides for the whole record: the service holds Tops/Tee
// Retro in its inventory, but with a null outfit the result is the local inventory alone, not the
// union. In the third row the outfit wins while the null inventory adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Records, AssetApiReconcileTest,
    ::testing::Values(ReconcileCase{"ServiceOutfitWinsAndOwnedItemsAreUnited", Answer::Record, true, true, true, true},
                      ReconcileCase{"ARecordWithoutAnOutfitCountsAsEmpty", Answer::Record, false, true, false, false},
                      ReconcileCase{"AnOutfitWithANullInventoryKeepsTheLocalInventory", Answer::Record, true, false,
                                    true, false},
                      ReconcileCase{"ARecordTextThatIsNoJsonGivesNothing", Answer::NotJson, false, false, false, false},
                      ReconcileCase{"Status500MeansLocalData", Answer::Status500, false, false, false, false}),
    [](const ::testing::TestParamInfo<ReconcileCase>& row) { return std::string(row.param.name); });

TEST_F(AssetApiTest, AnUpdateBeforeInitialisationIsLoggedAndDropped) {
    AssetApi& client = Make();
    // No token has been set, so two steps leave the client uninitialised, although one step is
    // enough when a token is there.
    RunFixedSteps(2);

    client.UpdateAvatarConfig(**AvatarConfig::FromJson(kServiceOutfit), true);
    engine::Task<void> inventory = client.UpdateInventory(**InventoryConfig::FromJson(kServiceInventory), true);
    RunForSettled(0.5);

    EXPECT_TRUE(log->Has("Trying to update avatar config when asset service is not initialized"));
    EXPECT_TRUE(log->Has("Trying to update inventory config when asset service is not initialized"));
    EXPECT_FALSE(AssetApiAccess::record(client)._AvatarConfig.has_value());
    // Checks for requests to any path, so this rules out a fetch as well as an upload.
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(AssetApiTest, AFetchWithoutAReplyRecordIsTriedThreeMoreTimesTenSecondsApartThenNothingIsUploaded) {
    // Four canned answers cover the first fetch and its three retries. The bodies are unreadable
    // although the status is 200, so it is the missing record that triggers a retry, not the
    // status.
    services.AnswerAssetRequests({{200, "not json"}, {200, "not json"}, {200, "not json"}, {200, "not json"}});
    TokenManager::SetFirebaseToken(kToken);
    AssetApi& client = Make();

    // The checks sit on both sides of the ten-second wait: one request at 9.5 s, two at 10.5 s,
    // and by 35.5 s the retries due near 20 s and 30 s have gone out too, making four.
    RunForSettled(9.5);
    EXPECT_EQ(Requests(kFetchPath).size(), 1u);
    RunForSettled(1);
    EXPECT_EQ(Requests(kFetchPath).size(), 2u);
    RunForSettled(25);
    EXPECT_EQ(Requests(kFetchPath).size(), 4u);
    // This message is logged even though no record could be read, so its presence alone does not
    // prove a successful fetch.
    EXPECT_TRUE(log->Has("Asset Service fetched items"));
    // Local data stays local: the service's record was never read.
    EXPECT_EQ(engine::Preferences::GetString(AvatarConfig::kPreferenceKey, ""), Outfit(kLocalOutfit));

    // An update made after the retries have run out must not be uploaded either, since the client
    // still does not know what the service holds.
    client.UpdateAvatarConfig(**AvatarConfig::FromJson(kServiceOutfit), true);
    RunForSettled(1);
    EXPECT_TRUE(Requests(kUploadPath).empty());
    EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(AssetApiTest, AnyOtherFetchStatusLeavesTheRecordUnprocessedAndUnwritten) {
    // The stored record is hidden behind the 404. If the client treated that status like a 500 and
    // uploaded local data, this record would be overwritten, which the last check would show.
    services.SetAssets(kUser, Record(Outfit(kServiceOutfit), kServiceInventory));
    services.AnswerAssetRequests({{404, R"({"error":"gone"})"}});
    TokenManager::SetFirebaseToken(kToken);
    AssetApi& client = Make();
    RunForSettled(1);

    client.UpdateAvatarConfig(**AvatarConfig::FromJson(kLocalOutfit), true);
    // Twelve seconds is longer than the ten-second retry wait, so a single fetch request here
    // means that no retry was scheduled.
    RunForSettled(12);

    // The expected text has two spaces before the code and none after it; it has to match the
    // client's message exactly.
    EXPECT_TRUE(log->Has(engine::LogLevel::Info, "ErrorCode  404Error calling GetItems: {\"error\":\"gone\"}"));
    EXPECT_FALSE(log->Has("Asset Service fetched items"));
    EXPECT_EQ(Requests(kFetchPath).size(), 1u);
    EXPECT_TRUE(Requests(kUploadPath).empty());
    EXPECT_EQ(Stored(), Record(Outfit(kServiceOutfit), kServiceInventory));
}

TEST_F(AssetApiTest, A401OnTheFetchWaitsForANewTokenAndRepeatsOnceWithIt) {
    services.SetAssets(kUser, Record(Outfit(kServiceOutfit), kServiceInventory));
    services.ExpireFirebaseToken(kToken);
    TokenManager::SetFirebaseToken(kToken);
    Make();
    // Half a second is enough for the refusal to arrive but leaves the client still waiting for a
    // token, so the new one set below comes in time.
    RunForSettled(0.5);
    EXPECT_TRUE(log->Has("Asset Service GetItems Error: 401, refetching the firebase token"));
    EXPECT_EQ(Requests(kFetchPath).size(), 1u);

    // The host answers the token request within the bound.
    TokenManager::SetFirebaseToken(kNewToken);
    RunForSettled(1);

    // ElementsAre checks number and order together: one refused fetch and one repeat, then a
    // single upload that already carries the new token.
    EXPECT_THAT(Headers(kFetchPath), ElementsAre(kToken, kNewToken));
    EXPECT_THAT(Headers(kUploadPath), ElementsAre(kNewToken));
    EXPECT_EQ(engine::Preferences::GetString(AvatarConfig::kPreferenceKey, ""), Outfit(kServiceOutfit));
}

TEST_F(AssetApiTest, A401WithoutANewTokenInTimeRepeatsNothing) {
    services.ExpireFirebaseToken(kToken);
    TokenManager::SetFirebaseToken(kToken);
    Make();
    RunForSettled(3);

    // The refused token is still all the token manager holds: no repeat.
    EXPECT_EQ(Requests(kFetchPath).size(), 1u);
    EXPECT_FALSE(log->Has("Asset Service fetched items"));
    // The message appears although no second request follows, so the request count is what shows
    // that nothing was repeated.
    EXPECT_TRUE(log->Has("Asset Service ReGetAsset() re-requesting asset..."));
}

TEST_F(AssetApiTest, UploadsGoOneAtATimeSoTheServiceKeepsTheNewestRecord) {
    TokenManager::SetFirebaseToken(kToken);
    AssetApi& client = Make();
    RunForSettled(1);
    // The first upload is the one that follows the fetch. Later counts in this test include it, so
    // two means one update has been sent and three means both have.
    ASSERT_EQ(Requests(kUploadPath).size(), 1u);

    // Holding one request keeps the first update's upload unanswered while the second update is
    // made, which is the situation where two uploads could overtake each other.
    services.HoldAssetRequests(1);
    client.UpdateAvatarConfig(**AvatarConfig::FromJson(kServiceOutfit), true);
    client.UpdateAvatarConfig(**AvatarConfig::FromJson(kLocalOutfit), true);
    RunFixedSteps(1);
    ASSERT_TRUE(services.WaitUntilHeld(1, std::chrono::seconds(10)));
    // The held one has arrived; the later upload waits behind it.
    RunFixedSteps(5);
    EXPECT_EQ(Requests(kUploadPath).size(), 2u);
    services.ReleaseAssetRequests();
    RunForSettled(1);

    EXPECT_EQ(Requests(kUploadPath).size(), 3u);
    // The outfit of the second update must be the one that remains. Sent side by side, the earlier
    // upload could be stored last and bring back the older outfit.
    EXPECT_EQ(Stored(), Record(Outfit(kLocalOutfit), kLocalInventory));
    EXPECT_TRUE(log->Has("asset service json for user 42 is set to: " + Record(Outfit(kLocalOutfit), kLocalInventory)));
}

TEST_F(AssetApiTest, A401OnAnUploadResendsTheSameTextOnceWithTheNewToken) {
    TokenManager::SetFirebaseToken(kToken);
    AssetApi& client = Make();
    RunForSettled(1);
    // The token expires only after the fetch and the first upload have succeeded, so the refusal
    // hits the update's upload.
    services.ExpireFirebaseToken(kToken);

    client.UpdateAvatarConfig(**AvatarConfig::FromJson(kServiceOutfit), true);
    RunForSettled(0.5);
    EXPECT_TRUE(log->Has("Asset Service UpdateAssetServiceConfig Error: 401, refetching the firebase token"));
    EXPECT_TRUE(log->Has("resubmitting asset to asset service..."));
    TokenManager::SetFirebaseToken(kNewToken);
    RunForSettled(1);

    EXPECT_THAT(Headers(kUploadPath), ElementsAre(kToken, kToken, kNewToken));
    // Index 0 is the upload after the fetch, 1 the refused one and 2 its repeat. Equal bodies show
    // that the refused text was sent again.
    EXPECT_EQ(Requests(kUploadPath)[1].body, Requests(kUploadPath)[2].body);
    EXPECT_EQ(Stored(), Record(Outfit(kServiceOutfit), kLocalInventory));
}

// The outfit renderer hands the outfit it shows to the start scene's client,
// which puts it into the record and uploads the record with the token's
// header; a renderer that shows none hands over nothing.
TEST_F(AssetApiTest, TheRenderersSaveUploadsTheOutfitItShowsIntoTheRecord) {
    TokenManager::SetFirebaseToken(kToken);
    Make();
    RunForSettled(1);
    ASSERT_EQ(Requests(kUploadPath).size(), 1u);
    auto& renderer = engine::GameObject::Create("Skin").AddComponent<Spine_Player_Controller>();

    renderer.SaveAvatarConfigToAssetService();
    RunForSettled(0.5);
    EXPECT_EQ(Requests(kUploadPath).size(), 1u);

    renderer.SetSkin(**AvatarConfig::FromJson(kServiceOutfit));
    renderer.SaveAvatarConfigToAssetService();
    RunForSettled(0.5);

    // The service had no record at first, so the inventory in it is the local one. Saving from the
    // renderer replaces the outfit and leaves that inventory as it was.
    EXPECT_EQ(Stored(), Record(Outfit(kServiceOutfit), kLocalInventory));
    EXPECT_THAT(Headers(kUploadPath), ElementsAre(kToken, kToken));
    // Storing the outfit locally is the renderer's other save.
    EXPECT_EQ(engine::Preferences::GetString(AvatarConfig::kPreferenceKey, ""), Outfit(kLocalOutfit));
}

// Saved while the client's fetch is still out, the outfit is not uploaded:
// the service's record, not yet read, is not replaced, and its outfit wins
// when it comes.
TEST_F(AssetApiTest, TheRenderersSaveBeforeTheRecordIsReadUploadsNothing) {
    services.SetAssets(kUser, Record(Outfit(kServiceOutfit), kServiceInventory));
    // Set before the client exists, so the request that gets held is its fetch.
    services.HoldAssetRequests(1);
    TokenManager::SetFirebaseToken(kToken);
    Make();
    RunFixedSteps(1);
    ASSERT_TRUE(services.WaitUntilHeld(1, std::chrono::seconds(10)));
    auto& renderer = engine::GameObject::Create("Skin").AddComponent<Spine_Player_Controller>();
    // The renderer shows the local outfit while the service holds the other one, so the final
    // record tells whether the early save got through.
    renderer.SetSkin(**AvatarConfig::FromJson(kLocalOutfit));

    renderer.SaveAvatarConfigToAssetService();
    RunFixedSteps(5);
    EXPECT_TRUE(log->Has(engine::LogLevel::Warning,
                         "Asset Service has not read the stored record yet; the change stays in memory"));
    EXPECT_TRUE(Requests(kUploadPath).empty());
    services.ReleaseAssetRequests();
    RunForSettled(1);

    EXPECT_EQ(Requests(kUploadPath).size(), 1u) << "the fetch's own upload alone";
    // The fetched outfit has replaced the one saved early, and the inventories are united as in
    // any normal reconciliation: Tops from the service, Shoes from the preferences.
    EXPECT_EQ(Stored(), Record(Outfit(kServiceOutfit), kUnitedInventory));
}

TEST_F(AssetApiTest, TheDebugToolPutsAnyTextAsTheRecordUnchanged) {
    TokenManager::SetFirebaseToken(kToken);
    Make();
    RunForSettled(1);
    auto& tool = engine::GameObject::Create("Debug").AddComponent<AssetApiDebugTool>();

    // The text is deliberately not JSON. Finding it stored as it is shows that the tool's path
    // neither parses it nor merges it with the client's record.
    tool.POSTCall("anything at all");
    RunForSettled(0.5);

    EXPECT_EQ(Stored(), "anything at all");
    EXPECT_TRUE(log->Has("Debug post sent"));
}

// ---------------------------------------------------------------------------
// The client as the host starts the world: the start scene made it, the host
// gives the tokens it asks for, and the login gives it the user.

class HostedAssetApiTest : public testsupport::HostedWorldTest {
protected:
    void SetUp() override {
        // The start scene asks for a token at once.
        recording->AnswerFirebaseTokenWith(kToken);
        HostedWorldTest::SetUp();
        // The world is used only after the base set-up, whereas the host's answer had to be
        // prepared before it. Both tokens belong to the same user, so a renewed token leads to the
        // same record.
        for (const char* token : {kToken, kNewToken}) world->services.AddFirebaseUser(token, kUser);
        RunFixedSteps(2);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // the start token in place.
        ASSERT_EQ(TokenManager::FirebaseToken(), kToken);
        Send("nativeInitialize", R"({"debugMode":"beta","versionNumber":"1.2.3"})");
    }

    // Counts the token requests since the world started. The start scene has already made some, so
    // a test compares with an earlier count instead of expecting a fixed number.
    int TokenRequests() const {
        const std::vector<std::string> calls = HostCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "requestFirebaseToken"));
    }
};

// The token the host gave at start has expired: the fetch at login is
// refused, the client asks the host once for another, and the fetch is
// repeated once with the host's answer, whose record is then stored,
// shown on the own player and uploaded under the new header.
TEST_F(HostedAssetApiTest, AnExpiredTokenIsRenewedThroughTheHostAndTheFetchRepeatedWithIt) {
    // Expiry and the host's next answer are arranged before the login, because the login starts
    // the fetch. TokenManager still holds the old token, so the first request is refused.
    world->services.ExpireFirebaseToken(kToken);
    recording->AnswerFirebaseTokenWith(kNewToken);
    // Taken before the login because the client's upload may rewrite the stored text. The
    // dereference needs the world to hold a record for user 42 already.
    const std::string record = *StoredRecord(world->services);
    const int asked = TokenRequests();

    Send("loginToHome", R"({"partyId":"","user":{"id":42,"name":"Ann","age":"30"}})");
    RunForSettled(3);

    EXPECT_TRUE(log->Has("Asset Service GetItems Error: 401, refetching the firebase token"));
    EXPECT_EQ(TokenRequests(), asked + 1);
    EXPECT_THAT(HeadersOf(world->server, kFetchPath), ElementsAre(kToken, kNewToken));
    EXPECT_THAT(HeadersOf(world->server, kUploadPath), ElementsAre(kNewToken));
    const AssetServiceConfig read = *AssetServiceConfig::FromJson(record);
    ASSERT_TRUE(read._AvatarConfig);
    EXPECT_EQ(engine::Preferences::GetString(AvatarConfig::kPreferenceKey, ""), read._AvatarConfig->ToJson());
    // Compares the parsed outfits rather than the whole texts, since reconciliation may change the
    // inventory part of the stored record.
    EXPECT_EQ(AssetServiceConfig::FromJson(*StoredRecord(world->services))->_AvatarConfig, read._AvatarConfig);
    Player_Controller_Mobile* mine = Player_Controller_Mobile::mine().Get();
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->spinePlayerController->avatarConfig);
    // Looks at the skin on the player's own renderer, which shows that the fetched outfit got
    // beyond the preferences and onto the character.
    EXPECT_EQ(mine->spinePlayerController->avatarConfig->GetSkin("Hair"), read._AvatarConfig->GetSkin("Hair"));
    // Called explicitly because this fixture does not derive from AssetApiTest, whose TearDown
    // makes the same check.
    ExpectNoTokenLogged(*log);
}

}  // namespace
