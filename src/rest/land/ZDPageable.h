/*
 * Pairs a page number with a page size as a JSON model. Both are required, yet a zero is left out
 * of the JSON as the default: Page 0 with Size 20 writes just "size".
 */
#pragma once

#include <cstdint>
#include <tuple>

#include "rest/core/ModelBase.h"

namespace Com::Nortaq::ZDClient::Model {

// A page request: the page number and the page size.
class ZDPageable : public ModelBase<ZDPageable> {
public:
    explicit ZDPageable(std::int32_t page, std::int32_t size = 0) : Page(page), Size(size) {}

    std::int32_t Page = 0;
    std::int32_t Size = 0;

    static constexpr auto members =
        std::tuple{Member("Page", "page", &ZDPageable::Page, json::Required, json::OmitDefault),
                   Member("Size", "size", &ZDPageable::Size, json::Required, json::OmitDefault)};

protected:
    ZDPageable() = default;
    friend struct json::Access;
};

}  // namespace Com::Nortaq::ZDClient::Model
