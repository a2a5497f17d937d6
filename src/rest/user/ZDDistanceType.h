#pragma once

#include <array>

#include "platform/json/Enum.h"

namespace Com::Nortaq::ZDClient::Model {

// How far away the users a user wants to see may be.
enum class ZDDistanceType { LOCAL = 1, NATIONAL = 2, GLOBAL = 3 };

constexpr auto WireValues(ZDDistanceType) {
    return std::to_array<json::EnumValue<ZDDistanceType>>({{ZDDistanceType::LOCAL, "local", "LOCAL"},
                                                           {ZDDistanceType::NATIONAL, "national", "NATIONAL"},
                                                           {ZDDistanceType::GLOBAL, "global", "GLOBAL"}});
}

}  // namespace Com::Nortaq::ZDClient::Model
