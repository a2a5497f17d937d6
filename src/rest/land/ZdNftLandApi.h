/*
 * Declares the HTTP operations on lands from one macro list, expanded once for the interfaces and
 * once inside the endpoint class, so the two keep the same signatures. A row gives the operation's
 * name, its answer type, the HTTP method with the path and the content types sent and accepted,
 * the C++ parameters, the same parameters as bare names, and the Arguments chain that places each
 * value in the path, query, header or body. The included models supply the body and answer types.
 * A changed parameter has to be changed in its signature, its name list and its chain alike.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rest/base/ZDGenericResponse.h"
#include "rest/core/Endpoint.h"
#include "rest/land/ZDBannerImageUploadResponse.h"
#include "rest/land/ZDDecodedLandIdResponse.h"
#include "rest/land/ZDExploreLand.h"
#include "rest/land/ZDExploreLands.h"
#include "rest/land/ZDLandLiteDetail.h"
#include "rest/land/ZDNftBanUserFromLand.h"
#include "rest/land/ZDNftLandMetadata.h"
#include "rest/land/ZDNftLandSettings.h"
#include "rest/land/ZDUpdateLandBannerImageRequest.h"
#include "rest/land/ZDVanityUrlRequest.h"
#include "rest/land/ZDWebGLSceneSubType.h"

// clang-format off
#define ZD_NFT_LAND_API_OPERATIONS(OPERATION)                                                                   \
    OPERATION(BanUserFromLand, Model::ZDGenericResponse,                                                        \
              (HttpMethod::Post, "/zd-nft/land/settings/ban", {"application/json"}, {"application/json"}),      \
              (const std::optional<Model::ZDNftBanUserFromLand>& zDNftBanUserFromLand), (zDNftBanUserFromLand), \
              Arguments().Body("zDNftBanUserFromLand", zDNftBanUserFromLand))                                   \
    OPERATION(CreateVanityLandUrl, Model::ZDGenericResponse,                                                    \
              (HttpMethod::Post, "/zd-nft/land/vanity-url", {"application/json"}, {"application/json"}),        \
              (const std::optional<Model::ZDVanityUrlRequest>& zDVanityUrlRequest), (zDVanityUrlRequest),       \
              Arguments().Body("zDVanityUrlRequest", zDVanityUrlRequest))                                       \
    OPERATION(DecodeLandUrl, Model::ZDDecodedLandIdResponse,                                                    \
              (HttpMethod::Get, "/zd-nft/land/get-id", {}, {"application/json"}),                               \
              (const std::optional<std::string>& url), (url),                                                   \
              Arguments().Query("url", url, Need::Required))                                                    \
    OPERATION(GetActiveLandLiteDetail, Model::ZDLandLiteDetail,                                                 \
              (HttpMethod::Get, "/zd-nft/land/active/{landId}", {}, {"application/json"}),                      \
              (const std::optional<std::string>& landId, std::optional<std::int32_t> X_API_VERSION = std::nullopt), \
              (landId, X_API_VERSION),                                                                          \
              Arguments().Path("landId", landId).Header("X-API-VERSION", X_API_VERSION))                        \
    OPERATION(GetAvailableLands, LandIds,                                                                       \
              (HttpMethod::Post, "/zd-nft/{userId}/land", {"application/json"}, {"application/json"}),          \
              (std::int64_t userId, const std::optional<LandIds>& requestBody,                                  \
               std::optional<double> lat = std::nullopt, std::optional<double> lon = std::nullopt),             \
              (userId, requestBody, lat, lon),                                                                  \
              Arguments().Path("userId", userId).Body("requestBody", requestBody).Query("lat", lat)             \
                  .Query("lon", lon))                                                                           \
    OPERATION(GetLandMetadata, Model::ZDExploreLand,                                                            \
              (HttpMethod::Get, "/zd-nft/land/by-url", {}, {"application/json"}),                               \
              (const std::optional<std::string>& url), (url),                                                   \
              Arguments().Query("url", url, Need::Required))                                                    \
    OPERATION(GetLandSubtype, std::string,                                                                      \
              (HttpMethod::Get, "/zd-nft/land/sub-type/{landId}", {}, {"application/json"}),                    \
              (const std::optional<std::string>& landId), (landId),                                             \
              Arguments().Path("landId", landId))                                                               \
    OPERATION(GetNftLandById, Model::ZDExploreLand,                                                             \
              (HttpMethod::Get, "/zd-nft/land/{landId}", {}, {"application/json"}),                             \
              (const std::optional<std::string>& landId), (landId),                                             \
              Arguments().Path("landId", landId))                                                               \
    OPERATION(GetNftLands, Model::ZDExploreLands,                                                               \
              (HttpMethod::Get, "/zd-nft/land", {}, {"application/json"}),                                      \
              (std::int32_t page, std::int32_t size, std::optional<std::int64_t> userId = std::nullopt,         \
               std::optional<double> lat = std::nullopt, std::optional<double> lon = std::nullopt),             \
              (page, size, userId, lat, lon),                                                                   \
              Arguments().Query("page", page, Need::Required).Query("size", size, Need::Required)               \
                  .Query("user_id", userId).Query("lat", lat).Query("lon", lon))                                \
    OPERATION(GetNftLandsSettings, Model::ZDNftLandSettings,                                                    \
              (HttpMethod::Post, "/zd-nft/{userId}/land/{landId}/settings", {}, {"application/json"}),          \
              (std::int64_t userId, std::int64_t landId), (userId, landId),                                     \
              Arguments().Path("userId", userId).Path("landId", landId))                                        \
    OPERATION(GetOpenGraphLandMetadata, Model::ZDNftLandMetadata,                                               \
              (HttpMethod::Get, "/zd-nft/metadata/land", {}, {"application/json"}),                             \
              (const std::optional<std::string>& landUrl,                                                       \
               std::optional<Model::ZDWebGLSceneSubType> sceneSubType = std::nullopt),                          \
              (landUrl, sceneSubType),                                                                          \
              Arguments().Query("land_url", landUrl, Need::Required, "landUrl").Query("scene_sub_type", sceneSubType))     \
    OPERATION(UpdateBannerImage, Model::ZDBannerImageUploadResponse,                                            \
              (HttpMethod::Post, "/zd-nft/land/active/banner-image", {"application/json"},                      \
               {"application/json"}),                                                                           \
              (const std::optional<Model::ZDUpdateLandBannerImageRequest>& zDUpdateLandBannerImageRequest,      \
               std::optional<std::int32_t> X_API_VERSION = std::nullopt),                                       \
              (zDUpdateLandBannerImageRequest, X_API_VERSION),                                                  \
              Arguments().Body("zDUpdateLandBannerImageRequest", zDUpdateLandBannerImageRequest)                \
                  .Header("X-API-VERSION", X_API_VERSION))                                                      \
    OPERATION(UpdateNftLandsSettings, Model::ZDNftLandSettings,                                                 \
              (HttpMethod::Post, "/zd-nft/land/settings/update", {"application/json"}, {"application/json"}),   \
              (const std::optional<Model::ZDNftLandSettings>& zDNftLandSettings), (zDNftLandSettings),          \
              Arguments().Body("zDNftLandSettings", zDNftLandSettings))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

// Land ids, sent and answered as a bare JSON array of texts.
using LandIds = std::vector<std::string>;

// Here the rows are expanded for the first time, so the LandIds alias has to stand above: the
// macro names it earlier, but a name in a macro is looked up where the macro is used. The first
// content type list is empty in rows that send no body. That includes GetNftLandsSettings, a POST
// that passes its ids in the path: user 7 and land 20 give "/zd-nft/7/land/20/settings".
// DeleteBannerAlbum in the banner album list shows the opposite case, a DELETE with a body.
ZDCLIENT_REST_INTERFACES(ZdNftLandApi, ZD_NFT_LAND_API_OPERATIONS);

// The land operations of the NFT and land service: the listing, look-ups by
// id and by link, a land's settings and bans, its banners, the lands a user
// may enter, vanity links, the sub-type and the link preview.
class ZdNftLandApi : public Client::Endpoint<ZdNftLandApi>, public IZdNftLandApi {
public:
    using Endpoint::Endpoint;

    // The name given to Path has to match the placeholder in the row's path, as "landId" does for
    // {landId}. Query and Header take the wire name, which can differ from the C++ parameter:
    // GetNftLands(0, 20, 7) has page 0, size 20 and user_id 7, with lat and lon unset.
    // GetOpenGraphLandMetadata passes "landUrl" besides the wire name "land_url", and its scene
    // sub-type goes into the query as the member name, QUICKJOIN, not "QUICK_JOIN". Default
    // arguments stand in the signature, so optional parameters must stay last there.
    ZD_NFT_LAND_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_NFT_LAND_API_OPERATIONS
