#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

namespace json {

// One member of an enumeration, the text it travels as in JSON and the
// member's own name (used where a value is written as text outside JSON,
// such as a query parameter).
template <typename E>
struct EnumValue {
    E value;
    std::string_view wire;
    std::string_view name = {};
};

// An enumeration travels as its declared wire values. Declare them with a
// constexpr function WireValues next to the enumeration (found by
// argument-dependent look-up), returning the list of EnumValue:
//
//   enum class Gender { MALE = 1, FEMALE = 2, NON_BINARY = 3 };
//   constexpr auto WireValues(Gender) {
//       return std::to_array<json::EnumValue<Gender>>({{Gender::MALE, "male", "MALE"},
//                                                      {Gender::FEMALE, "female", "FEMALE"},
//                                                      {Gender::NON_BINARY, "non-binary", "NON_BINARY"}});
//   }
template <typename E>
concept WireEnum = std::is_enum_v<E> && requires(E e) {
    { WireValues(e).begin()->wire } -> std::convertible_to<std::string_view>;
};

template <WireEnum E>
inline constexpr auto kWireValues = WireValues(E{});

// The wire value of a member; empty for a value that names no member.
template <WireEnum E>
constexpr std::string_view WireValueOf(E value) {
    for (const auto& entry : kWireValues<E>) {
        if (entry.value == value) return entry.wire;
    }
    return {};
}

// The member's declared name; empty for a value that names no member.
template <WireEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : kWireValues<E>) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

// Whether every member declares its name.
template <WireEnum E>
constexpr bool kAllNamed = [] {
    for (const auto& entry : kWireValues<E>) {
        if (entry.name.empty()) return false;
    }
    return true;
}();

// The member whose wire value is exactly the text (letter case included).
template <WireEnum E>
constexpr std::optional<E> EnumFromWire(std::string_view wire) {
    for (const auto& entry : kWireValues<E>) {
        if (entry.wire == wire) return entry.value;
    }
    return std::nullopt;
}

}  // namespace json
