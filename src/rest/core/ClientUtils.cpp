/*
 * Turns values into the text a REST request carries and chooses media types for its headers. The
 * header's parameter templates hand dates and floating-point numbers to the detail functions,
 * which end in FormatDateTime or FormatShortest. Content types are judged by IsJsonMime through
 * JsonRegex, while the Accept choice compares whole names with EqualsIgnoringCase. No order of
 * calls is needed; the regex is built on first use, and a date without a configuration reads the
 * process-wide one.
 */
#include "rest/core/ClientUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Exceptions.h"
#include "platform/http/Url.h"
#include "rest/core/Configuration.h"

namespace Com::Nortaq::ZDClient::Client {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Given both ends, std::equal also compares lengths, so a text never matches its own prefix.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // std::tolower is undefined for negative values other than EOF, which a plain char above
        // 127 may give, hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

const std::string& DateTimeFormatOf(const IReadableConfiguration* configuration) {
    if (configuration != nullptr) return configuration->DateTimeFormat();
    return GlobalConfiguration::Instance()->DateTimeFormat();
}

// The shortest digits that read back as the same value, laid out as the
// invariant culture does: plain digits for exponents from -4 to 14,
// otherwise d.dddE+xx.
template <typename T>
std::string FormatShortest(T value) {
    // NaN and infinity have no exponent part, which the parsing below relies on, so they leave
    // first.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

    char buffer[64];
    // 1500 comes out as "1.5e+03", which gives the digits "15" and the exponent 3.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, e);
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string text;
    if (mantissa.front() == '-') {
        text += '-';
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits += c;
    }

    // Digits "25" with exponent -4 give "0.00025", "15" with 3 is padded to "1500", and "12345"
    // with 2 is split into "123.45".
    if (exponent > -5 && exponent < 15) {
        if (exponent < 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        } else if (digits.size() <= static_cast<std::size_t>(exponent) + 1) {
            text += digits;
            text.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
            text += '.';
            text += digits.substr(static_cast<std::size_t>(exponent) + 1);
        }
        return text;
    }
    text += digits.front();
    if (digits.size() > 1) {
        text += '.';
        text += digits.substr(1);
    }
    text += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    // The exponent has at least two digits: 1.5e-7 becomes "1.5E-07".
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

}  // namespace

namespace detail {

std::string FormatParameterDate(DateTime value, const IReadableConfiguration* configuration) {
    return FormatDateTime(value, DateTimeFormatOf(configuration));
}

std::string FormatParameterDate(const DateTimeOffset& value, const IReadableConfiguration* configuration) {
    return FormatDateTime(value, DateTimeFormatOf(configuration));
}

std::string FormatNumber(double value) {
    return FormatShortest(value);
}

// Kept apart from the double overload because the shortest digits depend on the type: 0.1f gives
// "0.1", but widened to double it would give "0.10000000149011612".
std::string FormatNumber(float value) {
    return FormatShortest(value);
}

}  // namespace detail

std::optional<std::string> ClientUtils::SelectHeaderContentType(const std::vector<std::string>& contentTypes) {
    if (contentTypes.empty()) return std::nullopt;
    for (const std::string& contentType : contentTypes) {
        if (IsJsonMime(contentType)) return contentType;
    }
    return contentTypes.front();
}

std::optional<std::string> ClientUtils::SelectHeaderAccept(const std::vector<std::string>& accepts) {
    if (accepts.empty()) return std::nullopt;
    for (const std::string& accept : accepts) {
        // A "+json" type does not count here, and the lower-case spelling is returned whatever the
        // list's own.
        if (EqualsIgnoringCase(accept, "application/json")) return "application/json";
    }
    std::string joined = accepts.front();
    for (std::size_t i = 1; i < accepts.size(); ++i) joined += ',' + accepts[i];
    return joined;
}

const std::regex& ClientUtils::JsonRegex() {
    // The tail must start with ";", so "application/json; charset=utf-8" matches and
    // "application/jsonp" does not.
    static const std::regex pattern("^(application/json|[^;/ \t]+/[^;/ \t]+[+]json)[ \t]*(;.*)?$",
                                    std::regex::ECMAScript | std::regex::icase);
    return pattern;
}

bool ClientUtils::IsJsonMime(const std::optional<std::string>& mime) {
    if (!mime) return false;
    // all_of is true for an empty range, so empty text is refused here too.
    const bool blank = std::all_of(mime->begin(), mime->end(),
                                   [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    if (blank) return false;
    if (std::regex_search(*mime, JsonRegex())) return true;
    return *mime == "application/json-patch+json";
}

std::string ClientUtils::SanitizeFilename(const std::string& filename) {
    // Both separators count on every platform; a name ending in one gives empty text.
    const std::size_t separator = filename.find_last_of("/\\");
    return separator == std::string::npos ? filename : filename.substr(separator + 1);
}

std::vector<std::uint8_t> ClientUtils::ReadAsBytes(Stream& stream) {
    return stream.ReadToEnd();
}

std::string ClientUtils::UrlEncode(const std::optional<std::string>& input) {
    if (!input) throw engine::ArgumentNullException("input");
    return http::Url::Escape(*input);
}

std::string ClientUtils::Base64Encode(std::string_view text) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    encoded.reserve((text.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Three bytes make 24 bits, cut into four 6-bit indexes: "Man" becomes "TWFu". Testing i + 2
    // avoids size() - 2, which would wrap for texts shorter than two bytes.
    for (; i + 2 < text.size(); i += 3) {
        const auto bits = static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << 16 |
                          static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + 1])) << 8 |
                          static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + 2]));
        encoded += kAlphabet[bits >> 18 & 0x3F];
        encoded += kAlphabet[bits >> 12 & 0x3F];
        encoded += kAlphabet[bits >> 6 & 0x3F];
        encoded += kAlphabet[bits & 0x3F];
    }
    // One or two bytes are left; the missing ones count as zero bits and "=" fills the group: "M"
    // gives "TQ==", "Ma" gives "TWE=".
    if (const std::size_t rest = text.size() - i; rest > 0) {
        std::uint32_t bits = static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << 16;
        if (rest == 2) bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + 1])) << 8;
        encoded += kAlphabet[bits >> 18 & 0x3F];
        encoded += kAlphabet[bits >> 12 & 0x3F];
        encoded += rest == 2 ? kAlphabet[bits >> 6 & 0x3F] : '=';
        encoded += '=';
    }
    return encoded;
}

}  // namespace Com::Nortaq::ZDClient::Client
