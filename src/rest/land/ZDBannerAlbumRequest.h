/*
 * Carries two optional texts, a banner id and a key, and maps them to snake_case JSON names
 * through the static table.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// Names one picture of a banner slot's album by its storage key.
class ZDBannerAlbumRequest : public ModelBase<ZDBannerAlbumRequest> {
public:
    // Both parameters are optional strings in a row, so swapped arguments compile unnoticed; the
    // banner id comes first.
    explicit ZDBannerAlbumRequest(std::optional<std::string> bannerId = std::nullopt,
                                  std::optional<std::string> cdnKey = std::nullopt)
        : BannerId(std::move(bannerId)), CdnKey(std::move(cdnKey)) {}

    std::optional<std::string> BannerId;
    std::optional<std::string> CdnKey;

    // The first name in each entry matches the C++ field, the second is the JSON key. Renaming a
    // key changes the JSON, not the callers.
    static constexpr auto members =
        std::tuple{Member("BannerId", "banner_id", &ZDBannerAlbumRequest::BannerId, json::OmitDefault),
                   Member("CdnKey", "cdn_key", &ZDBannerAlbumRequest::CdnKey, json::OmitDefault)};
};

}  // namespace Com::Nortaq::ZDClient::Model
