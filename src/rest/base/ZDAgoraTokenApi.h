#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rest/base/TokenResponse.h"
#include "rest/base/TokenType.h"
#include "rest/core/Endpoint.h"

namespace Com::Nortaq::ZDClient::Api {

class IZDAgoraTokenApiSync : public virtual Client::IApiAccessor {
public:
    virtual std::optional<Model::TokenResponse> GenerateToken(std::int64_t userId,
                                                              std::optional<Model::TokenType> tokenType,
                                                              const std::optional<std::string>& channelId) = 0;
    virtual Client::ApiResponse<Model::TokenResponse> GenerateTokenWithHttpInfo(
        std::int64_t userId, std::optional<Model::TokenType> tokenType,
        const std::optional<std::string>& channelId) = 0;
};

class IZDAgoraTokenApiAsync : public virtual Client::IApiAccessor {
public:
    virtual engine::Task<std::optional<Model::TokenResponse>> GenerateTokenAsync(
        std::int64_t userId, std::optional<Model::TokenType> tokenType, const std::optional<std::string>& channelId,
        engine::CancellationToken cancellationToken = {}) = 0;
    virtual engine::Task<Client::ApiResponse<Model::TokenResponse>> GenerateTokenWithHttpInfoAsync(
        std::int64_t userId, std::optional<Model::TokenType> tokenType, const std::optional<std::string>& channelId,
        engine::CancellationToken cancellationToken = {}) = 0;
};

class IZDAgoraTokenApi : public IZDAgoraTokenApiSync, public IZDAgoraTokenApiAsync {};

// A voice token of a kind for a user and channel, from the token service.
class ZDAgoraTokenApi : public Client::Endpoint<ZDAgoraTokenApi>, public IZDAgoraTokenApi {
public:
    using Endpoint::Endpoint;

    inline static const Operation kGenerateToken{
        "GenerateToken", HttpMethod::Get, "/zd-token/agora/{userId}", {}, {"application/json"}};

    std::optional<Model::TokenResponse> GenerateToken(std::int64_t userId, std::optional<Model::TokenType> tokenType,
                                                      const std::optional<std::string>& channelId) override {
        return DataOf(GenerateTokenWithHttpInfo(userId, tokenType, channelId));
    }
    Response<Model::TokenResponse> GenerateTokenWithHttpInfo(std::int64_t userId,
                                                             std::optional<Model::TokenType> tokenType,
                                                             const std::optional<std::string>& channelId) override {
        return Invoke<Model::TokenResponse>(kGenerateToken, ArgumentsOf(userId, tokenType, channelId));
    }
    engine::Task<std::optional<Model::TokenResponse>> GenerateTokenAsync(std::int64_t userId,
                                                                         std::optional<Model::TokenType> tokenType,
                                                                         const std::optional<std::string>& channelId,
                                                                         Token cancellationToken = {}) override {
        return DataOf(GenerateTokenWithHttpInfoAsync(userId, tokenType, channelId, cancellationToken));
    }
    engine::Task<Response<Model::TokenResponse>> GenerateTokenWithHttpInfoAsync(
        std::int64_t userId, std::optional<Model::TokenType> tokenType, const std::optional<std::string>& channelId,
        Token cancellationToken = {}) override {
        return InvokeAsync<Model::TokenResponse>(kGenerateToken, ArgumentsOf(userId, tokenType, channelId),
                                                 cancellationToken);
    }

private:
    static Arguments ArgumentsOf(std::int64_t userId, std::optional<Model::TokenType> tokenType,
                                 const std::optional<std::string>& channelId) {
        return Arguments().Path("userId", userId).Query("tokenType", tokenType).Query("channelId", channelId);
    }
};

}  // namespace Com::Nortaq::ZDClient::Api
