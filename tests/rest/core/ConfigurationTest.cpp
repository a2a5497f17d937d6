/*
 * Checks how client settings are defaulted, validated, merged and shared process-wide. Plain tests
 * build a Configuration and look at what its setters accept or refuse; the folder tests work on
 * real directories, because setting a temporary folder creates it. The merge tests pass a first
 * and a second configuration and fix, setting by setting, which side wins. The last group replaces
 * the global instance and so runs on the engine fixture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Exceptions.h"
#include "platform/engine/Statics.h"
#include "rest/core/Configuration.h"
#include "support/EngineFixture.h"

using namespace Com::Nortaq::ZDClient::Client;
namespace fs = std::filesystem;

namespace {

// The separator as a one-character string, so that it can be appended to a path text.
const std::string kSeparator(1, fs::path::preferred_separator);

// The expected default folder. The system path may come without a final separator, so one is added
// when needed, for example "/tmp" becomes "/tmp/", the form in which Configuration reports its
// folder.
std::string SystemTempFolder() {
    std::string folder = fs::temp_directory_path().string();
    if (folder.back() != fs::path::preferred_separator) folder += kSeparator;
    return folder;
}

// A folder of the test's own under the system's temporary folder, removed
// afterwards.
class ConfigurationFolderTest : public ::testing::Test {
protected:
    // Process id and test name keep parallel runs and other tests apart. Leftovers of the same
    // name are removed, but the folder is not created: a test that needs it must make it, or let
    // the code under test do so.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("configuration-test-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(root_);
    }
    // Takes the error-code form of remove_all so that a failed cleanup does not throw out of the
    // teardown. The code is ignored on purpose of cleanup only; the test's own result stands.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    fs::path root_;
};

// A second configuration whose folder and date format read as given, as a
// reader other than Configuration may have them, without passing the setters.
class RawConfiguration : public Configuration {
public:
    // Both fields start empty, a state the real setters never leave behind, since they turn empty
    // text into a default. Merging can thus be tested with a side that has no folder or format.
    std::string folder;
    std::string format;
    const std::string& TempFolderPath() const override { return folder; }
    const std::string& DateTimeFormat() const override { return format; }
};

}  // namespace

TEST(Configuration, StartsAtTheDefaults) {
    Configuration config;
    EXPECT_EQ(config.BasePath(), std::optional<std::string>(Configuration::kDefaultBasePath));
    EXPECT_EQ(config.UserAgent(), std::optional<std::string>(Configuration::kDefaultUserAgent));
    EXPECT_EQ(config.Timeout(), 100000);
    EXPECT_EQ(config.DateTimeFormat(), "o");
    EXPECT_EQ(config.TempFolderPath(), SystemTempFolder());
    // An assertion rather than an expectation, because the next line reads through the optional.
    ASSERT_TRUE(config.DefaultHeaders());
    EXPECT_TRUE(config.DefaultHeaders()->empty());
    EXPECT_TRUE(config.ApiKey().empty());
    EXPECT_TRUE(config.ApiKeyPrefix().empty());
    EXPECT_EQ(config.Proxy(), nullptr);
    EXPECT_FALSE(config.Username());
    EXPECT_FALSE(config.Password());
    EXPECT_FALSE(config.AccessToken());
    // The optional itself is tested here: certificates are absent by default, not an empty list,
    // while the default headers above are present but empty.
    EXPECT_FALSE(config.ClientCertificates());
    ASSERT_EQ(config.Servers().size(), 1u);
    EXPECT_EQ(config.Servers()[0]["url"], "");
    EXPECT_EQ(config.Servers()[0]["description"], "No description provided");
}

TEST(Configuration, FourArgumentFormCopiesTheMapsOverTheDefaults) {
    StringMap headers{{"Authorization", "Bearer t"}};
    Configuration config(headers, StringMap{{"id", "key"}}, StringMap{{"id", "Token"}}, "https://api.example.com/v1");
    // Changes the caller's map after construction. The expectation on DefaultHeaders still sees
    // "Bearer t", which shows that the configuration holds its own copy.
    headers["Authorization"] = "changed";

    EXPECT_EQ(config.BasePath(), std::optional<std::string>("https://api.example.com/v1"));
    EXPECT_EQ(config.DefaultHeaders(), std::optional<StringMap>(StringMap{{"Authorization", "Bearer t"}}));
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as a separator between macro arguments.
    EXPECT_EQ(config.ApiKey(), (StringMap{{"id", "key"}}));
    EXPECT_EQ(config.ApiKeyPrefix(), (StringMap{{"id", "Token"}}));
    EXPECT_EQ(config.Timeout(), 100000);
    EXPECT_EQ(config.DateTimeFormat(), "o");
}

TEST(Configuration, FourArgumentFormChecksTheBaseAddressFirst) {
    // Absent, empty and blank-only addresses must all be refused with the same error.
    for (const std::optional<std::string>& basePath :
         {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>(" \t ")}) {
        SCOPED_TRACE(basePath.value_or("(absent)"));
        try {
            // The three maps are absent as well, which would be an error of its own. Getting the
            // basePath error proves that the address is checked before the maps.
            Configuration config(std::nullopt, std::nullopt, std::nullopt, basePath);
            FAIL() << "no error";
        } catch (const engine::ArgumentNullException& e) {
            // The argument-null handler stands before the general one so that the narrower error
            // cannot be mistaken for the expected one.
            FAIL() << "argument-null error for " << e.ParamName();
        } catch (const engine::ArgumentException& e) {
            EXPECT_STREQ(e.what(), "The provided basePath is invalid.");
            EXPECT_EQ(e.ParamName(), "basePath");
        }
    }
}

TEST(Configuration, FourArgumentFormNamesTheFirstAbsentMap) {
    // An empty map that is present counts as given; only an absent one is refused.
    const std::optional<StringMap> some = StringMap{};
    const std::optional<StringMap> none;
    struct Case {
        std::optional<StringMap> headers, apiKey, apiKeyPrefix;
        std::string named;
    };
    // Each row moves the first absent map one place on, so the name in the error shows the order
    // of the checks: headers, keys, prefixes. The base address is valid, so its check does not get
    // in the way.
    for (const Case& c : std::vector<Case>{
             {none, none, none, "defaultHeaders"}, {some, none, none, "apiKey"}, {some, some, none, "apiKeyPrefix"}}) {
        try {
            Configuration config(c.headers, c.apiKey, c.apiKeyPrefix, "http://host");
            // ADD_FAILURE records the failure and goes on with the next row, where FAIL would
            // leave the test.
            ADD_FAILURE() << "no error for " << c.named;
        } catch (const engine::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), c.named);
        }
    }
}

TEST(Configuration, RefusesAbsentKeyMapsAndServersAndKeepsTheOldValue) {
    Configuration config;
    config.AddApiKey("id", "key");
    config.AddApiKeyPrefix("id", "Token");
    struct Case {
        std::function<void()> set;
        std::string message;
    };
    // The lambdas capture the same configuration by reference, so the three refused calls act on
    // one object and the checks after the loop see their combined effect.
    for (const Case& c : std::vector<Case>{
             {[&] { config.SetApiKey(std::nullopt); }, "ApiKey collection may not be null."},
             {[&] { config.SetApiKeyPrefix(std::nullopt); }, "ApiKeyPrefix collection may not be null."},
             {[&] { config.SetServers(std::nullopt); }, "Servers may not be null."},
         }) {
        try {
            c.set();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const engine::InvalidOperationException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A refused call must leave the earlier content untouched, so the check for absence has to
    // come before the stored value is changed.
    EXPECT_EQ(config.ApiKey(), (StringMap{{"id", "key"}}));
    EXPECT_EQ(config.ApiKeyPrefix(), (StringMap{{"id", "Token"}}));
    EXPECT_EQ(config.Servers().size(), 1u);
}

TEST(Configuration, DateTimeFormatFallsBackToRoundTrip) {
    Configuration config;
    config.SetDateTimeFormat("yyyy-MM-dd");
    EXPECT_EQ(config.DateTimeFormat(), "yyyy-MM-dd");
    // A different format is set before each clearing; otherwise "o" could just be the untouched
    // default. Empty and absent both lead back to it.
    config.SetDateTimeFormat("");
    EXPECT_EQ(config.DateTimeFormat(), "o");
    config.SetDateTimeFormat("yyyy-MM-dd");
    config.SetDateTimeFormat(std::nullopt);
    EXPECT_EQ(config.DateTimeFormat(), "o");
}

TEST_F(ConfigurationFolderTest, TempFolderIsCreatedAndEndsInTheSeparator) {
    // Neither the root nor the two levels below it exist yet, so the setter has to create the
    // whole chain.
    const fs::path folder = root_ / "downloads" / "files";
    Configuration config;
    config.SetTempFolderPath(folder.string());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(config.TempFolderPath(), folder.string() + kSeparator);

    // A separator already there is not doubled.
    config.SetTempFolderPath(folder.string() + kSeparator);
    EXPECT_EQ(config.TempFolderPath(), folder.string() + kSeparator);

    // The folder is set again in each round so that clearing it has something to undo. Empty and
    // absent both restore the system folder.
    for (const std::optional<std::string>& cleared : {std::optional<std::string>(""), std::optional<std::string>()}) {
        config.SetTempFolderPath(folder.string());
        config.SetTempFolderPath(cleared);
        EXPECT_EQ(config.TempFolderPath(), SystemTempFolder());
    }
}

TEST_F(ConfigurationFolderTest, TempFolderThatCannotBeMadeFailsAndKeepsTheOldOne) {
    // SetUp leaves the root removed, and the plain file below needs a directory to live in.
    fs::create_directories(root_);
    const fs::path file = root_ / "plain-file";
    { std::ofstream(file) << "x"; }
    Configuration config;
    // A directory cannot be created beneath a regular file, so the setter throws. The stored path
    // must be assigned only after creation has succeeded, or the next expectation would see the
    // bad path.
    EXPECT_THROW(config.SetTempFolderPath((file / "sub").string()), fs::filesystem_error);
    EXPECT_EQ(config.TempFolderPath(), SystemTempFolder());
}

TEST(Configuration, ApiKeyWithPrefix) {
    Configuration config;
    config.AddApiKey("both", "k1");
    config.AddApiKeyPrefix("both", "Bearer");
    config.AddApiKey("keyOnly", "k2");
    config.AddApiKeyPrefix("prefixOnly", "Token");
    struct Case {
        std::string identifier;
        std::optional<std::string> expected;
    };
    // The prefix and the key are joined by one blank. A key without prefix is returned bare, an
    // identifier known to neither map gives no value, and a prefix without a key still gives
    // "Token " with its trailing blank.
    for (const Case& c : std::vector<Case>{
             {"both", "Bearer k1"}, {"keyOnly", "k2"}, {"neither", std::nullopt}, {"prefixOnly", "Token "}}) {
        EXPECT_EQ(config.GetApiKeyWithPrefix(c.identifier), c.expected) << c.identifier;
    }

    // Adding under an identifier that already exists replaces the key instead of failing, and the
    // prefix stays in force.
    config.AddApiKey("both", "k3");
    EXPECT_EQ(config.GetApiKeyWithPrefix("both"), std::optional<std::string>("Bearer k3"));
}

TEST(Configuration, ServerUrlFillsVariablesFromInputOrDefaults) {
    Configuration config;
    // The default server has an empty address, so index 0 is valid but yields empty text.
    EXPECT_EQ(config.GetServerUrl(0), "");

    // The region placeholder occurs twice in the address, so the expectations also show that each
    // occurrence is replaced, not just the first.
    json::Value server = json::Value::parse(R"({
        "url": "https://{region}.example.com/{version}/{region}",
        "description": "regional",
        "variables": {
            "region": {"default_value": "eu", "enum_values": ["eu", "us"]},
            "version": {"default_value": "v1", "enum_values": ["v1", "v2"]}
        }
    })");
    config.SetServers(std::vector<json::Value>{server});
    EXPECT_EQ(config.GetServerUrl(0), "https://eu.example.com/v1/eu");
    EXPECT_EQ(config.GetServerUrl(0, StringMap{{"region", "us"}}), "https://us.example.com/v1/us");
    // An input name that matches no variable of the server is ignored. In the call before, the
    // version is not given and falls back to its default "v1".
    EXPECT_EQ(config.GetServerUrl(0, StringMap{{"region", "us"}, {"version", "v2"}, {"unused", "x"}}),
              "https://us.example.com/v2/us");
}

TEST(Configuration, ServerUrlErrors) {
    Configuration config;
    // Two servers make 0 and 1 the valid indexes, which is where the "less than 2" in the messages
    // below comes from.
    config.SetServers(std::vector<json::Value>{json::Value::parse(R"({
        "url": "https://{region}.example.com",
        "variables": {"region": {"default_value": "eu", "enum_values": ["eu", "us"]}}
    })"),
                                               json::Value::parse(R"({"url": "https://other"})")});
    struct Case {
        int index;
        std::optional<StringMap> input;
        std::string message;
    };
    // The first row gives a value outside the allowed list, and the message names those allowed.
    // Index 2 equals the number of servers and -1 lies below zero; both must be caught before the
    // list is accessed.
    for (const Case& c : std::vector<Case>{
             {0, StringMap{{"region", "asia"}},
              "The variable `region` in the server URL has invalid value #asia. Must be eu, us"},
             {2, std::nullopt, "Invalid index 2 when selecting the server. Must be less than 2."},
             {-1, std::nullopt, "Invalid index -1 when selecting the server. Must be less than 2."},
         }) {
        try {
            config.GetServerUrl(c.index, c.input);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const engine::InvalidOperationException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(Configuration, DebugReportNamesSystemAndVersions) {
    const std::string report = Configuration::ToDebugReport();
    // Ties the expectation to Linux; on another system this line would not hold.
    EXPECT_NE(report.find("OS: Linux"), std::string::npos) << report;
    // The line break in the searched text marks the end of the version, so a longer one such as
    // 1.0.01 would not match.
    EXPECT_NE(report.find("Version of the API: 1.0.0\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Client package version: 1.0.0\n"), std::string::npos) << report;
}

TEST(MergeConfigurations, SecondsHeadersAndKeysWinPerName) {
    auto first = std::make_shared<Configuration>();
    first->SetDefaultHeaders(StringMap{{"Authorization", "Bearer old"}, {"X-Device", "phone"}});
    first->AddApiKey("id", "first-key");
    first->AddApiKey("onlyFirst", "f");
    first->AddApiKeyPrefix("id", "Token");
    auto second = std::make_shared<Configuration>();
    second->SetDefaultHeaders(StringMap{{"Authorization", "Bearer new"}});
    second->AddApiKey("id", "second-key");
    second->AddApiKeyPrefix("onlySecond", "Basic");

    // The result must be a third object, distinct from both inputs, as changes to it would
    // otherwise reach one of them.
    auto merged = Configuration::MergeConfigurations(first, second);
    ASSERT_NE(merged, first);
    ASSERT_NE(merged, second);
    EXPECT_EQ(merged->DefaultHeaders(),
              std::optional<StringMap>(StringMap{{"Authorization", "Bearer new"}, {"X-Device", "phone"}}));
    EXPECT_EQ(merged->ApiKey(), (StringMap{{"id", "second-key"}, {"onlyFirst", "f"}}));
    EXPECT_EQ(merged->ApiKeyPrefix(), (StringMap{{"id", "Token"}, {"onlySecond", "Basic"}}));
    // Keys and prefixes are merged separately, so one identifier can combine both sides: the
    // prefix "Token" comes from the first and the key "second-key" from the second.
    EXPECT_EQ(merged->GetApiKeyWithPrefix("id"), std::optional<std::string>("Token second-key"));
    // The inputs are not changed.
    EXPECT_EQ(first->DefaultHeaders()->at("Authorization"), "Bearer old");
}

TEST(MergeConfigurations, AbsentHeadersOfEitherSideMergeAsEmpty) {
    auto first = std::make_shared<Configuration>();
    first->SetDefaultHeaders(std::nullopt);
    auto second = std::make_shared<Configuration>();
    second->SetDefaultHeaders(StringMap{{"A", "1"}});
    // Absent headers on one side do not make the merged headers absent; the other side's entries
    // come through. The second half repeats this with the sides swapped.
    EXPECT_EQ(Configuration::MergeConfigurations(first, second)->DefaultHeaders(),
              std::optional<StringMap>(StringMap{{"A", "1"}}));

    first->SetDefaultHeaders(StringMap{{"B", "2"}});
    second->SetDefaultHeaders(std::nullopt);
    EXPECT_EQ(Configuration::MergeConfigurations(first, second)->DefaultHeaders(),
              std::optional<StringMap>(StringMap{{"B", "2"}}));
}

TEST(MergeConfigurations, TimeoutIsAlwaysSeconds) {
    auto first = std::make_shared<Configuration>();
    first->SetTimeout(5000);
    auto second = std::make_shared<Configuration>();
    // The timeout is a plain number with no absent state, so even the second side's untouched
    // default of 100000 replaces the 5000 of the first. A zero is likewise taken as it is.
    EXPECT_EQ(Configuration::MergeConfigurations(first, second)->Timeout(), 100000);
    second->SetTimeout(0);
    EXPECT_EQ(Configuration::MergeConfigurations(first, second)->Timeout(), 0);
}

TEST(MergeConfigurations, TextSettingsAreSecondsWhenPresentElseFirsts) {
    using Setter = void (Configuration::*)(std::optional<std::string>);
    using Getter = const std::optional<std::string>& (IReadableConfiguration::*)() const;
    // One row per text setting. The setter points into Configuration, but the getter points into
    // the readable interface, because that is how the merged result is read.
    struct Case {
        const char* name;
        Setter set;
        Getter get;
    };
    for (const Case& c : std::vector<Case>{
             {"BasePath", &Configuration::SetBasePath, &IReadableConfiguration::BasePath},
             {"UserAgent", &Configuration::SetUserAgent, &IReadableConfiguration::UserAgent},
             {"Username", &Configuration::SetUsername, &IReadableConfiguration::Username},
             {"Password", &Configuration::SetPassword, &IReadableConfiguration::Password},
             {"AccessToken", &Configuration::SetAccessToken, &IReadableConfiguration::AccessToken},
         }) {
        SCOPED_TRACE(c.name);
        // Fresh objects for each row, so that one setting cannot influence the next. They are
        // called through get() because shared_ptr has no operator for pointers to members.
        auto first = std::make_shared<Configuration>();
        auto second = std::make_shared<Configuration>();
        (first.get()->*c.set)("from-first");

        (second.get()->*c.set)(std::nullopt);
        // The second side was explicitly set to absent first. Base path and user agent have
        // defaults, which would otherwise win over "from-first".
        EXPECT_EQ((Configuration::MergeConfigurations(first, second).get()->*c.get)(),
                  std::optional<std::string>("from-first"));

        (second.get()->*c.set)("from-second");
        EXPECT_EQ((Configuration::MergeConfigurations(first, second).get()->*c.get)(),
                  std::optional<std::string>("from-second"));

        (first.get()->*c.set)(std::nullopt);
        (second.get()->*c.set)(std::nullopt);
        // With both sides absent the result is absent too; merging does not bring a default back.
        EXPECT_FALSE((Configuration::MergeConfigurations(first, second).get()->*c.get)());
    }
}

TEST(MergeConfigurations, SecondsDefaultsOverrideFirstsSettings) {
    auto first = std::make_shared<Configuration>();
    first->SetDateTimeFormat("yyyy-MM-dd");
    first->SetBasePath("https://first.example.com");
    // The second configuration is untouched, yet its defaults count as present values: "o"
    // replaces "yyyy-MM-dd", and the default address replaces the one set on the first. To let the
    // first side's address through, the second's must be set to absent.
    auto merged = Configuration::MergeConfigurations(first, std::make_shared<Configuration>());
    EXPECT_EQ(merged->DateTimeFormat(), "o");
    EXPECT_EQ(merged->BasePath(), std::optional<std::string>(Configuration::kDefaultBasePath));
}

TEST(MergeConfigurations, ProxyIsSharedNotCopied) {
    auto proxy = std::make_shared<WebProxy>(WebProxy{"http://proxy:3128", "user", "pass"});
    auto first = std::make_shared<Configuration>();
    first->SetProxy(proxy);
    auto second = std::make_shared<Configuration>();
    // Comparing shared pointers compares addresses, so this passes only if the merged
    // configuration refers to the very same proxy object. A later change to that object is visible
    // through both.
    EXPECT_EQ(Configuration::MergeConfigurations(first, second)->Proxy(), proxy);

    auto other = std::make_shared<WebProxy>(WebProxy{"http://other:8080", std::nullopt, std::nullopt});
    second->SetProxy(other);
    // Both sides have a proxy now, and the second's is taken whole, with no mixing of address and
    // credentials.
    EXPECT_EQ(Configuration::MergeConfigurations(first, second)->Proxy(), other);
}

TEST(MergeConfigurations, DropsClientCertificatesAndKeepsDefaultServers) {
    auto first = std::make_shared<Configuration>();
    first->SetClientCertificates(std::vector<http::ClientCertificate>{{"first.pem", "PEM", "", ""}});
    auto second = std::make_shared<Configuration>();
    second->SetClientCertificates(std::vector<http::ClientCertificate>{{"client.pem", "PEM", "client.key", ""}});
    second->SetServers(std::vector<json::Value>{json::Value::parse(R"({"url": "https://elsewhere"})")});

    // The cast leads from the merged result to Configuration, through which certificates and
    // servers are checked here.
    auto merged = std::dynamic_pointer_cast<Configuration>(Configuration::MergeConfigurations(first, second));
    ASSERT_TRUE(merged);
    // Certificates are set on both sides and still do not reach the result, so whoever needs them
    // after a merge has to set them again. The server list set on the second side is not carried
    // over either.
    EXPECT_FALSE(merged->ClientCertificates());
    ASSERT_EQ(merged->Servers().size(), 1u);
    EXPECT_EQ(merged->Servers()[0]["description"], "No description provided");
}

TEST_F(ConfigurationFolderTest, MergeStoresFolderAndFormatThroughTheSetters) {
    const fs::path folder = root_ / "merged";
    auto first = std::make_shared<Configuration>();
    first->SetDateTimeFormat("yyyy");
    auto second = std::make_shared<RawConfiguration>();
    // Only the folder is filled in, without a final separator, and the format stays empty. The
    // merge therefore has to create the folder, add the separator and take the format "yyyy" from
    // the first side.
    second->folder = folder.string();

    auto merged = Configuration::MergeConfigurations(first, second);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(merged->TempFolderPath(), folder.string() + kSeparator);
    EXPECT_EQ(merged->DateTimeFormat(), "yyyy");

    // Neither side has a format or a folder: the fallbacks.
    auto none = std::make_shared<RawConfiguration>();
    // With empty text on both sides, the values reach the setters empty and end up as "o" and the
    // system folder.
    merged = Configuration::MergeConfigurations(none, std::make_shared<RawConfiguration>());
    EXPECT_EQ(merged->DateTimeFormat(), "o");
    EXPECT_EQ(merged->TempFolderPath(), SystemTempFolder());
}

// These tests read or replace the process-wide instance, so they need the engine fixture; a
// replacement left in place would change what other tests see.
class GlobalConfigurationTest : public testsupport::EngineTest {};

TEST_F(GlobalConfigurationTest, MergeWithoutSecondGivesFirstItselfOrTheGlobalInstance) {
    auto first = std::make_shared<Configuration>();
    // Without a second side nothing is merged: the caller gets the first object itself, so changes
    // made through the result also change the input. With both sides null, the result is the
    // shared global instance.
    EXPECT_EQ(Configuration::MergeConfigurations(first, nullptr), first);
    EXPECT_EQ(Configuration::MergeConfigurations(nullptr, nullptr), GlobalConfiguration::Instance());
}

TEST_F(GlobalConfigurationTest, InstanceIsOneDefaultObjectUntilReplaced) {
    auto instance = GlobalConfiguration::Instance();
    ASSERT_TRUE(instance);
    // The instance is handed out through a wider type; the cast checks that the object behind it
    // is a GlobalConfiguration.
    EXPECT_NE(std::dynamic_pointer_cast<GlobalConfiguration>(instance), nullptr);
    // Repeated calls must return the same object, or settings made through one pointer would be
    // lost to the next reader.
    EXPECT_EQ(GlobalConfiguration::Instance(), instance);
    EXPECT_EQ(instance->BasePath(), std::optional<std::string>(Configuration::kDefaultBasePath));
    EXPECT_EQ(instance->Timeout(), 100000);

    auto replacement = std::make_shared<GlobalConfiguration>(StringMap{{"Authorization", "Bearer t"}}, StringMap{},
                                                             StringMap{}, "https://global.example.com");
    GlobalConfiguration::SetInstance(replacement);
    EXPECT_EQ(GlobalConfiguration::Instance(), replacement);

    // Endpoints merge the global instance first.
    auto merged =
        Configuration::MergeConfigurations(GlobalConfiguration::Instance(), std::make_shared<Configuration>());
    // The second side has no headers, so the global header survives the merge by name. Single
    // values behave differently: a fresh second configuration brings its own default address
    // along.
    EXPECT_EQ(merged->DefaultHeaders()->at("Authorization"), "Bearer t");
}

TEST_F(GlobalConfigurationTest, EngineResetBringsBackAFreshDefault) {
    auto replacement = std::make_shared<GlobalConfiguration>();
    replacement->SetBasePath("https://global.example.com");
    GlobalConfiguration::SetInstance(replacement);

    engine::Statics::ResetAll();
    auto fresh = GlobalConfiguration::Instance();
    // The test still holds the replacement, so its address cannot be reused and unequal pointers
    // really mean a new object.
    EXPECT_NE(fresh, replacement);
    EXPECT_EQ(fresh->BasePath(), std::optional<std::string>(Configuration::kDefaultBasePath));
}
