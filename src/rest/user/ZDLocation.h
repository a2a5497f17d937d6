#pragma once

#include <tuple>
#include <vector>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// A position in degrees. The constructor takes any numbers; only Validate
// holds them to the globe, and nothing sends or reads through Validate.
class ZDLocation : public ModelBase<ZDLocation> {
public:
    explicit ZDLocation(double latitude, double longitude = 0) : Latitude(latitude), Longitude(longitude) {}

    double Latitude = 0;
    double Longitude = 0;

    static constexpr auto members =
        std::tuple{Member("Latitude", "latitude", &ZDLocation::Latitude, json::Required, json::OmitDefault),
                   Member("Longitude", "longitude", &ZDLocation::Longitude, json::Required, json::OmitDefault)};

    // The bounds themselves are valid, and NaN fails no comparison, so it
    // passes; a value cannot break both of its bounds, so each member gives
    // at most one finding, the latitude's first.
    std::vector<ValidationResult> Validate() const override {
        std::vector<ValidationResult> results;
        if (Latitude > 90)
            results.push_back({"Invalid value for Latitude, must be a value less than or equal to 90.", {"Latitude"}});
        if (Latitude < -90)
            results.push_back(
                {"Invalid value for Latitude, must be a value greater than or equal to -90.", {"Latitude"}});
        if (Longitude > 180)
            results.push_back(
                {"Invalid value for Longitude, must be a value less than or equal to 180.", {"Longitude"}});
        if (Longitude < -180)
            results.push_back(
                {"Invalid value for Longitude, must be a value greater than or equal to -180.", {"Longitude"}});
        return results;
    }

protected:
    ZDLocation() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
