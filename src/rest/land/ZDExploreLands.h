/*
 * Models one page of a land listing for JSON: the page number, the two totals and the lands
 * themselves. The member table ties each field to its wire name, and the public constructor fills
 * the fields before it runs the inherited check over them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "rest/core/ModelBase.h"
#include "rest/land/ZDExploreLand.h"

namespace Com::Nortaq::ZDClient::Model {

// One page of the land listing, with the listing's size.
class ZDExploreLands : public ModelBase<ZDExploreLands> {
public:
    explicit ZDExploreLands(std::int32_t pageNumber, std::int32_t totalPages = 0, std::int64_t totalElements = 0,
                            std::optional<std::vector<ZDExploreLand>> nftLands = std::nullopt)
        : PageNumber(pageNumber), TotalPages(totalPages), TotalElements(totalElements), NftLands(std::move(nftLands)) {
        // Stands in the body because the initializer list must first have moved the arguments into
        // the fields the check looks at.
        CheckRequired();
    }

    std::int32_t PageNumber = 0;
    std::int32_t TotalPages = 0;
    std::int64_t TotalElements = 0;
    // Unset and empty differ: nullopt means no list was given, an empty vector means a list with
    // no lands in it.
    std::optional<std::vector<ZDExploreLand>> NftLands;

    static constexpr auto members = std::tuple{
        Member("PageNumber", "pageNumber", &ZDExploreLands::PageNumber, json::Required, json::OmitDefault),
        Member("TotalPages", "totalPages", &ZDExploreLands::TotalPages, json::Required, json::OmitDefault),
        Member("TotalElements", "totalElements", &ZDExploreLands::TotalElements, json::Required, json::OmitDefault),
        Member("NftLands", "nftLands", &ZDExploreLands::NftLands, json::Required, json::OmitDefault)};

protected:
    ZDExploreLands() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
