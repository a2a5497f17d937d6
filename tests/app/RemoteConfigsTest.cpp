/*
 * Runs RemoteConfigs against a local configuration service on a loopback server. A fetch picks a
 * file by build mode, reads the JSON into a held document and derives the content address from the
 * platform, the badge and the search path; the getters then answer from that document or from
 * defaults. The tests follow this path from the request through failures and required keys to the
 * getters, and end with a content download from the resulting address. Fetches complete while
 * frames run, so results are awaited through the fixture's helpers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/ApiBaseUrlManager.h"
#include "app/BuildManager.h"
#include "app/DeploymentSettings.h"
#include "app/RemoteConfigs.h"
#include "platform/bundles/ContentStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Value.h"
#include "services/ContentStoreService.h"
#include "services/LocalServices.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/RunFramesUntil.h"

namespace {

using Mode = BuildManager::DebugMode;
using ConfigResponse = RemoteConfigs::ConfigResponse;
using engine::RuntimePlatform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Given to the client settings and to the service alike, so that requests are accepted. One test
// also searches the log for it.
constexpr const char* kToken = "eyJhbGciOiJIUzI1NiJ9.config-service.signature";
// The same text as SEARCH_METHOD in Document(), so that expected and fetched addresses agree.
constexpr const char* kSuffix = "/entry_by_path/content/?path=";

// Nothing is put between base and badge, so the base must end in a slash; the suffix brings its
// own.
std::string Address(const std::string& base, const std::string& badge) {
    return base + badge + kSuffix;
}

// A readable document with every key; tests change what they look at.
json::Value Document() {
    // Parsed anew on each call, so a test may erase or change keys without affecting another
    // document.
    return json::Value::parse(R"({
        "GLOBAL_SPACE": "plaza",
        "GLOBAL_SPACE_MASTER_ID": 42,
        "GLOBAL_SPACE_MAX_SIZE": 30,
        "AGORA_PRIVATE_ROOM_ENABLED": true,
        "AGORA_PRIVATE_ZONE_ENABLED": true,
        "NFT_LAND_ENABLED": true,
        "REMOTE_URL_ANDROID": "https://android.test/bucket/",
        "REMOTE_URL_IOS": "https://ios.test/bucket/",
        "SEARCH_METHOD": "/entry_by_path/content/?path=",
        "ADMIN_ID_LIST": {"id": [3, 9]},
        "MAX_ALLOWED_IMAGE_SIZE": 5242880,
        "BANNER_IMAGE_REPEAT_INTERVAL": 5000,
        "LOADING_BAR_INTERVAL": 0.25,
        "LOADING_BAR_MAX_VALUE": 0.9
    })");
}

// The configuration service of the local services on a loopback server, the
// configuration host pointed at it.
class RemoteConfigsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The two tokens must agree, or the service answers 401 as in the WrongToken row.
        DeploymentSettings::Current().ConfigurationServiceToken = kToken;
        services.SetConfigurationToken(kToken);
        for (auto& route : services.Routes()) server.Route(route.method, route.pattern, std::move(route.handler));
        for (auto& route : store.Routes()) server.Route(route.method, route.pattern, std::move(route.handler));
        server.Start();
        // Set before the first fetch, because the endpoint made then is kept for later ones.
        ApiBaseUrlManager::ProdBaseUrl() = server.Url();
    }

    // Creates the manager on the first call and changes the same one afterwards, so a test can
    // switch modes between fetches. A test that does not call it runs without a build manager.
    BuildManager& Build(Mode mode, const std::string& version) {
        if (build == nullptr) build = &engine::GameObject::Create("Build").AddComponent<BuildManager>();
        build->debugMode = mode;
        build->versionNumber = version;
        return *build;
    }

    void Serve(const std::string& file, const json::Value& document) { services.SetConfigFile(file, document.dump()); }

    // Starts a fetch and runs frames until its task has completed. If that does not happen, the
    // test is marked as failed and gets status -1, which no test expects, instead of reading the
    // result of an unfinished task.
    static ConfigResponse Fetch() {
        engine::Task<ConfigResponse> task = RemoteConfigs::Instance().DoFetchConfigs();
        if (!testsupport::RunFramesUntil([&] { return task.IsCompleted(); })) {
            ADD_FAILURE() << "the fetch did not complete";
            return ConfigResponse(-1, std::nullopt);
        }
        return task.Result();
    }

    // Looks for the fixed start of the line, since the address, file and mode after it vary.
    bool AddressLogged() const {
        for (const auto& [level, text] : log->entries()) {
            if (text.starts_with("Setting Remote URL: ")) return true;
        }
        return false;
    }

    // Lists the request targets in order of arrival. Compared with ElementsAre, this also proves
    // that no further request was made.
    std::vector<std::string> Targets() const {
        std::vector<std::string> targets;
        for (const auto& request : server.Received()) targets.push_back(request.target);
        return targets;
    }

    localservices::LocalServices services;
    localservices::ContentStoreService store;
    testsupport::LoopbackServer server;  // after the services: stops before the handlers' owners go
    BuildManager* build = nullptr;
};

// ---- build mode, platform, file and content address

struct ModeCase {
    const char* name;
    std::optional<Mode> mode;  // none: no build manager
    RuntimePlatform platform;
    // The file that the fetch must ask for in this mode.
    const char* file;
    // The part between base and suffix: latest for the two debug modes, otherwise the version
    // number, and empty without a build manager. The empty one leaves two slashes next to each
    // other in the address.
    const char* badge;
    const char* modeName;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteConfigsModeTest : public RemoteConfigsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RemoteConfigsModeTest, FetchesTheModesFileAndSetsThePlatformsAddress) {
    const ModeCase& c = GetParam();
    // Set before the fetch, because the platform decides which of the document's two addresses is
    // taken.
    engine::Application::SetPlatform(c.platform);
    if (c.mode) Build(*c.mode, "3.1.0");
    // Each file points elsewhere, so the address shows which one was read.
    for (const char* file : {"lumo-udev.json", "lumo-ubeta.json", "lumo-uprod.json"}) {
        json::Value document = Document();
        document["REMOTE_URL_ANDROID"] = std::string("https://android.test/") + file + "/";
        document["REMOTE_URL_IOS"] = std::string("https://ios.test/") + file + "/";
        Serve(file, document);
    }

    const ConfigResponse response = Fetch();

    EXPECT_EQ(response.StatusCode(), 200);
    EXPECT_FALSE(response.ErrorText());
    // A single request: the mode's file is asked for directly, without trying the others.
    EXPECT_THAT(Targets(), ElementsAre(std::string("/config-api/v2/") + c.file));
    // Every platform but Android takes the iOS address. The ReleaseOnDesktop row therefore expects
    // the iOS host with lumo-uprod.json and badge 3.1.0.
    const std::string host = c.platform == RuntimePlatform::Android ? "https://android.test/" : "https://ios.test/";
    const std::string expected = Address(host + c.file + "/", c.badge);
    EXPECT_EQ(RemoteConfigs::RemoteUrl(), expected);
    EXPECT_TRUE(log->Has(engine::LogLevel::Info, "Setting Remote URL: " + expected + "\nFor environment: " + c.file +
                                                     "\nFor Mode: " + c.modeName));
}

// Mode None and a missing build manager both fetch the production file and are logged as None.
// They differ in the badge: the first still has version 3.1.0, the second has nothing to insert.
INSTANTIATE_TEST_SUITE_P(
    Modes, RemoteConfigsModeTest,
    ::testing::Values(
        ModeCase{"Beta", Mode::Beta, RuntimePlatform::Android, "lumo-ubeta.json", "3.1.0", "Beta"},
        ModeCase{"DebugConsoleOnly", Mode::DebugConsoleOnly, RuntimePlatform::Android, "lumo-udev.json", "latest",
                 "DebugConsoleOnly"},
        ModeCase{"Debug", Mode::Debug, RuntimePlatform::IPhonePlayer, "lumo-udev.json", "latest", "Debug"},
        ModeCase{"Release", Mode::Release, RuntimePlatform::IPhonePlayer, "lumo-uprod.json", "3.1.0", "Release"},
        ModeCase{"ReleaseOnDesktop", Mode::Release, RuntimePlatform::Desktop, "lumo-uprod.json", "3.1.0", "Release"},
        ModeCase{"None", Mode::None, RuntimePlatform::Android, "lumo-uprod.json", "3.1.0", "None"},
        ModeCase{"NoBuildManager", std::nullopt, RuntimePlatform::Android, "lumo-uprod.json", "", "None"}),
    [](const ::testing::TestParamInfo<ModeCase>& row) { return std::string(row.param.name); });

TEST_F(RemoteConfigsTest, ADevelopmentRunFetchesTheDevelopmentFileWhenTheInstanceIsMade) {
    // Has to come before Instance(), since making the instance is what starts the fetch here.
    engine::Application::SetDevelopmentRun(true);
    Build(Mode::Beta, "3.1.0");
    Serve("lumo-udev.json", Document());
    // Served as well, so that a wrong choice of file would succeed and show up in the targets.
    Serve("lumo-ubeta.json", Document());

    RemoteConfigs& configs = RemoteConfigs::Instance();

    // The fetch was not started by the test and leaves no task to wait for, so the held document
    // serves as the sign of completion.
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return configs.Config().has_value(); }));
    EXPECT_THAT(Targets(), ElementsAre("/config-api/v2/lumo-udev.json"));
    // The badge follows the build's own mode; the log names the mode the fetch took.
    EXPECT_EQ(RemoteConfigs::RemoteUrl(), Address("https://android.test/bucket/", "3.1.0"));
    EXPECT_TRUE(log->Has(engine::LogLevel::Info, "Setting Remote URL: " + RemoteConfigs::RemoteUrl() +
                                                     "\nFor environment: lumo-udev.json\nFor Mode: Debug"));
}

TEST_F(RemoteConfigsTest, OutsideADevelopmentRunOnlyAnAskedFetchIsMade) {
    Build(Mode::Release, "3.1.0");
    Serve("lumo-uprod.json", Document());
    RemoteConfigs::Instance();
    // Gives an unasked fetch the time to show itself. The target list below then holds the asked
    // one alone.
    RunFrames(3);
    EXPECT_FALSE(RemoteConfigs::Instance().Config());

    EXPECT_EQ(Fetch().StatusCode(), 200);
    EXPECT_THAT(Targets(), ElementsAre("/config-api/v2/lumo-uprod.json"));
}

// ---- the request

TEST_F(RemoteConfigsTest, SendsTheConfigurationTokenAndDeviceHeadersAndKeepsItsEndpoint) {
    Build(Mode::Release, "3.1.0");
    Serve("lumo-uprod.json", Document());
    ASSERT_EQ(Fetch().StatusCode(), 200);

    // The endpoint made on the first fetch is kept: later changes of the
    // settings or hosts do not reach it.
    DeploymentSettings::Current().ConfigurationServiceToken = "another-token";
    // An endpoint built anew would now get no answer, so status 200 shows that the first one is
    // still in use.
    ApiBaseUrlManager::ProdBaseUrl() = testsupport::LoopbackServer::RefusingUrl();
    ASSERT_EQ(Fetch().StatusCode(), 200);

    const auto received = server.Received();
    ASSERT_EQ(received.size(), 2u);
    for (const auto& request : received) {
        EXPECT_EQ(request.method, "GET");
        // Both requests must carry the first token, even though the settings were changed in
        // between.
        EXPECT_THAT(request.HeaderValues("Authorization"), ElementsAre(std::string("Token-V2 ") + kToken));
        EXPECT_THAT(request.HeaderValues("X-Device-Type"), ElementsAre("lumo"));
        EXPECT_THAT(request.HeaderValues("X-Photo-Type"), ElementsAre("cdn"));
    }
    // The token must not appear in any log line, at whatever level.
    for (const auto& [level, text] : log->entries()) EXPECT_THAT(text, ::testing::Not(HasSubstr(kToken)));
}

// ---- failures

struct FailureCase {
    const char* name;
    // A plain function pointer, so the rows' lambdas cannot capture anything. It runs after the
    // build mode is set and before the fetch.
    void (*arrange)(localservices::LocalServices& services);
    // 0 stands for no answer at all. A document that arrives but cannot be read keeps its 200, so
    // the status alone does not tell success from failure.
    int status;
    const char* errorText;  // nullptr: any text
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteConfigsFailureTest : public RemoteConfigsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RemoteConfigsFailureTest, ComesBackAsAResponseAndChangesNothing) {
    const FailureCase& c = GetParam();
    Build(Mode::Release, "3.1.0");
    c.arrange(services);
    // Read after the arrangement, so that the comparison below covers the fetch and nothing else.
    const std::string before = RemoteConfigs::RemoteUrl();

    const ConfigResponse response = Fetch();

    EXPECT_EQ(response.StatusCode(), c.status);
    // An error text is what marks a failed fetch, whatever the status.
    ASSERT_TRUE(response.ErrorText());
    if (c.errorText != nullptr) {
        EXPECT_EQ(*response.ErrorText(), c.errorText);
    } else {
        EXPECT_FALSE(response.ErrorText()->empty());
    }
    EXPECT_FALSE(RemoteConfigs::Instance().Config());
    EXPECT_EQ(RemoteConfigs::RemoteUrl(), before);
    // No document was ever held, so the address must still be the platform's fallback.
    EXPECT_EQ(before, RemoteConfigs::DefaultConfig::FallBackUrl());
    EXPECT_FALSE(AddressLogged());
}

// An HTTP error reports the response body behind a fixed prefix, while an unreadable document
// reports the reader's message without it. Where the wording belongs to another layer, the row
// gives nullptr and any text that is not empty will do.
INSTANTIATE_TEST_SUITE_P(
    Failures, RemoteConfigsFailureTest,
    ::testing::Values(
        FailureCase{"NoSuchFile", [](localservices::LocalServices&) {}, 404,
                    R"(Error calling GetExternalConfigs: {"error":"No configuration file lumo-uprod.json"})"},
        FailureCase{
            "WrongToken",
            [](localservices::LocalServices&) { DeploymentSettings::Current().ConfigurationServiceToken = "wrong"; },
            401, R"(Error calling GetExternalConfigs: {"error":"Unauthorized"})"},
        FailureCase{"NoAnswer",
                    [](localservices::LocalServices&) {
                        ApiBaseUrlManager::ProdBaseUrl() = testsupport::LoopbackServer::RefusingUrl();
                    },
                    0, nullptr},
        FailureCase{
            "NotJson",
            [](localservices::LocalServices& services) { services.SetConfigFile("lumo-uprod.json", "not json"); }, 200,
            nullptr},
        FailureCase{"WithoutNftLand",
                    [](localservices::LocalServices& services) {
                        json::Value document = Document();
                        document.erase("NFT_LAND_ENABLED");
                        services.SetConfigFile("lumo-uprod.json", document.dump());
                    },
                    200, R"(missing required key "NFT_LAND_ENABLED")"}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return std::string(row.param.name); });

TEST_F(RemoteConfigsTest, AFailedOrUnreadableFetchKeepsTheHeldDocumentAndAddress) {
    Build(Mode::Release, "3.1.0");
    Serve("lumo-uprod.json", Document());
    ASSERT_EQ(Fetch().StatusCode(), 200);
    const std::string address = RemoteConfigs::RemoteUrl();
    ASSERT_EQ(address, Address("https://android.test/bucket/", "3.1.0"));

    // Changing the mode changes the file asked for, and this one does not exist yet, hence the
    // 404.
    Build(Mode::Beta, "3.1.0");  // not served
    EXPECT_EQ(Fetch().StatusCode(), 404);
    json::Value unreadable = Document();
    // This run uses the Android address, yet a missing iOS one makes the whole document
    // unreadable.
    unreadable.erase("REMOTE_URL_IOS");
    // If the document were taken over in part, this name would show up in the getter below.
    unreadable["GLOBAL_SPACE"] = "elsewhere";
    Serve("lumo-ubeta.json", unreadable);
    const ConfigResponse response = Fetch();
    EXPECT_EQ(response.StatusCode(), 200);
    EXPECT_EQ(response.ErrorText(), R"(missing required key "REMOTE_URL_IOS")");
    // The raw content stays available in the response even when it could not be read.
    EXPECT_EQ(response.RawContent(), unreadable.dump());

    ASSERT_TRUE(RemoteConfigs::Instance().Config());
    EXPECT_EQ(RemoteConfigs::Instance().getPublicSpaceName(), "plaza");
    EXPECT_EQ(RemoteConfigs::RemoteUrl(), address);
}

// ---- the document

TEST_F(RemoteConfigsTest, EveryKeyButThePrivateRoomSwitchIsRequired) {
    Build(Mode::Release, "3.1.0");
    // Every key of Document(), including the one that may be absent, which the loop treats apart.
    const std::vector<std::string> keys = {"GLOBAL_SPACE",
                                           "GLOBAL_SPACE_MASTER_ID",
                                           "GLOBAL_SPACE_MAX_SIZE",
                                           "AGORA_PRIVATE_ROOM_ENABLED",
                                           "AGORA_PRIVATE_ZONE_ENABLED",
                                           "NFT_LAND_ENABLED",
                                           "REMOTE_URL_ANDROID",
                                           "REMOTE_URL_IOS",
                                           "SEARCH_METHOD",
                                           "ADMIN_ID_LIST",
                                           "MAX_ALLOWED_IMAGE_SIZE",
                                           "BANNER_IMAGE_REPEAT_INTERVAL",
                                           "LOADING_BAR_INTERVAL",
                                           "LOADING_BAR_MAX_VALUE"};
    int row = 0;
    for (const std::string& key : keys) {
        SCOPED_TRACE("without " + key);
        // A marker per row shows whether this row's document was taken.
        const std::string marker = "row-" + std::to_string(++row);
        json::Value document = Document();
        document.erase(key);
        // The row that removes GLOBAL_SPACE gets no marker, as setting one would bring the key
        // back.
        if (key != "GLOBAL_SPACE") document["GLOBAL_SPACE"] = marker;
        Serve("lumo-uprod.json", document);

        const ConfigResponse response = Fetch();

        EXPECT_EQ(response.StatusCode(), 200);
        const auto& held = RemoteConfigs::Instance().Config();
        if (key == "AGORA_PRIVATE_ROOM_ENABLED") {
            EXPECT_FALSE(response.ErrorText());
            ASSERT_TRUE(held);
            EXPECT_EQ(held->GlobalSpace, marker);
            // The missing switch reads as off, although Document() has it on.
            EXPECT_FALSE(RemoteConfigs::Instance().IsEnableAgoraPrivateRoom());
        } else {
            EXPECT_EQ(response.ErrorText(), "missing required key \"" + key + "\"");
            // Nothing is held during the first three rows. The fourth removes
            // AGORA_PRIVATE_ROOM_ENABLED and is accepted, so from then on the held name is row-4,
            // and a later row must not replace it with its own marker.
            EXPECT_TRUE(!held || held->GlobalSpace != marker);
        }
    }
}

TEST_F(RemoteConfigsTest, ReadsTheDeclaredKeysIntoTheModel) {
    Build(Mode::Release, "3.1.0");
    json::Value document = Document();
    // A key the model does not declare must be skipped without an error, so the service can add
    // keys without breaking the reader.
    document["SOMETHING_NEW"] = {{"nested", true}};
    Serve("lumo-uprod.json", document);
    ASSERT_EQ(Fetch().StatusCode(), 200);

    const auto& config = RemoteConfigs::Instance().Config();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GlobalSpace, "plaza");
    EXPECT_EQ(config->AndroidContentUrl, "https://android.test/bucket/");
    EXPECT_EQ(config->IOSContentUrl, "https://ios.test/bucket/");
    EXPECT_EQ(config->ContentSearchMethod, kSuffix);
    EXPECT_EQ(config->MaxAllowedImageSize, 5242880);
    EXPECT_EQ(config->BannerImageRepeatInterval, 5000);
    // Compared as floats, since a value such as 0.9 has no exact binary form.
    EXPECT_FLOAT_EQ(config->LoadingBarInterval, 0.25f);
    EXPECT_FLOAT_EQ(config->LoadingBarMaxValue, 0.9f);
}

// ---- getters

TEST_F(RemoteConfigsTest, WithoutADocumentTheGettersAnswerTheDefaults) {
    RemoteConfigs& configs = RemoteConfigs::Instance();
    EXPECT_EQ(configs.getPublicSpaceName(), "globalSpace_fallback");
    EXPECT_EQ(configs.getPublicSpaceSize(), 50);
    EXPECT_EQ(configs.getPublicSpaceDefaultMaster(), 1);
    EXPECT_FALSE(configs.IsEnableAgoraPrivateRoom());
    EXPECT_FALSE(configs.IsEnableAgoraPrivateZone());
    EXPECT_FALSE(configs.IsNftLandEnabled());
    // Without a document there is no list at all, which differs from the empty list of a document
    // without admins.
    EXPECT_FALSE(configs.getAdminIDList());
    // The getters stay silent here; the admin list is logged when there is one to report.
    EXPECT_THAT(log->entries(), IsEmpty());
}

TEST_F(RemoteConfigsTest, GettersReadTheDocumentWithTheirSpecialCases) {
    struct Case {
        const char* name;
        json::Value changes;  // merged over the full document
        std::string spaceName;
        int size;
        int master;
        bool room, zone, land;
        std::vector<int> admins;
    };
    // Neighbouring rows mark the borders of the special cases. A null space name falls back, but
    // an empty one is kept as it is. Master 0 becomes the default 1, but size 0 stays 0 and does
    // not become the default 50. An empty admin list is still a list.
    const Case cases[] = {
        {"as configured", json::Value::object(), "plaza", 30, 42, true, true, true, {3, 9}},
        {"null space", {{"GLOBAL_SPACE", nullptr}}, "globalSpace_fallback", 30, 42, true, true, true, {3, 9}},
        {"empty space", {{"GLOBAL_SPACE", ""}}, "", 30, 42, true, true, true, {3, 9}},
        {"master 0", {{"GLOBAL_SPACE_MASTER_ID", 0}}, "plaza", 30, 1, true, true, true, {3, 9}},
        {"size 0", {{"GLOBAL_SPACE_MAX_SIZE", 0}}, "plaza", 0, 42, true, true, true, {3, 9}},
        {"no admins", {{"ADMIN_ID_LIST", {{"id", json::Value::array()}}}}, "plaza", 30, 42, true, true, true, {}},
        {"switches off",
         {{"AGORA_PRIVATE_ROOM_ENABLED", false}, {"AGORA_PRIVATE_ZONE_ENABLED", false}, {"NFT_LAND_ENABLED", false}},
         "plaza",
         30,
         42,
         false,
         false,
         false,
         {3, 9}},
    };
    Build(Mode::Release, "3.1.0");
    RemoteConfigs& configs = RemoteConfigs::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json::Value document = Document();
        // Replaces whole top-level keys, so the new admin object takes the place of the old one. A
        // null is stored as a value and does not remove the key, which the null space row depends
        // on.
        document.update(c.changes);
        Serve("lumo-uprod.json", document);
        ASSERT_EQ(Fetch().StatusCode(), 200);
        // The fetch logs too. After clearing, the admin line can only come from this row's
        // getters.
        log->Clear();

        EXPECT_EQ(configs.getPublicSpaceName(), c.spaceName);
        EXPECT_EQ(configs.getPublicSpaceSize(), c.size);
        EXPECT_EQ(configs.getPublicSpaceDefaultMaster(), c.master);
        EXPECT_EQ(configs.IsEnableAgoraPrivateRoom(), c.room);
        EXPECT_EQ(configs.IsEnableAgoraPrivateZone(), c.zone);
        EXPECT_EQ(configs.IsNftLandEnabled(), c.land);
        const auto admins = configs.getAdminIDList();
        ASSERT_TRUE(admins);
        EXPECT_EQ(*admins, std::vector<std::int32_t>(c.admins.begin(), c.admins.end()));
        // The line shows the document's JSON object, not the numbers returned.
        EXPECT_TRUE(log->Has(engine::LogLevel::Info, "admin list: " + document["ADMIN_ID_LIST"].dump()));
    }
}

// ---- content address

TEST_F(RemoteConfigsTest, TheAddressStartsAtThePlatformsFallbackStore) {
    DeploymentSettings& settings = DeploymentSettings::Current();
    // The base and both paths end in a slash, and the fallback address is the plain join of base
    // and path, without badge or search path.
    settings.ContentBucketBaseUrl = "https://bucket.test/api/";
    settings.IOSReleasePath = "ios-id/release_by_badge/";
    settings.AndroidReleasePath = "android-id/release_by_badge/";
    for (RuntimePlatform platform :
         {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::Desktop}) {
        engine::Application::SetPlatform(platform);
        // Desktop shares the iOS path, as it shares the iOS address of a document.
        const bool android = platform == RuntimePlatform::Android;
        EXPECT_EQ(RemoteConfigs::DefaultConfig::ProdUrl(),
                  android ? "android-id/release_by_badge/" : "ios-id/release_by_badge/");
        EXPECT_EQ(RemoteConfigs::DefaultConfig::FallBackUrl(),
                  android ? "https://bucket.test/api/android-id/release_by_badge/"
                          : "https://bucket.test/api/ios-id/release_by_badge/");
    }
    // The loop ended on Desktop, so the platform is set again before the address is read.
    engine::Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_EQ(RemoteConfigs::RemoteUrl(), "https://bucket.test/api/android-id/release_by_badge/");
}

TEST_F(RemoteConfigsTest, SetPathAddsTheBadgeOfTheBuildMode) {
    struct Case {
        std::optional<Mode> mode;
        const char* badge;
        const char* modeName;
    };
    RemoteConfigs& configs = RemoteConfigs::Instance();
    const std::string fallback = RemoteConfigs::RemoteUrl();
    // A missing and an empty base are treated alike: the address stays as it was and nothing is
    // logged.
    configs.SetPath(std::nullopt, "1.0");
    configs.SetPath("", "1.0");
    EXPECT_EQ(RemoteConfigs::RemoteUrl(), fallback);
    EXPECT_FALSE(AddressLogged());

    // No build manager exists yet. The badge is then the version passed in, the environment in the
    // log stays empty and the mode is None.
    configs.SetPath("https://cdn.test/b/", "1.0");
    EXPECT_EQ(RemoteConfigs::RemoteUrl(), "https://cdn.test/b/1.0/entry_by_path/content/?path=");
    EXPECT_TRUE(log->Has(engine::LogLevel::Info,
                         "Setting Remote URL: https://cdn.test/b/1.0/entry_by_path/content/?path=\n"
                         "For environment: \nFor Mode: None"));

    for (const Case& c :
         {Case{Mode::Debug, "latest", "Debug"}, Case{Mode::DebugConsoleOnly, "latest", "DebugConsoleOnly"},
          Case{Mode::Beta, "1.0", "Beta"}, Case{Mode::Release, "1.0", "Release"}, Case{Mode::None, "1.0", "None"}}) {
        SCOPED_TRACE(c.modeName);
        // The build's own version must not appear in the address. SetPath takes the version from
        // its argument, and the debug modes replace it with latest.
        Build(*c.mode, "ignored");
        // Asked from RemoteConfigs itself, so this test checks that the log names the matching
        // file; the names are fixed by the mode rows above.
        const std::string file = configs.GetEnvironmentId(*c.mode);
        // The base differs from the one used before the loop, so the address left from there
        // cannot satisfy the first check.
        configs.SetPath("https://cdn.test/c/", "1.0");
        const std::string expected = Address("https://cdn.test/c/", c.badge);
        EXPECT_EQ(RemoteConfigs::RemoteUrl(), expected);
        EXPECT_TRUE(log->Has(engine::LogLevel::Info, "Setting Remote URL: " + expected + "\nFor environment: " + file +
                                                         "\nFor Mode: " + c.modeName));
    }
}

// ---- the local documents

TEST_F(RemoteConfigsTest, TheLocalDocumentsPointAtTheGivenContentStore) {
    const std::string store = server.Url("/content-store/");
    // Fills the service with its own default files, all pointing at the given store, in place of
    // Document().
    ASSERT_TRUE(services.UseDefaultConfigFiles(store));
    for (auto platform : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer}) {
        engine::Application::SetPlatform(platform);
        for (auto [mode, badge] :
             {std::pair{Mode::Debug, "latest"}, std::pair{Mode::Beta, "2.0.1"}, std::pair{Mode::Release, "2.0.1"}}) {
            Build(mode, "2.0.1");
            // The same instance fetches six times, and each fetch must replace the address left by
            // the one before. Both platforms expect the same store here.
            const ConfigResponse response = Fetch();
            EXPECT_EQ(response.StatusCode(), 200);
            EXPECT_FALSE(response.ErrorText());
            EXPECT_EQ(RemoteConfigs::RemoteUrl(), Address(store, badge));
        }
    }
    // The modes change in the inner loop, so the three files are asked for in the same order
    // twice, once for each platform.
    EXPECT_THAT(Targets(), ElementsAre("/config-api/v2/lumo-udev.json", "/config-api/v2/lumo-ubeta.json",
                                       "/config-api/v2/lumo-uprod.json", "/config-api/v2/lumo-udev.json",
                                       "/config-api/v2/lumo-ubeta.json", "/config-api/v2/lumo-uprod.json"));
}

TEST_F(RemoteConfigsTest, TheContentStoreAsksTheFetchedAddress) {
    // The content store runs on the same server as the configuration service, so both requests end
    // up in one list.
    ASSERT_TRUE(services.UseDefaultConfigFiles(localservices::ContentStoreService::BaseAddress(server.Url())));
    Build(Mode::Release, "2.0.1");
    // The download below needs the address that this fetch sets, so the fetch has to complete
    // first.
    ASSERT_EQ(Fetch().StatusCode(), 200);

    bundles::OperationHandle download = bundles::ContentStore::DownloadDependencies("scene-x");
    ASSERT_TRUE(testsupport::RunFramesUntil([&] { return download->IsDone(); }));

    // IsDone alone does not say that the request reached the store; the count does.
    EXPECT_EQ(store.RequestCount("scene-x"), 1);
    // The last request is the download. Its target joins the store's path, badge 2.0.1, the search
    // path and, at the very end, the key scene-x.
    EXPECT_EQ(server.Received().back().target, "/content-store/2.0.1/entry_by_path/content/?path=scene-x");
}

}  // namespace
