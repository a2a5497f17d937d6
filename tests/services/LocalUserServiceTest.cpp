#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/AtomicFile.h"
#include "platform/json/Json.h"
#include "rest/user/ZDUserPreferencesResponse.h"
#include "services/LocalServices.h"
#include "services/LocalUserService.h"
#include "support/EngineFixture.h"

namespace {

using localservices::LoadUsers;
using localservices::LoadUserService;
using localservices::UserRecord;
using localservices::UserServiceSettings;
using ::testing::HasSubstr;

constexpr const char* kServices = "http://127.0.0.1:39111";

class LocalUserServiceTest : public testsupport::EngineTest {
protected:
    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = dataFolder() + "/" + name;
        EXPECT_TRUE(engine::AtomicFile::Write(path, text));
        return path;
    }

    localservices::LocalServices tokens;
    localservices::LocalUserService users{tokens};
};

// The main job seeds the service from the shipped file: the signed-in user
// of the default scenario, her partner of later scenarios, an admin and a
// banned user, each with a picture the local services host.
TEST_F(LocalUserServiceTest, TheShippedUsersFileHoldsAnnHerPartnerAnAdminAndABannedUser) {
    ASSERT_TRUE(LoadUsers(WORLD_DATA_DIR "/users.json", kServices, users));

    const std::optional<UserRecord> ann = users.User(42);
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->firstName, "Ann");
    EXPECT_EQ(ann->userName, "ann");
    EXPECT_EQ(ann->userCode, "1234");
    EXPECT_EQ(ann->photo, std::string(kServices) + "/pictures/ann.png");
    EXPECT_FALSE(ann->firebaseId.empty());
    EXPECT_FALSE(ann->city.empty());
    EXPECT_FALSE(ann->country.empty());
    // The preferences the client reads: every required key is there, the id
    // the service adds.
    ASSERT_TRUE(ann->preferences.is_object());
    json::Value preferences = {{"id", 42}};
    preferences.update(ann->preferences);
    const json::Result<Com::Nortaq::ZDClient::Model::ZDUserPreferencesResponse> read =
        json::Read<Com::Nortaq::ZDClient::Model::ZDUserPreferencesResponse>(preferences.dump());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->Country, ann->country);
    // The client reads a session record's settings only with every key.
    for (const char* key :
         {"distance_type", "preference", "max_distance", "minimum_age_range", "maximum_age_range", "direct_messages",
          "allow_direct_messages", "discovery", "push_notifications", "hide_only_friends"}) {
        EXPECT_TRUE(ann->settings.contains(key)) << key;
    }

    struct Row {
        const char* who;
        std::int64_t id;
        bool admin;
        bool banned;
    };
    const Row rows[] = {
        {"Ann", 42, false, false},
        {"the partner", 43, false, false},
        {"the admin", 900, true, false},
        {"the banned user", 901, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.who);
        const std::optional<UserRecord> user = users.User(row.id);
        ASSERT_TRUE(user);
        EXPECT_EQ(user->admin, row.admin);
        EXPECT_EQ(user->banned, row.banned);
        const std::string pictures = std::string(kServices) + "/pictures/";
        ASSERT_THAT(user->photo, ::testing::StartsWith(pictures));
        EXPECT_TRUE(std::filesystem::is_regular_file(WORLD_DATA_DIR "/pictures/" + user->photo.substr(pictures.size())))
            << user->photo;
    }
}

// The file is read whole before anything is added: a bad record anywhere
// leaves the service as it was.
TEST_F(LocalUserServiceTest, AFileWithABadRecordAddsNoneOfItsUsers) {
    users.AddUser({.id = 7, .firstName = "Seven", .userName = "seven", .userCode = "7"});
    const std::string good = R"({"id": 1, "first_name": "One", "user_name": "one", "user_code": "1"})";
    struct Row {
        const char* why;
        std::string second;
    };
    const Row rows[] = {
        {"a member of the wrong kind", R"({"id": 2, "first_name": "Two", "user_name": "two", "user_code": 2})"},
        {"the id of the first record", R"({"id": 1, "first_name": "Two", "user_name": "two", "user_code": "2"})"},
        {"the handle of the first record", R"({"id": 2, "first_name": "Two", "user_name": "one", "user_code": "1"})"},
        {"no id", R"({"first_name": "Two", "user_name": "two", "user_code": "2"})"},
        {"a profile that is no object", R"({"id": 2, "first_name": "T", "user_name": "t", "user_code": "2",
                                            "profile": []})"},
        {"preferences that are no object", R"({"id": 2, "first_name": "T", "user_name": "t", "user_code": "2",
                                                "preferences": "all"})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const std::string path = WriteFile("users.json", R"({"users": [)" + good + ", " + row.second + "]}");
        const SettingsLoad load = LoadUsers(path, kServices, users);
        EXPECT_FALSE(load);
        EXPECT_THAT(load.error, HasSubstr("users[1]"));
        EXPECT_FALSE(users.User(1));
        EXPECT_FALSE(users.User(2));
        ASSERT_TRUE(users.User(7));
        EXPECT_EQ(users.User(7)->firstName, "Seven");
    }
}

// "{services}" stands for the local services' address wherever a picture's
// address holds it; other texts are kept as written.
TEST_F(LocalUserServiceTest, ServicesPlaceholderIsExpandedInThePicturesOnly) {
    const std::string path = WriteFile("users.json", R"({"users": [{"id": 5, "first_name": "{services}",
        "user_name": "u", "user_code": "c", "photo": "{services}/pictures/a.png",
        "minified_photo": "{services}/small/{services}.png"}]})");
    ASSERT_TRUE(LoadUsers(path, kServices, users));
    const std::optional<UserRecord> user = users.User(5);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->photo, std::string(kServices) + "/pictures/a.png");
    EXPECT_EQ(user->minifiedPhoto, std::string(kServices) + "/small/" + kServices + ".png");
    EXPECT_EQ(user->firstName, "{services}");
}

// The built-in values are the shipped file's, so a data folder without it
// runs as the main job does.
TEST_F(LocalUserServiceTest, TheShippedServiceFileHoldsTheBuiltInValues) {
    UserServiceSettings loaded;
    loaded.urlSigningSecret = "changed";
    loaded.featureFlags.zendriaEnabled = false;
    ASSERT_TRUE(LoadUserService(WORLD_DATA_DIR "/user_service.json", loaded));
    EXPECT_EQ(json::Write(loaded), json::Write(UserServiceSettings{}));
    EXPECT_FALSE(loaded.urlSigningSecret.empty());
    EXPECT_TRUE(loaded.featureFlags.zendriaEnabled);
}

TEST_F(LocalUserServiceTest, AServiceFileIsReadWholeOrNotAtAll) {
    const std::string secret = "do-not-print-me";
    struct Row {
        const char* why;
        std::string text;
        std::string error;
    };
    const Row rows[] = {
        {"a flag of the wrong kind",
         R"({"url_signing_secret": ")" + secret + R"(", "feature_flags": {"zendria_enabled": 1}})",
         "not a settings document (the member \"feature_flags.zendria_enabled\")"},
        {"a secret of the wrong kind", R"({"url_signing_secret": ["do-not-print-me"]})",
         "not a settings document (the member \"url_signing_secret\")"},
        {"an empty secret", R"({"url_signing_secret": ""})", "the signing secret is empty"},
        {"no lifetime", R"({"url_signing_secret": ")" + secret + R"(", "signed_url_lifetime": 0})",
         "the signed addresses' lifetime is a number of seconds above 0"},
        {"no JSON", "url_signing_secret = " + secret, "not a settings document"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        UserServiceSettings settings;
        settings.appVersion.android = "kept";
        const std::string path = WriteFile("user_service.json", row.text);
        const SettingsLoad load = LoadUserService(path, settings);
        EXPECT_FALSE(load);
        EXPECT_EQ(load.error, "Cannot read the user service's settings from " + path + ": " + row.error);
        EXPECT_THAT(load.error, ::testing::Not(HasSubstr(secret)));
        EXPECT_EQ(settings.appVersion.android, "kept");
    }

    UserServiceSettings settings;
    ASSERT_TRUE(LoadUserService(WriteFile("user_service.json", R"({"app_version": {"ios": "9"}})"), settings));
    EXPECT_EQ(settings.appVersion.ios, "9");
    EXPECT_EQ(settings.appVersion.android, UserServiceSettings{}.appVersion.android);
}

}  // namespace
