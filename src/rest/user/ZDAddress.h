#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// Where a user lives, as city and country.
class ZDAddress : public ModelBase<ZDAddress> {
public:
    explicit ZDAddress(std::optional<std::string> city, std::optional<std::string> country = std::nullopt)
        : City(std::move(city)), Country(std::move(country)) {
        CheckRequired();
    }

    std::optional<std::string> City;
    std::optional<std::string> Country;

    static constexpr auto members = std::tuple{Member("City", "city", &ZDAddress::City, json::Required),
                                               Member("Country", "country", &ZDAddress::Country, json::Required)};

protected:
    ZDAddress() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
