#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rest/base/ZDGenericResponse.h"
#include "rest/base/ZDItemsResponse.h"
#include "rest/base/ZDSetItemsRequest.h"
#include "rest/base/ZDWebRPCResponse.h"
#include "rest/base/ZDWebRpcRequest.h"
#include "rest/core/Endpoint.h"

namespace Com::Nortaq::ZDClient::Api {

class IZDAssetsApiSync : public virtual Client::IApiAccessor {
public:
    virtual std::optional<Model::ZDItemsResponse> GetItems(std::int64_t userId) = 0;
    virtual Client::ApiResponse<Model::ZDItemsResponse> GetItemsWithHttpInfo(std::int64_t userId) = 0;
    virtual std::optional<Model::ZDItemsResponse> GetItemsByUsername(const std::optional<std::string>& username,
                                                                     const std::optional<std::string>& userCode) = 0;
    virtual Client::ApiResponse<Model::ZDItemsResponse> GetItemsByUsernameWithHttpInfo(
        const std::optional<std::string>& username, const std::optional<std::string>& userCode) = 0;
    virtual std::optional<Model::ZDGenericResponse> SetUserItems(
        const std::optional<Model::ZDSetItemsRequest>& zDSetItemsRequest) = 0;
    virtual Client::ApiResponse<Model::ZDGenericResponse> SetUserItemsWithHttpInfo(
        const std::optional<Model::ZDSetItemsRequest>& zDSetItemsRequest) = 0;
    virtual std::optional<Model::ZDWebRPCResponse> WebRpcGetItems(
        const std::optional<std::string>& tizmoUserId,
        const std::optional<Model::ZDWebRpcRequest>& zDWebRpcRequest) = 0;
    virtual Client::ApiResponse<Model::ZDWebRPCResponse> WebRpcGetItemsWithHttpInfo(
        const std::optional<std::string>& tizmoUserId,
        const std::optional<Model::ZDWebRpcRequest>& zDWebRpcRequest) = 0;
};

class IZDAssetsApiAsync : public virtual Client::IApiAccessor {
public:
    using Token = engine::CancellationToken;

    virtual engine::Task<std::optional<Model::ZDItemsResponse>> GetItemsAsync(std::int64_t userId,
                                                                              Token cancellationToken = {}) = 0;
    virtual engine::Task<Client::ApiResponse<Model::ZDItemsResponse>> GetItemsWithHttpInfoAsync(
        std::int64_t userId, Token cancellationToken = {}) = 0;
    virtual engine::Task<std::optional<Model::ZDItemsResponse>> GetItemsByUsernameAsync(
        const std::optional<std::string>& username, const std::optional<std::string>& userCode,
        Token cancellationToken = {}) = 0;
    virtual engine::Task<Client::ApiResponse<Model::ZDItemsResponse>> GetItemsByUsernameWithHttpInfoAsync(
        const std::optional<std::string>& username, const std::optional<std::string>& userCode,
        Token cancellationToken = {}) = 0;
    virtual engine::Task<std::optional<Model::ZDGenericResponse>> SetUserItemsAsync(
        const std::optional<Model::ZDSetItemsRequest>& zDSetItemsRequest, Token cancellationToken = {}) = 0;
    virtual engine::Task<Client::ApiResponse<Model::ZDGenericResponse>> SetUserItemsWithHttpInfoAsync(
        const std::optional<Model::ZDSetItemsRequest>& zDSetItemsRequest, Token cancellationToken = {}) = 0;
    virtual engine::Task<std::optional<Model::ZDWebRPCResponse>> WebRpcGetItemsAsync(
        const std::optional<std::string>& tizmoUserId, const std::optional<Model::ZDWebRpcRequest>& zDWebRpcRequest,
        Token cancellationToken = {}) = 0;
    virtual engine::Task<Client::ApiResponse<Model::ZDWebRPCResponse>> WebRpcGetItemsWithHttpInfoAsync(
        const std::optional<std::string>& tizmoUserId, const std::optional<Model::ZDWebRpcRequest>& zDWebRpcRequest,
        Token cancellationToken = {}) = 0;
};

class IZDAssetsApi : public IZDAssetsApiSync, public IZDAssetsApiAsync {};

// The asset service: one stored item record (a JSON text) per user.
class ZDAssetsApi : public Client::Endpoint<ZDAssetsApi>, public IZDAssetsApi {
public:
    using Endpoint::Endpoint;
    using Token = Endpoint::Token;

    inline static const Operation kGetItems{
        "GetItems", HttpMethod::Get, "/zd-assets/getUserAssets/{userId}", {}, {"application/json"}};
    inline static const Operation kGetItemsByUsername{"GetItemsByUsername",
                                                      HttpMethod::Get,
                                                      "/zd-assets/getUserAssetsByUsername/{username}",
                                                      {},
                                                      {"application/json"}};
    inline static const Operation kSetUserItems{
        "SetUserItems", HttpMethod::Post, "/zd-assets/setUserAssets", {"application/json"}, {"application/json"}};
    inline static const Operation kWebRpcGetItems{"WebRpcGetItems",
                                                  HttpMethod::Post,
                                                  "/zd-assets/photon/webrpc/GetUserAssets",
                                                  {"application/json"},
                                                  {"application/json"}};

    // GetItems
    std::optional<Model::ZDItemsResponse> GetItems(std::int64_t userId) override {
        return DataOf(GetItemsWithHttpInfo(userId));
    }
    Response<Model::ZDItemsResponse> GetItemsWithHttpInfo(std::int64_t userId) override {
        return Invoke<Model::ZDItemsResponse>(kGetItems, Arguments().Path("userId", userId));
    }
    engine::Task<std::optional<Model::ZDItemsResponse>> GetItemsAsync(std::int64_t userId,
                                                                      Token cancellationToken = {}) override {
        return DataOf(GetItemsWithHttpInfoAsync(userId, cancellationToken));
    }
    engine::Task<Response<Model::ZDItemsResponse>> GetItemsWithHttpInfoAsync(std::int64_t userId,
                                                                             Token cancellationToken = {}) override {
        return InvokeAsync<Model::ZDItemsResponse>(kGetItems, Arguments().Path("userId", userId), cancellationToken);
    }

    // GetItemsByUsername
    std::optional<Model::ZDItemsResponse> GetItemsByUsername(const std::optional<std::string>& username,
                                                             const std::optional<std::string>& userCode) override {
        return DataOf(GetItemsByUsernameWithHttpInfo(username, userCode));
    }
    Response<Model::ZDItemsResponse> GetItemsByUsernameWithHttpInfo(
        const std::optional<std::string>& username, const std::optional<std::string>& userCode) override {
        return Invoke<Model::ZDItemsResponse>(kGetItemsByUsername, ByUsername(username, userCode));
    }
    engine::Task<std::optional<Model::ZDItemsResponse>> GetItemsByUsernameAsync(
        const std::optional<std::string>& username, const std::optional<std::string>& userCode,
        Token cancellationToken = {}) override {
        return DataOf(GetItemsByUsernameWithHttpInfoAsync(username, userCode, cancellationToken));
    }
    engine::Task<Response<Model::ZDItemsResponse>> GetItemsByUsernameWithHttpInfoAsync(
        const std::optional<std::string>& username, const std::optional<std::string>& userCode,
        Token cancellationToken = {}) override {
        return InvokeAsync<Model::ZDItemsResponse>(kGetItemsByUsername, ByUsername(username, userCode),
                                                   cancellationToken);
    }

    // SetUserItems
    std::optional<Model::ZDGenericResponse> SetUserItems(
        const std::optional<Model::ZDSetItemsRequest>& zDSetItemsRequest) override {
        return DataOf(SetUserItemsWithHttpInfo(zDSetItemsRequest));
    }
    Response<Model::ZDGenericResponse> SetUserItemsWithHttpInfo(
        const std::optional<Model::ZDSetItemsRequest>& zDSetItemsRequest) override {
        return Invoke<Model::ZDGenericResponse>(kSetUserItems,
                                                Arguments().Body("zDSetItemsRequest", zDSetItemsRequest));
    }
    engine::Task<std::optional<Model::ZDGenericResponse>> SetUserItemsAsync(
        const std::optional<Model::ZDSetItemsRequest>& zDSetItemsRequest, Token cancellationToken = {}) override {
        return DataOf(SetUserItemsWithHttpInfoAsync(zDSetItemsRequest, cancellationToken));
    }
    engine::Task<Response<Model::ZDGenericResponse>> SetUserItemsWithHttpInfoAsync(
        const std::optional<Model::ZDSetItemsRequest>& zDSetItemsRequest, Token cancellationToken = {}) override {
        return InvokeAsync<Model::ZDGenericResponse>(
            kSetUserItems, Arguments().Body("zDSetItemsRequest", zDSetItemsRequest), cancellationToken);
    }

    // WebRpcGetItems
    std::optional<Model::ZDWebRPCResponse> WebRpcGetItems(
        const std::optional<std::string>& tizmoUserId,
        const std::optional<Model::ZDWebRpcRequest>& zDWebRpcRequest) override {
        return DataOf(WebRpcGetItemsWithHttpInfo(tizmoUserId, zDWebRpcRequest));
    }
    Response<Model::ZDWebRPCResponse> WebRpcGetItemsWithHttpInfo(
        const std::optional<std::string>& tizmoUserId,
        const std::optional<Model::ZDWebRpcRequest>& zDWebRpcRequest) override {
        return Invoke<Model::ZDWebRPCResponse>(kWebRpcGetItems, WebRpc(tizmoUserId, zDWebRpcRequest));
    }
    engine::Task<std::optional<Model::ZDWebRPCResponse>> WebRpcGetItemsAsync(
        const std::optional<std::string>& tizmoUserId, const std::optional<Model::ZDWebRpcRequest>& zDWebRpcRequest,
        Token cancellationToken = {}) override {
        return DataOf(WebRpcGetItemsWithHttpInfoAsync(tizmoUserId, zDWebRpcRequest, cancellationToken));
    }
    engine::Task<Response<Model::ZDWebRPCResponse>> WebRpcGetItemsWithHttpInfoAsync(
        const std::optional<std::string>& tizmoUserId, const std::optional<Model::ZDWebRpcRequest>& zDWebRpcRequest,
        Token cancellationToken = {}) override {
        return InvokeAsync<Model::ZDWebRPCResponse>(kWebRpcGetItems, WebRpc(tizmoUserId, zDWebRpcRequest),
                                                    cancellationToken);
    }

private:
    static Arguments ByUsername(const std::optional<std::string>& username,
                                const std::optional<std::string>& userCode) {
        return Arguments().Path("username", username).Query("userCode", userCode, Need::Required);
    }
    static Arguments WebRpc(const std::optional<std::string>& tizmoUserId,
                            const std::optional<Model::ZDWebRpcRequest>& zDWebRpcRequest) {
        return Arguments().Query("tizmoUserId", tizmoUserId, Need::Required).Body("zDWebRpcRequest", zDWebRpcRequest);
    }
};

}  // namespace Com::Nortaq::ZDClient::Api
