/*
 * Carries an owner id and two optional picture fields between C++ and JSON, as the answer type of
 * GetActiveLandLiteDetail. The table marks the owner id alone as required, so an object without
 * pictures is still complete.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"
#include "rest/land/NftLandBannerImage.h"

namespace Com::Nortaq::ZDClient::Model {

// The light detail of an active land: its owner and its banner pictures.
class ZDLandLiteDetail : public ModelBase<ZDLandLiteDetail> {
public:
    explicit ZDLandLiteDetail(std::int64_t ownerId, std::optional<std::string> bannerImageUrl = std::nullopt,
                              std::optional<std::vector<NftLandBannerImage>> allBannerImages = std::nullopt)
        : OwnerId(ownerId), BannerImageUrl(std::move(bannerImageUrl)), AllBannerImages(std::move(allBannerImages)) {}

    std::int64_t OwnerId = 0;
    std::optional<std::string> BannerImageUrl;
    std::optional<std::vector<NftLandBannerImage>> AllBannerImages;

    // The wire names are snake case here ("owner_id"), unlike the camel case of ZDExploreLands, so
    // a new row has to spell its name out.
    static constexpr auto members = std::tuple{
        Member("OwnerId", "owner_id", &ZDLandLiteDetail::OwnerId, json::Required, json::OmitDefault),
        Member("BannerImageUrl", "banner_image_url", &ZDLandLiteDetail::BannerImageUrl, json::OmitDefault),
        Member("AllBannerImages", "all_banner_images", &ZDLandLiteDetail::AllBannerImages, json::OmitDefault)};

protected:
    // Leaves OwnerId at 0 until json::Access, the friend that can reach this constructor, fills
    // it.
    ZDLandLiteDetail() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
