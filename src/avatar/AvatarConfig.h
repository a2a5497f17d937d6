#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/Member.h"
#include "platform/json/Value.h"

// The outfit record. So far only its compact form, which other players
// receive; the outfit itself arrives with the avatar.
class AvatarConfig {
public:
    // One colour slot of an outfit.
    struct ColorSerializable {
        std::uint8_t r = 0;
        std::uint8_t g = 0;
        std::uint8_t b = 0;

        bool operator==(const ColorSerializable&) const = default;

        static constexpr auto members =
            std::tuple{json::Member("r", &ColorSerializable::r), json::Member("g", &ColorSerializable::g),
                       json::Member("b", &ColorSerializable::b)};
    };

    // The outfit as it crosses the room service (custom type 253): category
    // and skin-id codes in place of their texts, the settings, the colour
    // slots and the full skin. On the wire it is its JSON in ASCII bytes; a
    // member that is none is left out, and a null received keeps the value a
    // fresh record has.
    class AvatarConfigCompact {
    public:
        // The skin-id code of an id without one.
        static constexpr std::uint16_t kNoCode = 65534;

        // Category codes, in the outfit's category order.
        std::optional<std::vector<std::uint16_t>> S = std::vector<std::uint16_t>{};
        // Skin-id codes, in the outfit's id order.
        std::optional<std::vector<std::uint16_t>> I = std::vector<std::uint16_t>{};
        // The outfit's settings: an object of texts.
        json::Value P = json::Value::object();
        std::optional<std::vector<ColorSerializable>> C = std::vector<ColorSerializable>{};
        // The full skin, by name.
        std::optional<std::string> F;

        bool operator==(const AvatarConfigCompact&) const = default;

        // The wire form and back, through the network-type serializer. A text
        // that is not such a record throws PhotonSerializer::ReadFailure, so
        // the message carrying it is dropped.
        static std::vector<std::uint8_t> Serialize(const AvatarConfigCompact& record);
        static AvatarConfigCompact Deserialize(const std::vector<std::uint8_t>& bytes);

        static constexpr auto members = std::tuple{json::Member("S", &AvatarConfigCompact::S, json::OmitDefault),
                                                   json::Member("I", &AvatarConfigCompact::I, json::OmitDefault),
                                                   json::Member("P", &AvatarConfigCompact::P, json::OmitDefault),
                                                   json::Member("C", &AvatarConfigCompact::C, json::OmitDefault),
                                                   json::Member("F", &AvatarConfigCompact::F, json::OmitDefault)};
    };
};
