/*
 * Declares the single GET operation that looks up land ids by wallet. The operation is written
 * once as a macro row, which is expanded for the interfaces and again inside the class.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rest/core/Endpoint.h"

// clang-format off
#define ZD_NFT_GATED_API_OPERATIONS(OPERATION)                                                                  \
    OPERATION(GetNftTokenGatedLands, std::vector<std::string>,                                                  \
              (HttpMethod::Get, "/zd-nft/land/tokenGated/{wallet}", {}, {"application/json"}),                  \
              (const std::optional<std::string>& wallet), (wallet),                                             \
              Arguments().Path("wallet", wallet))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

// Must come before the class, which derives from IZdNftGatedApi.
ZDCLIENT_REST_INTERFACES(ZdNftGatedApi, ZD_NFT_GATED_API_OPERATIONS);

// The ids of the lands that a wallet's tokens open.
class ZdNftGatedApi : public Client::Endpoint<ZdNftGatedApi>, public IZdNftGatedApi {
public:
    using Endpoint::Endpoint;

    // Second use of the row, so the #undef has to stay below the class.
    ZD_NFT_GATED_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_NFT_GATED_API_OPERATIONS
