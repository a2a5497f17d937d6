#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/DeploymentSettings.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"
#include "platform/json/Value.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class DeploymentSettingsTest : public testsupport::EngineTest {
protected:
    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = dataFolder() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(DeploymentSettingsTest, TheShippedFileSetsEverySetting) {
    const auto shipped =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "deployment_settings.json";
    std::ifstream file(shipped);
    const json::Value document = json::Value::parse(file, nullptr, false);
    ASSERT_TRUE(document.is_object());
    for (const char* key : {"ConfigurationServiceToken", "DevelopmentCredential", "ContentBucketBaseUrl",
                            "IOSReleasePath", "AndroidReleasePath"}) {
        EXPECT_TRUE(document.contains(key) && document[key].is_string()) << key;
    }
    EXPECT_TRUE(DeploymentSettings::Load(shipped.string()));
}

TEST_F(DeploymentSettingsTest, LoadingReplacesTheSettingsAndLeftOutKeysTakeTheDefaults) {
    const DeploymentSettings defaults;
    DeploymentSettings::Current().AndroidReleasePath = "changed/";
    ASSERT_TRUE(DeploymentSettings::Load(
        WriteFile("settings.json",
                  R"({"ConfigurationServiceToken":"deployed-token","ContentBucketBaseUrl":"https://b.test/"})")));

    const DeploymentSettings& current = DeploymentSettings::Current();
    EXPECT_EQ(current.ConfigurationServiceToken, "deployed-token");
    EXPECT_EQ(current.ContentBucketBaseUrl, "https://b.test/");
    EXPECT_EQ(current.DevelopmentCredential, defaults.DevelopmentCredential);
    EXPECT_EQ(current.AndroidReleasePath, defaults.AndroidReleasePath);
    EXPECT_EQ(current.IOSReleasePath, defaults.IOSReleasePath);
    EXPECT_TRUE(log->entries().empty());
}

// Whatever the log switch says: a release build records the failure too.
TEST_F(DeploymentSettingsTest, AnUnreadableFileChangesNothingAndLogsNoSetting) {
    struct Row {
        std::string path;
        const char* member;  // the member the error names; "" for none
        const char* secret;  // a value of the file that no message may quote; "" for none
    };
    const Row rows[] = {
        {WriteFile("bad.json", R"({"ConfigurationServiceToken": "half-written)"), "", "half-written"},
        {WriteFile("list.json", "[1]"), "", ""},
        {WriteFile("text.json", "ConfigurationServiceToken=plain-text"), "", "plain-text"},
        {WriteFile("number.json", R"({"IOSReleasePath":"ios/","DevelopmentCredential":271828})"),
         "DevelopmentCredential", "271828"},
        {dataFolder() + "/missing.json", "", ""},
    };
    DeploymentSettings::Current().ConfigurationServiceToken = "kept-token";
    for (const Row& row : rows) {
        for (const bool logOn : {true, false}) {
            SCOPED_TRACE(row.path + (logOn ? " (log on)" : " (log off)"));
            log->Clear();
            engine::Log::SetEnabled(logOn);
            const SettingsLoad load = DeploymentSettings::Load(row.path);
            EXPECT_FALSE(load);
            EXPECT_EQ(DeploymentSettings::Current().ConfigurationServiceToken, "kept-token");
            EXPECT_EQ(DeploymentSettings::Current().IOSReleasePath, DeploymentSettings{}.IOSReleasePath);
            ASSERT_EQ(log->Count(engine::LogLevel::Error), 1);
            EXPECT_EQ(log->entries().front().second, load.error);
            EXPECT_THAT(load.error, HasSubstr(row.path));
            EXPECT_THAT(load.error, HasSubstr(row.member));
            if (*row.secret != '\0') {
                EXPECT_THAT(load.error, Not(HasSubstr(row.secret)));
            }
            EXPECT_EQ(engine::Log::IsEnabled(), logOn);
        }
    }
}

}  // namespace
