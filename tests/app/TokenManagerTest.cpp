#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/ApiBaseUrlManager.h"
#include "app/DeploymentSettings.h"
#include "app/TokenManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "support/EngineFixture.h"

namespace {

using Com::Nortaq::ZDClient::Client::Configuration;
using Com::Nortaq::ZDClient::Client::StringMap;

class TokenManagerTest : public testsupport::EngineTest {};

TEST_F(TokenManagerTest, TheConfigurationServiceGetsItsTokenDeviceHeadersAndHostWithoutAnInstance) {
    ApiBaseUrlManager::ProdBaseUrl() = "https://prod.example.test";
    ApiBaseUrlManager::LocalBaseUrlStr() = "http://127.0.0.1:7001";
    DeploymentSettings::Current().ConfigurationServiceToken = "config-token-from-settings";
    ASSERT_EQ(TokenManager::Instance(), nullptr);

    for (bool useLocal : {false, true}) {
        SCOPED_TRACE(useLocal ? "local" : "not local");
        engine::Task<std::shared_ptr<Configuration>> task = TokenManager::GetExternalConfigConfiguration(useLocal);
        ASSERT_TRUE(task.IsCompleted());
        const std::shared_ptr<Configuration> configuration = task.Result();
        ASSERT_TRUE(configuration);
        EXPECT_EQ(configuration->BasePath(),
                  useLocal ? "http://127.0.0.1:7001/config-api" : "https://prod.example.test/config-api");
        EXPECT_EQ(configuration->DefaultHeaders(), (StringMap{{"Authorization", "Token-V2 config-token-from-settings"},
                                                              {"X-Device-Type", "lumo"},
                                                              {"X-Photo-Type", "cdn"}}));
    }
    // Each call builds a configuration of its own for the caller.
    engine::Task<std::shared_ptr<Configuration>> first = TokenManager::GetExternalConfigConfiguration(false);
    engine::Task<std::shared_ptr<Configuration>> second = TokenManager::GetExternalConfigConfiguration(false);
    EXPECT_NE(first.Result(), second.Result());
}

TEST_F(TokenManagerTest, ASecondInstanceDestroysItsOwnObjectSilently) {
    auto& first = engine::GameObject::Create("Tokens").AddComponent<TokenManager>();
    const std::size_t logged = log->entries().size();  // the first asks the host for a token
    engine::Ref<engine::GameObject> second(&engine::GameObject::Create("Tokens 2"));
    second->AddComponent<TokenManager>();
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(TokenManager::Instance(), &first);
    EXPECT_EQ(log->entries().size(), logged);
}

}  // namespace
