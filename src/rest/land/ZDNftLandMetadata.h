/*
 * Holds four optional texts that describe a land link, as the answer type of
 * GetOpenGraphLandMetadata.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The link preview of a land link.
class ZDNftLandMetadata : public ModelBase<ZDNftLandMetadata> {
public:
    // Each parameter has a default, so this is the default constructor too, and the class needs
    // neither the protected one nor the json::Access friend that its sibling models declare. A
    // parameter added without a default would take that away.
    explicit ZDNftLandMetadata(std::optional<std::string> landName = std::nullopt,
                               std::optional<std::string> title = std::nullopt,
                               std::optional<std::string> description = std::nullopt,
                               std::optional<std::string> imageUrl = std::nullopt)
        : LandName(std::move(landName)),
          Title(std::move(title)),
          Description(std::move(description)),
          ImageUrl(std::move(imageUrl)) {}

    std::optional<std::string> LandName;
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    std::optional<std::string> ImageUrl;

    // No row is marked as required, so a preview may lack a title, a picture or even all four
    // texts.
    static constexpr auto members =
        std::tuple{Member("LandName", "land_name", &ZDNftLandMetadata::LandName, json::OmitDefault),
                   Member("Title", "title", &ZDNftLandMetadata::Title, json::OmitDefault),
                   Member("Description", "description", &ZDNftLandMetadata::Description, json::OmitDefault),
                   Member("ImageUrl", "image_url", &ZDNftLandMetadata::ImageUrl, json::OmitDefault)};
};

}  // namespace Com::Nortaq::ZDClient::Model
