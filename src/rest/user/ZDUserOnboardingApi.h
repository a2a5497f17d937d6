#pragma once

#include <optional>

#include "rest/core/Endpoint.h"
#include "rest/user/ZDFullSessionUserProfile.h"
#include "rest/user/ZDUserRegistrationRequest.h"

// clang-format off
#define ZD_USER_ONBOARDING_API_OPERATIONS(OPERATION)                                                            \
    OPERATION(RegisterUser, Model::ZDFullSessionUserProfile,                                                    \
              (HttpMethod::Post, "/zd-user/profile/register", {"application/json"}, {"application/json"}),      \
              (const std::optional<Model::ZDUserRegistrationRequest>& zDUserRegistrationRequest),               \
              (zDUserRegistrationRequest),                                                                      \
              Arguments().Body("zDUserRegistrationRequest", zDUserRegistrationRequest))
// clang-format on

namespace Com::Nortaq::ZDClient::Api {

ZDCLIENT_REST_INTERFACES(ZDUserOnboardingApi, ZD_USER_ONBOARDING_API_OPERATIONS);

// Registers the signed-in user with the user service, which answers the new
// user's full record.
class ZDUserOnboardingApi : public Client::Endpoint<ZDUserOnboardingApi>, public IZDUserOnboardingApi {
public:
    using Endpoint::Endpoint;

    ZD_USER_ONBOARDING_API_OPERATIONS(ZDCLIENT_REST_OPERATION)
};

}  // namespace Com::Nortaq::ZDClient::Api

#undef ZD_USER_ONBOARDING_API_OPERATIONS
