#include "platform/http/Cookie.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace http {

namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view Unquote(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool ValidName(std::string_view name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return c == ';' || c == ',' || c == '=' || c == ' ' || IsControl(c);
    });
}

bool ValidValue(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) { return c == ';' || IsControl(c); });
}

template <typename T>
std::optional<T> ReadInteger(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Cookie> ParseSetCookie(std::string_view header, std::chrono::system_clock::time_point now) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t semicolon = header.find(';', start);
        parts.push_back(header.substr(start, semicolon == std::string_view::npos ? semicolon : semicolon - start));
        if (semicolon == std::string_view::npos) break;
        start = semicolon + 1;
    }

    // A first part without "=" carries no cookie at all.
    const std::size_t equals = parts.front().find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    Cookie cookie;
    cookie.name = std::string(Trim(parts.front().substr(0, equals)));
    if (cookie.name.empty()) return std::nullopt;
    cookie.value = std::string(Unquote(Trim(parts.front().substr(equals + 1))));

    std::optional<std::int64_t> maxAge;
    std::optional<std::chrono::system_clock::time_point> expires;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::size_t split = parts[i].find('=');
        const std::string_view attribute = Trim(parts[i].substr(0, split));
        const std::string_view value =
            split == std::string_view::npos ? std::string_view() : Unquote(Trim(parts[i].substr(split + 1)));
        const auto is = [&](std::string_view name) { return SameHeaderName(attribute, name); };

        if (is("Path")) {
            cookie.path = std::string(value);
        } else if (is("Domain")) {
            cookie.domain = std::string(value);
        } else if (is("Expires")) {
            const std::string date(value);
            const time_t seconds = curl_getdate(date.c_str(), nullptr);
            // Servers write "never" as the year 9999, beyond what the clock holds.
            constexpr time_t kLatest = 9'000'000'000;  // in the 2250s
            if (seconds != -1) expires = std::chrono::system_clock::from_time_t(std::clamp(seconds, -kLatest, kLatest));
        } else if (is("Max-Age")) {
            if (auto seconds = ReadInteger<std::int64_t>(value)) maxAge = seconds;
        } else if (is("HttpOnly")) {
            cookie.httpOnly = true;
        } else if (is("Secure")) {
            cookie.secure = true;
        } else if (is("Discard")) {
            cookie.discard = true;
        } else if (is("Comment")) {
            cookie.comment = std::string(value);
        } else if (is("CommentURL")) {
            cookie.commentUri = std::string(value);
        } else if (is("Port")) {
            cookie.port = std::string(value);
        } else if (is("Version")) {
            if (auto version = ReadInteger<int>(value)) cookie.version = *version;
        }
    }

    // Max-Age wins over Expires. Bounded to a century either way, so the
    // sum stays within the clock's range.
    if (maxAge) {
        constexpr std::int64_t kCentury = std::int64_t{100} * 366 * 24 * 60 * 60;
        const std::int64_t seconds = std::clamp(*maxAge, -kCentury, kCentury);
        cookie.expires = now + std::chrono::seconds(seconds);
        cookie.expired = seconds <= 0;
    } else if (expires) {
        cookie.expires = expires;
        cookie.expired = *expires < now;
    }
    return cookie;
}

std::vector<Cookie> CookiesOf(const Headers& headers, std::chrono::system_clock::time_point now) {
    std::vector<Cookie> cookies;
    for (const Header& header : headers) {
        if (!SameHeaderName(header.name, "Set-Cookie")) continue;
        if (std::optional<Cookie> cookie = ParseSetCookie(header.value, now)) cookies.push_back(std::move(*cookie));
    }
    return cookies;
}

std::string CookieHeader(const std::vector<Cookie>& cookies) {
    std::string text;
    for (const Cookie& cookie : cookies) {
        if (!ValidName(cookie.name) || !ValidValue(cookie.value)) continue;
        if (!text.empty()) text += "; ";
        text += cookie.name;
        text += '=';
        text += cookie.value;
    }
    return text;
}

}  // namespace http
