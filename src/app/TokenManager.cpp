#include "app/TokenManager.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "app/ApiBaseUrlManager.h"
#include "app/DeploymentSettings.h"
#include "app/NortaqService.h"
#include "app/PlayerManager.h"
#include "bridge/NativeProxy.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"
#include "platform/http/Client.h"
#include "platform/http/Url.h"
#include "platform/json/Json.h"
#include "rest/base/ZDTizmoTokenApi.h"

namespace {

using Com::Nortaq::ZDClient::Client::Configuration;
using Com::Nortaq::ZDClient::Client::StringMap;
using Log = engine::Log;

// The host's Firebase token, shared by the main thread (the host's answer)
// and the worker that waits for it during an exchange.
struct FirebaseState {
    std::mutex mutex;
    std::condition_variable changed;
    std::string token;
    std::vector<engine::TaskCompletionSource<void>> waiters;
};

std::shared_ptr<FirebaseState> Firebase() {
    static engine::ResettableStatic<std::shared_ptr<FirebaseState>> state;
    if (!state.Get()) state.Get() = std::make_shared<FirebaseState>();
    return state.Get();
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

// The service token of one component's lifetime; written by the worker
// that exchanged it, read by later requests.
struct TokenManager::Exchange {
    mutable std::mutex mutex;
    std::optional<std::string> serviceToken;

    std::optional<std::string> Token() const {
        std::lock_guard lock(mutex);
        return serviceToken;
    }
    void Store(std::string token) {
        std::lock_guard lock(mutex);
        serviceToken = std::move(token);
    }

    // One exchange with the token service, blocking; the configuration of
    // the service asked for.
    static ConfigurationPtr Run(const std::shared_ptr<Exchange>& exchange, bool development, bool waited,
                                NortaqService service, bool useLocal);
};

TokenManager::ConfigurationPtr TokenManager::Exchange::Run(const std::shared_ptr<Exchange>& exchange, bool development,
                                                           bool waited, NortaqService service, bool useLocal) {
    auto tokenService = std::make_shared<Configuration>();
    tokenService->SetBasePath(ApiBaseUrlManager::GetBaseUrlStatic(NortaqService::Token));
    std::string authorization;
    if (development) {
        authorization = "Basic " + FirebaseDevToken();
    } else {
        if (waited) {
            if (!FirebaseToken().empty()) {
                Log::Info("Firebase Token Request success");
            } else {
                Log::Info("Firebase Token Request Timeout");
                ClearFirebaseToken();
            }
        }
        authorization = "Token " + FirebaseToken();
    }
    tokenService->SetDefaultHeaders(StringMap{{"Authorization", authorization}});
    Com::Nortaq::ZDClient::Api::ZDTizmoTokenApi api(tokenService);
    std::optional<Com::Nortaq::ZDClient::Model::TokenResponse> reply = api.GenerateTizmoToken();
    if (reply && reply->Token) {
        exchange->Store(*reply->Token);
        if (development) Log::Info("New V2 Token fetched");
        return ServiceConfiguration(service, useLocal, reply->Token);
    }
    // No token is a failure: the service's own configuration without a
    // token, and the next request exchanges again.
    Log::Error("TokenManager: " + (reply ? reply->Error.value_or("") : std::string()));
    return ServiceConfiguration(service, useLocal, std::nullopt);
}

void TokenManager::Awake() {
    Singleton::Awake();
    if (IsDuplicate()) return;
    exchange_ = std::make_shared<Exchange>();
    if (!engine::Application::isDevelopmentRun()) {
        engine::Task<void> fetch = FetchFirebaseToken();
        (void)fetch;
    }
}

std::string TokenManager::FirebaseToken() {
    std::shared_ptr<FirebaseState> firebase = Firebase();
    std::lock_guard lock(firebase->mutex);
    return firebase->token;
}

void TokenManager::SetFirebaseToken(const std::string& token) {
    std::shared_ptr<FirebaseState> firebase = Firebase();
    std::vector<engine::TaskCompletionSource<void>> waiters;
    {
        std::lock_guard lock(firebase->mutex);
        firebase->token = token;
        if (!token.empty()) waiters.swap(firebase->waiters);
    }
    firebase->changed.notify_all();
    Log::Info("Set Firebase token");
    for (auto& waiter : waiters) waiter.TrySetResult();
}

void TokenManager::ClearFirebaseToken() {
    std::shared_ptr<FirebaseState> firebase = Firebase();
    std::lock_guard lock(firebase->mutex);
    firebase->token.clear();
}

std::string TokenManager::FirebaseDevToken() {
    return DeploymentSettings::Current().DevelopmentCredential;
}

std::optional<std::string> TokenManager::tizmoV2Token() const {
    return exchange_ ? exchange_->Token() : std::nullopt;
}

engine::Task<void> TokenManager::FetchFirebaseToken() {
    Log::Info("requesting new firebase token...");
    NativeProxy::RequestFirebaseToken();
    std::shared_ptr<FirebaseState> firebase = Firebase();
    engine::TaskCompletionSource<void> source;
    {
        std::lock_guard lock(firebase->mutex);
        if (firebase->token.empty()) {
            firebase->waiters.push_back(source);
            return source.GetTask();
        }
    }
    source.TrySetResult();
    return source.GetTask();
}

TokenManager::ConfigurationPtr TokenManager::ServiceConfiguration(NortaqService service, bool useLocal,
                                                                  const std::optional<std::string>& serviceToken) {
    auto configuration = std::make_shared<Configuration>();
    StringMap headers;
    if (serviceToken) headers["Authorization"] = "Token-V2 " + *serviceToken;
    headers["X-Device-Type"] = "lumo";
    headers["X-Photo-Type"] = "cdn";
    configuration->SetDefaultHeaders(std::move(headers));
    const std::string address = ApiBaseUrlManager::GetBaseUrl(service, useLocal);
    configuration->SetBasePath(address);
    Log::Info("BasePath: " + address);
    return configuration;
}

engine::Task<TokenManager::ConfigurationPtr> TokenManager::GetApiConfiguration(NortaqService service, bool useLocal) {
    std::shared_ptr<Exchange> exchange = exchange_ ? exchange_ : std::make_shared<Exchange>();
    if (std::optional<std::string> token = exchange->Token()) {
        engine::TaskCompletionSource<ConfigurationPtr> done;
        done.TrySetResult(ServiceConfiguration(service, useLocal, token));
        return done.GetTask();
    }
    const bool development = engine::Application::isDevelopmentRun();
    auto exchangeNow = [exchange, development, service, useLocal](bool waited) {
        return Exchange::Run(exchange, development, waited, service, useLocal);
    };
    if (development || !FirebaseToken().empty()) {
        return engine::Tasks::Run([exchangeNow] { return exchangeNow(false); });
    }
    // Wait for the host's token: its answer, FirebaseRequestTimeout on the
    // virtual clock (frames running) or on the wall clock (frames held up),
    // whichever comes first. Nothing of the wait occupies a worker.
    std::shared_ptr<FirebaseState> firebase = Firebase();
    auto resolved = std::make_shared<std::atomic<bool>>(false);
    engine::TaskCompletionSource<void> ready;
    // Held weakly: the host-token waiters the state keeps hold this too.
    auto finish = [ready, resolved, weak = std::weak_ptr<FirebaseState>(firebase)]() mutable {
        if (resolved->exchange(true)) return;
        if (auto state = weak.lock()) state->changed.notify_all();
        ready.TrySetResult();
    };
    FetchFirebaseToken().state()->OnCompleted(finish);
    engine::Tasks::Delay(FirebaseRequestTimeout / 1000.0).state()->OnCompleted(finish);
    std::thread([firebase, resolved, finish]() mutable {
        {
            std::unique_lock lock(firebase->mutex);
            firebase->changed.wait_for(lock, std::chrono::milliseconds(FirebaseRequestTimeout),
                                       [&] { return resolved->load() || !firebase->token.empty(); });
        }
        finish();
    }).detach();
    // The exchange runs on the thread that ended the wait.
    return ready.GetTask().Then([exchangeNow](engine::Task<void>) { return exchangeNow(true); });
}

engine::Routine TokenManager::FetchAgoraToken(std::string channelName, std::uint32_t userId,
                                              std::function<void()> callback) {
    const std::string user = std::to_string(userId);
    http::Request request;
    request.url = http::Url(ApiBaseUrlManager::ProdBaseUrl() + "/token-api/agora/" + user +
                            "?tokenType=RTC&channelId=" + http::Url::Escape(channelName));
    PlayerManager* player = PlayerManager::Instance();
    const bool sandbox = player != nullptr && player->voiceChatMode == PlayerManager::VoiceChatMode::Sandbox;
    request.headers.push_back({"Authorization", (sandbox ? "Basic " : "Token ") + FirebaseToken()});
    Log::Info("Fetching voice token for user " + user + " and channel " + channelName);
    engine::Task<http::Response> sent = http::Client::SendAsync(std::move(request));
    http::Response response = co_await sent;
    if (response.status < 200 || response.status >= 300) {
        Log::Error("Not able to retrieve Agora token. Error: " +
                   (response.error.empty() ? "status " + std::to_string(response.status) : response.error));
        co_return;
    }
    if (IsBlank(response.body)) {
        Log::Error("Issue retrieving Agora token for user " + user);
        co_return;
    }
    json::Result<AgoraToken> reply = json::Read<AgoraToken>(response.body);
    if (!reply) {
        Log::Error("Not able to retrieve Agora token. Error: " + reply.error());
        co_return;
    }
    agoraToken = reply->token;
    if (callback) callback();
}

engine::Task<TokenManager::ConfigurationPtr> TokenManager::GetExternalConfigConfiguration(bool useLocal) {
    auto configuration = std::make_shared<Configuration>();
    StringMap headers;
    headers["Authorization"] = "Token-V2 " + DeploymentSettings::Current().ConfigurationServiceToken;
    headers["X-Device-Type"] = "lumo";
    headers["X-Photo-Type"] = "cdn";
    configuration->SetDefaultHeaders(std::move(headers));
    configuration->SetBasePath(ApiBaseUrlManager::GetBaseUrl(NortaqService::Config, useLocal));
    engine::TaskCompletionSource<ConfigurationPtr> done;
    done.TrySetResult(std::move(configuration));
    return done.GetTask();
}
