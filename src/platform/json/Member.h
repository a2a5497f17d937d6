#pragma once

#include <string_view>
#include <type_traits>

namespace json {

// Flags of a declared member, given after the field:
//   Required     reading fails when the key is missing (a null value is fine
//                for a member that can be empty)
//   OmitDefault  the member is left out of written JSON while it holds its
//                type's default: empty optional, text, list or value, 0, false
struct RequiredFlag {};
struct OmitDefaultFlag {};
inline constexpr RequiredFlag Required{};
inline constexpr OmitDefaultFlag OmitDefault{};

// One row of a type's member table: the key on the wire, the field it maps
// to, and the flags. The table is a tuple of rows in declaration order, kept
// as a static member of the type, so that reading, writing and any other
// member-wise operation can walk it:
//
//   struct TokenResponse {
//       std::optional<std::string> Token;
//       std::optional<std::string> Status;
//       static constexpr auto members = std::tuple{
//           json::Member("token", &TokenResponse::Token, json::Required, json::OmitDefault),
//           json::Member("status", &TokenResponse::Status, json::OmitDefault)};
//   };
//
// A type whose table is named `members` is a declared model; one whose table
// is named `fields` (rows made with json::Field) is a field-name record.
template <typename Owner, typename V>
struct Member {
    using OwnerType = Owner;
    using ValueType = V;

    template <typename... Flags>
    constexpr Member(std::string_view wireName, V Owner::*memberField, Flags...)
        : wire(wireName),
          field(memberField),
          required((std::is_same_v<Flags, RequiredFlag> || ...)),
          omitDefault((std::is_same_v<Flags, OmitDefaultFlag> || ...)) {
        static_assert(((std::is_same_v<Flags, RequiredFlag> || std::is_same_v<Flags, OmitDefaultFlag>)&&...),
                      "member flags are json::Required and json::OmitDefault");
    }

    std::string_view wire;
    V Owner::*field;
    bool required;
    bool omitDefault;
};

// A row of a field-name record: the key is the field's name, and there are no
// flags, since such records write every field and read whatever is there.
template <typename Owner, typename V>
constexpr Member<Owner, V> Field(std::string_view name, V Owner::*field) {
    return Member<Owner, V>(name, field);
}

// The reader's way into a type: a type may keep its table and its
// parameterless constructor non-public and befriend json::Access, so that
// only the reader builds half-filled objects.
struct Access {
    template <typename T>
    static constexpr bool kIsModel = requires {
        T::members;
    };
    template <typename T>
    static constexpr bool kIsRecord = requires {
        T::fields;
    };

    // The member table, whichever of the two names the type uses.
    template <typename T>
    static constexpr const auto& Members() {
        static_assert(!(kIsModel<T> && kIsRecord<T>), "a type has either `members` or `fields`, not both");
        if constexpr (kIsModel<T>) {
            return T::members;
        } else {
            return T::fields;
        }
    }

    template <typename T>
    static T Construct() {
        return T();
    }
};

// A type with a declared member table (wire names and flags).
template <typename T>
concept Model = Access::kIsModel<T>;

// A type read and written by its field names.
template <typename T>
concept Record = Access::kIsRecord<T>;

}  // namespace json
