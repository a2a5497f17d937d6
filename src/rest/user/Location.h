#pragma once

#include <tuple>

#include "platform/json/Decimal.h"
#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// Where an activity record was made. Exact decimals, so that the digits
// sent are the digits given; no range is checked.
class Location : public ModelBase<Location> {
public:
    explicit Location(json::Decimal latitude, json::Decimal longitude = {})
        : Latitude(latitude), Longitude(longitude) {}

    json::Decimal Latitude;
    json::Decimal Longitude;

    static constexpr auto members =
        std::tuple{Member("Latitude", "latitude", &Location::Latitude, json::Required, json::OmitDefault),
                   Member("Longitude", "longitude", &Location::Longitude, json::Required, json::OmitDefault)};

protected:
    Location() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
