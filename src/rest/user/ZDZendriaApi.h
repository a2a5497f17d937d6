/*
 * Describes one GET, which fetches a player profile as JSON, and builds both the interfaces and
 * the endpoint class from that single entry.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "rest/core/Endpoint.h"
#include "rest/user/ZDPhotonPlayerProfile.h"

// clang-format off
#define ZD_ZENDRIA_API_OPERATIONS(OPERATION)                                                                    \
    OPERATION(GetPhotonPlayerProfile, Model::ZDPhotonPlayerProfile,                                             \
              (HttpMethod::Get, "/zd-user/zendria/photon/profile/{tizmoUserId}", {}, {"application/json"}),     \
              (std::int64_t tizmoUserId), (tizmoUserId),                                                        \
              Arguments().Path("tizmoUserId", tizmoUserId))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

ZDCLIENT_REST_INTERFACES(ZDZendriaApi, ZD_ZENDRIA_API_OPERATIONS);

// The short profile of a realtime room's player, by the player's user id.
class ZDZendriaApi : public Client::Endpoint<ZDZendriaApi>, public IZDZendriaApi {
public:
    using Endpoint::Endpoint;

    // The id is a plain integer, not an optional, so it has a value on every call: id 7 asks for
    // /zd-user/zendria/photon/profile/7.
    ZD_ZENDRIA_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_ZENDRIA_API_OPERATIONS
