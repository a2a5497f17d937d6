#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

// A colour of four bytes, as pictures and stored colours hold it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Color32&) const = default;

    // Each channel limited to 0..1 (a NaN counts as 0), times 255 and
    // rounded to the nearest byte, a half to the even one.
    static constexpr Color32 FromColor(Color color) {
        return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    }
    // Each byte / 255.
    constexpr Color ToColor() const { return {kUnit[r], kUnit[g], kUnit[b], kUnit[a]}; }

private:
    // byte / 255 for every byte, worked out once: the colour pass runs for
    // every player in every frame.
    static constexpr std::array<float, 256> kUnit = [] {
        std::array<float, 256> unit{};
        for (std::size_t i = 0; i < unit.size(); ++i) unit[i] = static_cast<float>(i) / 255.0f;
        return unit;
    }();

    static constexpr std::uint8_t Byte(float channel) {
        const float scaled = (channel > 0 ? (channel < 1 ? channel : 1) : 0) * 255.0f;
        auto whole = static_cast<int>(scaled);
        const float rest = scaled - static_cast<float>(whole);
        if (rest > 0.5f || (rest == 0.5f && whole % 2 == 1)) ++whole;
        return static_cast<std::uint8_t>(whole);
    }
};

// HTML colour text: "#" and 3, 4, 6 or 8 hexadecimal digits of either case,
// for RGB, RGBA, RRGGBB or RRGGBBAA. In the short forms each digit stands
// for itself twice ("#F80" is "#FF8800"); without alpha the colour is
// opaque. Any other text gives nothing.
std::optional<Color32> ParseHtmlColor(std::string_view text);

// The colour as eight upper-case hexadecimal digits RRGGBBAA of its bytes,
// without the "#".
std::string ToHtmlStringRGBA(Color color);

}  // namespace engine
