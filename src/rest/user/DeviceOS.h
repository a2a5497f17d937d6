#pragma once

#include <array>

#include "platform/json/Enum.h"

namespace Com::Nortaq::ZDClient::Model {

// The operating system of the device an activity record comes from.
enum class DeviceOS { ANDROID = 1, IOS = 2 };

constexpr auto WireValues(DeviceOS) {
    return std::to_array<json::EnumValue<DeviceOS>>(
        {{DeviceOS::ANDROID, "ANDROID", "ANDROID"}, {DeviceOS::IOS, "iOS", "IOS"}});
}

}  // namespace Com::Nortaq::ZDClient::Model
