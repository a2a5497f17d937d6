#include "app/StringConverter.h"

#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string StringConverter::Base64Encode(std::string_view text) {
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const std::size_t left = text.size() - i;
        std::uint32_t block = static_cast<std::uint8_t>(text[i]) << 16;
        if (left > 1) block |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(text[i + 1])) << 8;
        if (left > 2) block |= static_cast<std::uint8_t>(text[i + 2]);
        out += kAlphabet[(block >> 18) & 63];
        out += kAlphabet[(block >> 12) & 63];
        out += left > 1 ? kAlphabet[(block >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[block & 63] : '=';
    }
    return out;
}

std::optional<std::string> StringConverter::Base64Decode(std::string_view base64) {
    if (base64.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(base64.size() / 4 * 3);
    for (std::size_t i = 0; i < base64.size(); i += 4) {
        const bool last = i + 4 == base64.size();
        const int padding = last ? (base64[i + 3] == '=') + (base64[i + 2] == '=' && base64[i + 3] == '=') : 0;
        std::uint32_t block = 0;
        for (int k = 0; k < 4; ++k) {
            const int value = k >= 4 - padding ? 0 : ValueOf(base64[i + static_cast<std::size_t>(k)]);
            if (value < 0) return std::nullopt;
            block = block << 6 | static_cast<std::uint32_t>(value);
        }
        out += static_cast<char>((block >> 16) & 0xFF);
        if (padding < 2) out += static_cast<char>((block >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(block & 0xFF);
    }
    return out;
}
