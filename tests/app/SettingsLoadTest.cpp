/*
 * Feeds broken or missing settings files to the loaders for deployment, API hosts, rooms and
 * users, and checks how each failure is reported. A table pairs a loader and a file with the text
 * its error must contain and, where given, a value it must not quote. Each row runs with the log
 * on and off. Both times the loader has to return a false result, log that same error exactly once
 * and leave the log switch as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/ApiBaseUrlManager.h"
#include "app/DeploymentSettings.h"
#include "app/SettingsLoad.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/realtime/RoomService.h"
#include "services/LocalRooms.h"
#include "services/LocalServices.h"
#include "services/LocalUserService.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using SettingsLoadTest = testsupport::EngineTest;

// A release build switches the log off; a settings file that failed to load
// must reach the log all the same, and switch nothing else on.
TEST_F(SettingsLoadTest, AFailedLoadNamesTheFileAndTheMemberAndIsLoggedWhateverTheLogSwitch) {
    using Loader = SettingsLoad (*)(const std::string&);
    // Captures nothing, so it converts to the plain function pointer that the table stores. The
    // settings it fills are dropped, as only the outcome counts.
    const Loader loadRooms = [](const std::string& path) {
        realtime::ServiceSettings settings;
        return localservices::LoadRoomService(path, settings);
    };
    const Loader loadUsers = [](const std::string& path) {
        // Declared before the user service built on it, so it is also destroyed after it.
        localservices::LocalServices tokens;
        localservices::LocalUserService users(tokens);
        return localservices::LoadUsers(path, "http://127.0.0.1:1", users);
    };
    // Returns the path, so that a row can write its file in place. The check can't be an ASSERT,
    // which returns without a value and so doesn't fit a function that returns one.
    auto writeFile = [this](const std::string& name, const std::string& text) {
        const std::string path = dataFolder() + "/" + name;
        EXPECT_TRUE(engine::AtomicFile::Write(path, text));
        return path;
    };
    struct Row {
        Loader load;
        std::string path;
        const char* member;  // the member the error names; "" for none
        const char* secret;  // a value of the file that no message may quote; "" for none
    };
    // The files are written while the table is built, so both runs of a row read the same file.
    // Broken JSON can only name the file, while a wrong type also names its member. For bad list
    // entries the error points at the entry: where two users share an id, or share a name and
    // code, it is the second, users[1], that is named. The member column may also hold part of a
    // message, such as "0 or more".
    const Row rows[] = {
        {&DeploymentSettings::Load, writeFile("a.json", R"({"ConfigurationServiceToken": "half-written)"), "",
         "half-written"},
        {&DeploymentSettings::Load, writeFile("b.json", "ConfigurationServiceToken=plain-text"), "", "plain-text"},
        {&DeploymentSettings::Load, writeFile("c.json", R"({"IOSReleasePath":"ios/","DevelopmentCredential":271828})"),
         "DevelopmentCredential", "271828"},
        {&DeploymentSettings::Load, writeFile("q.json", R"({"RoomServiceAppVersion":1})"), "RoomServiceAppVersion", ""},
        {&DeploymentSettings::Load, dataFolder() + "/missing.json", "", ""},
        {&ApiBaseUrlManager::LoadHosts, writeFile("d.json", "{\"ProdBaseUrl\": "), "", ""},
        {&ApiBaseUrlManager::LoadHosts,
         writeFile("e.json", R"({"DevBaseUrl":"https://d.test","LocalBaseUrlStr":5000})"), "LocalBaseUrlStr", ""},
        {&ApiBaseUrlManager::LoadHosts, dataFolder() + "/missing.json", "", ""},
        {loadRooms, writeFile("f.json", R"({"regions": [{"name": "us", "ping": "fast"}]})"), "ping", ""},
        {loadRooms, writeFile("g.json", R"({"regions": []})"), "no region", ""},
        {loadRooms, writeFile("h.json", R"({"regions": [{"name": "us"}, {"name": "us"}]})"), "a name of its own", ""},
        {loadRooms, writeFile("i.json", R"({"regions": [{"name": ""}]})"), "a name of its own", ""},
        {loadRooms, writeFile("j.json", R"({"serviceTimeout": -1})"), "0 or more", ""},
        {loadRooms, dataFolder() + "/missing.json", "", ""},
        {loadUsers,
         writeFile("k.json", R"({"users": [{"id": 1, "first_name": "A", "user_name": "a", "user_code": 1}]})"),
         "users[0].user_code", ""},
        {loadUsers, writeFile("l.json", R"({"users": [{"id": 1, "user_name": "a", "user_code": "1"}]})"),
         "users[0].first_name", ""},
        {loadUsers, writeFile("m.json", R"({"users": [{"id": 1, "first_name": "A", "user_name": "a", "user_code": "1"},
                                           {"id": 1, "first_name": "B", "user_name": "b", "user_code": "2"}]})"),
         "users[1]", ""},
        {loadUsers, writeFile("n.json", R"({"users": [{"id": 1, "first_name": "A", "user_name": "a", "user_code": "1"},
                                           {"id": 2, "first_name": "B", "user_name": "a", "user_code": "1"}]})"),
         "users[1]", ""},
        {loadUsers,
         writeFile("o.json", R"({"users": [{"id": 0, "first_name": "A", "user_name": "a", "user_code": "1"}]})"),
         "users[0]", ""},
        {loadUsers, writeFile("p.json", R"([{"id": 1, "first_name": "A", "user_name": "a", "user_code": "1"}])"), "",
         ""},
        {loadUsers, dataFolder() + "/missing.json", "", ""},
    };
    for (const Row& row : rows) {
        for (const bool logOn : {true, false}) {
            SCOPED_TRACE(row.path + (logOn ? " (log on)" : " (log off)"));
            // Emptied for each run, so the count of one belongs to this load alone.
            log->Clear();
            engine::Log::SetEnabled(logOn);
            const SettingsLoad load = row.load(row.path);
            EXPECT_FALSE(load);
            // Stops here when nothing was logged, because the next line reads the first entry.
            ASSERT_EQ(log->Count(engine::LogLevel::Error), 1);
            EXPECT_EQ(log->entries().front().second, load.error);
            EXPECT_THAT(load.error, HasSubstr(row.path));
            EXPECT_THAT(load.error, HasSubstr(row.member));
            // An empty text is found in every message, so a row without a secret has to skip this
            // check.
            if (*row.secret != '\0') {
                EXPECT_THAT(load.error, Not(HasSubstr(row.secret)));
            }
            // Reporting the error with the log off must not leave the log switched on.
            EXPECT_EQ(engine::Log::IsEnabled(), logOn);
        }
    }
}

}  // namespace
