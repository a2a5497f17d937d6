#pragma once

#include <optional>

#include "rest/base/ZDGenericResponse.h"
#include "rest/core/Endpoint.h"
#include "rest/land/ZDBannerAlbumRequest.h"

// clang-format off
#define ZD_NFT_BANNER_ALBUM_API_OPERATIONS(OPERATION)                                                           \
    OPERATION(DeleteBannerAlbum, Model::ZDGenericResponse,                                                      \
              (HttpMethod::Delete, "/zd-nft/land/active/banner-album", {"application/json"},                    \
               {"application/json"}),                                                                           \
              (const std::optional<Model::ZDBannerAlbumRequest>& zDBannerAlbumRequest), (zDBannerAlbumRequest), \
              Arguments().Body("zDBannerAlbumRequest", zDBannerAlbumRequest))                                   \
    OPERATION(SetBannerImageActive, Model::ZDGenericResponse,                                                   \
              (HttpMethod::Post, "/zd-nft/land/active/banner-album", {"application/json"},                      \
               {"application/json"}),                                                                           \
              (const std::optional<Model::ZDBannerAlbumRequest>& zDBannerAlbumRequest), (zDBannerAlbumRequest), \
              Arguments().Body("zDBannerAlbumRequest", zDBannerAlbumRequest))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

ZDCLIENT_REST_INTERFACES(ZdNftBannerAlbumApi, ZD_NFT_BANNER_ALBUM_API_OPERATIONS);

// A banner slot's album on the NFT and land service: one picture, named by
// its storage key, leaves the album (DELETE, with its body) or becomes the
// slot's active one (POST).
class ZdNftBannerAlbumApi : public Client::Endpoint<ZdNftBannerAlbumApi>, public IZdNftBannerAlbumApi {
public:
    using Endpoint::Endpoint;

    ZD_NFT_BANNER_ALBUM_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_NFT_BANNER_ALBUM_API_OPERATIONS
