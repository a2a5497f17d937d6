/*
 * Checks how a service's base address is put together from a host and a path prefix, and how the
 * hosts are read from JSON. The fixture writes three recognisable hosts into the manager's shared
 * settings before each test, so an expected address is simply host plus prefix. The table test
 * crosses build modes and run kinds with the services, and the later tests overwrite, load or
 * reset the hosts and compare them with the fixture's values. Resetting the world brings the
 * default hosts back, so a test that resets and still wants the known hosts has to set them again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/ApiBaseUrlManager.h"
#include "app/BuildManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

using Mode = BuildManager::DebugMode;

// The three hosts differ from each other, so a wrong choice of host shows in the compared address.
constexpr const char* kProd = "https://prod.example.test";
constexpr const char* kDev = "https://dev.example.test";
constexpr const char* kLocal = "http://127.0.0.1:7001";

struct ServiceRow {
    NortaqService service;
    const char* prefix;
};
// The prefixes are spelled out because they do not follow from the enumerators: Notifications goes
// with the singular "/notification-api".
constexpr ServiceRow kServices[] = {
    {NortaqService::User, "/user-api"},
    {NortaqService::Token, "/token-api"},
    {NortaqService::Asset, "/asset-api"},
    {NortaqService::Friends, "/friends-api"},
    {NortaqService::Notifications, "/notification-api"},
    {NortaqService::NFT, "/nft-api"},
    {NortaqService::Event, "/event-api"},
    {NortaqService::Config, "/config-api"},
};

class ApiBaseUrlManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetHosts();
    }
    // The accessors hand out references, so these assignments change what the later GetBaseUrl
    // calls return.
    static void SetHosts() {
        ApiBaseUrlManager::ProdBaseUrl() = kProd;
        ApiBaseUrlManager::DevBaseUrl() = kDev;
        ApiBaseUrlManager::LocalBaseUrlStr() = kLocal;
    }
    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = dataFolder() + "/" + name;
        // The temporary stream dies at the end of the statement, which flushes and closes the file
        // before LoadHosts opens it.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(ApiBaseUrlManagerTest, EveryServiceInEveryModeOnADeviceAndInADevelopmentRun) {
    struct ModeRow {
        std::optional<Mode> mode;  // none: no build manager
        bool developmentRun;
        const char* host;  // for every service but Config
    };
    // On a device only Debug selects the development host; in a development run every mode does,
    // even with no build manager. Beta, for instance, expects kProd on a device and kDev in a
    // development run.
    for (const ModeRow& m : {ModeRow{std::nullopt, false, kProd}, ModeRow{Mode::Release, false, kProd},
                             ModeRow{Mode::DebugConsoleOnly, false, kProd}, ModeRow{Mode::Debug, false, kDev},
                             ModeRow{Mode::Beta, false, kProd}, ModeRow{std::nullopt, true, kDev},
                             ModeRow{Mode::Release, true, kDev}, ModeRow{Mode::DebugConsoleOnly, true, kDev},
                             ModeRow{Mode::Debug, true, kDev}, ModeRow{Mode::Beta, true, kDev}}) {
        engine::World::Reset();
        // The reset has put the default hosts back, so without this call the comparisons below
        // would fail.
        SetHosts();
        engine::Application::SetDevelopmentRun(m.developmentRun);
        // The mode is assigned after AddComponent, so it replaces whatever creation settled on.
        if (m.mode) engine::GameObject::Create("Build").AddComponent<BuildManager>().debugMode = *m.mode;
        for (const ServiceRow& s : kServices) {
            // Config stays on the production host in every row: in Debug, User expects kDev but
            // Config still expects kProd.
            const std::string host = s.service == NortaqService::Config ? kProd : m.host;
            const std::string label = std::string(s.prefix) + " mode " + (m.mode ? std::to_string(int(*m.mode)) : "-") +
                                      (m.developmentRun ? " dev" : " device");
            EXPECT_EQ(ApiBaseUrlManager::GetBaseUrlStatic(s.service), host + s.prefix) << label;
            EXPECT_EQ(ApiBaseUrlManager::GetBaseUrl(s.service), host + s.prefix) << label;
            EXPECT_EQ(ApiBaseUrlManager::GetBaseUrl(s.service, false), host + s.prefix) << label;
            // The local flag overrides both the mode and the exception for Config.
            EXPECT_EQ(ApiBaseUrlManager::GetBaseUrl(s.service, true), std::string(kLocal) + s.prefix) << label;
        }
    }
}

TEST_F(ApiBaseUrlManagerTest, LocalEndpointForNft) {
    EXPECT_EQ(ApiBaseUrlManager::GetBaseUrl(NortaqService::NFT, true), "http://127.0.0.1:7001/nft-api");
}

TEST_F(ApiBaseUrlManagerTest, AFreshWorldStartsFromTheShippedHostSettings) {
    engine::World::Reset();
    // The shipped settings file and the built-in defaults carry the same values.
    const auto shipped =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "service_hosts.json";
    // These are copies, so the assignment to ProdBaseUrl below leaves the remembered values alone.
    const std::string prod = ApiBaseUrlManager::ProdBaseUrl(), dev = ApiBaseUrlManager::DevBaseUrl(),
                      local = ApiBaseUrlManager::LocalBaseUrlStr();
    EXPECT_NE(prod, kProd);
    EXPECT_NE(prod, dev);
    ApiBaseUrlManager::ProdBaseUrl() = "changed";
    ASSERT_TRUE(ApiBaseUrlManager::LoadHosts(shipped.string()));
    EXPECT_EQ(ApiBaseUrlManager::ProdBaseUrl(), prod);
    EXPECT_EQ(ApiBaseUrlManager::DevBaseUrl(), dev);
    EXPECT_EQ(ApiBaseUrlManager::LocalBaseUrlStr(), local);
}

TEST_F(ApiBaseUrlManagerTest, LoadingHostsReplacesThemAndLeftOutKeysTakeTheDefaults) {
    const std::string defaultLocal = ServiceHosts{}.LocalBaseUrlStr;
    ASSERT_TRUE(ApiBaseUrlManager::LoadHosts(
        WriteFile("hosts.json", R"({"ProdBaseUrl":"https://p.test","DevBaseUrl":"https://d.test"})")));
    EXPECT_EQ(ApiBaseUrlManager::GetBaseUrl(NortaqService::User), "https://p.test/user-api");
    EXPECT_EQ(ApiBaseUrlManager::DevBaseUrl(), "https://d.test");
    // The fixture had set kLocal, so finding the default here shows that a left-out key does not
    // keep its former value.
    EXPECT_EQ(ApiBaseUrlManager::LocalBaseUrlStr(), defaultLocal);
}

TEST_F(ApiBaseUrlManagerTest, AnUnreadableHostsFileChangesNothing) {
    // The four paths stand for cut-off JSON, text that is not JSON, a number where a string
    // belongs, and a file that does not exist.
    for (const std::string& path :
         {WriteFile("bad.json", "{\"ProdBaseUrl\": "), WriteFile("text.json", "ProdBaseUrl=p"),
          WriteFile("number.json", R"({"DevBaseUrl":"https://d.test","LocalBaseUrlStr":5000})"),
          dataFolder() + "/missing.json"}) {
        // Cleared for each path, so the single error counted below belongs to this load.
        log->Clear();
        EXPECT_FALSE(ApiBaseUrlManager::LoadHosts(path)) << path;
        EXPECT_EQ(ApiBaseUrlManager::ProdBaseUrl(), kProd) << path;
        EXPECT_EQ(ApiBaseUrlManager::LocalBaseUrlStr(), kLocal) << path;
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1) << path;
    }
}

TEST_F(ApiBaseUrlManagerTest, ASecondInstanceDestroysItsOwnObjectSilently) {
    auto& first = engine::GameObject::Create("Urls").AddComponent<ApiBaseUrlManager>();
    // The Ref tests false once its object is destroyed, where a plain pointer would dangle.
    engine::Ref<engine::GameObject> second(&engine::GameObject::Create("Urls 2"));
    second->AddComponent<ApiBaseUrlManager>();
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(ApiBaseUrlManager::Instance(), &first);
    EXPECT_TRUE(log->entries().empty());
}

}  // namespace
