/*
 * Checks how JSON files are loaded into one shared, mutable settings object. One test loads the
 * file kept in the source tree; the others write small files into the fixture's data folder, load
 * them by path and compare the shared object with the defaults or with a value set beforehand. The
 * fixture's log is checked as well: empty after a good load, exactly one error after a failed one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/DeploymentSettings.h"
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
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file, so the returned path can be read at once.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(DeploymentSettingsTest, TheShippedFileSetsEverySetting) {
    // Three parent steps lead from this source file through app and tests to the directory that
    // also holds data, so moving the file to another depth breaks the path.
    const auto shipped =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "deployment_settings.json";
    std::ifstream file(shipped);
    const json::Value document = json::Value::parse(file, nullptr, false);
    ASSERT_TRUE(document.is_object());
    for (const char* key : {"ConfigurationServiceToken", "DevelopmentCredential", "ContentBucketBaseUrl",
                            "IOSReleasePath", "AndroidReleasePath", "RoomServiceAppVersion"}) {
        EXPECT_TRUE(document.contains(key) && document[key].is_string()) << key;
    }
    EXPECT_TRUE(DeploymentSettings::Load(shipped.string()));
}

TEST_F(DeploymentSettingsTest, LoadingReplacesTheSettingsAndLeftOutKeysTakeTheDefaults) {
    const DeploymentSettings defaults;
    // A value other than the default goes in first; otherwise the comparison below could not tell
    // a key that is reset from one that is left alone.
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

TEST_F(DeploymentSettingsTest, AnUnreadableFileChangesNothingAndLogsNoSetting) {
    DeploymentSettings::Current().ConfigurationServiceToken = "kept-token";
    // The five failures are a string cut off before its closing quote, an array at the top level,
    // text that is not JSON, a number where a string is expected, and a path without a file.
    for (const std::string& path :
         {WriteFile("bad.json", R"({"ConfigurationServiceToken": "half-written)"), WriteFile("list.json", "[1]"),
          WriteFile("text.json", "ConfigurationServiceToken=t"),
          WriteFile("number.json", R"({"DevelopmentCredential":271828})"), dataFolder() + "/missing.json"}) {
        SCOPED_TRACE(path);
        log->Clear();
        EXPECT_FALSE(DeploymentSettings::Load(path));
        EXPECT_EQ(DeploymentSettings::Current().ConfigurationServiceToken, "kept-token");
        // This has to be an ASSERT, because the next line reads the first entry of the log.
        ASSERT_EQ(log->Count(engine::LogLevel::Error), 1);
        EXPECT_THAT(log->entries().front().second, Not(HasSubstr("half-written")));
    }
}

}  // namespace
