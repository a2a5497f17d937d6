#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/NortaqService.h"
#include "app/Singleton.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/json/Member.h"
#include "rest/core/Configuration.h"

// The reply of the voice-token fetch, read by field name.
struct AgoraToken {
    std::string token;
    std::string error;
    static constexpr auto fields =
        std::tuple{json::Field("token", &AgoraToken::token), json::Field("error", &AgoraToken::error)};
};

// Exchanges the host's Firebase ID token once for the back end's service
// token and builds, for each REST service, a client configuration carrying
// that token and the two device headers. The exchange and its wait for the
// host run on a worker, so a caller that blocks on the result, on the main
// thread too, never waits for the frame loop: the wait for the host is
// bounded by FirebaseRequestTimeout of the virtual clock and of the wall
// clock, whichever ends first.
class TokenManager : public Singleton<TokenManager, SingletonRule::FirstWinsSilent> {
public:
    using ConfigurationPtr = std::shared_ptr<Com::Nortaq::ZDClient::Client::Configuration>;

    static constexpr int FirebaseRequestTimeout = 1000;  // milliseconds

    // The host's Firebase ID token; empty until the host sends one. It
    // outlives the component; logout clears it.
    static std::string FirebaseToken();
    // Stores the host's token, logs "Set Firebase token" and wakes an
    // exchange waiting for it.
    static void SetFirebaseToken(const std::string& token);
    // Forgets the token (at logout), without the log line.
    static void ClearFirebaseToken();
    // The development run's Basic credential (a deployment setting).
    static std::string FirebaseDevToken();

    const std::string& GetAgoraToken() const { return agoraToken; }
    void SetAgoraToken(std::string token) { agoraToken = std::move(token); }

    // Asks the host for a Firebase token; completes once one is present.
    engine::Task<void> FetchFirebaseToken();

    // A fresh configuration for the service, with the service token (after
    // one exchange per lifetime of this component).
    engine::Task<ConfigurationPtr> GetApiConfiguration(NortaqService service, bool useLocal = false);

    // A fresh configuration of the configuration service: its built-in token
    // (a deployment setting) after "Token-V2 ", the two device headers, and the
    // service's base address. Needs no instance and never fails.
    static engine::Task<ConfigurationPtr> GetExternalConfigConfiguration(bool useLocal);

    // Fetches the voice token of a channel; a routine for the caller to run.
    engine::Routine FetchAgoraToken(std::string channelName, std::uint32_t userId, std::function<void()> callback);

    // The cached service token, if an exchange succeeded.
    std::optional<std::string> tizmoV2Token() const;

    std::string agoraToken;

    void Awake() override;

private:
    struct Exchange;
    static ConfigurationPtr ServiceConfiguration(NortaqService service, bool useLocal,
                                                 const std::optional<std::string>& serviceToken);

    std::shared_ptr<Exchange> exchange_;
};
