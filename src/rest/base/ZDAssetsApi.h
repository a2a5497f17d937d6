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

// clang-format off
#define ZD_ASSETS_API_OPERATIONS(OPERATION)                                                                     \
    OPERATION(GetItems, Model::ZDItemsResponse,                                                                 \
              (HttpMethod::Get, "/zd-assets/getUserAssets/{userId}", {}, {"application/json"}),                 \
              (std::int64_t userId), (userId),                                                                  \
              Arguments().Path("userId", userId))                                                               \
    OPERATION(GetItemsByUsername, Model::ZDItemsResponse,                                                       \
              (HttpMethod::Get, "/zd-assets/getUserAssetsByUsername/{username}", {}, {"application/json"}),     \
              (const std::optional<std::string>& username, const std::optional<std::string>& userCode),         \
              (username, userCode),                                                                             \
              Arguments().Path("username", username).Query("userCode", userCode, Need::Required))               \
    OPERATION(SetUserItems, Model::ZDGenericResponse,                                                           \
              (HttpMethod::Post, "/zd-assets/setUserAssets", {"application/json"}, {"application/json"}),      \
              (const std::optional<Model::ZDSetItemsRequest>& zDSetItemsRequest), (zDSetItemsRequest),          \
              Arguments().Body("zDSetItemsRequest", zDSetItemsRequest))                                         \
    OPERATION(WebRpcGetItems, Model::ZDWebRPCResponse,                                                          \
              (HttpMethod::Post, "/zd-assets/photon/webrpc/GetUserAssets", {"application/json"},                \
               {"application/json"}),                                                                           \
              (const std::optional<std::string>& tizmoUserId,                                                   \
               const std::optional<Model::ZDWebRpcRequest>& zDWebRpcRequest),                                   \
              (tizmoUserId, zDWebRpcRequest),                                                                   \
              Arguments().Query("tizmoUserId", tizmoUserId, Need::Required).Body("zDWebRpcRequest",             \
                                                                                 zDWebRpcRequest))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

ZDCLIENT_REST_INTERFACES(ZDAssetsApi, ZD_ASSETS_API_OPERATIONS);

// The asset service: one stored item record (a JSON text) per user.
class ZDAssetsApi : public Client::Endpoint<ZDAssetsApi>, public IZDAssetsApi {
public:
    using Endpoint::Endpoint;

    ZD_ASSETS_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_ASSETS_API_OPERATIONS
