#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Exceptions.h"
#include "platform/engine/TypeName.h"
#include "platform/json/Json.h"
#include "rest/core/ClientUtils.h"

namespace Com::Nortaq::ZDClient::Model {

// One finding of a model's own checks: what is wrong and with which members.
struct ValidationResult {
    std::string ErrorMessage;
    std::vector<std::string> MemberNames;
};

// What every model offers, whatever its type: comparison with any other
// model, the hash, the text forms and validation.
class IModel {
public:
    virtual ~IModel() = default;

    // Equal only to a model of the same type with equal members.
    virtual bool Equals(const IModel* other) const = 0;
    virtual int GetHashCode() const = 0;
    // "class Name {\n", one "  Member: value\n" line per member, "}\n".
    virtual std::string ToString() const = 0;
    // The JSON form, indented by two spaces per level.
    virtual std::string ToJson() const = 0;
    // The model's own rules; most models have none.
    virtual std::vector<ValidationResult> Validate() const { return {}; }
};

// One row of a model's member table: the property's name (for the text form
// and the constructor's messages) and the JSON row (wire name, field, flags
// json::Required and json::OmitDefault).
template <typename Owner, typename V>
struct Member : json::Member<Owner, V> {
    template <typename... Flags>
    constexpr Member(std::string_view propertyName, std::string_view wireName, V Owner::*field, Flags... flags)
        : json::Member<Owner, V>(wireName, field, flags...), name(propertyName) {}

    std::string_view name;
};

namespace detail {

using json::detail::kIsOptional;
using json::detail::kIsVector;

template <typename V>
bool MemberEquals(const V& a, const V& b) {
    if constexpr (kIsOptional<V>) {
        if (!a || !b) return !a && !b;
        return MemberEquals(*a, *b);
    } else if constexpr (kIsVector<V>) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!MemberEquals(a[i], b[i])) return false;
        }
        return true;
    } else if constexpr (std::is_floating_point_v<V>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (std::is_base_of_v<IModel, V>) {
        return a.Equals(&b);
    } else {
        return a == b;
    }
}

inline std::uint32_t ValueHash(const json::Value& value);

// Any hash that agrees with MemberEquals.
template <typename V>
std::uint32_t MemberHash(const V& value) {
    if constexpr (kIsOptional<V>) {
        return value ? MemberHash(*value) : 0u;
    } else if constexpr (kIsVector<V>) {
        std::uint32_t hash = 17;
        for (const auto& element : value) hash = hash * 31u + MemberHash(element);
        return hash;
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? 1u : 0u;
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<V>) {
        const auto wide = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        return static_cast<std::uint32_t>(wide ^ (wide >> 32));
    } else if constexpr (std::is_floating_point_v<V>) {
        const double number = std::isnan(value) ? std::numeric_limits<double>::quiet_NaN() : (value == 0 ? 0.0 : value);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        return static_cast<std::uint32_t>(bits ^ (bits >> 32));
    } else if constexpr (std::is_base_of_v<IModel, V>) {
        return static_cast<std::uint32_t>(value.GetHashCode());
    } else if constexpr (std::is_same_v<V, json::Value>) {
        return ValueHash(value);
    } else {
        return static_cast<std::uint32_t>(std::hash<V>{}(value));
    }
}

// A JSON value's equality holds across its number kinds (a read 1 is
// unsigned, a built 1 signed, and both equal 1.0), so every number hashes
// as the double it compares as.
inline std::uint32_t ValueHash(const json::Value& value) {
    std::uint32_t hash = static_cast<std::uint32_t>(value.type());
    switch (value.type()) {
        case json::Value::value_t::object:
            for (const auto& [key, member] : value.items())
                hash = (hash * 31u + MemberHash(key)) * 31u + ValueHash(member);
            return hash;
        case json::Value::value_t::array:
            for (const auto& element : value) hash = hash * 31u + ValueHash(element);
            return hash;
        case json::Value::value_t::number_integer:
        case json::Value::value_t::number_unsigned:
        case json::Value::value_t::number_float:
            return MemberHash(value.get<double>());
        default:
            return static_cast<std::uint32_t>(std::hash<json::Value>{}(value));
    }
}

// Whether a member counts in the hash: plain values always; an optional
// enumeration always (as 0 when empty); anything else only when present.
template <typename V>
bool CountsInHash(const V& value) {
    if constexpr (kIsOptional<V>) {
        return std::is_enum_v<typename V::value_type> || value.has_value();
    } else if constexpr (std::is_same_v<V, json::Value>) {
        return !value.is_null();
    } else {
        return true;
    }
}

template <typename V>
std::string MemberText(const V& value) {
    if constexpr (kIsOptional<V>) {
        return value ? MemberText(*value) : std::string();
    } else if constexpr (kIsVector<V>) {
        return "List";  // a list prints as its kind, never its elements
    } else if constexpr (std::is_same_v<V, json::Decimal>) {
        return value.ToString();
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<V>) {
        if constexpr (json::WireEnum<V>) {
            if (std::string_view name = json::EnumName(value); !name.empty()) return std::string(name);
        }
        return std::to_string(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_arithmetic_v<V>) {
        return Client::ClientUtils::ParameterToString(value);
    } else if constexpr (std::is_base_of_v<IModel, V>) {
        return value.ToString();
    } else if constexpr (std::is_same_v<V, json::Value>) {
        // A text as itself, an object or array as its indented JSON.
        if (value.is_null()) return std::string();
        if (value.is_string()) return value.template get<std::string>();
        return json::Write(value, value.is_structured() ? json::Layout::Indented : json::Layout::Compact);
    } else {
        return std::string(value);
    }
}

// Whether a required member holds no value at all.
template <typename V>
bool IsAbsent(const V& value) {
    if constexpr (kIsOptional<V>) {
        return !value.has_value();
    } else if constexpr (std::is_same_v<V, json::Value>) {
        return value.is_null();
    } else {
        return false;
    }
}

// "UserId" -> "userId": the constructor parameter of a member.
inline std::string ParameterName(std::string_view property) {
    std::string name(property);
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return name;
}

inline std::string ShortTypeName(const std::type_info& type) {
    std::string name = engine::TypeName(type);
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace detail

// The shared implementation of every model: a model declares its fields and
// its member table `members` (JSON order) and derives from ModelBase<Model>;
// the text form, equality, hash and JSON form follow from the table. Where
// the order of the constructor's parameters differs from the JSON order (an
// enumeration member is written first), the model also declares `schema`,
// the table's indices in parameter order, which the text form, equality,
// hash and the required checks follow.
//
//   class ZDItemsResponse : public ModelBase<ZDItemsResponse> {
//   public:
//       ZDItemsResponse(std::int64_t userId, std::optional<std::string> assets);
//       std::int64_t UserId = 0;
//       std::optional<std::string> Assets;
//       static constexpr auto members = std::tuple{
//           Member("UserId", "user_id", &ZDItemsResponse::UserId, json::Required, json::OmitDefault),
//           Member("Assets", "assets", &ZDItemsResponse::Assets, json::Required, json::OmitDefault)};
//   protected:
//       ZDItemsResponse() = default;  // for the JSON reader
//       friend struct json::Access;
//   };
template <typename Derived>
class ModelBase : public IModel {
public:
    bool Equals(const IModel* other) const override {
        const auto* same = dynamic_cast<const Derived*>(other);
        return same != nullptr && Equals(*same);
    }
    // Member by member; absent equals only absent, lists element by element.
    bool Equals(const Derived& other) const {
        bool equal = true;
        ForEachMember([&](const auto& row) {
            if (equal) equal = detail::MemberEquals(Self().*row.field, other.*row.field);
        });
        return equal;
    }
    bool operator==(const Derived& other) const { return Equals(other); }

    // 41, then hash × 59 + the member's hash for each member that counts, in
    // 32-bit arithmetic that wraps around.
    int GetHashCode() const override {
        std::uint32_t hash = 41;
        ForEachMember([&](const auto& row) {
            const auto& value = Self().*row.field;
            if (detail::CountsInHash(value)) hash = hash * 59u + detail::MemberHash(value);
        });
        return static_cast<int>(hash);
    }

    std::string ToString() const override {
        std::string text = "class " + ClassName() + " {\n";
        ForEachMember([&](const auto& row) {
            text += "  ";
            text += row.name;
            text += ": ";
            text += detail::MemberText(Self().*row.field);
            text += '\n';
        });
        text += "}\n";
        return text;
    }

    std::string ToJson() const override { return json::Write(Self(), json::Layout::Indented); }

    static std::string ClassName() { return detail::ShortTypeName(typeid(Derived)); }

protected:
    ModelBase() = default;

    // For the public constructor, after it stored every member: the first
    // required member that holds no value fails, naming its parameter.
    void CheckRequired() const {
        ForEachMember([&](const auto& row) {
            if (!row.required || !detail::IsAbsent(Self().*row.field)) return;
            const std::string parameter = detail::ParameterName(row.name);
            throw engine::ArgumentNullException(
                parameter, parameter + " is a required property for " + ClassName() + " and cannot be null");
        });
    }

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }

    template <typename F>
    static void ForEachMember(F&& visit) {
        constexpr const auto& table = json::Access::Members<Derived>();
        constexpr std::size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(table)>>;
        if constexpr (requires { Derived::schema; }) {
            static_assert(Derived::schema.size() == count, "the schema order names every member once");
            for (std::size_t index : Derived::schema) VisitAt(table, index, visit, std::make_index_sequence<count>{});
        } else {
            std::apply([&](const auto&... row) { (visit(row), ...); }, table);
        }
    }

    template <typename Table, typename F, std::size_t... I>
    static void VisitAt(const Table& table, std::size_t index, F& visit, std::index_sequence<I...>) {
        ((index == I ? (visit(std::get<I>(table)), 0) : 0), ...);
    }
};

}  // namespace Com::Nortaq::ZDClient::Model
