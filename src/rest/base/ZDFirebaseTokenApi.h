#pragma once

#include <cstdint>
#include <optional>

#include "rest/base/TokenResponse.h"
#include "rest/core/Endpoint.h"

namespace Com::Nortaq::ZDClient::Api {

class IZDFirebaseTokenApiSync : public virtual Client::IApiAccessor {
public:
    virtual std::optional<Model::TokenResponse> GenerateFirebaseToken(std::int64_t userId) = 0;
    virtual Client::ApiResponse<Model::TokenResponse> GenerateFirebaseTokenWithHttpInfo(std::int64_t userId) = 0;
};

class IZDFirebaseTokenApiAsync : public virtual Client::IApiAccessor {
public:
    virtual engine::Task<std::optional<Model::TokenResponse>> GenerateFirebaseTokenAsync(
        std::int64_t userId, engine::CancellationToken cancellationToken = {}) = 0;
    virtual engine::Task<Client::ApiResponse<Model::TokenResponse>> GenerateFirebaseTokenWithHttpInfoAsync(
        std::int64_t userId, engine::CancellationToken cancellationToken = {}) = 0;
};

class IZDFirebaseTokenApi : public IZDFirebaseTokenApiSync, public IZDFirebaseTokenApiAsync {};

// A Firebase token for a user, from the token service.
class ZDFirebaseTokenApi : public Client::Endpoint<ZDFirebaseTokenApi>, public IZDFirebaseTokenApi {
public:
    using Endpoint::Endpoint;

    inline static const Operation kGenerateFirebaseToken{
        "GenerateFirebaseToken", HttpMethod::Get, "/zd-token/firebase/{userId}", {}, {"application/json"}};

    std::optional<Model::TokenResponse> GenerateFirebaseToken(std::int64_t userId) override {
        return DataOf(GenerateFirebaseTokenWithHttpInfo(userId));
    }
    Response<Model::TokenResponse> GenerateFirebaseTokenWithHttpInfo(std::int64_t userId) override {
        return Invoke<Model::TokenResponse>(kGenerateFirebaseToken, Arguments().Path("userId", userId));
    }
    engine::Task<std::optional<Model::TokenResponse>> GenerateFirebaseTokenAsync(
        std::int64_t userId, Token cancellationToken = {}) override {
        return DataOf(GenerateFirebaseTokenWithHttpInfoAsync(userId, cancellationToken));
    }
    engine::Task<Response<Model::TokenResponse>> GenerateFirebaseTokenWithHttpInfoAsync(
        std::int64_t userId, Token cancellationToken = {}) override {
        return InvokeAsync<Model::TokenResponse>(kGenerateFirebaseToken, Arguments().Path("userId", userId),
                                                 cancellationToken);
    }
};

}  // namespace Com::Nortaq::ZDClient::Api
