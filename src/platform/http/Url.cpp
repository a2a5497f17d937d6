#include "platform/http/Url.h"

#include <algorithm>

namespace http {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// A path segment of "." or ".." would be read as a step up or down the path
// (and clients squash it away), so its dots are encoded too.
std::string EscapeSegment(std::string_view value) {
    if (value == ".") return "%2E";
    if (value == "..") return "%2E%2E";
    return Url::Escape(value);
}

std::string JoinPath(const std::string& base, const std::string& resource) {
    if (resource.empty()) return base;
    std::string joined = base;
    while (!joined.empty() && joined.back() == '/') joined.pop_back();
    if (resource.front() != '/') joined += '/';
    joined += resource;
    return joined;
}

}  // namespace

Url& Url::Segment(std::string name, std::string value) {
    auto it = std::find_if(segments_.begin(), segments_.end(), [&](const auto& s) { return s.first == name; });
    if (it != segments_.end()) {
        it->second = std::move(value);
    } else {
        segments_.emplace_back(std::move(name), std::move(value));
    }
    return *this;
}

Url& Url::Query(std::string name, std::string value) {
    query_.emplace_back(std::move(name), std::move(value));
    return *this;
}

std::string Url::ToString() const {
    // Placeholders are filled in one pass over the resource, so a value that
    // itself looks like "{name}" is never filled in again.
    std::string resource;
    resource.reserve(resource_.size());
    for (std::size_t i = 0; i < resource_.size();) {
        std::size_t close = resource_[i] == '{' ? resource_.find('}', i + 1) : std::string::npos;
        if (close == std::string::npos) {
            resource += resource_[i++];
            continue;
        }
        std::string_view name(resource_.data() + i + 1, close - i - 1);
        auto it = std::find_if(segments_.begin(), segments_.end(), [&](const auto& s) { return s.first == name; });
        if (it != segments_.end()) {
            resource += EscapeSegment(it->second);
        } else {
            resource.append(resource_, i, close - i + 1);
        }
        i = close + 1;
    }

    std::string address = JoinPath(base_, resource);
    char separator = address.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [name, value] : query_) {
        address += separator;
        address += Escape(name);
        address += '=';
        address += Escape(value);
        separator = '&';
    }
    return address;
}

std::string Url::Escape(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(value.size());
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            escaped += ch;
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0x0F];
        }
    }
    return escaped;
}

}  // namespace http
