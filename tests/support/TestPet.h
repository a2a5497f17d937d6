#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "platform/json/Json.h"

namespace testsupport {

enum class PetKind { DOG = 1, CAT = 2 };
constexpr auto WireValues(PetKind) {
    return std::to_array<json::EnumValue<PetKind>>({{PetKind::DOG, "dog", "DOG"}, {PetKind::CAT, "cat", "CAT"}});
}

// A small declared model with mixed wire names, a required member and an
// enumeration, as the service models are.
struct Pet {
    std::int64_t Id = 0;
    std::optional<std::string> Name;
    std::optional<PetKind> Kind;

    static constexpr auto members = std::tuple{json::Member("id", &Pet::Id, json::Required),
                                               json::Member("pet_name", &Pet::Name, json::OmitDefault),
                                               json::Member("kind", &Pet::Kind, json::OmitDefault)};
};

}  // namespace testsupport
