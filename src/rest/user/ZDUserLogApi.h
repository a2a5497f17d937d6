#pragma once

#include <optional>

#include "rest/base/ZDGenericResponse.h"
#include "rest/core/Endpoint.h"
#include "rest/user/ActivityLog.h"
#include "rest/user/PhotonRoomLog.h"

// clang-format off
#define ZD_USER_LOG_API_OPERATIONS(OPERATION)                                                                   \
    OPERATION(LogZendriaEntryEvent, Model::ZDGenericResponse,                                                   \
              (HttpMethod::Post, "/zd-user/user-log/zendria-entry-event", {}, {"application/json"}),            \
              (), (),                                                                                           \
              Arguments())                                                                                      \
    OPERATION(LogZendriaExitEvent, Model::ZDGenericResponse,                                                    \
              (HttpMethod::Post, "/zd-user/user-log/zendria-exit-event", {}, {"application/json"}),             \
              (), (),                                                                                           \
              Arguments())                                                                                      \
    OPERATION(LogPhotonRoomJoinEvent, Model::ZDGenericResponse,                                                 \
              (HttpMethod::Post, "/zd-user/user-log/photon-join-event-info", {"application/json"},              \
               {"application/json"}),                                                                           \
              (const std::optional<Model::PhotonRoomLog>& photonRoomLog), (photonRoomLog),                      \
              Arguments().Body("photonRoomLog", photonRoomLog))                                                 \
    OPERATION(LogPhotonRoomLeaveEvent, Model::ZDGenericResponse,                                                \
              (HttpMethod::Post, "/zd-user/user-log/photon-exit-event-info", {"application/json"},              \
               {"application/json"}),                                                                           \
              (const std::optional<Model::PhotonRoomLog>& photonRoomLog), (photonRoomLog),                      \
              Arguments().Body("photonRoomLog", photonRoomLog))                                                 \
    OPERATION(LogUserInfo, Model::ZDGenericResponse,                                                            \
              (HttpMethod::Post, "/zd-user/user-log/activity", {"application/json"}, {"application/json"}),     \
              (const std::optional<Model::ActivityLog>& activityLog), (activityLog),                            \
              Arguments().Body("activityLog", activityLog))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

ZDCLIENT_REST_INTERFACES(ZDUserLogApi, ZD_USER_LOG_API_OPERATIONS);

// The user service's logs: realtime rooms joined and left, the device record,
// and the two markers of entering and leaving the world, which carry no body.
class ZDUserLogApi : public Client::Endpoint<ZDUserLogApi>, public IZDUserLogApi {
public:
    using Endpoint::Endpoint;

    ZD_USER_LOG_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_USER_LOG_API_OPERATIONS
