#pragma once

#include <array>

#include "platform/json/Enum.h"

namespace Com::Nortaq::ZDClient::Model {

// Whether a user is open to dating.
enum class ZDDatingStatus { YES = 1, NO = 2, UNKNOWN = 3 };

constexpr auto WireValues(ZDDatingStatus) {
    return std::to_array<json::EnumValue<ZDDatingStatus>>({{ZDDatingStatus::YES, "yes", "YES"},
                                                           {ZDDatingStatus::NO, "no", "NO"},
                                                           {ZDDatingStatus::UNKNOWN, "unknown", "UNKNOWN"}});
}

}  // namespace Com::Nortaq::ZDClient::Model
