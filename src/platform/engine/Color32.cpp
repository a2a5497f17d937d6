/*
 * Converts colours to and from hexadecimal text, channel by channel in the order red, green, blue,
 * alpha. Text that fails a check yields nothing, not a partly read colour.
 */
#include "platform/engine/Color32.h"

#include <array>
#include <cstddef>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color32> ParseHtmlColor(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    const std::string_view digits = text.substr(1);
    const std::size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;
    const std::size_t width = count <= 4 ? 1 : 2;
    // Alpha starts at 255 and stays so when the text holds just three channels.
    std::array<std::uint8_t, 4> bytes = {0, 0, 0, 255};
    for (std::size_t channel = 0; channel * width < count; ++channel) {
        int value = 0;
        for (std::size_t i = 0; i < 2; ++i) {
            // A short form's single digit is read twice.
            const int digit = HexDigit(digits[channel * width + (width == 2 ? i : 0)]);
            if (digit < 0) return std::nullopt;
            // "F8" gives 15, then 15 * 16 + 8 = 248; a short "F" gives 15 * 16 + 15 = 255.
            value = value * 16 + digit;
        }
        bytes[channel] = static_cast<std::uint8_t>(value);
    }
    return Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::string ToHtmlStringRGBA(Color color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const Color32 bytes = Color32::FromColor(color);
    std::string text;
    for (const std::uint8_t byte : {bytes.r, bytes.g, bytes.b, bytes.a}) {
        // High digit first: 200 splits into 12 and 8, written "C8".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

}  // namespace engine
