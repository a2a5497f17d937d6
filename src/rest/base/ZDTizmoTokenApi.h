#pragma once

#include <optional>

#include "rest/base/TokenResponse.h"
#include "rest/core/Endpoint.h"

namespace Com::Nortaq::ZDClient::Api {

class IZDTizmoTokenApiSync : public virtual Client::IApiAccessor {
public:
    virtual std::optional<Model::TokenResponse> GenerateTizmoToken() = 0;
    virtual Client::ApiResponse<Model::TokenResponse> GenerateTizmoTokenWithHttpInfo() = 0;
};

class IZDTizmoTokenApiAsync : public virtual Client::IApiAccessor {
public:
    virtual engine::Task<std::optional<Model::TokenResponse>> GenerateTizmoTokenAsync(
        engine::CancellationToken cancellationToken = {}) = 0;
    virtual engine::Task<Client::ApiResponse<Model::TokenResponse>> GenerateTizmoTokenWithHttpInfoAsync(
        engine::CancellationToken cancellationToken = {}) = 0;
};

class IZDTizmoTokenApi : public IZDTizmoTokenApiSync, public IZDTizmoTokenApiAsync {};

// The token service's exchange of the host's Firebase ID token (in the
// configuration's "Authorization" header) for the service token.
class ZDTizmoTokenApi : public Client::Endpoint<ZDTizmoTokenApi>, public IZDTizmoTokenApi {
public:
    using Endpoint::Endpoint;

    inline static const Operation kGenerateTizmoToken{
        "GenerateTizmoToken", HttpMethod::Get, "/zd-token/tizmo", {}, {"application/json"}};

    std::optional<Model::TokenResponse> GenerateTizmoToken() override {
        return DataOf(GenerateTizmoTokenWithHttpInfo());
    }
    Response<Model::TokenResponse> GenerateTizmoTokenWithHttpInfo() override {
        return Invoke<Model::TokenResponse>(kGenerateTizmoToken, Arguments());
    }
    engine::Task<std::optional<Model::TokenResponse>> GenerateTizmoTokenAsync(Token cancellationToken = {}) override {
        return DataOf(GenerateTizmoTokenWithHttpInfoAsync(cancellationToken));
    }
    engine::Task<Response<Model::TokenResponse>> GenerateTizmoTokenWithHttpInfoAsync(
        Token cancellationToken = {}) override {
        return InvokeAsync<Model::TokenResponse>(kGenerateTizmoToken, Arguments(), cancellationToken);
    }
};

}  // namespace Com::Nortaq::ZDClient::Api
