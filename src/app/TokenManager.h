#pragma once

#include <string>

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Task.h"
#include "rest/core/Configuration.h"

// Builds the client configurations of the back end's REST services, with the
// credentials each one takes.
class TokenManager : public engine::Component {
public:
    // The first one created; a later one destroys its own object silently.
    static TokenManager* Instance();

    // The host's Firebase ID token; empty until the host sends one. It
    // outlives the component.
    static std::string& firebaseToken();
    const std::string& FirebaseToken() const { return firebaseToken(); }
    // Stores the host's token and logs "Set Firebase token".
    void SetFirebaseToken(const std::string& token);

    // A fresh configuration of the configuration service: its built-in token
    // (a deployment setting) after "Token-V2 ", the two device headers, and the
    // service's base address. Needs no instance and never fails.
    static engine::Task<std::shared_ptr<Com::Nortaq::ZDClient::Client::Configuration>> GetExternalConfigConfiguration(
        bool useLocal);

    void Awake() override;
};
