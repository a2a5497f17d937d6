#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The language and country of an activity record.
class Localization : public ModelBase<Localization> {
public:
    explicit Localization(std::optional<std::string> language, std::int32_t countryCode = 0)
        : Language(std::move(language)), CountryCode(countryCode) {
        CheckRequired();
    }

    std::optional<std::string> Language;
    std::int32_t CountryCode = 0;

    static constexpr auto members = std::tuple{
        Member("Language", "language", &Localization::Language, json::Required, json::OmitDefault),
        Member("CountryCode", "country_code", &Localization::CountryCode, json::Required, json::OmitDefault)};

protected:
    Localization() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
