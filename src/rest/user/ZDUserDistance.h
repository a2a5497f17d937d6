#pragma once

#include <cstdint>
#include <optional>
#include <tuple>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The distance to a user in both units, as the service reckons it.
class ZDUserDistance : public ModelBase<ZDUserDistance> {
public:
    explicit ZDUserDistance(std::optional<std::int64_t> miles = std::nullopt,
                            std::optional<std::int64_t> kilometers = std::nullopt)
        : Miles(miles), Kilometers(kilometers) {}

    std::optional<std::int64_t> Miles;
    std::optional<std::int64_t> Kilometers;

    static constexpr auto members = std::tuple{Member("Miles", "miles", &ZDUserDistance::Miles),
                                               Member("Kilometers", "kilometers", &ZDUserDistance::Kilometers)};
};

}  // namespace Com::Nortaq::ZDClient::Model
