#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace json {

// An exact base-10 number: a 96-bit unsigned coefficient, a sign and a scale
// of 0 to 28 digits after the point. The scale is part of the written form
// (52.50 keeps both digits) but not of the value, so 1.5 == 1.50 and every
// zero equals every other. Travels as a JSON number, never as a string, so
// that no digit is lost to a double on the way.
class Decimal {
public:
    static constexpr int kMaxScale = 28;

    // Zero at scale 0.
    constexpr Decimal() = default;

    // A JSON number's text: "52", "-0.125", "1.5e2", "2E-3". None when the text
    // is not a JSON number or its value does not fit: a coefficient beyond 96
    // bits or more than 28 digits after the point, as written or after the
    // exponent (so "1e40" and "1e-29" do not fit, while "1.5e2" is 150).
    static std::optional<Decimal> Parse(std::string_view text);

    // Invariant form: "-" for a negative value, every digit of the scale
    // (trailing zeros kept), no exponent, and ".0" when there is no point:
    // 52 -> "52.0", 52.50 -> "52.50", -0.125 -> "-0.125". A zero has no sign.
    std::string ToString() const;

    bool IsZero() const { return coefficient_[0] == 0 && coefficient_[1] == 0 && coefficient_[2] == 0; }

    // By numeric value, whatever the scales.
    bool operator==(const Decimal& other) const;
    // Equal for equal values.
    std::size_t Hash() const;

private:
    // Least significant 32 bits first.
    using Coefficient = std::array<std::uint32_t, 3>;

    // The same value at the smallest scale that holds it.
    Decimal Normalized() const;

    Coefficient coefficient_{};
    std::uint8_t scale_ = 0;
    bool negative_ = false;
};

}  // namespace json

template <>
struct std::hash<json::Decimal> {
    std::size_t operator()(const json::Decimal& value) const noexcept { return value.Hash(); }
};
