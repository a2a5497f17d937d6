#pragma once

#include <array>

#include "platform/json/Enum.h"

namespace Com::Nortaq::ZDClient::Model {

// A user's gender, and the genders a user wants to see.
enum class ZDGender { MALE = 1, FEMALE = 2, NON_BINARY = 3 };

constexpr auto WireValues(ZDGender) {
    return std::to_array<json::EnumValue<ZDGender>>({{ZDGender::MALE, "male", "MALE"},
                                                     {ZDGender::FEMALE, "female", "FEMALE"},
                                                     {ZDGender::NON_BINARY, "non-binary", "NON_BINARY"}});
}

}  // namespace Com::Nortaq::ZDClient::Model
