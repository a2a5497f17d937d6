#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/http/Request.h"

namespace http {

// What came back. A transport failure (no connection, time-out, name not
// resolved) is not an error raised: it is status 0, no headers or body, and
// the failure's text in `error`. Any HTTP status is an answer, 404 included.
struct Response {
    int status = 0;  // 0 when no HTTP answer arrived
    Headers headers;
    std::string body;
    std::string error;

    const std::string& text() const { return body; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
    // The first value of the header (names compare without case), or nullptr.
    const std::string* FindHeader(std::string_view name) const;
};

}  // namespace http
