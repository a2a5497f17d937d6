#include "app/TokenManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"

#include "app/ApiBaseUrlManager.h"
#include "app/DeploymentSettings.h"
#include "app/NortaqService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Statics.h"

namespace {

using Com::Nortaq::ZDClient::Client::Configuration;
using Com::Nortaq::ZDClient::Client::StringMap;

engine::Ref<TokenManager>& Slot() {
    static engine::ResettableStatic<engine::Ref<TokenManager>> slot;
    return slot.Get();
}

}  // namespace

TokenManager* TokenManager::Instance() {
    return Slot().Get();
}

engine::Task<std::shared_ptr<Configuration>> TokenManager::GetExternalConfigConfiguration(bool useLocal) {
    auto configuration = std::make_shared<Configuration>();
    StringMap headers = configuration->DefaultHeaders().value_or(StringMap{});
    headers["Authorization"] = "Token-V2 " + DeploymentSettings::Current().ConfigurationServiceToken;
    headers["X-Device-Type"] = "lumo";
    headers["X-Photo-Type"] = "cdn";
    configuration->SetDefaultHeaders(std::move(headers));
    configuration->SetBasePath(ApiBaseUrlManager::GetBaseUrl(NortaqService::Config, useLocal));
    co_return configuration;
}

void TokenManager::Awake() {
    TokenManager* current = Instance();
    if (current != nullptr && current != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Slot() = engine::Ref<TokenManager>(this);
}

std::string& TokenManager::firebaseToken() {
    static engine::ResettableStatic<std::string> token;
    return token.Get();
}

void TokenManager::SetFirebaseToken(const std::string& token) {
    firebaseToken() = token;
    engine::Log::Info("Set Firebase token");
}
