#include "platform/json/Decimal.h"

#include <algorithm>

namespace json {

namespace {

using Coefficient = std::array<std::uint32_t, 3>;

// coefficient = coefficient * 10 + digit; false when the result needs more
// than 96 bits (the coefficient is then spoilt).
bool TimesTenPlus(Coefficient& coefficient, std::uint32_t digit) {
    std::uint64_t carry = digit;
    for (std::uint32_t& part : coefficient) {
        const std::uint64_t product = std::uint64_t{part} * 10 + carry;
        part = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    return carry == 0;
}

// coefficient /= 10; the remainder.
std::uint32_t DivideByTen(Coefficient& coefficient) {
    std::uint64_t remainder = 0;
    for (auto part = coefficient.rbegin(); part != coefficient.rend(); ++part) {
        const std::uint64_t dividend = (remainder << 32) | *part;
        *part = static_cast<std::uint32_t>(dividend / 10);
        remainder = dividend % 10;
    }
    return static_cast<std::uint32_t>(remainder);
}

// Far beyond any exponent or count of digits after the point that can
// still fit, and far from overflowing an int.
constexpr int kCap = 10000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    Decimal result;
    std::size_t i = 0;
    const auto at = [&](std::size_t index) { return index < text.size() ? text[index] : '\0'; };

    if (at(i) == '-') {
        result.negative_ = true;
        ++i;
    }
    // The JSON grammar: one zero or digits without a leading zero, then an
    // optional fraction and exponent.
    if (!IsDigit(at(i))) return std::nullopt;
    if (at(i) == '0' && IsDigit(at(i + 1))) return std::nullopt;
    for (; IsDigit(at(i)); ++i) {
        if (!TimesTenPlus(result.coefficient_, static_cast<std::uint32_t>(at(i) - '0'))) return std::nullopt;
    }
    int fractionDigits = 0;
    if (at(i) == '.') {
        ++i;
        if (!IsDigit(at(i))) return std::nullopt;
        for (; IsDigit(at(i)); ++i, ++fractionDigits) {
            if (fractionDigits > kCap + kMaxScale) return std::nullopt;
            if (!TimesTenPlus(result.coefficient_, static_cast<std::uint32_t>(at(i) - '0'))) return std::nullopt;
        }
    }
    int exponent = 0;
    if (at(i) == 'e' || at(i) == 'E') {
        ++i;
        bool negativeExponent = false;
        if (at(i) == '+' || at(i) == '-') negativeExponent = text[i++] == '-';
        if (!IsDigit(at(i))) return std::nullopt;
        for (; IsDigit(at(i)); ++i) exponent = std::min(kCap, exponent * 10 + (at(i) - '0'));
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;

    int scale = fractionDigits - exponent;
    if (scale > kMaxScale) return std::nullopt;
    if (scale < 0) {
        // A positive exponent beyond the fraction becomes trailing digits.
        if (!result.IsZero()) {
            for (; scale < 0; ++scale) {
                if (!TimesTenPlus(result.coefficient_, 0)) return std::nullopt;
            }
        }
        scale = 0;
    }
    result.scale_ = static_cast<std::uint8_t>(scale);
    return result;
}

std::string Decimal::ToString() const {
    std::string digits;
    Coefficient rest = coefficient_;
    do {
        digits += static_cast<char>('0' + DivideByTen(rest));
    } while (rest[0] != 0 || rest[1] != 0 || rest[2] != 0);
    // At least one digit before the point.
    if (digits.size() <= scale_) digits.append(scale_ + 1 - digits.size(), '0');
    std::reverse(digits.begin(), digits.end());

    std::string text = negative_ && !IsZero() ? "-" : "";
    if (scale_ == 0) {
        text += digits;
        text += ".0";
    } else {
        const std::size_t point = digits.size() - scale_;
        text.append(digits, 0, point);
        text += '.';
        text.append(digits, point);
    }
    return text;
}

Decimal Decimal::Normalized() const {
    if (IsZero()) return Decimal();
    Decimal result = *this;
    while (result.scale_ > 0) {
        Coefficient quotient = result.coefficient_;
        if (DivideByTen(quotient) != 0) break;
        result.coefficient_ = quotient;
        --result.scale_;
    }
    return result;
}

bool Decimal::operator==(const Decimal& other) const {
    const Decimal a = Normalized();
    const Decimal b = other.Normalized();
    return a.coefficient_ == b.coefficient_ && a.scale_ == b.scale_ && a.negative_ == b.negative_;
}

std::size_t Decimal::Hash() const {
    const Decimal value = Normalized();
    const std::uint64_t low = (std::uint64_t{value.coefficient_[1]} << 32) | value.coefficient_[0];
    const std::uint64_t high = (std::uint64_t{value.coefficient_[2]} << 8) | value.scale_;
    std::uint64_t hash = low ^ (high * 0x9E3779B97F4A7C15u);
    if (value.negative_) hash = ~hash;
    return static_cast<std::size_t>(hash);
}

}  // namespace json
