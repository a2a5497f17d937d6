#pragma once

#include <optional>
#include <string>
#include <string_view>

// Base64 of UTF-8 texts (standard alphabet, with padding).
class StringConverter {
public:
    static std::string Base64Encode(std::string_view text);
    // None for a text that is not padded standard Base64.
    static std::optional<std::string> Base64Decode(std::string_view base64);
};
