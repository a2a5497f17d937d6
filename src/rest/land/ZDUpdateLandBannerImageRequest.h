/*
 * Forms the JSON body of the UpdateBannerImage operation: the picture travels as text inside the
 * JSON, next to the ids that say where it belongs. Owner, land and file are required, while the
 * file name, the banner id and the sort order may be missing. The constructor moves the texts in
 * and then checks the required members.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// The upload of one banner picture: the whole file in padded standard Base64.
class ZDUpdateLandBannerImageRequest : public ModelBase<ZDUpdateLandBannerImageRequest> {
public:
    explicit ZDUpdateLandBannerImageRequest(std::int64_t ownerId, std::optional<std::string> landId = std::nullopt,
                                            std::optional<std::string> file = std::nullopt,
                                            std::optional<std::string> fileName = std::nullopt,
                                            std::optional<std::string> bannerId = std::nullopt,
                                            std::int64_t defaultSortOrder = 0)
        : OwnerId(ownerId),
          LandId(std::move(landId)),
          File(std::move(file)),
          FileName(std::move(fileName)),
          BannerId(std::move(bannerId)),
          DefaultSortOrder(defaultSortOrder) {
        // Looks at LandId and File after they were moved in; both default to nullopt in the
        // parameter list, so a short call reaches this check with them unset.
        CheckRequired();
    }

    std::int64_t OwnerId = 0;
    // A text here, while ZDNftBanUserFromLand holds its land id as a 64-bit number.
    std::optional<std::string> LandId;
    // Encoded by the caller, as the constructor stores the text unchanged. Padded Base64 grows a
    // file by a third: 10 bytes become 16 characters, the last two of them "==".
    std::optional<std::string> File;
    std::optional<std::string> FileName;
    std::optional<std::string> BannerId;
    std::int64_t DefaultSortOrder = 0;

    static constexpr auto members = std::tuple{
        Member("OwnerId", "owner_id", &ZDUpdateLandBannerImageRequest::OwnerId, json::Required, json::OmitDefault),
        Member("LandId", "land_id", &ZDUpdateLandBannerImageRequest::LandId, json::Required, json::OmitDefault),
        Member("File", "file", &ZDUpdateLandBannerImageRequest::File, json::Required, json::OmitDefault),
        Member("FileName", "file_name", &ZDUpdateLandBannerImageRequest::FileName, json::OmitDefault),
        Member("BannerId", "banner_id", &ZDUpdateLandBannerImageRequest::BannerId, json::OmitDefault),
        Member("DefaultSortOrder", "default_sort_order", &ZDUpdateLandBannerImageRequest::DefaultSortOrder,
               json::OmitDefault)};

protected:
    ZDUpdateLandBannerImageRequest() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
