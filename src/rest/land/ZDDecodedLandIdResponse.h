/*
 * Wraps a single optional land id with its JSON mapping.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The land id behind a land link.
class ZDDecodedLandIdResponse : public ModelBase<ZDDecodedLandIdResponse> {
public:
    // Being explicit, it keeps a bare string from turning into a response unnoticed; without an
    // argument the id is empty.
    explicit ZDDecodedLandIdResponse(std::optional<std::string> landId = std::nullopt) : LandId(std::move(landId)) {}

    std::optional<std::string> LandId;

    static constexpr auto members =
        std::tuple{Member("LandId", "land_id", &ZDDecodedLandIdResponse::LandId, json::OmitDefault)};
};

}  // namespace Com::Nortaq::ZDClient::Model
