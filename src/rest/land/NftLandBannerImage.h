/*
 * Holds one banner picture as plain public fields and ties each field to its JSON name through a
 * static table. The constructor fills the fields in one go, and the table lets generic code reach
 * them by member pointer, so a new field needs an entry there as well as a constructor parameter.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// One picture of a land's banner slot, tagged with the slot it belongs to.
class NftLandBannerImage : public ModelBase<NftLandBannerImage> {
public:
    // Every parameter has a default, so this is also the default constructor. Arguments go by
    // position: isActive and defaultSortOrder convert silently into each other, so swapping them
    // still compiles, and (…, 3, true) would store true and 1.
    explicit NftLandBannerImage(std::optional<std::string> bannerId = std::nullopt,
                                std::optional<std::string> url = std::nullopt,
                                std::optional<std::string> fileName = std::nullopt, bool isActive = false,
                                std::int64_t defaultSortOrder = 0, std::optional<std::string> text = std::nullopt,
                                std::optional<std::string> twitterLink = std::nullopt)
        : BannerId(std::move(bannerId)),
          Url(std::move(url)),
          FileName(std::move(fileName)),
          IsActive(isActive),
          DefaultSortOrder(defaultSortOrder),
          Text(std::move(text)),
          TwitterLink(std::move(twitterLink)) {}

    // The texts are optional so that a missing value stays distinct from an empty string.
    std::optional<std::string> BannerId;
    std::optional<std::string> Url;
    std::optional<std::string> FileName;
    bool IsActive = false;
    std::int64_t DefaultSortOrder = 0;
    std::optional<std::string> Text;
    std::optional<std::string> TwitterLink;

    // The table stands after the fields because its initializer can only name members already
    // declared. IsActive is the one entry without json::OmitDefault, since false is a meaningful
    // state here as much as true.
    static constexpr auto members = std::tuple{
        Member("BannerId", "banner_id", &NftLandBannerImage::BannerId, json::OmitDefault),
        Member("Url", "url", &NftLandBannerImage::Url, json::OmitDefault),
        Member("FileName", "file_name", &NftLandBannerImage::FileName, json::OmitDefault),
        Member("IsActive", "is_active", &NftLandBannerImage::IsActive),
        Member("DefaultSortOrder", "default_sort_order", &NftLandBannerImage::DefaultSortOrder, json::OmitDefault),
        Member("Text", "text", &NftLandBannerImage::Text, json::OmitDefault),
        Member("TwitterLink", "twitter_link", &NftLandBannerImage::TwitterLink, json::OmitDefault)};
};

}  // namespace Com::Nortaq::ZDClient::Model
