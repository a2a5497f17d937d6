#include "platform/http/Request.h"

#include <algorithm>
#include <cctype>

namespace http {

bool SameHeaderName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

const char* MethodName(Method method) {
    switch (method) {
        case Method::Get:
            return "GET";
        case Method::Post:
            return "POST";
        case Method::Put:
            return "PUT";
        case Method::Delete:
            return "DELETE";
        case Method::Head:
            return "HEAD";
        case Method::Options:
            return "OPTIONS";
        case Method::Patch:
            return "PATCH";
    }
    return "GET";
}

Body Body::Text(std::string text, std::string mediaType) {
    return Body{std::move(text), std::move(mediaType)};
}

Body Body::Bytes(std::span<const std::uint8_t> bytes, std::string mediaType) {
    return Body{std::string(bytes.begin(), bytes.end()), std::move(mediaType)};
}

Body Body::Form(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string data;
    for (const auto& [name, value] : fields) {
        if (!data.empty()) data += '&';
        data += Url::Escape(name);
        data += '=';
        data += Url::Escape(value);
    }
    return Body{std::move(data), "application/x-www-form-urlencoded"};
}

}  // namespace http
