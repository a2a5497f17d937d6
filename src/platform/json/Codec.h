#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/Decimal.h"
#include "platform/json/Enum.h"
#include "platform/json/Member.h"
#include "platform/json/Reader.h"
#include "platform/json/TextMap.h"
#include "platform/json/Value.h"
#include "platform/json/Writer.h"

// The rules that map each C++ type to JSON, for both kinds of table. The
// types are: bool, integers, float and double, std::string, wire
// enumerations, json::Decimal, std::vector, std::optional, json::Value,
// json::TextMap, and types with a member table.
namespace json::detail {

// Field names: every field is written, an empty optional as its type's
// empty form ("", 0, false, [], a default record) so that no text is ever
// null; a missing key or a null leaves the field as it was.
// Declared: the flags apply; an empty optional is written as null; null is
// read only into an optional or a json::Value, since any other member has
// no way to hold "no value" (a null text would otherwise turn into "").
// Both: kinds are never converted (a quoted number is not a number, 1 is not
// true), and a value nobody declared fails rather than being dropped.
enum class Style { FieldNames, Declared };

template <typename T>
inline constexpr Style kStyleOf = Record<T> ? Style::FieldNames : Style::Declared;

template <typename T>
inline constexpr bool kIsOptional = false;
template <typename T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <typename T>
inline constexpr bool kIsVector = false;
template <typename T>
inline constexpr bool kIsVector<std::vector<T>> = true;

template <typename T>
inline constexpr bool kIsTable = Model<T> || Record<T>;

template <typename>
inline constexpr bool kUnsupported = false;

template <typename V>
constexpr std::string_view Expected() {
    if constexpr (std::is_same_v<V, bool>) {
        return "a boolean";
    } else if constexpr (std::is_integral_v<V>) {
        return "an integer";
    } else if constexpr (std::is_floating_point_v<V> || std::is_same_v<V, Decimal>) {
        return "a number";
    } else if constexpr (kIsVector<V>) {
        return "an array";
    } else if constexpr (kIsTable<V> || std::is_same_v<V, TextMap>) {
        return "an object";
    } else {
        return "a string";
    }
}

// ---- reading

template <typename V, Style S>
bool TakeValue(void* place, Event& event, Reader& reader);

// Integers read exactly: a fraction (3.7) and a value the type cannot hold
// fail; a whole number written with a fraction part (3.0, 1e3) is accepted.
template <typename I>
bool TakeInteger(I& value, const Event& event, Reader& reader) {
    constexpr auto kMin = static_cast<std::int64_t>(std::numeric_limits<I>::min());
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<I>::max());
    switch (event.kind) {
        case Event::Kind::Integer:
            if (!std::in_range<I>(event.integer)) return reader.OutOfRange(event, kMin, kMax);
            value = static_cast<I>(event.integer);
            return true;
        case Event::Kind::Unsigned:
            if (!std::in_range<I>(event.natural)) return reader.OutOfRange(event, kMin, kMax);
            value = static_cast<I>(event.natural);
            return true;
        case Event::Kind::Float: {
            const double number = event.number;
            if (std::trunc(number) != number) return reader.Mismatch("an integer", event);
            constexpr double kTwo63 = 9223372036854775808.0;
            if (number >= -kTwo63 && number < kTwo63) {
                const auto whole = static_cast<std::int64_t>(number);
                if (!std::in_range<I>(whole)) return reader.OutOfRange(event, kMin, kMax);
                value = static_cast<I>(whole);
                return true;
            }
            if (number >= 0 && number < 2 * kTwo63) {
                const auto whole = static_cast<std::uint64_t>(number);
                if (!std::in_range<I>(whole)) return reader.OutOfRange(event, kMin, kMax);
                value = static_cast<I>(whole);
                return true;
            }
            return reader.OutOfRange(event, kMin, kMax);
        }
        default:
            return reader.Mismatch("an integer", event);
    }
}

template <typename F>
bool TakeFloating(F& value, const Event& event, Reader& reader) {
    double number = 0;
    switch (event.kind) {
        case Event::Kind::Integer:
            number = static_cast<double>(event.integer);
            break;
        case Event::Kind::Unsigned:
            number = static_cast<double>(event.natural);
            break;
        case Event::Kind::Float:
            number = event.number;
            break;
        default:
            return reader.Mismatch("a number", event);
    }
    if constexpr (sizeof(F) < sizeof(double)) {
        if (std::abs(number) > static_cast<double>(std::numeric_limits<F>::max())) {
            return reader.Fail(Reader::Describe(event) + " is out of range for a 32-bit float");
        }
    }
    value = static_cast<F>(number);
    return true;
}

// Any JSON number, from its digits as written, so that nothing passes
// through a double; a number beyond 64 bits comes as a fraction would, with
// its text.
inline bool TakeDecimal(Decimal& value, const Event& event, Reader& reader) {
    std::optional<Decimal> parsed;
    switch (event.kind) {
        case Event::Kind::Integer:
            parsed = Decimal::Parse(std::to_string(event.integer));
            break;
        case Event::Kind::Unsigned:
            parsed = Decimal::Parse(std::to_string(event.natural));
            break;
        case Event::Kind::Float:
            if (event.literal == nullptr) return reader.Mismatch("a number", event);
            parsed = Decimal::Parse(*event.literal);
            break;
        default:
            return reader.Mismatch("a number", event);
    }
    if (!parsed) {
        return reader.Fail(Reader::Describe(event) +
                           " is out of range for a decimal (96 bits, at most 28 digits after the point)");
    }
    value = *parsed;
    return true;
}

// A wire value text, or the number of a value that names no member (which
// is how such a value is written).
template <typename E>
bool TakeEnum(E& value, Event& event, Reader& reader) {
    if (event.kind == Event::Kind::String) {
        const auto found = EnumFromWire<E>(*event.text);
        if (!found) return reader.Fail("unknown value \"" + *event.text + "\"");
        value = *found;
        return true;
    }
    if (event.kind == Event::Kind::Integer || event.kind == Event::Kind::Unsigned) {
        std::underlying_type_t<E> number{};
        if (!TakeInteger(number, event, reader)) return false;
        value = static_cast<E>(number);
        return true;
    }
    return reader.Mismatch("a string", event);
}

template <typename T>
inline constexpr std::size_t kMemberCount = std::tuple_size_v<std::remove_cvref_t<decltype(Access::Members<T>())>>;

template <typename T, std::size_t I>
void* PlaceOf(void* object) {
    return &(static_cast<T*>(object)->*std::get<I>(Access::Members<T>()).field);
}

template <typename T, std::size_t... I>
constexpr auto MakeSlots(std::index_sequence<I...>) {
    using Table = std::remove_cvref_t<decltype(Access::Members<T>())>;
    return std::array<MemberSlot, sizeof...(I)>{
        MemberSlot{std::get<I>(Access::Members<T>()).wire,
                   &TakeValue<typename std::tuple_element_t<I, Table>::ValueType, kStyleOf<T>>, &PlaceOf<T, I>}...};
}

template <typename T>
constexpr std::uint64_t RequiredMask() {
    static_assert(kMemberCount<T> <= 64, "the reader tracks at most 64 members per type");
    std::uint64_t mask = 0;
    if constexpr (Model<T>) {
        std::apply(
            [&](const auto&... member) {
                std::uint64_t bit = 1;
                ((mask |= member.required ? bit : 0, bit <<= 1), ...);
            },
            Access::Members<T>());
    }
    return mask;
}

template <typename T>
inline constexpr auto kSlots = MakeSlots<T>(std::make_index_sequence<kMemberCount<T>>{});

template <typename T>
inline constexpr ObjectTable kObjectTable{kSlots<T>.data(), kSlots<T>.size(), RequiredMask<T>()};

template <typename V>
void* Append(void* list) {
    auto& elements = *static_cast<std::vector<V>*>(list);
    elements.push_back(Access::Construct<V>());
    return &elements.back();
}

template <typename V, Style S>
inline constexpr ArrayTable kArrayTable{&Append<V>, &TakeValue<V, S>};

inline void* InsertText(void* map, const std::string& key) {
    return &(*static_cast<TextMap*>(map))[key];
}

template <Style S>
inline constexpr MapTable kTextMapTable{&InsertText, &TakeValue<std::string, S>};

template <typename V, Style S>
bool TakeValue(void* place, Event& event, Reader& reader) {
    V& value = *static_cast<V*>(place);
    if constexpr (std::is_same_v<V, Value>) {
        return reader.TakeDynamic(value, event);
    } else if constexpr (kIsOptional<V>) {
        if (event.kind == Event::Kind::Null) {
            if constexpr (S == Style::Declared) value.reset();
            return true;
        }
        using Inner = typename V::value_type;
        if (!value) value.emplace(Access::Construct<Inner>());
        return TakeValue<Inner, S>(&*value, event, reader);
    } else {
        if (event.kind == Event::Kind::Null) return S == Style::FieldNames || reader.Mismatch(Expected<V>(), event);
        if constexpr (std::is_same_v<V, bool>) {
            if (event.kind != Event::Kind::Boolean) return reader.Mismatch(Expected<V>(), event);
            value = event.boolean;
            return true;
        } else if constexpr (WireEnum<V>) {
            return TakeEnum(value, event, reader);
        } else if constexpr (std::is_integral_v<V>) {
            return TakeInteger(value, event, reader);
        } else if constexpr (std::is_floating_point_v<V>) {
            return TakeFloating(value, event, reader);
        } else if constexpr (std::is_same_v<V, Decimal>) {
            return TakeDecimal(value, event, reader);
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (event.kind != Event::Kind::String) return reader.Mismatch(Expected<V>(), event);
            value = std::move(*event.text);
            return true;
        } else if constexpr (kIsVector<V>) {
            static_assert(!std::is_same_v<V, std::vector<bool>>, "std::vector<bool> has no element to read into");
            if (event.kind != Event::Kind::Array) return reader.Mismatch(Expected<V>(), event);
            value.clear();  // the list read replaces a default list rather than adding to it
            reader.OpenArray(&value, kArrayTable<typename V::value_type, S>);
            return true;
        } else if constexpr (std::is_same_v<V, TextMap>) {
            if (event.kind != Event::Kind::Object) return reader.Mismatch(Expected<V>(), event);
            value.clear();
            reader.OpenMap(&value, kTextMapTable<S>);
            return true;
        } else if constexpr (kIsTable<V>) {
            if (event.kind != Event::Kind::Object) return reader.Mismatch(Expected<V>(), event);
            reader.OpenObject(&value, kObjectTable<V>);
            return true;
        } else {
            static_assert(kUnsupported<V>, "no JSON mapping for this type (is the enumeration's WireValues declared?)");
            return false;
        }
    }
}

// ---- writing

template <typename V>
bool IsDefault(const V& value) {
    if constexpr (kIsOptional<V>) {
        return !value.has_value();
    } else if constexpr (std::is_same_v<V, Value>) {
        return value.is_null();
    } else if constexpr (std::is_same_v<V, std::string> || kIsVector<V> || std::is_same_v<V, TextMap>) {
        return value.empty();
    } else if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>) {
        return value == V{};
    } else if constexpr (std::is_same_v<V, Decimal>) {
        return value.IsZero();  // at any scale
    } else if constexpr (kIsTable<V>) {
        return std::apply([&](const auto&... member) { return (IsDefault(value.*member.field) && ...); },
                          Access::Members<V>());
    } else {
        static_assert(kUnsupported<V>, "no JSON mapping for this type");
        return false;
    }
}

template <Style S, typename V>
void Put(Writer& writer, const V& value);

template <typename T>
void PutObject(Writer& writer, const T& object) {
    constexpr Style kStyle = kStyleOf<T>;
    writer.BeginObject();
    std::apply(
        [&](const auto&... member) {
            const auto put = [&](const auto& row) {
                const auto& field = object.*row.field;
                if constexpr (kStyle == Style::Declared) {
                    if (row.omitDefault && IsDefault(field)) return;
                }
                writer.Key(row.wire);
                Put<kStyle>(writer, field);
            };
            (put(member), ...);
        },
        Access::Members<T>());
    writer.EndObject();
}

template <Style S, typename V>
void Put(Writer& writer, const V& value) {
    if constexpr (std::is_same_v<V, Value>) {
        writer.Dynamic(value);
    } else if constexpr (kIsOptional<V>) {
        if (value) {
            Put<S>(writer, *value);
        } else if constexpr (S == Style::Declared) {
            writer.Null();
        } else {
            Put<S>(writer, Access::Construct<typename V::value_type>());
        }
    } else if constexpr (std::is_same_v<V, bool>) {
        writer.Boolean(value);
    } else if constexpr (WireEnum<V>) {
        if (const std::string_view wire = WireValueOf(value); !wire.empty()) {
            writer.String(wire);
        } else if constexpr (std::is_signed_v<std::underlying_type_t<V>>) {
            writer.Integer(static_cast<std::int64_t>(value));
        } else {
            writer.Unsigned(static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
        writer.Integer(value);
    } else if constexpr (std::is_integral_v<V>) {
        writer.Unsigned(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        writer.Number(value);
    } else if constexpr (std::is_same_v<V, Decimal>) {
        writer.NumberText(value.ToString());
    } else if constexpr (std::is_same_v<V, std::string>) {
        writer.String(value);
    } else if constexpr (kIsVector<V>) {
        writer.BeginArray();
        for (const auto& element : value) Put<S>(writer, element);
        writer.EndArray();
    } else if constexpr (std::is_same_v<V, TextMap>) {
        writer.BeginObject();
        for (const auto& [key, text] : value) {
            writer.Key(key);
            writer.String(text);
        }
        writer.EndObject();
    } else if constexpr (kIsTable<V>) {
        PutObject(writer, value);
    } else {
        static_assert(kUnsupported<V>, "no JSON mapping for this type (is the enumeration's WireValues declared?)");
    }
}

}  // namespace json::detail
