#include "platform/http/Response.h"

#include <algorithm>

namespace http {

const std::string* Response::FindHeader(std::string_view name) const {
    auto it = std::find_if(headers.begin(), headers.end(),
                           [&](const Header& header) { return SameHeaderName(header.name, name); });
    return it == headers.end() ? nullptr : &it->value;
}

}  // namespace http
