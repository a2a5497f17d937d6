#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"
#include "rest/user/ZDLocation.h"

namespace Com::Nortaq::ZDClient::Model {

// A new user's registration: photos, date of birth, names and position.
// Every member is left out at its default. The position is sent as given:
// neither this model nor the registration holds it to the globe.
class ZDUserRegistrationRequest : public ModelBase<ZDUserRegistrationRequest> {
public:
    explicit ZDUserRegistrationRequest(std::optional<std::vector<std::string>> photos, std::int64_t dateOfBirth = 0,
                                       std::optional<std::string> firstName = std::nullopt,
                                       std::optional<std::string> lastName = std::nullopt,
                                       std::optional<ZDLocation> location = std::nullopt)
        : Photos(std::move(photos)),
          DateOfBirth(dateOfBirth),
          FirstName(std::move(firstName)),
          LastName(std::move(lastName)),
          Location(std::move(location)) {
        CheckRequired();
    }

    std::optional<std::vector<std::string>> Photos;
    std::int64_t DateOfBirth = 0;
    std::optional<std::string> FirstName;
    std::optional<std::string> LastName;
    std::optional<ZDLocation> Location;

    static constexpr auto members = std::tuple{
        Member("Photos", "photos", &ZDUserRegistrationRequest::Photos, json::Required, json::OmitDefault),
        Member("DateOfBirth", "date_of_birth", &ZDUserRegistrationRequest::DateOfBirth, json::Required,
               json::OmitDefault),
        Member("FirstName", "first_name", &ZDUserRegistrationRequest::FirstName, json::Required, json::OmitDefault),
        Member("LastName", "last_name", &ZDUserRegistrationRequest::LastName, json::Required, json::OmitDefault),
        Member("Location", "location", &ZDUserRegistrationRequest::Location, json::Required, json::OmitDefault)};

protected:
    ZDUserRegistrationRequest() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
