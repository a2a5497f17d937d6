/*
 * Carries an optional address and an optional error text, both mapped to JSON by the static table.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The reply to a banner upload: the stored picture's address, or the
// failure's message.
class ZDBannerImageUploadResponse : public ModelBase<ZDBannerImageUploadResponse> {
public:
    explicit ZDBannerImageUploadResponse(std::optional<std::string> url = std::nullopt,
                                         std::optional<std::string> error = std::nullopt)
        : Url(std::move(url)), Error(std::move(error)) {}

    // Nothing here ties the two fields together: both, either or neither may be set, so a caller
    // has to test each before reading it.
    std::optional<std::string> Url;
    std::optional<std::string> Error;

    static constexpr auto members =
        std::tuple{Member("Url", "url", &ZDBannerImageUploadResponse::Url, json::OmitDefault),
                   Member("Error", "error", &ZDBannerImageUploadResponse::Error, json::OmitDefault)};
};

}  // namespace Com::Nortaq::ZDClient::Model
