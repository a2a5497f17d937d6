#pragma once

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json/Enum.h"
#include "rest/core/DateTime.h"
#include "rest/core/Multimap.h"
#include "rest/core/Stream.h"

namespace Com::Nortaq::ZDClient::Client {

class IReadableConfiguration;

namespace detail {

template <typename T>
inline constexpr bool kIsList = false;
template <typename T, typename A>
inline constexpr bool kIsList<std::vector<T, A>> = true;

template <typename T>
inline constexpr bool kIsDictionary = false;
template <typename K, typename V, typename C, typename A>
inline constexpr bool kIsDictionary<std::map<K, V, C, A>> = true;

template <typename T>
inline constexpr bool kIsOptional = false;
template <typename T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

std::string FormatParameterDate(DateTime value, const IReadableConfiguration* configuration);
std::string FormatParameterDate(const DateTimeOffset& value, const IReadableConfiguration* configuration);
std::string FormatNumber(double value);
std::string FormatNumber(float value);

}  // namespace detail

// Static helpers of the client core: parameter values as text, the
// "Content-Type" and "Accept" choices, media-type tests, stream reading
// and text encodings.
class ClientUtils {
public:
    // The text a parameter value travels as, first match wins: a date-time in
    // the configuration's DateTimeFormat (the process-wide default's when the
    // configuration is absent); a boolean as "true" or "false"; a list as its
    // items' texts joined with "," and no blanks; an enumeration member by
    // its name (not its JSON wire value); a number in digits with "." as the
    // decimal point; text as it is; an absent value as empty text. A list's
    // items are written by DefaultText (so booleans there read "True").
    template <typename T>
    static std::string ParameterToString(const T& value, const IReadableConfiguration* configuration = nullptr) {
        if constexpr (std::is_same_v<T, DateTime> || std::is_same_v<T, DateTimeOffset>) {
            return detail::FormatParameterDate(value, configuration);
        } else if constexpr (detail::kIsOptional<T>) {
            return value ? ParameterToString(*value, configuration) : std::string();
        } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return {};
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else if constexpr (detail::kIsList<T>) {
            std::string text;
            bool first = true;
            for (const auto& item : value) {
                if (!first) text += ',';
                text += DefaultText(item);
                first = false;
            }
            return text;
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(json::WireEnum<T> && json::kAllNamed<T>,
                          "an enumeration sent as a parameter declares its members' names");
            return std::string(json::EnumName(value));
        } else if constexpr (std::is_integral_v<T>) {
            char digits[24];
            auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
            return std::string(digits, end);
        } else if constexpr (std::is_same_v<T, float>) {
            return detail::FormatNumber(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return detail::FormatNumber(static_cast<double>(value));
        } else {
            static_assert(std::is_convertible_v<const T&, std::string_view>, "no text form for this parameter type");
            return std::string(std::string_view(value));
        }
    }

    // One named parameter as query entries: a list in the "multi" format one
    // entry per item; a dictionary in the "deepObject" format one entry
    // "name[key]" per entry (in "multi", one "[key, value]" entry under the
    // name per entry); any other dictionary one entry per key; anything
    // else, a list in any other format included, one entry under the name.
    template <typename T>
    static Multimap<std::string, std::string> ParameterToMultiMap(std::string_view collectionFormat,
                                                                  const std::string& name, const T& value) {
        Multimap<std::string, std::string> parameters;
        if constexpr (detail::kIsDictionary<T>) {
            // A dictionary is a collection too: "multi" lists its pairs.
            for (const auto& [key, entry] : value) {
                if (collectionFormat == "multi") {
                    parameters.Add(name, "[" + DefaultText(key) + ", " + DefaultText(entry) + "]");
                } else {
                    std::string keyText = DefaultText(key);
                    parameters.Add(collectionFormat == "deepObject" ? name + "[" + keyText + "]" : keyText,
                                   ParameterToString(entry, nullptr));
                }
            }
        } else if constexpr (detail::kIsList<T>) {
            if (collectionFormat == "multi") {
                for (const auto& item : value) parameters.Add(name, ParameterToString(item, nullptr));
            } else {
                parameters.Add(name, ParameterToString(value, nullptr));
            }
        } else {
            parameters.Add(name, ParameterToString(value, nullptr));
        }
        return parameters;
    }

    // Absent for an empty list; else the first JSON media type; else the first.
    static std::optional<std::string> SelectHeaderContentType(const std::vector<std::string>& contentTypes);
    // Absent for an empty list; "application/json" when the list holds it in
    // any letter case; else all entries joined with ",".
    static std::optional<std::string> SelectHeaderAccept(const std::vector<std::string>& accepts);
    // application/json, or a type/subtype ending in "+json", each optionally
    // followed by media-type parameters; also "application/json-patch+json".
    static bool IsJsonMime(const std::optional<std::string>& mime);
    // The part after the last slash or backslash; the whole text without one.
    static std::string SanitizeFilename(const std::string& filename);
    // The rest of the stream, from its position on.
    static std::vector<std::uint8_t> ReadAsBytes(Stream& stream);
    // Percent-encodes everything but the unreserved characters; an absent
    // text is an argument error.
    static std::string UrlEncode(const std::optional<std::string>& input);
    // Base64 of the text's bytes (UTF-8).
    static std::string Base64Encode(std::string_view text);

    // The JSON media-type pattern, made once.
    static const std::regex& JsonRegex();

private:
    // A value's own text, as items of a list are joined: like a parameter,
    // but a boolean reads "True" or "False" and a date-time takes the
    // invariant general form (05/01/2024 10:00:00).
    template <typename T>
    static std::string DefaultText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, DateTime>) {
            return FormatDateTime(value, "MM/dd/yyyy HH:mm:ss");
        } else if constexpr (std::is_same_v<T, DateTimeOffset>) {
            return FormatDateTime(value, "MM/dd/yyyy HH:mm:ss zzz");
        } else if constexpr (detail::kIsOptional<T>) {
            return value ? DefaultText(*value) : std::string();
        } else {
            return ParameterToString(value, nullptr);
        }
    }
};

}  // namespace Com::Nortaq::ZDClient::Client
